/*
 * Checks that a canvas's drawing state holds every value drawing reads. Each case changes one
 * value through the canvas, pen, brush or font. The test then checks that the captured state
 * differs from the default and restores cleanly. It also checks that the state carries over to
 * another canvas, and that a fresh canvas given that state draws the same pixels as one changed
 * directly.
 */
#include "platform/TDrawingState.h"

#include "platform/TBitmap.h"
#include "platform/TCanvas.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// One value drawing reads, changed through the canvas's own interface.
struct TStateChange {
  const char* Name;
  std::function<void(TCanvas&)> Make;
};

// What a new canvas draws after Setup: lines, shapes and text that read
// every value of the state.
QImage Drawn(const std::function<void(TCanvas&)>& Setup) {
  // Text antialiasing is off while drawing so the text pixels depend only on the state, and it is
  // switched back on before the image is returned.
  SetTextAntialiasing(false);
  TBitmap Bitmap(90, 60);
  TCanvas& C = Bitmap.GetCanvas();
  Setup(C);
  // The line starts at the pen position, the pie reads the arc direction, and the text reads the
  // font, alignment, spacing and background values, so every case changes some pixel.
  C.LineTo(80, 50);
  C.Rectangle(10, 10, 40, 30);
  C.Pie(45, 5, 85, 45, 85, 25, 45, 25);
  C.TextOut(5, 35, QStringLiteral("Wj 0.65"));
  C.TextOut(30, 45, QStringLiteral("s*"));
  SetTextAntialiasing(true);
  return Bitmap.Image();
}

class TDrawingStateTest : public ::testing::TestWithParam<TStateChange> {};

// The state is the one place every value lives: a change to any of them
// makes it unequal, giving it back brings back the values, and given to
// another canvas it makes that draw the same pixels.
TEST_P(TDrawingStateTest, EachValueTellsStatesApartAndComesBackWithTheState) {
  TBitmap Bitmap(10, 10);
  TCanvas& C = Bitmap.GetCanvas();
  const TDrawingState Before = C.GetDrawingState();
  EXPECT_TRUE(Before == TDrawingState()) << "a new bitmap canvas has the default state";
  GetParam().Make(C);
  const TDrawingState Changed = C.GetDrawingState();
  EXPECT_FALSE(Changed == Before);
  // HasDrawingStateApartFromPenPos(Before) is true only when the canvas's current state matches
  // Before except for the pen position, so it holds just for the PenPosition case.
  EXPECT_EQ(C.HasDrawingStateApartFromPenPos(Before), GetParam().Name == std::string("PenPosition"))
      << "compared in place, only the pen position does not count";
  EXPECT_TRUE(C.HasDrawingStateApartFromPenPos(Changed));

  C.SetDrawingState(Before);
  EXPECT_TRUE(C.GetDrawingState() == Before);
  TBitmap Other(10, 10);
  Other.GetCanvas().SetDrawingState(Changed);
  EXPECT_TRUE(Other.GetCanvas().GetDrawingState() == Changed);

  // The left image comes from a canvas changed through its interface, the right one from a fresh
  // canvas given the captured state. The two must match pixel for pixel.
  EXPECT_EQ(Drawn(GetParam().Make),
            Drawn([&Changed](TCanvas& Canvas) { Canvas.SetDrawingState(Changed); }));
}

TBitmap& Pattern() {
  // A function-local static, so every BrushPattern use refers to the same bitmap object; the red
  // pixel is simply set again on each call.
  static TBitmap Checks(8, 8);
  Checks.GetCanvas().SetPixel(1, 1, clRed);
  return Checks;
}

const TStateChange Changes[] = {
    {"PenColour", [](TCanvas& C) { C.GetPen().SetColor(clRed); }},
    {"PenWidth", [](TCanvas& C) { C.GetPen().SetWidth(3); }},
    {"PenStyle", [](TCanvas& C) { C.GetPen().SetStyle(psDot); }},
    {"PenMode", [](TCanvas& C) { C.GetPen().SetMode(pmXor); }},
    {"PenEndCap", [](TCanvas& C) { C.GetPen().SetEndCap(pecFlat); }},
    {"PenJoin", [](TCanvas& C) { C.GetPen().SetJoin(pjMiter); }},
    {"PenDashes",
     [](TCanvas& C) {
       C.GetPen().SetUserDashes({4, 2});
     }},
    {"BrushColour", [](TCanvas& C) { C.GetBrush().SetColor(clAqua); }},
    {"BrushStyle", [](TCanvas& C) { C.GetBrush().SetStyle(bsCross); }},
    {"BrushPattern", [](TCanvas& C) { C.GetBrush().SetBitmap(&Pattern()); }},
    {"FontName", [](TCanvas& C) { C.GetFont().SetName(QStringLiteral("DejaVu Serif")); }},
    {"FontHeight", [](TCanvas& C) { C.GetFont().SetHeight(-15); }},
    {"FontResolution", [](TCanvas& C) { C.GetFont().SetPixelsPerInch(120); }},
    {"FontStyle", [](TCanvas& C) { C.GetFont().SetStyle({fsItalic}); }},
    {"FontColour", [](TCanvas& C) { C.GetFont().SetColor(clGreen); }},
    {"FontCharset", [](TCanvas& C) { C.GetFont().SetCharset(SYMBOL_CHARSET); }},
    {"FontPitch", [](TCanvas& C) { C.GetFont().SetPitch(fpFixed); }},
    {"FontOrientation", [](TCanvas& C) { C.GetFont().SetOrientation(450); }},
    {"FontQuality", [](TCanvas& C) { C.GetFont().SetQuality(fqAntialiased); }},
    {"TextColour", [](TCanvas& C) { C.SetTextColor(clPurple); }},
    {"TextColourTakenFromAFont",
     [](TCanvas& C) {
       // The font colour is set back right after the read, yet the case expects the state to still
       // differ from the default, so reading the text colour must leave a value in the state.
       C.GetFont().SetColor(clGreen);
       C.GetTextColor();
       C.GetFont().SetColor(clWindowText);
     }},
    {"PenPosition", [](TCanvas& C) { C.MoveTo(7, 3); }},
    {"BackgroundColour", [](TCanvas& C) { C.SetBkColor(clSilver); }},
    {"BackgroundMode", [](TCanvas& C) { C.SetBkMode(bkTransparent); }},
    {"TextAlignment", [](TCanvas& C) { C.SetTextAlign(TA_RIGHT | TA_BOTTOM); }},
    {"CharacterSpacing", [](TCanvas& C) { C.SetTextCharacterExtra(2); }},
    {"ArcDirection", [](TCanvas& C) { C.SetArcDirection(adClockwise); }},
};

INSTANTIATE_TEST_SUITE_P(EachValue, TDrawingStateTest, ::testing::ValuesIn(Changes),
                         [](const ::testing::TestParamInfo<TStateChange>& Info) {
                           return std::string(Info.param.Name);
                         });

}  // namespace
