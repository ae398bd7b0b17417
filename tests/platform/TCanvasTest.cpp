/*
 * Pins down the pixel-exact drawing of TCanvas on TBitmap: line end points, shape extents, pen
 * styles and modes, brushes, clips, paths, text placement and measurement, coordinate mapping,
 * canvases over outside painters, and bitmap copies. The fixture is a white 60 x 40 bitmap with a
 * 20-pixel font and text antialiasing off; PixelProbe counts pixels and finds ink boxes. Later
 * tests draw one scene twice, with direct line drawing or kept glyphs on and then off, and require
 * identical images. The process-wide switches they change are set back afterwards.
 */
#include "platform/TCanvas.h"

#include "platform/TBitmap.h"
#include "platform/TextMeasurements.h"
#include "tests/platform/PixelProbe.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace {

using PixelProbe::Count;
using PixelProbe::InkBox;

class TCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without antialiasing every text pixel has one of the exact colours the tests count.
    SetTextAntialiasing(false);
    Canvas().GetFont().SetName(QStringLiteral("DejaVu Sans"));
    // A negative height is a pixel height, matching Metrics below, which sets 20 pixels.
    Canvas().GetFont().SetHeight(-20);
    Canvas().GetFont().SetColor(clBlack);
  }
  // The switch is process-wide, so it is restored for later tests.
  void TearDown() override { SetTextAntialiasing(true); }

  TCanvas& Canvas() { return Bitmap.GetCanvas(); }

  // The same font as the canvas draws with, to measure text independently.
  QFontMetrics Metrics() const {
    QFont F(QStringLiteral("DejaVu Sans"));
    F.setPixelSize(20);
    F.setStyleStrategy(QFont::NoAntialias);
    return QFontMetrics(F);
  }

  void SolidPen(TColor Color, int Width = 1) {
    Canvas().GetPen().SetColor(Color);
    Canvas().GetPen().SetWidth(Width);
    Canvas().GetPen().SetStyle(psSolid);
  }

  // New bitmaps start white, which every count below relies on.
  TBitmap Bitmap{60, 40};
};

// ------------------------------------------------------------ lines

struct LineCase {
  const char* Name;
  TPoint From, To;
};

class TCanvasLineTest : public TCanvasTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(TCanvasLineTest, LineToLeavesOutItsLastPixelOnly) {
  const LineCase& C = GetParam();
  SolidPen(clBlack);
  Canvas().MoveTo(C.From.X, C.From.Y);
  Canvas().LineTo(C.To.X, C.To.Y);
  // A line covers as many pixels as its longer axis has steps: Right runs from x 2 to 20 and sets
  // 18 pixels, leaving out the end pixel.
  int Steps = std::max(std::abs(C.To.X - C.From.X), std::abs(C.To.Y - C.From.Y));
  EXPECT_EQ(Bitmap.GetPixel(C.From.X, C.From.Y), clBlack);
  EXPECT_EQ(Bitmap.GetPixel(C.To.X, C.To.Y), clWhite);
  EXPECT_EQ(Count(Bitmap, clBlack), Steps);
  // The pen moves to the end point, ready for the next LineTo.
  EXPECT_EQ(Canvas().GetPenPos(), C.To);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, TCanvasLineTest,
    ::testing::Values(LineCase{"Right", {2, 5}, {20, 5}}, LineCase{"Left", {20, 5}, {2, 5}},
                      LineCase{"Down", {4, 2}, {4, 30}}, LineCase{"Up", {4, 30}, {4, 2}},
                      LineCase{"DownRight", {2, 2}, {30, 16}}, LineCase{"UpLeft", {30, 16}, {2, 2}},
                      LineCase{"UpRight", {2, 30}, {12, 3}}, LineCase{"Diagonal", {9, 9}, {1, 17}}),
    [](const ::testing::TestParamInfo<LineCase>& I) { return std::string(I.param.Name); });

TEST_F(TCanvasTest, PolylineDrawsEveryPixelOnceSoXorLeavesNoHoles) {
  // White XORed onto white gives black, so a pixel drawn once turns black, while one drawn twice
  // goes back to white and leaves a hole.
  SolidPen(clWhite);
  Bitmap.GetCanvas().GetPen().SetMode(pmXor);
  std::vector<TPoint> Points{{2, 2}, {20, 2}, {20, 15}, {5, 25}, {40, 30}};
  Canvas().Polyline(Points.data(), static_cast<int>(Points.size()));
  // Segment lengths along their major axes: 18 + 13 + 15 + 35.
  EXPECT_EQ(Count(Bitmap, clBlack), 81);
  // The shared corner is drawn once, by the second segment only; the last point, (40, 30), is not
  // drawn at all.
  EXPECT_EQ(Bitmap.GetPixel(20, 2), clBlack);
  EXPECT_EQ(Bitmap.GetPixel(40, 30), clWhite);
}

TEST_F(TCanvasTest, FarAwayCoordinatesCostNothingAndKeepTheirSlope) {
  SolidPen(clBlack);
  // A line four billion pixels long must still fill exactly the 60 pixels of row 5.
  Canvas().MoveTo(-2000000000, 5);
  Canvas().LineTo(2000000000, 5);
  EXPECT_EQ(Count(Bitmap, clBlack), 60);
  // A line from far outside keeps its direction where it crosses the bitmap.
  TBitmap Other(60, 40);
  Other.GetCanvas().MoveTo(-1000000000, -1000000000);
  Other.GetCanvas().LineTo(1000000000, 1000000000);
  // A slope of 1 crosses each of the 40 rows once.
  EXPECT_EQ(Count(Other, clBlack), 40);
  EXPECT_EQ(Other.GetPixel(17, 17), clBlack);

  Canvas().GetPen().SetStyle(psClear);
  Canvas().GetBrush().SetColor(clRed);
  // A rectangle over the whole int range fills all 2400 pixels.
  Canvas().Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(Count(Bitmap, clRed), 60 * 40);
  // A huge triangle whose long edge crosses the bitmap diagonally.
  Canvas().GetBrush().SetColor(clBlue);
  std::vector<TPoint> Huge{
      {-1000000000, -1000000000}, {1000000000, 1000000000}, {-1000000000, 1000000000}};
  Canvas().Polygon(Huge.data(), 3);
  // The triangle covers the points where y is at least x, so (5, 30) turns blue and (30, 5) stays
  // red.
  EXPECT_EQ(Bitmap.GetPixel(5, 30), clBlue);
  EXPECT_EQ(Bitmap.GetPixel(30, 5), clRed);
  // These calls only have to return without hanging or crashing; nothing is checked.
  Canvas().Ellipse(INT_MIN, 0, INT_MAX, 10);
  Canvas().FillRect(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX));
  TBitmap Small(2, 2);
  Canvas().Draw(INT_MAX, INT_MAX, Small);
  Canvas().TextOut(INT_MAX, INT_MIN, QStringLiteral("x"));
}

// ------------------------------------------------------------ shapes

TEST_F(TCanvasTest, RectangleOutlineCoversLeftToRightMinusOne) {
  SolidPen(clBlack);
  Canvas().GetBrush().SetColor(clRed);
  // The outline covers columns 10 to 19 and rows 5 to 11, 10 x 7 = 70 pixels, since right and
  // bottom are excluded.
  Canvas().Rectangle(10, 5, 20, 12);
  EXPECT_EQ(InkBox(Bitmap), Rect(10, 5, 20, 12));
  // Frame: 2 * 10 + 2 * 5 pixels; inside 8 x 5 in the brush colour.
  EXPECT_EQ(Count(Bitmap, clBlack), 30);
  EXPECT_EQ(Count(Bitmap, clRed), 40);
}

TEST_F(TCanvasTest, ThinRectanglesDrawEachFramePixelOnce) {
  SolidPen(clWhite);
  Canvas().GetPen().SetMode(pmXor);
  Canvas().GetBrush().SetStyle(bsClear);
  // Under XOR any pixel drawn twice would vanish, so each frame must set its pixels once.
  Canvas().Rectangle(5, 5, 6, 15);   // one column
  Canvas().Rectangle(10, 5, 30, 6);  // one row
  Canvas().Rectangle(40, 5, 41, 6);  // one pixel
  Canvas().Rectangle(40, 20, 42, 22);
  // 10 for the column, 20 for the row, 1 for the single pixel and 4 for the 2 x 2 square.
  EXPECT_EQ(Count(Bitmap, clBlack), 10 + 20 + 1 + 4);
  EXPECT_EQ(InkBox(Bitmap), Rect(5, 5, 42, 22));
}

TEST_F(TCanvasTest, RectangleWithoutPenFillsOnePixelLessThanFillRect) {
  Canvas().GetPen().SetStyle(psClear);
  Canvas().GetBrush().SetColor(clRed);
  Canvas().Rectangle(10, 5, 20, 12);
  // Without a pen the fill stops one pixel short at the right and bottom, 9 x 6 pixels, against
  // FillRect's 10 x 7 = 70.
  EXPECT_EQ(InkBox(Bitmap), Rect(10, 5, 19, 11));

  TBitmap Other(60, 40);
  Other.GetCanvas().GetBrush().SetColor(clRed);
  Other.GetCanvas().FillRect(Rect(10, 5, 20, 12));
  EXPECT_EQ(InkBox(Other), Rect(10, 5, 20, 12));
  EXPECT_EQ(Count(Other, clRed), 70);
}

TEST_F(TCanvasTest, FrameRectDrawsOnePixelFrameInTheBrush) {
  Canvas().GetBrush().SetColor(clBlue);
  Canvas().FrameRect(Rect(3, 3, 13, 9));
  EXPECT_EQ(InkBox(Bitmap), Rect(3, 3, 13, 9));
  // A 10 x 6 box gives two rows of 10 plus two columns of the 4 pixels between them.
  EXPECT_EQ(Count(Bitmap, clBlue), 2 * 10 + 2 * 4);
}

TEST_F(TCanvasTest, EllipseAndRoundRectStayInsideTheirExclusiveBox) {
  SolidPen(clBlack);
  Canvas().Ellipse(5, 4, 25, 20);
  EXPECT_EQ(InkBox(Bitmap), Rect(5, 4, 25, 20));

  TBitmap NoPen(60, 40);
  NoPen.GetCanvas().GetPen().SetStyle(psClear);
  NoPen.GetCanvas().GetBrush().SetColor(clBlack);
  NoPen.GetCanvas().Ellipse(5, 4, 25, 20);
  TRect Fill = InkBox(NoPen);
  EXPECT_EQ(Fill.Left, 5);
  // The fill without a pen ends one pixel before the box's right and bottom, as Rectangle does.
  EXPECT_EQ(Fill.Right, 24);
  EXPECT_EQ(Fill.Bottom, 19);
  EXPECT_LE(Fill.Top, 5);

  TBitmap Round(60, 40);
  Round.GetCanvas().RoundRect(5, 4, 25, 20, 8, 8);
  EXPECT_EQ(InkBox(Round), Rect(5, 4, 25, 20));
  // The corner pixel of the box lies outside the 8 x 8 corner ellipse.
  EXPECT_EQ(Round.GetPixel(5, 4), clWhite) << "corners are rounded";
}

TEST_F(TCanvasTest, PolygonFillsPixelCentresInsideAndAlternates) {
  Canvas().GetPen().SetStyle(psClear);
  Canvas().GetBrush().SetColor(clBlack);
  std::vector<TPoint> Square{{10, 10}, {20, 10}, {20, 20}, {10, 20}};
  Canvas().Polygon(Square.data(), 4);
  EXPECT_EQ(InkBox(Bitmap), Rect(10, 10, 20, 20));
  // 10 x 10 pixel centres lie inside the square.
  EXPECT_EQ(Count(Bitmap, clBlack), 100);

  // A figure going round twice over the middle leaves the overlap empty.
  TBitmap Star(60, 40);
  Star.GetCanvas().GetPen().SetStyle(psClear);
  Star.GetCanvas().GetBrush().SetColor(clBlack);
  // The outline encloses the area around (15, 15) twice, so alternate filling leaves it empty
  // while the outer parts stay filled.
  std::vector<TPoint> Twice{{0, 0},   {30, 0},  {30, 30}, {10, 30},
                            {10, 10}, {20, 10}, {20, 20}, {0, 20}};
  Star.GetCanvas().Polygon(Twice.data(), static_cast<int>(Twice.size()));
  EXPECT_EQ(Star.GetPixel(15, 15), clWhite);
  EXPECT_EQ(Star.GetPixel(5, 5), clBlack);
}

TEST_F(TCanvasTest, PieFillsTheCounterClockwiseSectorAndClockwiseTheRest) {
  Canvas().GetPen().SetStyle(psClear);
  Canvas().GetBrush().SetColor(clBlack);
  // From the ray to the right round to the ray upwards: the top-right quarter.
  Canvas().Pie(0, 0, 41, 41, 40, 20, 20, 0);
  // The box 0..41 is centred on (20.5, 20.5) and the radial points lie to the right and straight
  // above, so the counter-clockwise sweep is the top-right quarter.
  EXPECT_EQ(Bitmap.GetPixel(28, 12), clBlack);
  EXPECT_EQ(Bitmap.GetPixel(12, 12), clWhite);
  EXPECT_EQ(Bitmap.GetPixel(12, 28), clWhite);

  TBitmap Other(60, 40);
  Other.GetCanvas().GetPen().SetStyle(psClear);
  Other.GetCanvas().GetBrush().SetColor(clBlack);
  // Clockwise between the same two rays fills the other three quarters.
  Other.GetCanvas().SetArcDirection(adClockwise);
  Other.GetCanvas().Pie(0, 0, 41, 41, 40, 20, 20, 0);
  EXPECT_EQ(Other.GetPixel(28, 12), clWhite);
  EXPECT_EQ(Other.GetPixel(12, 12), clBlack);
  EXPECT_EQ(Other.GetPixel(12, 28), clBlack);
}

TEST_F(TCanvasTest, RingSegmentPathFromTwoArcsInOppositeDirections) {
  // Upper half of a ring: outer arc counter-clockwise from right to left,
  // inner arc back clockwise.
  TCanvas& C = Canvas();
  C.GetPen().SetStyle(psClear);
  C.GetBrush().SetColor(clBlack);
  C.BeginPath();
  C.MoveTo(50, 20);
  // The outer box 10..51 by 0..41 has radius 20.5 about (30.5, 20.5); the inner box 20..41 by
  // 10..31 has radius 10.5 about the same centre.
  C.ArcTo(10, 0, 51, 41, 50, 20, 10, 20);
  C.LineTo(20, 20);
  C.SetArcDirection(adClockwise);
  C.ArcTo(20, 10, 41, 31, 20, 20, 40, 20);
  C.SetArcDirection(adCounterClockwise);
  C.LineTo(50, 20);
  C.CloseFigure();
  C.EndPath();
  EXPECT_TRUE(C.StrokeAndFillPath());
  // (30, 2) is 18.5 above the centre, between the two radii; (30, 14) is only 6.5 away, inside the
  // hole.
  EXPECT_EQ(Bitmap.GetPixel(30, 2), clBlack) << "between the arcs";
  EXPECT_EQ(Bitmap.GetPixel(30, 14), clWhite) << "inside the hole";
  EXPECT_EQ(Bitmap.GetPixel(30, 25), clWhite) << "the lower half stays empty";
  EXPECT_EQ(Bitmap.GetPixel(14, 15), clBlack);
}

TEST_F(TCanvasTest, InsideFramePenKeepsAWideOutlineInsideTheBox) {
  SolidPen(clBlack, 6);
  Canvas().GetBrush().SetStyle(bsClear);
  // With an inside-frame pen the 6-pixel width grows inward from the box edges instead of
  // straddling them.
  Canvas().GetPen().SetStyle(psInsideFrame);
  Canvas().Rectangle(10, 10, 40, 30);
  TRect Box = InkBox(Bitmap);
  EXPECT_GE(Box.Left, 10);
  EXPECT_GE(Box.Top, 10);
  EXPECT_LE(Box.Right, 40);
  EXPECT_LE(Box.Bottom, 30);
  // (12, 20) lies within 6 pixels of the left edge; (25, 20) is well inside and stays untouched
  // under the clear brush.
  EXPECT_EQ(Bitmap.GetPixel(12, 20), clBlack);
  EXPECT_EQ(Bitmap.GetPixel(25, 20), clWhite);
}

// ------------------------------------------------------------ pens

TEST_F(TCanvasTest, CosmeticStylesUseFixedPixelDashLengths) {
  struct Case {
    TPenStyle Style;
    int On;  // pixels set in the first 48 of a horizontal line
  };
  // Dash 18/6, dot 3/3, dash-dot 9/6/3/6, dash-dot-dot 9/3/3/3/3/3, alternate 1/1.
  for (Case C : {Case{psDash, 36}, Case{psDot, 24}, Case{psDashDot, 24}, Case{psDashDotDot, 30},
                 Case{psAlternate, 24}}) {
    // Each pattern's period is 24 pixels, so 48 pixels hold two periods. That gives dash 2 * 18 =
    // 36, dot 8 * 3 = 24, dash-dot 2 * 12 = 24 and dash-dot-dot 2 * 15 = 30; alternate inks every
    // other pixel, 24.
    TBitmap Line(60, 3);
    Line.GetCanvas().GetPen().SetStyle(C.Style);
    // Transparent mode leaves the gaps white, so only pen pixels are black.
    Line.GetCanvas().SetBkMode(bkTransparent);
    Line.GetCanvas().MoveTo(0, 1);
    Line.GetCanvas().LineTo(48, 1);
    EXPECT_EQ(Count(Line, clBlack), C.On) << "style " << C.Style;
    EXPECT_EQ(Line.GetPixel(0, 1), clBlack) << "a pattern starts with its dash";
  }
}

TEST_F(TCanvasTest, StyledPenGapsTakeTheBackgroundOnlyInOpaqueMode) {
  Canvas().GetPen().SetStyle(psDot);
  Canvas().SetBkColor(clRed);
  Canvas().SetBkMode(bkOpaque);
  Canvas().MoveTo(0, 1);
  Canvas().LineTo(30, 1);
  // Thirty pixels of 3 on and 3 off: 15 in the pen colour and 15 in the background colour.
  EXPECT_EQ(Count(Bitmap, clBlack), 15);
  EXPECT_EQ(Count(Bitmap, clRed), 15);

  Canvas().SetBkMode(bkTransparent);
  Canvas().MoveTo(0, 3);
  Canvas().LineTo(30, 3);
  // Row 3 is checked on its own, since row 1 already holds red.
  EXPECT_EQ(Count(Bitmap, Rect(0, 3, 60, 4), clRed), 0);
}

TEST_F(TCanvasTest, SmallDotPenSetsOnePixelInEverySpacePlusOne) {
  Canvas().GetPen().SetStyle(psUserStyle);
  Canvas().GetPen().SetUserDashes({0, 4});  // a dot, then 3 free pixels
  Canvas().SetBkMode(bkTransparent);
  Canvas().MoveTo(0, 1);
  Canvas().LineTo(40, 1);
  // 40 pixels with a period of 4 give 10 dots, at x = 0, 4, 8 and so on.
  EXPECT_EQ(Count(Bitmap, clBlack), 10);
  EXPECT_EQ(Bitmap.GetPixel(0, 1), clBlack);
  EXPECT_EQ(Bitmap.GetPixel(4, 1), clBlack);
  EXPECT_EQ(Bitmap.GetPixel(2, 1), clWhite);
}

TEST_F(TCanvasTest, DashPatternRunsOnAcrossPolylineCorners) {
  Canvas().GetPen().SetStyle(psDot);
  Canvas().SetBkMode(bkTransparent);
  std::vector<TPoint> Points{{0, 1}, {4, 1}, {30, 1}};
  Canvas().Polyline(Points.data(), 3);
  // 3 on / 3 off from x = 0, not restarted at x = 4.
  EXPECT_EQ(Bitmap.GetPixel(4, 1), clWhite);
  // x = 4 falls in the off run 3..5 of the pattern that started at x = 0.
  EXPECT_EQ(Bitmap.GetPixel(6, 1), clBlack);
}

// A grid line from a saturated coordinate: its first pixel inside lies
// 2^31 steps from its start, a step being a whole row of a wide image.
// The dots still fall where the pattern, run on from the start, puts them.
TEST_F(TCanvasTest, DashedLineFromASaturatedCoordinateDrawsItsDotsInside) {
  TBitmap Wide(40000, 2);
  TCanvas& C = Wide.GetCanvas();
  C.GetPen().SetStyle(psDot);
  C.SetBkMode(bkTransparent);
  // The start is saturated at INT_MIN, yet the pattern phase must be counted over the full
  // distance to row 0.
  C.MoveTo(39999, INT_MIN);
  C.LineTo(39999, 2);
  // Rows 0 and 1 are steps 2^31 and 2^31 + 1: 2 and 3 into the 3-on,
  // 3-off period.
  EXPECT_EQ(Wide.GetPixel(39999, 0), clBlack);
  EXPECT_EQ(Wide.GetPixel(39999, 1), clWhite);
  // Row 2 is the end point and left out, so only row 0 is inked.
  EXPECT_EQ(Count(Wide, clBlack), 1);
}

TEST_F(TCanvasTest, GeometricPenEndCapsExtendOnlyWhenNotFlat) {
  SolidPen(clBlack, 8);
  Canvas().GetPen().SetEndCap(pecFlat);
  Canvas().MoveTo(20, 10);
  Canvas().LineTo(40, 10);
  TRect Flat = InkBox(Bitmap);
  EXPECT_GE(Flat.Left, 19);
  EXPECT_LE(Flat.Right, 41);
  // A flat cap ends the 8-pixel band at the end points, give or take a pixel.
  EXPECT_GE(Flat.Bottom - Flat.Top, 7);

  TBitmap Square(60, 40);
  Square.GetCanvas().GetPen().SetWidth(8);
  Square.GetCanvas().GetPen().SetEndCap(pecSquare);
  Square.GetCanvas().MoveTo(20, 10);
  Square.GetCanvas().LineTo(40, 10);
  TRect Wide = InkBox(Square);
  // A square cap reaches half the width, 4 pixels, past each end, to about x 16 and 44.
  EXPECT_LE(Wide.Left, 17);
  EXPECT_GE(Wide.Right, 43);
}

// ------------------------------------------------------------ raster operations

TEST_F(TCanvasTest, XorAndNotXorDrawnTwiceRestoreEveryPixel) {
  Canvas().GetBrush().SetColor(clTeal);
  Canvas().FillRect(Rect(0, 0, 30, 40));
  Canvas().GetBrush().SetColor(clYellow);
  Canvas().FillRect(Rect(30, 0, 60, 40));
  TBitmap Before;
  // A copy of the two-colour background to compare with after drawing.
  Before.Assign(Bitmap);

  // Each mode undoes itself pixel by pixel, so drawing the same scene twice restores every pixel;
  // the first pass must differ, proving that something was drawn.
  for (TPenMode Mode : {pmXor, pmNotXor, pmNot}) {
    auto DrawAll = [&] {
      TCanvas& C = Canvas();
      C.GetPen().SetMode(Mode);
      C.GetPen().SetColor(clRed);
      C.GetBrush().SetColor(clAqua);
      C.GetBrush().SetStyle(bsSolid);
      C.MoveTo(1, 1);
      C.LineTo(58, 37);
      C.Rectangle(5, 5, 50, 30);
      C.Ellipse(10, 8, 45, 35);
      std::vector<TPoint> Tri{{2, 38}, {30, 2}, {58, 38}};
      C.Polygon(Tri.data(), 3);
      // With a clear brush the second Rectangle adds an outline only.
      C.GetBrush().SetStyle(bsClear);
      C.Rectangle(20, 12, 40, 25);
    };
    DrawAll();
    EXPECT_FALSE(PixelProbe::SamePixels(Bitmap, Before)) << "mode " << Mode;
    DrawAll();
    EXPECT_TRUE(PixelProbe::SamePixels(Bitmap, Before)) << "mode " << Mode;
  }
}

TEST_F(TCanvasTest, PenModesCombinePenAndScreenColours) {
  Canvas().GetBrush().SetColor(RGB(0x0F, 0xF0, 0x33));
  Canvas().FillRect(Rect(0, 0, 60, 40));
  Canvas().GetPen().SetColor(RGB(0xFF, 0x0F, 0x11));
  struct Case {
    TPenMode Mode;
    TColor Expected;
  };
  // Screen 0F F0 33 and pen FF 0F 11 give: XOR F0 FF 22, AND 0F 00 11, OR FF FF 33, screen
  // inverted F0 0F CC, pen inverted 00 F0 EE.
  for (Case C : {Case{pmXor, RGB(0xF0, 0xFF, 0x22)}, Case{pmMask, RGB(0x0F, 0x00, 0x11)},
                 Case{pmMerge, RGB(0xFF, 0xFF, 0x33)}, Case{pmNot, RGB(0xF0, 0x0F, 0xCC)},
                 Case{pmBlack, clBlack}, Case{pmWhite, clWhite}, Case{pmNop, RGB(0x0F, 0xF0, 0x33)},
                 Case{pmNotCopy, RGB(0x00, 0xF0, 0xEE)}}) {
    // Each mode draws on its own row, two pixels apart.
    int Y = 2 + 2 * static_cast<int>(C.Mode);
    Canvas().GetPen().SetMode(C.Mode);
    Canvas().MoveTo(0, Y);
    Canvas().LineTo(10, Y);
    EXPECT_EQ(Bitmap.GetPixel(5, Y), C.Expected) << "mode " << C.Mode;
  }
}

TEST_F(TCanvasTest, FillRectAndTextIgnoreThePenMode) {
  Canvas().GetPen().SetMode(pmXor);
  Canvas().GetBrush().SetColor(clRed);
  Canvas().FillRect(Rect(0, 0, 10, 10));
  Canvas().FillRect(Rect(0, 0, 10, 10));
  // Had XOR applied, the second fill would have cleared the first; instead all 100 pixels stay
  // red.
  EXPECT_EQ(Count(Bitmap, clRed), 100);
}

// ------------------------------------------------------------ brushes

TEST_F(TCanvasTest, HatchGapsFollowTheBackgroundMode) {
  Canvas().GetBrush().SetColor(clBlack);
  Canvas().FillRect(Rect(0, 0, 60, 40));  // what lies under the hatch

  Canvas().GetPen().SetStyle(psClear);
  Canvas().GetBrush().SetColor(clRed);
  Canvas().GetBrush().SetStyle(bsHorizontal);
  Canvas().SetBkColor(clYellow);
  Canvas().SetBkMode(bkTransparent);
  Canvas().Rectangle(0, 0, 17, 17);  // fills 16 x 16
  // One line in every 8 rows.
  EXPECT_EQ(Count(Bitmap, clRed), 32);
  // Two hatch rows of 16 pixels give 32 red; the other 224 keep the black beneath.
  EXPECT_EQ(Count(Bitmap, Rect(0, 0, 16, 16), clBlack), 256 - 32);

  Canvas().SetBkMode(bkOpaque);
  Canvas().Rectangle(20, 0, 37, 17);
  EXPECT_EQ(Count(Bitmap, Rect(20, 0, 36, 16), clRed), 32);
  // In opaque mode the hatch gaps take the background colour, yellow.
  EXPECT_EQ(Count(Bitmap, Rect(20, 0, 36, 16), clYellow), 256 - 32);
}

TEST_F(TCanvasTest, MonochromePatternTakesTextAndBackgroundColours) {
  TBitmap Pattern(2, 2);
  Pattern.GetCanvas().SetPixel(0, 0, clBlack);
  Pattern.GetCanvas().SetPixel(1, 1, clBlack);
  // As a monochrome brush, its black pixels take the text colour and its white ones the background
  // colour.
  Pattern.SetMonochrome(true);
  Canvas().GetBrush().SetBitmap(&Pattern);
  Canvas().SetTextColor(clRed);
  Canvas().SetBkColor(clBlue);
  Canvas().FillRect(Rect(0, 0, 10, 10));
  // The 2 x 2 pattern tiles from (0, 0), so the 10 x 10 fill is a checkerboard of 50 red and 50
  // blue.
  EXPECT_EQ(Count(Bitmap, clRed), 50);
  EXPECT_EQ(Count(Bitmap, clBlue), 50);
  EXPECT_EQ(Bitmap.GetPixel(0, 0), clRed);
  EXPECT_EQ(Bitmap.GetPixel(1, 0), clBlue);
}

// ------------------------------------------------------------ clipping

TEST_F(TCanvasTest, ClipRectLimitsDrawingAndRestoreClipUndoesOneLevel) {
  Canvas().GetBrush().SetColor(clRed);
  Canvas().ClipRect(Rect(10, 10, 30, 20));
  Canvas().FillRect(Rect(0, 0, 60, 40));
  EXPECT_EQ(InkBox(Bitmap), Rect(10, 10, 30, 20));

  Canvas().SaveClip();
  // Clip rectangles intersect, giving 20..30 by 10..20, which is 10 x 10.
  Canvas().ClipRect(Rect(20, 0, 60, 40));  // intersected: 20..30
  Canvas().GetBrush().SetColor(clBlue);
  Canvas().FillRect(Rect(0, 0, 60, 40));
  EXPECT_EQ(Count(Bitmap, clBlue), 10 * 10);

  EXPECT_TRUE(Canvas().RestoreClip());
  Canvas().GetBrush().SetColor(clLime);
  Canvas().FillRect(Rect(0, 0, 60, 40));
  // RestoreClip brings back the 20 x 10 clip saved earlier.
  EXPECT_EQ(Count(Bitmap, clLime), 20 * 10);

  // Nothing saved any more: restoring removes the clip altogether.
  EXPECT_FALSE(Canvas().RestoreClip());
  EXPECT_FALSE(Canvas().HasClip());
  Canvas().FillRect(Rect(0, 0, 60, 40));
  EXPECT_EQ(Count(Bitmap, clLime), 60 * 40);
}

TEST_F(TCanvasTest, SavedClipOfAnUnclippedCanvasRestoresToNoClip) {
  // Saving with no clip records that there was none, so restoring removes the clip.
  Canvas().SaveClip();
  Canvas().ClipRect(Rect(0, 0, 5, 5));
  EXPECT_TRUE(Canvas().RestoreClip());
  EXPECT_FALSE(Canvas().HasClip());
  Canvas().GetBrush().SetColor(clRed);
  Canvas().FillRect(Rect(0, 0, 60, 40));
  EXPECT_EQ(Count(Bitmap, clRed), 60 * 40);
}

TEST_F(TCanvasTest, XorEllipseClipCutsTheEllipseOutOfTheClip) {
  Canvas().ClipRect(Rect(0, 0, 40, 40));
  // XOR leaves the rectangle minus the ellipse: the centre and everything outside the first clip
  // stay white.
  Canvas().ClipEllipse(Rect(10, 10, 30, 30), ccXor);
  Canvas().GetBrush().SetColor(clRed);
  Canvas().FillRect(Rect(0, 0, 60, 40));
  EXPECT_EQ(Bitmap.GetPixel(20, 20), clWhite);
  EXPECT_EQ(Bitmap.GetPixel(2, 2), clRed);
  EXPECT_EQ(Bitmap.GetPixel(50, 20), clWhite);
}

TEST_F(TCanvasTest, PolygonAndRoundClipsMatchTheirShapes) {
  std::vector<TPoint> Tri{{0, 0}, {40, 0}, {0, 40}};
  Canvas().ClipPolygon(Tri.data(), 3);
  Canvas().GetBrush().SetColor(clRed);
  Canvas().FillRect(Rect(0, 0, 60, 40));
  EXPECT_EQ(Bitmap.GetPixel(5, 5), clRed);
  EXPECT_EQ(Bitmap.GetPixel(35, 35), clWhite);
  // The right triangle with legs of 40 has an area of 800; pixel centres on its long edge may fall
  // either way.
  EXPECT_NEAR(Count(Bitmap, clRed), 800, 40);

  TBitmap Round(60, 40);
  Round.GetCanvas().ClipRoundRect(Rect(0, 0, 40, 40), 20, 20);
  Round.GetCanvas().GetBrush().SetColor(clRed);
  Round.GetCanvas().FillRect(Rect(0, 0, 60, 40));
  // The 20 x 20 corner ellipse cuts the corner pixel out.
  EXPECT_EQ(Round.GetPixel(0, 0), clWhite);
  EXPECT_EQ(Round.GetPixel(20, 0), clRed);
  EXPECT_EQ(InkBox(Round), Rect(0, 0, 40, 40));
}

// Each shaped clip is set after the canvas clipped, unclipped and drew
// unclipped in the same painter session (reading pixels would end the
// session, so nothing is read before the end). The fill must then cover
// exactly the pixels of the shape as the canvas draws it: rounded
// rectangles and ellipses with their one-pixel outline, polygons and paths
// as filled without a pen.
TEST_F(TCanvasTest, ShapedClipsAfterUnclippedDrawingLetThroughExactlyTheDrawnShape) {
  const TPoint Star[5] = {{20, 30}, {150, 10}, {170, 120}, {90, 180}, {10, 150}};
  auto Glyphs = [](TCanvas& C) {
    C.GetFont().SetName(QStringLiteral("DejaVu Sans"));
    C.GetFont().SetHeight(-90);
    C.BeginPath();
    C.TextOut(10, 20, QStringLiteral("Wg"));
    C.EndPath();
  };
  struct TClipCase {
    const char* Name;
    std::function<void(TCanvas&)> Draw;
    std::function<void(TCanvas&)> Clip;
  };
  const TClipCase Cases[] = {
      {"ellipse", [](TCanvas& C) { C.Ellipse(20, 20, 150, 131); },
       [](TCanvas& C) { C.ClipEllipse(Rect(20, 20, 150, 131)); }},
      {"round rectangle", [](TCanvas& C) { C.RoundRect(20, 20, 150, 150, 40, 40); },
       [](TCanvas& C) { C.ClipRoundRect(Rect(20, 20, 150, 150), 40, 40); }},
      {"polygon",
       [&](TCanvas& C) {
         C.GetPen().SetStyle(psClear);
         C.Polygon(Star, 5);
       },
       [&](TCanvas& C) { C.ClipPolygon(Star, 5); }},
      {"text path",
       [&](TCanvas& C) {
         Glyphs(C);
         C.GetPen().SetStyle(psClear);
         C.FillPath();
       },
       [&](TCanvas& C) {
         Glyphs(C);
         C.SelectClipPath();
       }}};
  for (const TClipCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // The reference is the shape drawn in red with pen and brush both red, the way the canvas
    // draws it unclipped.
    TBitmap Expected(200, 200);
    Expected.GetCanvas().GetPen().SetColor(clRed);
    Expected.GetCanvas().GetBrush().SetColor(clRed);
    Case.Draw(Expected.GetCanvas());

    TBitmap Drawn(200, 200);
    TCanvas& C = Drawn.GetCanvas();
    C.GetBrush().SetColor(clBlue);
    // A rectangular clip, a fill, removing the clip and a pixel write all come before the shaped
    // clip, in the same painter session.
    C.ClipRect(Rect(0, 0, 10, 10));
    C.FillRect(Rect(0, 0, 200, 200));
    C.RemoveClip();
    C.SetPixel(199, 199, clBlue);
    Case.Clip(C);
    C.GetBrush().SetColor(clRed);
    C.FillRect(Rect(0, 0, 200, 200));
    C.RemoveClip();

    int Outside = 0;
    int Missing = 0;
    for (int Y = 0; Y < 200; ++Y) {
      for (int X = 0; X < 200; ++X) {
        // Counted both ways: red outside the reference shape, and reference pixels left unfilled.
        const bool InShape = Expected.GetPixel(X, Y) == clRed;
        const bool Filled = Drawn.GetPixel(X, Y) == clRed;
        Outside += Filled && !InShape;
        Missing += InShape && !Filled;
      }
    }
    EXPECT_EQ(Outside, 0);
    EXPECT_EQ(Missing, 0);
    // Makes sure the shape is large enough for the comparison to mean something.
    EXPECT_GT(Count(Expected, clRed), 1000);
  }
}

// ------------------------------------------------------------ paths

TEST_F(TCanvasTest, PathFillMatchesPolygonFillAndClipPathRestrictsDrawing) {
  Canvas().GetPen().SetStyle(psClear);
  Canvas().GetBrush().SetColor(clBlack);
  Canvas().BeginPath();
  Canvas().MoveTo(10, 10);
  Canvas().LineTo(30, 10);
  Canvas().LineTo(30, 30);
  Canvas().LineTo(10, 30);
  Canvas().CloseFigure();
  Canvas().EndPath();
  // Drawing calls between BeginPath and EndPath only record the path.
  EXPECT_EQ(Count(Bitmap, clBlack), 0) << "nothing drawn while recording";
  EXPECT_TRUE(Canvas().FillPath());
  EXPECT_EQ(InkBox(Bitmap), Rect(10, 10, 30, 30));
  // FillPath uses the path up, so a second call finds none and returns false.
  EXPECT_FALSE(Canvas().FillPath()) << "a path is used up once";

  TBitmap Clipped(60, 40);
  TCanvas& C = Clipped.GetCanvas();
  C.BeginPath();
  C.Ellipse(0, 0, 40, 40);
  C.EndPath();
  EXPECT_TRUE(C.SelectClipPath());
  C.GetBrush().SetColor(clRed);
  C.FillRect(Rect(0, 0, 60, 40));
  EXPECT_EQ(Clipped.GetPixel(20, 20), clRed);
  EXPECT_EQ(Clipped.GetPixel(1, 1), clWhite);
  EXPECT_EQ(Clipped.GetPixel(50, 20), clWhite);
}

TEST_F(TCanvasTest, WidenedLinePathFillsABandAsWideAsThePen) {
  Canvas().GetPen().SetWidth(6);
  Canvas().GetPen().SetEndCap(pecFlat);
  Canvas().BeginPath();
  Canvas().MoveTo(10, 20);
  Canvas().LineTo(50, 20);
  Canvas().EndPath();
  // WidenPath turns the line into its outline at the pen's width and caps, and FillPath then fills
  // that outline.
  EXPECT_TRUE(Canvas().WidenPath());
  Canvas().GetPen().SetStyle(psClear);
  Canvas().GetBrush().SetColor(clBlack);
  EXPECT_TRUE(Canvas().FillPath());
  TRect Box = InkBox(Bitmap);
  EXPECT_EQ(Box.Height(), 6);
  // 6 tall for the pen width and 40 wide from x 10 to 50, since flat caps add nothing.
  EXPECT_EQ(Box.Width(), 40);
}

TEST_F(TCanvasTest, TextInAPathBecomesAClipShapedLikeTheGlyphs) {
  Canvas().GetFont().SetHeight(-30);
  Canvas().BeginPath();
  Canvas().TextOut(2, 2, QStringLiteral("I"));
  Canvas().EndPath();
  EXPECT_TRUE(Canvas().SelectClipPath());
  Canvas().GetBrush().SetColor(clRed);
  Canvas().FillRect(Rect(0, 0, 60, 40));
  int Red = Count(Bitmap, clRed);
  EXPECT_GT(Red, 30);
  EXPECT_LT(Red, 400) << "only the glyph, not its box";
}

// ------------------------------------------------------------ text

TEST_F(TCanvasTest, TextExtentIsTheFontMetricsOfTheSelectedFont) {
  QString Text = QStringLiteral("Hello, axis");
  QFontMetrics M = Metrics();
  EXPECT_EQ(Canvas().TextWidth(Text), M.horizontalAdvance(Text));
  EXPECT_EQ(Canvas().TextHeight(Text), M.ascent() + M.descent());
  Canvas().SetTextCharacterExtra(2);
  // Character extra adds 2 pixels after each of the 11 characters, 22 in all.
  EXPECT_EQ(Canvas().TextWidth(Text), M.horizontalAdvance(Text) + 2 * Text.size());
}

// Measurements are remembered by a number given to each font; more fonts
// than are kept make all numbers start afresh, while two canvases go on
// measuring with the numbers they had.
TEST_F(TCanvasTest, TextExtentsStayThoseOfTheirFontWhileManyFontsComeAndGo) {
  const QString Text = QStringLiteral("0.65 Wj");
  auto Width = [&Text](int Pixels) {
    QFont F(QStringLiteral("DejaVu Sans"));
    F.setPixelSize(Pixels);
    F.setStyleStrategy(QFont::NoAntialias);
    return QFontMetrics(F).horizontalAdvance(Text);
  };
  TBitmap Other(10, 10);
  TCanvas& Second = Other.GetCanvas();
  Second.GetFont().SetName(QStringLiteral("DejaVu Sans"));
  Second.GetFont().SetHeight(-11);
  // Widths measured by Qt directly at 20 and 11 pixels, independent of any canvas.
  const int Big = Width(20);
  const int Small = Width(11);
  ASSERT_NE(Big, Small);
  for (int Round = 0; Round < 2; ++Round) {
    EXPECT_EQ(Canvas().TextWidth(Text), Big);
    EXPECT_EQ(Second.TextWidth(Text), Small);
    // 394 heights on the second canvas push new fonts through the measurement store while the
    // first canvas keeps its own font.
    for (int Pixels = 6; Pixels < 400; ++Pixels) {
      Other.GetCanvas().GetFont().SetHeight(-Pixels);
      ASSERT_EQ(Second.TextWidth(Text), Width(Pixels)) << Pixels;
    }
    // After the reset to 11 pixels both canvases must measure as before, in each of two rounds.
    Second.GetFont().SetHeight(-11);
    EXPECT_EQ(Canvas().TextWidth(Text), Big);
    EXPECT_EQ(Second.TextWidth(Text), Small);
  }
}

TEST_F(TCanvasTest, RememberedTextsStayFewAndShortWhateverIsMeasuredOrDrawn) {
  // Texts come from files and fuzzing: neither a long text nor many
  // distinct ones may make the canvas hold on to them all.
  const QString Long(MaxRememberedTextLength + 1, u'w');
  const std::size_t Before = RememberedTextCount();
  Canvas().TextOut(1, 1, Long);
  EXPECT_EQ(Canvas().TextWidth(Long + u'w'), Metrics().horizontalAdvance(Long + u'w'));
  // A text longer than the limit is drawn and measured but not remembered.
  EXPECT_EQ(RememberedTextCount(), Before);
  for (std::size_t I = 0; I <= MaxRememberedTexts; ++I) {
    Canvas().TextWidth(QStringLiteral("label %1").arg(I));
    // MaxRememberedTexts + 1 distinct labels must never push the count above the maximum.
    ASSERT_LE(RememberedTextCount(), MaxRememberedTexts) << I;
  }
  const QString Short(MaxRememberedTextLength, u'v');
  const std::size_t Counted = RememberedTextCount();
  Canvas().TextOut(1, 1, Short);
  // A text exactly at the length limit is remembered: one more entry, or, if the store was full, a
  // fresh start holding only this text.
  EXPECT_EQ(RememberedTextCount(), Counted < MaxRememberedTexts ? Counted + 1 : 1);
}

TEST_F(TCanvasTest, TextAlignmentPlacesTheReferencePoint) {
  QString Text = QStringLiteral("HH");  // no descenders: ink ends at the baseline
  QFontMetrics M = Metrics();
  int W = M.horizontalAdvance(Text);
  struct Case {
    int Align;
    int InkRightAtMost;  // relative to x = 30
    int InkBottom;       // relative to y = 20, exclusive
  };
  // Left-top puts the cell top at y 20, so ink ends at 20 + ascent; right-baseline ends ink at the
  // baseline with its right edge at x 30; centre-bottom puts the cell bottom at y 20, with the
  // baseline one descent above it.
  for (Case C : {Case{TA_LEFT | TA_TOP, W, M.ascent()}, Case{TA_RIGHT | TA_BASELINE, 0, 0},
                 Case{TA_CENTER | TA_BOTTOM, W / 2 + 1, -M.descent()}}) {
    TBitmap Sheet(80, 60);
    TCanvas& Cv = Sheet.GetCanvas();
    Cv.GetFont().SetName(QStringLiteral("DejaVu Sans"));
    Cv.GetFont().SetHeight(-20);
    Cv.GetFont().SetColor(clBlack);
    Cv.SetBkMode(bkTransparent);
    Cv.SetTextAlign(C.Align);
    Cv.TextOut(30, 20, Text);
    TRect Ink = InkBox(Sheet);
    EXPECT_EQ(Ink.Bottom, 20 + C.InkBottom) << "align " << C.Align;
    EXPECT_LE(Ink.Right, 30 + C.InkRightAtMost) << "align " << C.Align;
    // Side bearings may leave up to 4 pixels between the advance and the ink.
    EXPECT_GE(Ink.Right, 30 + C.InkRightAtMost - 4) << "align " << C.Align;
  }
}

TEST_F(TCanvasTest, OpaqueTextFillsItsCellWithTheBackgroundColour) {
  QString Text = QStringLiteral("ab");
  QFontMetrics M = Metrics();
  Canvas().SetBkMode(bkOpaque);
  Canvas().SetBkColor(clYellow);
  Canvas().TextOut(5, 5, Text);
  // The opaque cell spans the advance width and ascent plus descent.
  EXPECT_EQ(InkBox(Bitmap),
            Rect(5, 5, 5 + M.horizontalAdvance(Text), 5 + M.ascent() + M.descent()));
  // The pen position ends one advance to the right, at the same y.
  EXPECT_EQ(Canvas().GetPenPos(), Point(5 + M.horizontalAdvance(Text), 5));
}

TEST_F(TCanvasTest, TextColourFollowsTheFontUntilSetOtherwise) {
  Canvas().SetBkMode(bkTransparent);
  Canvas().GetFont().SetColor(clRed);
  Canvas().TextOut(0, 0, QStringLiteral("M"));
  EXPECT_GT(Count(Bitmap, clRed), 0);

  Canvas().SetTextColor(clBlue);
  Canvas().TextOut(20, 0, QStringLiteral("M"));
  EXPECT_GT(Count(Bitmap, Rect(20, 0, 60, 40), clBlue), 0);

  Canvas().GetFont().SetColor(clLime);
  // Setting the font colour after an explicit text colour makes the font colour current again.
  EXPECT_EQ(Canvas().GetTextColor(), clLime);
}

TEST_F(TCanvasTest, OrientationTurnsTextCounterClockwise) {
  TBitmap Sheet(100, 100);
  TCanvas& C = Sheet.GetCanvas();
  C.GetFont().SetName(QStringLiteral("DejaVu Sans"));
  C.GetFont().SetHeight(-16);
  C.SetBkMode(bkTransparent);
  // Orientation is in tenths of a degree, so 900 is a quarter turn and the text reads upwards from
  // the reference point.
  C.GetFont().SetOrientation(900);
  C.TextOut(50, 90, QStringLiteral("HHHHH"));
  TRect Up = InkBox(Sheet);
  // Reading upwards from the reference point; the top of the text cell lies
  // on the vertical through it, the glyphs to its right.
  EXPECT_GT(Up.Height(), Up.Width());
  EXPECT_LE(Up.Bottom, 91);
  EXPECT_LT(Up.Top, 60);
  EXPECT_GE(Up.Left, 50);
  EXPECT_LE(Up.Right, 50 + 20);

  TBitmap Down(100, 100);
  TCanvas& D = Down.GetCanvas();
  D.GetFont().SetName(QStringLiteral("DejaVu Sans"));
  D.GetFont().SetHeight(-16);
  D.SetBkMode(bkTransparent);
  // -900 turns the other way: the text reads downwards from (50, 10), with its glyphs left of x
  // 50.
  D.GetFont().SetOrientation(-900);
  D.TextOut(50, 10, QStringLiteral("HHHHH"));
  TRect Dn = InkBox(Down);
  EXPECT_GE(Dn.Top, 9);
  EXPECT_GT(Dn.Bottom, 40);
  EXPECT_LE(Dn.Right, 51);
  EXPECT_GE(Dn.Left, 50 - 20);
}

TEST_F(TCanvasTest, UpdateCPStartsAtThePenAndMovesItAlong) {
  QFontMetrics M = Metrics();
  Canvas().SetBkMode(bkTransparent);
  Canvas().SetTextAlign(TA_UPDATECP);
  Canvas().MoveTo(4, 4);
  Canvas().TextOut(40, 30, QStringLiteral("ab"));
  // With TA_UPDATECP the given (40, 30) is ignored: the text starts at the pen, (4, 4), and moves
  // the pen right by its advance.
  EXPECT_EQ(Canvas().GetPenPos(), Point(4 + M.horizontalAdvance(QStringLiteral("ab")), 4));
  EXPECT_LT(InkBox(Bitmap).Top, 10);
}

// ------------------------------------------------------------ mapping

TEST_F(TCanvasTest, AnisotropicMappingScalesEachAxisOnItsOwn) {
  TBitmap Page(200, 200);
  TCanvas& C = Page.GetCanvas();
  C.SetMapMode(mmAnisotropic);
  C.SetWindowOrg(0, 0);
  C.SetWindowExt(100, 100);
  C.SetViewportOrg(10, 20);
  C.SetViewportExt(200, 300);
  // x: 10 + (10 - 0) * 200 / 100 = 30; y: 20 + 10 * 300 / 100 = 50; DPtoLP reverses both.
  EXPECT_EQ(C.LPtoDP(Point(10, 10)), Point(30, 50));
  EXPECT_EQ(C.DPtoLP(Point(30, 50)), Point(10, 10));

  C.GetBrush().SetColor(clRed);
  C.FillRect(Rect(10, 10, 20, 20));
  // Logical 10..20 maps to device 30..50 across and 50..80 down.
  EXPECT_EQ(InkBox(Page), Rect(30, 50, 50, 80));

  // A one-pixel pen stays one device pixel; text keeps its logical size.
  C.GetPen().SetColor(clBlue);
  C.MoveTo(0, 50);
  C.LineTo(50, 50);
  // Logical y 50 lands at device 20 + 150 = 170, and x 0..50 at 10..110, so one row of 100 pixels.
  EXPECT_EQ(Count(Page, Rect(0, 169, 200, 172), clBlue), 100);
  C.GetFont().SetHeight(-20);
  TSize Logical = C.TextExtent(QStringLiteral("Wide text"));
  C.SetMapMode(mmText);
  C.SetViewportOrg(0, 0);
  // Back in plain mapping with the origin at zero, the same text is measured for comparison.
  TSize Plain = C.TextExtent(QStringLiteral("Wide text"));
  // Glyphs follow the vertical scale (3), so logical widths grow by 3 / 2.
  EXPECT_NEAR(Logical.cy, Plain.cy, 1);
  EXPECT_NEAR(Logical.cx, Plain.cx * 1.5, 3);
}

// A printer page showing screen pixels: one logical unit is 1/96 inch on a
// 150 pixels-per-inch device. A point size set on the font there has the
// logical size it has on the screen, and its glyphs come out 150 / 96 times
// as many device pixels; heights set directly stay logical units.
TEST_F(TCanvasTest, PointSizesKeepTheirLogicalSizeOnAScaledPage) {
  TBitmap Screen(300, 200);
  TCanvas& S = Screen.GetCanvas();
  S.GetFont().SetName(QStringLiteral("DejaVu Sans"));
  S.GetFont().SetSize(20);
  S.TextOut(10, 10, QStringLiteral("Hg"));

  QImage Page(600, 400, QImage::Format_RGB32);
  Page.fill(Qt::white);
  QPainter Painter(&Page);
  TSize PageExtent;
  {
    // A canvas over an outside painter for a device of 150 pixels per inch.
    TCanvas C(Painter, 150);
    C.SetMapMode(mmAnisotropic);
    C.SetWindowExt(96, 96);
    C.SetViewportExt(150, 150);
    // Under the 96-to-150 mapping the font reports 96 pixels per inch, the logical resolution.
    EXPECT_EQ(C.GetFont().GetPixelsPerInch(), 96);
    C.GetFont().SetName(QStringLiteral("DejaVu Sans"));
    C.GetFont().SetSize(20);
    // A point size gives the same logical height as on the 96 pixels-per-inch screen.
    EXPECT_EQ(C.GetFont().GetHeight(), S.GetFont().GetHeight());
    PageExtent = C.TextExtent(QStringLiteral("Hg"));
    C.TextOut(10, 10, QStringLiteral("Hg"));
    C.GetFont().SetHeight(-30);
    C.SetMapMode(mmText);
    // In plain mapping the device resolution returns, and a height set directly stays as set.
    EXPECT_EQ(C.GetFont().GetPixelsPerInch(), 150);
    EXPECT_EQ(C.GetFont().GetHeight(), -30);
  }
  // The painter must end before the page image is read.
  Painter.end();
  const TSize ScreenExtent = S.TextExtent(QStringLiteral("Hg"));
  EXPECT_NEAR(PageExtent.cy, ScreenExtent.cy, 1);
  EXPECT_NEAR(PageExtent.cx, ScreenExtent.cx, 2);
  TBitmap Printed;
  Printed.SetImage(Page);
  // Glyph ink scales with the device: within two device pixels of rounding.
  EXPECT_NEAR(InkBox(Printed).Height(), InkBox(Screen).Height() * 150.0 / 96, 2);
}

// ------------------------------------------------------------ painter canvases

TEST_F(TCanvasTest, PainterCanvasClipsAndCopiesButLeavesThePainterAsItWas) {
  QImage Page(40, 30, QImage::Format_RGB32);
  Page.fill(Qt::white);
  QPainter Painter(&Page);
  {
    // Leaving this block destroys the canvas, which must hand the caller's painter back unchanged.
    TCanvas C(Painter, 300);
    EXPECT_EQ(C.GetFont().GetPixelsPerInch(), 300);
    // No bitmap stands behind this canvas, so GetPixel has nothing to read and returns clNone.
    EXPECT_EQ(C.GetBitmap(), nullptr);
    C.ClipRect(Rect(0, 0, 20, 30));
    C.GetBrush().SetColor(clRed);
    C.FillRect(Rect(0, 0, 40, 30));
    // Raster operations have no meaning off bitmaps: the pen draws as a copy.
    C.GetPen().SetMode(pmXor);
    C.GetPen().SetColor(clBlue);
    C.RemoveClip();
    C.MoveTo(0, 25);
    C.LineTo(40, 25);
    EXPECT_EQ(C.GetPixel(1, 1), clNone);
  }
  // The clip and the composition mode the canvas set are gone once the canvas is destroyed.
  EXPECT_FALSE(Painter.hasClipping());
  EXPECT_EQ(Painter.compositionMode(), QPainter::CompositionMode_SourceOver);
  Painter.end();
  EXPECT_EQ(QColorToColor(Page.pixelColor(5, 5)), clRed);
  EXPECT_EQ(QColorToColor(Page.pixelColor(30, 5)), clWhite);
  // The left half is red from the clipped fill and the right half white; the line at y 25 came out
  // blue despite pmXor.
  EXPECT_EQ(QColorToColor(Page.pixelColor(30, 25)), clBlue);
}

// ------------------------------------------------------------ pixels and bitmaps

TEST_F(TCanvasTest, PixelsReadAndWriteDevicePixels) {
  Canvas().SetPixel(3, 4, clRed);
  EXPECT_EQ(Canvas().GetPixel(3, 4), clRed);
  EXPECT_EQ(Bitmap.GetPixel(3, 4), clRed);
  // Outside the bitmap GetPixel returns clNone.
  EXPECT_EQ(Canvas().GetPixel(-1, 0), clNone);
  EXPECT_EQ(Canvas().GetPixel(60, 0), clNone);
  Canvas().SetPixel(2, 2, clBtnFace);
  // System colours are stored as their RGB value, so reading back gives ColorToRGB of the colour.
  EXPECT_EQ(Canvas().GetPixel(2, 2), ColorToRGB(clBtnFace));
}

TEST_F(TCanvasTest, DrawAndStretchDrawCopyBitmaps) {
  TBitmap Source(2, 2);
  Source.GetCanvas().SetPixel(0, 0, clRed);
  Source.GetCanvas().SetPixel(1, 1, clBlue);
  Canvas().Draw(5, 5, Source);
  EXPECT_EQ(Bitmap.GetPixel(5, 5), clRed);
  EXPECT_EQ(Bitmap.GetPixel(6, 6), clBlue);
  EXPECT_EQ(InkBox(Bitmap), Rect(5, 5, 7, 7));

  Canvas().StretchDraw(Rect(20, 20, 30, 30), Source);
  // 2 x 2 scaled to 10 x 10: each source pixel becomes a 5 x 5 block of 25 pixels.
  EXPECT_EQ(Count(Bitmap, Rect(20, 20, 30, 30), clRed), 25);
  EXPECT_EQ(Count(Bitmap, Rect(20, 20, 30, 30), clBlue), 25);

  TBitmap Empty;
  Canvas().Draw(0, 0, Empty);
  Canvas().StretchDraw(Rect(0, 0, 10, 10), Empty);
  // An empty source bitmap draws nothing and does not fail.
  EXPECT_EQ(Bitmap.GetPixel(0, 0), clWhite);
}

TEST_F(TCanvasTest, TransparentBitmapLeavesItsKeyColourOut) {
  Canvas().GetBrush().SetColor(clLime);
  Canvas().FillRect(Rect(0, 0, 60, 40));
  TBitmap Sprite(3, 3);
  Sprite.GetCanvas().SetPixel(1, 1, clRed);
  Sprite.SetTransparent(true);  // key: the bottom-left pixel, white
  Canvas().Draw(10, 10, Sprite);
  EXPECT_EQ(Bitmap.GetPixel(11, 11), clRed);
  EXPECT_EQ(Bitmap.GetPixel(10, 10), clLime);
  // Every key pixel was left out and lime shows through, so no white remains.
  EXPECT_EQ(Count(Bitmap, clWhite), 0);
}

TEST_F(TCanvasTest, CopyRectCopiesFromAnotherCanvasAndFromItself) {
  TBitmap Source(10, 10);
  Source.GetCanvas().GetBrush().SetColor(clRed);
  Source.GetCanvas().FillRect(Rect(0, 0, 5, 5));
  Canvas().CopyRect(Rect(20, 20, 30, 30), Source.GetCanvas(), Rect(0, 0, 10, 10));
  // Copying 10 x 10 onto 10 x 10 keeps the scale, so only the source's 5 x 5 red corner comes out
  // red.
  EXPECT_EQ(InkBox(Bitmap), Rect(20, 20, 25, 25));

  Canvas().CopyRect(Rect(0, 0, 10, 10), Canvas(), Rect(20, 20, 30, 30));
  EXPECT_EQ(Count(Bitmap, Rect(0, 0, 10, 10), clRed), 25);
  // A canvas copying from itself adds 25 more red pixels, 50 in all.
  EXPECT_EQ(Count(Bitmap, clRed), 50);
}

TEST_F(TCanvasTest, DrawingABitmapOntoItselfUsesItsPixelsFromBefore) {
  Canvas().GetBrush().SetColor(clRed);
  Canvas().FillRect(Rect(0, 0, 10, 10));
  Canvas().Draw(5, 5, Bitmap);
  // The red 10 x 10 block drawn at (5, 5) adds 100 pixels minus the 25 of overlap, taken from the
  // pixels before the draw.
  EXPECT_EQ(Count(Bitmap, clRed), 100 + 100 - 25);
}

TEST_F(TCanvasTest, EmptyBitmapAcceptsDrawingAndPaintsNothing) {
  TBitmap Nothing;
  TCanvas& C = Nothing.GetCanvas();
  C.Rectangle(0, 0, 10, 10);
  C.TextOut(0, 0, QStringLiteral("x"));
  C.FillRect(Rect(0, 0, 5, 5));
  // Drawing on a bitmap with no size leaves it empty.
  EXPECT_TRUE(Nothing.GetEmpty());
  EXPECT_EQ(C.GetPixel(0, 0), clNone);
  // Growing it afterwards gives a white bitmap that can be drawn on.
  Nothing.SetSize(4, 4);
  C.GetBrush().SetColor(clRed);
  C.FillRect(Rect(0, 0, 2, 2));
  EXPECT_EQ(Count(Nothing, clRed), 4);
  // A 2 x 2 red corner among 16 pixels; the other 12 are white.
  EXPECT_EQ(Count(Nothing, clWhite), 12);
}

// ------------------------------------------------------------ direct line drawing

// Solid one-pixel lines on a bitmap are written straight into the pixels;
// the scenes below are drawn once that way and once by the painter (direct
// drawing switched off) and must come out pixel for pixel the same.
class TCanvasDirectLineTest : public TCanvasTest {
 protected:
  void TearDown() override {
    // Direct line drawing is a process-wide switch, restored before the base class teardown.
    SetDirectLineDrawing(true);
    TCanvasTest::TearDown();
  }

  // Both bitmaps drawn by Scene, each in one painter session (nothing is
  // read back before the end), then compared. Returns the number of pixels
  // that are not white, so a test can make sure the scene drew something.
  int ExpectSameBothWays(const std::function<void(TCanvas&)>& Scene) {
    // Odd sizes, so that no row length is a round number.
    TBitmap Direct(97, 61);
    TBitmap Painted(97, 61);
    SetDirectLineDrawing(true);
    Scene(Direct.GetCanvas());
    SetDirectLineDrawing(false);
    Scene(Painted.GetCanvas());
    // Switched back on before the images are read, so the setting is restored even when they
    // differ.
    SetDirectLineDrawing(true);
    for (int Y = 0; Y < Direct.GetHeight(); ++Y) {
      for (int X = 0; X < Direct.GetWidth(); ++X) {
        if (Direct.GetPixel(X, Y) != Painted.GetPixel(X, Y)) {
          ADD_FAILURE() << "first difference at (" << X << ", " << Y << ")";
          return 0;
        }
      }
    }
    // Counted on the direct image, which equals the painted one once the loop has passed.
    return PixelProbe::CountIf(Direct, [](TColor C) { return C != clWhite; });
  }
};

// Mostly near the bitmap (97 x 61), some far away, some at the int limits.
int RandomCoordinate(std::mt19937& Random, int Size) {
  // Seven in ten values lie near the bitmap, two in ten up to 100000 away, and one in ten at or
  // near the int limits.
  const int Kind = std::uniform_int_distribution<int>(0, 9)(Random);
  if (Kind < 7) return std::uniform_int_distribution<int>(-30, Size + 30)(Random);
  if (Kind < 9) return std::uniform_int_distribution<int>(-100000, 100000)(Random);
  static const int Extremes[] = {INT_MIN, INT_MAX, -2000000000, 2000000000, INT_MIN + 1};
  return Extremes[std::uniform_int_distribution<int>(0, 4)(Random)];
}

void RandomLines(TCanvas& C, std::mt19937& Random, int Count) {
  for (int N = 0; N < Count; ++N) {
    C.GetPen().SetColor(static_cast<TColor>(Random() & 0xFFFFFF));
    std::vector<TPoint> Points(std::uniform_int_distribution<int>(2, 12)(Random));
    for (TPoint& P : Points) P = TPoint(RandomCoordinate(Random, 97), RandomCoordinate(Random, 61));
    // Every third figure goes through MoveTo and LineTo and the rest through Polyline, so both
    // ways are compared.
    if (N % 3 == 0) {
      C.MoveTo(Points[0].X, Points[0].Y);
      for (std::size_t I = 1; I < Points.size(); ++I) C.LineTo(Points[I].X, Points[I].Y);
    } else {
      C.Polyline(Points.data(), static_cast<int>(Points.size()));
    }
  }
}

// A painter primitive between the lines keeps the painter open, with the
// clip applied to it, while lines are written beside it.
void PainterStroke(TCanvas& C, std::mt19937& Random) {
  // A width of 3 leaves the stroke to the painter; the width goes back to 1 so that the lines
  // after it are one-pixel lines again.
  C.GetPen().SetWidth(3);
  C.GetPen().SetColor(static_cast<TColor>(Random() & 0xFFFFFF));
  C.MoveTo(RandomCoordinate(Random, 97), RandomCoordinate(Random, 61));
  C.LineTo(RandomCoordinate(Random, 97), RandomCoordinate(Random, 61));
  C.GetPen().SetWidth(1);
}

TEST_F(TCanvasDirectLineTest, RandomLinesThroughClipAndUnclipMatchThePainterInOneSession) {
  const int Inked = ExpectSameBothWays([](TCanvas& C) {
    // The generator is created inside the scene, so both runs draw the same sequence of lines.
    std::mt19937 Random(20240611);
    C.GetBrush().SetColor(clSilver);
    C.FillRect(Rect(10, 10, 50, 40));
    RandomLines(C, Random, 60);
    C.ClipRect(Rect(13, 7, 71, 44));
    PainterStroke(C, Random);
    RandomLines(C, Random, 60);
    C.RemoveClip();
    PainterStroke(C, Random);
    RandomLines(C, Random, 60);
    // A clip reaching past the bitmap, then one inside it made of two
    // intersections (still one rectangle).
    C.ClipRect(Rect(-50, 30, 200, 400));
    RandomLines(C, Random, 40);
    C.ClipRect(Rect(40, -10, 60, 58));
    PainterStroke(C, Random);
    RandomLines(C, Random, 40);
    C.RemoveClip();
    RandomLines(C, Random, 40);
  });
  // Makes sure enough was drawn for the comparison to matter.
  EXPECT_GT(Inked, 2000);
}

TEST_F(TCanvasDirectLineTest, ShortTraceSegmentsAndEveryDirectionMatchThePainter) {
  ExpectSameBothWays([](TCanvas& C) {
    // A data trace: many segments of a few pixels.
    std::vector<TPoint> Trace;
    // X / 4 repeats x values, giving segments from zero to a few pixels long.
    for (int X = 0; X < 400; ++X)
      Trace.emplace_back(X / 4, 30 + static_cast<int>(25 * std::sin(X * 0.05)) + X % 3);
    C.Polyline(Trace.data(), static_cast<int>(Trace.size()));
    // A star through a centre inside, and one whose centre lies outside.
    for (const TPoint& Centre : {TPoint(48, 30), TPoint(90, -5)}) {
      // 64 angles in steps of 0.0982 radians, about one full turn, at a radius of 70.
      for (int A = 0; A < 64; ++A) {
        C.GetPen().SetColor(static_cast<TColor>(0x10000 * (A * 4) + 0x80));
        C.MoveTo(Centre.X, Centre.Y);
        C.LineTo(Centre.X + static_cast<int>(std::lround(70 * std::cos(A * 0.0982))),
                 Centre.Y + static_cast<int>(std::lround(70 * std::sin(A * 0.0982))));
      }
    }
  });
}

TEST_F(TCanvasDirectLineTest, EverySegmentOfUpToNinePixelsEachWayMatchesThePainter) {
  // Short segments are written from a table of their pixels, longer ones
  // by stepping: every length and direction on both sides of the limit,
  // inside the bitmap, across its edges and repeated points.
  const int Inked = ExpectSameBothWays([](TCanvas& C) {
    for (const TPoint& Centre : {TPoint(48, 30), TPoint(2, 58), TPoint(95, 1)}) {
      for (int DY = -9; DY <= 9; ++DY) {
        for (int DX = -9; DX <= 9; ++DX) {
          // A distinct grey for each offset; the path goes out and back through a repeated point,
          // so zero-length segments are drawn as well.
          C.GetPen().SetColor(static_cast<TColor>(0x010101 * ((DX + 9) * 19 + DY + 9)));
          const TPoint Points[] = {Centre, TPoint(Centre.X + DX, Centre.Y + DY),
                                   TPoint(Centre.X + DX, Centre.Y + DY), Centre};
          C.Polyline(Points, 4);
        }
      }
    }
  });
  EXPECT_GT(Inked, 300);
}

TEST_F(TCanvasDirectLineTest, DottedAndDashedLinesMatchThePainterOpaqueOrNot) {
  const int Inked = ExpectSameBothWays([](TCanvas& C) {
    std::mt19937 Random(31);
    C.SetBkColor(clYellow);
    for (TPenStyle Style : {psDot, psDash, psDashDotDot}) {
      C.GetPen().SetStyle(Style);
      C.SetBkMode(bkTransparent);
      RandomLines(C, Random, 8);
      C.SetBkMode(bkOpaque);
      RandomLines(C, Random, 8);
      C.ClipRect(Rect(13, 7, 71, 44));
      RandomLines(C, Random, 8);
      C.RemoveClip();
    }
    // A grid line of dots as an axis draws it.
    C.SetBkMode(bkTransparent);
    C.GetPen().SetStyle(psDot);
    C.GetPen().SetColor(clGray);
    C.MoveTo(3, 20);
    C.LineTo(90, 20);
  });
  EXPECT_GT(Inked, 1000);
}

TEST_F(TCanvasDirectLineTest, LinesAcrossTheWholeIntRangeKeepTheirSlope) {
  // Slope exactly 1 and exactly -1 over 2^32 - 1 steps: products of the
  // step and the extent need more than 64 bits.
  const int Inked = ExpectSameBothWays([](TCanvas& C) {
    // Slope 1 through the whole int range crosses the 61 rows where x equals y.
    C.MoveTo(INT_MIN, INT_MIN);
    C.LineTo(INT_MAX, INT_MAX);
    C.GetPen().SetColor(clRed);
    // x + y = 60 from one end of the range to the other.
    C.MoveTo(INT_MIN + 61, INT_MAX);
    C.LineTo(INT_MAX, INT_MIN + 61);
  });
  EXPECT_EQ(Inked, 2 * 61 - 1);  // they cross at (30, 30)
  TBitmap Check(97, 61);
  Check.GetCanvas().MoveTo(INT_MIN, INT_MIN);
  Check.GetCanvas().LineTo(INT_MAX, INT_MAX);
  // The diagonal must pass through every (I, I), without drifting after more than 2^31 steps.
  for (int I = 0; I < 61; ++I) EXPECT_EQ(Check.GetPixel(I, I), clBlack) << I;
}

TEST_F(TCanvasDirectLineTest, StraightDashedLinesMatchThePainterAtEveryPhase) {
  // Rows and columns are written a dash at a time: every direction, every
  // start of the pattern (the pattern runs on from a sloped segment), a
  // pattern with empty entries, clipped and far-reaching ends.
  const int Inked = ExpectSameBothWays([](TCanvas& C) {
    C.SetBkMode(bkTransparent);
    for (int Phase = 0; Phase < 24; ++Phase) {
      // Three styles take turns, each starting at whatever phase the sloped segment before it
      // left.
      C.GetPen().SetStyle(Phase % 3 == 0 ? psDashDot : Phase % 3 == 1 ? psDot : psUserStyle);
      C.GetPen().SetUserDashes({0, 2, 5, 0, 3, 1});
      C.GetPen().SetColor(static_cast<TColor>(0x0A0A0A * (Phase % 20)));
      const int Y = 2 + 2 * Phase;
      // The row goes down one pixel, right, back left and up two, so straight runs in both
      // directions follow a sloped start.
      const TPoint Row[] = {TPoint(1, Y), TPoint(1 + Phase, Y + 1), TPoint(95, Y + 1),
                            TPoint(90 - Phase, Y + 1), TPoint(90 - Phase, Y - 1)};
      C.Polyline(Row, 5);
      const int X = 3 + 4 * Phase;
      C.MoveTo(X, 60);
      C.LineTo(X, Phase);
      // Continues far past the top edge, one column further on.
      C.LineTo(X + 1, -100000);
    }
    // Periods longer than those written a whole period at a time, and
    // lines shorter than one period.
    C.GetPen().SetStyle(psUserStyle);
    C.GetPen().SetUserDashes({20, 17});
    C.MoveTo(2, 57);
    C.LineTo(94, 57);
    C.GetPen().SetStyle(psDot);
    for (int Length = 1; Length < 8; ++Length) {
      C.MoveTo(10 * Length, 59);
      C.LineTo(10 * Length + Length, 59);
    }
    // Dashed lines across the whole int range on both axes, clipped to an inner rectangle.
    C.ClipRect(Rect(11, 9, 80, 50));
    C.GetPen().SetStyle(psDash);
    C.MoveTo(INT_MIN, 20);
    C.LineTo(INT_MAX, 20);
    C.MoveTo(40, INT_MAX);
    C.LineTo(40, INT_MIN);
    C.RemoveClip();
  });
  EXPECT_GT(Inked, 800);
}

TEST_F(TCanvasDirectLineTest, MappingsAndEmptyClipsMatchThePainter) {
  const int Inked = ExpectSameBothWays([](TCanvas& C) {
    std::mt19937 Random(7);
    C.SetWindowOrg(-20, 15);
    RandomLines(C, Random, 30);
    C.SetMapMode(mmAnisotropic);
    // A negative window extent flips the y axis, and x is scaled by 2 / 3.
    C.SetWindowExt(3, -2);
    C.SetViewportExt(2, 3);
    RandomLines(C, Random, 30);
    C.SetMapMode(mmText);
    C.SetWindowOrg(0, 0);
    // A zero-width clip lets nothing through.
    C.ClipRect(Rect(20, 20, 20, 40));  // nothing gets through
    RandomLines(C, Random, 30);
    C.RemoveClip();
    C.ClipRect(Rect(200, 0, 300, 60));  // off the bitmap
    RandomLines(C, Random, 30);
  });
  EXPECT_GT(Inked, 500);
}

TEST_F(TCanvasDirectLineTest, LinesLeaveOtherStylesModesAndShapedClipsToThePainter) {
  ExpectSameBothWays([](TCanvas& C) {
    std::mt19937 Random(99);
    C.GetPen().SetStyle(psDot);
    RandomLines(C, Random, 10);
    C.GetPen().SetStyle(psSolid);
    // XOR mode and the ellipse clip leave the lines to the painter, and the results must still
    // match.
    C.GetPen().SetMode(pmXor);
    RandomLines(C, Random, 10);
    C.GetPen().SetMode(pmCopy);
    C.ClipEllipse(Rect(10, 5, 80, 55));
    RandomLines(C, Random, 20);
  });
}

TEST_F(TCanvasDirectLineTest, ALineOnACopiedBitmapLeavesTheCopyAsItWas) {
  SolidPen(clBlack);
  Canvas().MoveTo(0, 3);
  Canvas().LineTo(60, 3);
  TBitmap Copy;
  Copy.Assign(Bitmap);  // shares the pixel memory until one side changes
  Canvas().MoveTo(0, 9);
  Canvas().LineTo(60, 9);
  // The second line gives the bitmap pixels of its own; the copy keeps only the first 60.
  EXPECT_EQ(Count(Bitmap, clBlack), 120);
  EXPECT_EQ(Count(Copy, clBlack), 60);
  EXPECT_EQ(Copy.GetPixel(5, 9), clWhite);
}

// ------------------------------------------------------------ kept glyphs

// Texts of several fonts, styles, angles, alignments and backgrounds.
void DrawTextScene(TCanvas& C) {
  // The texts include an empty one, a tab, ligature and kerning pairs, runs of spaces and
  // non-ASCII characters given as UTF-8 bytes.
  const char* Texts[] = {"0.65",
                         "Radius (cm)",
                         "-0.051 Wj",
                         "fi ffl AV To",
                         "",
                         "a\tb",
                         "\xc2\xb5m \xce\xa9 \xe2\x86\x92",
                         "\xe4\xb8\xad\xe6\x96\x87 x",
                         "abc  def"};
  int Y = 2;
  for (const char* Family : {"DejaVu Sans", "DejaVu Serif", "Liberation Mono"}) {
    // Six variants per family: plain, bold, italic with character extra, underlined, turned 90
    // degrees and turned 30 degrees; even variants align left-top and odd ones centre-baseline,
    // and variant 1 is opaque.
    for (int Variant = 0; Variant < 6; ++Variant) {
      TFont& F = C.GetFont();
      F.SetName(QString::fromLatin1(Family));
      F.SetHeight(-(9 + 2 * Variant));
      F.SetStyle(Variant == 1   ? TFontStyles{fsBold}
                 : Variant == 2 ? TFontStyles{fsItalic}
                 : Variant == 3 ? TFontStyles{fsUnderline}
                                : TFontStyles());
      F.SetOrientation(Variant == 4 ? 900 : Variant == 5 ? 300 : 0);
      F.SetColor(static_cast<TColor>(0x204080 + Variant));
      C.SetTextCharacterExtra(Variant == 2 ? 2 : 0);
      C.SetTextAlign(Variant % 2 == 0 ? TA_LEFT | TA_TOP : TA_CENTER | TA_BASELINE);
      C.SetBkMode(Variant == 1 ? bkOpaque : bkTransparent);
      int X = 3;
      for (const char* Text : Texts) {
        C.TextOut(X, Y, QString::fromUtf8(Text));
        X += 35;
      }
      // Rows are 14 pixels apart, 18 rows in all.
      Y += 14;
    }
  }
}

// Text in bitmaps is drawn from remembered glyphs; switched off, the painter
// shapes and draws it itself. Both must give the same pixels for every
// kind of text the charts write.
TEST_F(TCanvasTest, TextFromKeptGlyphsMatchesThePaintersOwnText) {
  for (bool Smooth : {false, true}) {
    SetTextAntialiasing(Smooth);
    TBitmap Kept(330, 260);
    TBitmap Painted(330, 260);
    DrawTextScene(Kept.GetCanvas());
    DrawTextScene(Kept.GetCanvas());  // drawn again from the glyphs kept the first time
    // With kept glyphs off, the painter shapes and draws every text itself.
    SetKeptGlyphs(false);
    DrawTextScene(Painted.GetCanvas());
    DrawTextScene(Painted.GetCanvas());
    SetKeptGlyphs(true);
    // Whole images are compared, each after two passes.
    EXPECT_EQ(Kept.Image(), Painted.Image()) << "antialiased " << Smooth;
    EXPECT_GT(PixelProbe::CountIf(Kept, [](TColor C) { return C != clWhite; }), 3000);
  }
}

TEST_F(TCanvasTest, LevelTextLandsWhereAnOutsidePaintersTransformPutsIt) {
  // A canvas over its own bitmap moves level text by its anchor; one over
  // an outside painter places every text with a transform.
  for (bool Smooth : {false, true}) {
    SetTextAntialiasing(Smooth);
    TBitmap Own(330, 260);
    // The outside image starts as a copy of the white bitmap.
    QImage Outside = Own.Image().copy();
    DrawTextScene(Own.GetCanvas());
    {
      QPainter Painter(&Outside);
      // The painter ends with this block, before the comparison reads the image.
      TCanvas OutsideCanvas(Painter, 96);
      DrawTextScene(OutsideCanvas);
    }
    EXPECT_EQ(Own.Image(), Outside) << "antialiased " << Smooth;
  }
}

}  // namespace
