#include "platform/DirectPixelWriter.h"

#include "platform/LineRasterizer.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A 24 x 24 image whose clip leaves a border of two pixels: writing
// outside the clip shows there (and outside the image, the sanitizers see).
constexpr int Side = 24;
const QRect Clip(2, 2, 20, 20);
constexpr quint32 Ink = 0xFF102030u;

using TPixels = std::vector<quint32>;

// The pixels of the line rule inside the clip, from the general rasterizer.
TPixels Expected(const std::vector<QPoint>& Points) {
  TPixels Pixels(Side * Side, 0);
  std::int64_t StylePos = 0;
  for (std::size_t I = 1; I < Points.size(); ++I)
    RasterizeLine(Points[I - 1], Points[I], Clip, {}, 0, StylePos, [&](const QPoint& P, bool) {
      if (Clip.contains(P)) Pixels[std::size_t(P.y() * Side + P.x())] = Ink;
    });
  return Pixels;
}

void ExpectSame(const TPixels& Got, const TPixels& Want, const std::string& Name) {
  for (int Y = 0; Y < Side; ++Y)
    for (int X = 0; X < Side; ++X)
      EXPECT_EQ(Got[std::size_t(Y * Side + X)], Want[std::size_t(Y * Side + X)])
          << Name << " at " << X << "," << Y;
}

struct TPolylineCase {
  const char* Name;
  std::vector<QPoint> Points;
};

void PrintTo(const TPolylineCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class DirectPixelWriterTest : public ::testing::TestWithParam<TPolylineCase> {};

// Each polyline goes through the table of short lines, the general inside
// writer or the clipped one by its segments' lengths and ends: all three
// must give the pixels of the line rule, and nothing outside the clip.
TEST_P(DirectPixelWriterTest, PolylinesGiveThePixelsOfTheLineRuleInsideTheClip) {
  const std::vector<QPoint>& Points = GetParam().Points;
  TPixels Pixels(Side * Side, 0);
  WritePolylinePixels(Pixels.data(), Side, Clip, Ink, Points.size(),
                      [&Points](std::size_t I) { return Points[I]; });
  ExpectSame(Pixels, Expected(Points), GetParam().Name);
}

TEST_P(DirectPixelWriterTest, SegmentWritersGiveThePixelsOfTheLineRule) {
  const std::vector<QPoint>& Points = GetParam().Points;
  TPixels Pixels(Side * Side, 0);
  for (std::size_t I = 1; I < Points.size(); ++I) {
    const QPoint& A = Points[I - 1];
    const QPoint& B = Points[I];
    if (InsideClip(Clip, A) && InsideClip(Clip, B))
      WriteInsideLinePixels(Pixels.data(), Side, A.x(), A.y(), B.x(), B.y(), Ink);
    else
      WriteClippedLinePixels(Pixels.data(), Side, A.x(), A.y(), B.x(), B.y(), Clip, Ink);
  }
  ExpectSame(Pixels, Expected(Points), GetParam().Name);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, DirectPixelWriterTest,
    ::testing::Values(
        TPolylineCase{"OnePixel", {{5, 5}, {6, 5}}}, TPolylineCase{"NoLength", {{5, 5}, {5, 5}}},
        // Four steps are written without a loop, seven from the table.
        TPolylineCase{"AroundTheUnrolledSteps", {{3, 3}, {7, 4}, {12, 6}, {12, 13}, {4, 21}}},
        TPolylineCase{"AroundTheShortTable", {{10, 10}, {17, 3}, {9, 3}, {9, 11}, {2, 2}}},
        TPolylineCase{"AlongTheLastRowAndColumn", {{2, 21}, {21, 21}, {21, 2}, {2, 2}}},
        TPolylineCase{"FromIntMinToIntMax", {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}}},
        TPolylineCase{"AcrossFromIntMaxToIntMin", {{INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}}},
        TPolylineCase{"RowFromIntMinToIntMax", {{INT_MIN, 21}, {INT_MAX, 21}}},
        TPolylineCase{"WhollyOutside", {{-50, -3}, {100, 1}, {23, 30}, {22, 0}}},
        TPolylineCase{"InAndOut", {{10, 10}, {40, 12}, {11, 11}, {-9, -30}, {5, 5}}},
        TPolylineCase{"ToJustOutsideTheClip", {{21, 10}, {22, 10}, {10, 1}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(WritePointPixels, WritesOnlyThePointsInsideTheClipEdgesIncluded) {
  const std::vector<QPoint> Points = {{2, 2},  {21, 21}, {2, 21}, {21, 2},      {1, 2},
                                      {22, 5}, {5, 22},  {5, 1},  {INT_MIN, 0}, {0, INT_MAX}};
  TPixels Pixels(Side * Side, 0);
  WritePointPixels(Pixels.data(), Side, Clip, Ink, Points);
  TPixels Want(Side * Side, 0);
  for (const QPoint& P : {QPoint(2, 2), QPoint(21, 21), QPoint(2, 21), QPoint(21, 2)})
    Want[std::size_t(P.y() * Side + P.x())] = Ink;
  ExpectSame(Pixels, Want, "points");

  TPixels Untouched(Side * Side, 0);
  WritePolylinePixels(Untouched.data(), Side, QRect(), Ink, 2,
                      [](std::size_t I) { return QPoint(int(I) + 3, 3); });
  ExpectSame(Untouched, TPixels(Side * Side, 0), "empty clip");
}

}  // namespace
