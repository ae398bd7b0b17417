/*
 * Checks that each way the code hands pixels to Qt's raster routines leaves the processor's upper
 * vector register halves clear, as UpperVectorState::InUse reports. SetUp first makes sure the
 * check can see anything: it clears the state, fills a plain QImage and skips unless the fill left
 * the halves in use. Each parameter then runs one drawing road, and the test expects InUse to
 * report false afterwards.
 */
#include "platform/UpperVectorState.h"

#include <gtest/gtest.h>

#include "platform/QtGuard.h"
#include "platform/TBitmap.h"
#include "platform/TCanvas.h"

#include <QImage>

#include <functional>
#include <ostream>
#include <string>

namespace {

// Each road by which our code hands pixels to Qt's raster routines, which
// on processors with 256-bit registers leave their upper halves in use.
struct TDrawingRoad {
  // Gives the name of the generated test.
  std::string Name;
  // Runs the road once, with all its objects destroyed by the time it returns.
  std::function<void()> Draw;
};

void PrintTo(const TDrawingRoad& Road, std::ostream* Out) {
  *Out << Road.Name;
}

class UpperVectorStateTest : public ::testing::TestWithParam<TDrawingRoad> {
 protected:
  void SetUp() override {
    // Only where the processor tells, and where Qt's fill does leave the
    // halves in use, can a test see them cleared.
    QImage probe(256, 256, QImage::Format_RGB32);
    // Clearing first makes any in-use state seen next come from the fill alone.
    UpperVectorState::Clear();
    probe.fill(Qt::white);
    // An empty optional means the processor cannot report the state.
    const std::optional<bool> leftInUse = UpperVectorState::InUse();
    if (!leftInUse) GTEST_SKIP() << "the processor does not report the state";
    if (!*leftInUse) GTEST_SKIP() << "Qt's fill leaves the state clear here";
  }
};

TEST_P(UpperVectorStateTest, LeavesTheUpperHalvesClear) {
  GetParam().Draw();
  // The state must be reported and clear; an empty optional would fail too.
  EXPECT_EQ(UpperVectorState::InUse(), std::optional<bool>(false));
}

INSTANTIATE_TEST_SUITE_P(
    Roads, UpperVectorStateTest,
    ::testing::Values(TDrawingRoad{"NewBitmap", [] { TBitmap bitmap(300, 200); }},
                      TDrawingRoad{"ResizedBitmap",
                                   [] {
                                     TBitmap bitmap(10, 10);
                                     // The bitmap grows from 10 by 10 to 400 by 300.
                                     bitmap.SetSize(400, 300);
                                   }},
                      TDrawingRoad{"ReplacedPixels",
                                   [] {
                                     QImage image(300, 200, QImage::Format_ARGB32);
                                     image.fill(Qt::red);
                                     TBitmap bitmap;
                                     // Replacing the pixels with an image that Qt has just filled
                                     // is its own road.
                                     bitmap.SetImage(image);
                                   }},
                      TDrawingRoad{"CanvasFill",
                                   [] {
                                     TBitmap bitmap(300, 200);
                                     bitmap.GetCanvas().GetBrush().SetColor(clRed);
                                     // The canvas fills the whole 300 by 200 bitmap through its
                                     // brush.
                                     bitmap.GetCanvas().FillRect(TRect(0, 0, 300, 200));
                                   }},
                      TDrawingRoad{"GuardedHandler",
                                   [] {
                                     // The fill inside is a bare Qt call, so only RunGuarded can
                                     // clear the state it leaves.
                                     RunGuarded([] {
                                       QImage image(256, 256, QImage::Format_RGB32);
                                       image.fill(Qt::white);
                                     });
                                   }}),
    [](const ::testing::TestParamInfo<TDrawingRoad>& Info) { return Info.param.Name; });

}  // namespace
