/*
 * Tests line rasterizing. RasterizeLine hands each pixel of a line to a callback, with a flag
 * telling whether the dash pattern is on there, and WriteStraightDashes writes the on pixels of a
 * straight line directly into a pixel array. The first parameterized suite clips lines to a 100 by
 * 100 box and checks the pixel count and ends, that every pixel lies within half a pixel of the
 * true line, and that the end point is left out. It also checks that the shared style position
 * moves by the whole line length, seen or not. The second suite compares WriteStraightDashes with
 * RasterizeLine pixel by pixel, and by how far each moves the style position.
 */
#include "platform/LineRasterizer.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>

#include <climits>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

namespace {

// One callback call: the pixel and whether the pattern was on there.
struct TEmitted {
  QPoint Pixel;
  bool On = true;
};

std::vector<TEmitted> Rasterized(const QPoint& A, const QPoint& B, const QRect& Bounds,
                                 const std::vector<int>& Pattern, std::int64_t& StylePos) {
  // The period is the sum of the dashes; an empty pattern gives 0, which the cases use for a solid
  // line.
  int Length = 0;
  for (int Dash : Pattern) Length += Dash;
  std::vector<TEmitted> Out;
  RasterizeLine(A, B, Bounds, Pattern, Length, StylePos, [&Out](const QPoint& P, bool On) {
    Out.push_back({P, On});
  });
  return Out;
}

// How far P lies, across the line's longer axis, from the true line
// through A and B: within half a pixel for every pixel of the line rule.
long double MinorError(const QPoint& A, const QPoint& B, const QPoint& P) {
  // Long double holds differences of up to 2^32 - 1 between int ends exactly, where int arithmetic
  // would overflow.
  const long double DX = (long double)B.x() - A.x();
  const long double DY = (long double)B.y() - A.y();
  // Ties go to x, the same major axis the test's XMajor picks, so the error is measured across the
  // axis the line steps along.
  if (std::fabs(DX) >= std::fabs(DY))
    return std::fabs(A.y() + (P.x() - (long double)A.x()) * DY / DX - P.y());
  return std::fabs(A.x() + (P.y() - (long double)A.y()) * DX / DY - P.x());
}

// Columns and rows 0 to 99.
const QRect Box(0, 0, 100, 100);

struct TLineCase {
  const char* Name;
  QPoint A, B;
  std::size_t Count;              // pixels given
  QPoint First, Last;             // when Count > 0
  std::int64_t StyleMoves;        // by the whole line, seen or not
  std::vector<int> Pattern = {};  // empty: solid
  std::vector<bool> On = {};      // the first flags, when the pattern matters
};

void PrintTo(const TLineCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class RasterizeLineTest : public ::testing::TestWithParam<TLineCase> {};

TEST_P(RasterizeLineTest, GivesThePixelsInsideTheBoundsAndMovesThePatternByTheWholeLine) {
  const TLineCase& Case = GetParam();
  std::int64_t StylePos = 0;
  const std::vector<TEmitted> Out = Rasterized(Case.A, Case.B, Box, Case.Pattern, StylePos);
  EXPECT_EQ(StylePos, Case.StyleMoves);
  ASSERT_EQ(Out.size(), Case.Count);
  if (Out.empty()) return;
  EXPECT_EQ(Out.front().Pixel, Case.First);
  EXPECT_EQ(Out.back().Pixel, Case.Last);
  // 64-bit differences, since INT_MAX - INT_MIN does not fit in int.
  const bool XMajor = std::llabs(std::int64_t(Case.B.x()) - Case.A.x()) >=
                      std::llabs(std::int64_t(Case.B.y()) - Case.A.y());
  for (std::size_t I = 0; I < Out.size(); ++I) {
    const QPoint& P = Out[I].Pixel;
    EXPECT_LE(MinorError(Case.A, Case.B, P), 0.5L) << I;
    // For example, OnePixel from (5,5) to (6,5) gives (5,5) alone.
    EXPECT_NE(P, Case.B) << "the last point is left out";
    const int Major = XMajor ? P.x() : P.y();
    // Only the major coordinate is held to the box here.
    EXPECT_TRUE(Major >= 0 && Major < 100) << I;
    if (I > 0) {
      const QPoint& Before = Out[I - 1].Pixel;
      // Consecutive pixels are exactly one step apart on the major axis: no gap and no repeat,
      // even where clipping cut the start.
      EXPECT_EQ(std::abs((XMajor ? Before.x() : Before.y()) - Major), 1) << "one step at " << I;
    }
  }
  // Only as many flags as the case lists are compared.
  for (std::size_t I = 0; I < Case.On.size(); ++I) EXPECT_EQ(Out[I].On, Case.On[I]) << I;
}

constexpr int Lo = INT_MIN;
constexpr int Hi = INT_MAX;
// 4,294,967,295, the major-axis length of a line between the int limits; the style moves by all of
// it though the box shows only 100 pixels.
constexpr std::int64_t Whole = std::int64_t(Hi) - Lo;

// In PastTheLastColumn 30 steps run but only x = 90 to 99 are given, and WhollyOutside gives
// nothing yet moves the style by 100. In DashedFromOutside the pattern {2, 2} is on at steps 0-1
// and 4-5 and off at 2-3 and 6-7; x = 0 is step 3, hence off, on, on, off, off.
INSTANTIATE_TEST_SUITE_P(
    Edges, RasterizeLineTest,
    ::testing::Values(
        TLineCase{"OnePixel", {5, 5}, {6, 5}, 1, {5, 5}, {5, 5}, 1},
        TLineCase{"NoLength", {5, 5}, {5, 5}, 0, {}, {}, 0},
        TLineCase{"ToTheLastColumn", {90, 3}, {100, 3}, 10, {90, 3}, {99, 3}, 10},
        TLineCase{"PastTheLastColumn", {90, 3}, {120, 3}, 10, {90, 3}, {99, 3}, 30},
        TLineCase{"BackFromTheLastRow", {7, 99}, {7, 95}, 4, {7, 99}, {7, 96}, 4},
        TLineCase{"WhollyOutside", {200, 0}, {300, 50}, 0, {}, {}, 100},
        TLineCase{"IntMinToIntMax", {Lo, Lo}, {Hi, Hi}, 100, {0, 0}, {99, 99}, Whole},
        TLineCase{"RowIntMinToIntMax", {Lo, 0}, {Hi, 0}, 100, {0, 0}, {99, 0}, Whole},
        TLineCase{"ColumnIntMaxToIntMin", {42, Hi}, {42, Lo}, 100, {42, 99}, {42, 0}, Whole},
        // The pattern runs on over the part cut off: step 3 is the first
        // seen, one pixel into the second "off" dash of two.
        TLineCase{"DashedFromOutside",
                  {-3, 0},
                  {5, 0},
                  5,
                  {0, 0},
                  {4, 0},
                  8,
                  {2, 2},
                  {false, true, true, false, false}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Only the major axis is held to the bounds. The first line runs along y = -1 - x, outside rows 0
// to 99 wherever x is 0 to 99, and still gives 100 pixels; each must stay within half a pixel
// although the ends lie about 2^32 apart.
TEST(RasterizeLine, SteepAndShallowLinesAcrossTheWholeIntRangeStayWithinHalfAPixel) {
  const QPoint Ends[][2] = {
      {{Lo, Hi}, {Hi, Lo}}, {{Lo, -7}, {Hi, 13}}, {{-7, Lo}, {13, Hi}}, {{Hi, 50}, {Lo, 51}}};
  for (const auto& Line : Ends) {
    std::int64_t StylePos = 0;
    const std::vector<TEmitted> Out = Rasterized(Line[0], Line[1], Box, {}, StylePos);
    EXPECT_EQ(Out.size(), 100u) << Line[0].x() << "," << Line[0].y();
    for (const TEmitted& E : Out)
      EXPECT_LE(MinorError(Line[0], Line[1], E.Pixel), 0.5L) << E.Pixel.x() << "," << E.Pixel.y();
  }
}

// The straight dash writer against the general rule: the same "on" pixels
// inside the clip, and the pattern moved on by the same amount.
struct TDashCase {
  const char* Name;
  QPoint A, B;
  std::vector<int> Pattern;
  std::int64_t StylePos;
};

void PrintTo(const TDashCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class WriteStraightDashesTest : public ::testing::TestWithParam<TDashCase> {};

TEST_P(WriteStraightDashesTest, WritesTheOnPixelsOfTheLineRuleInsideTheClip) {
  const TDashCase& Case = GetParam();
  constexpr int Side = 24;
  const QRect Clip(2, 2, 20, 20);  // the image's border stays untouched
  int Length = 0;
  for (int Dash : Case.Pattern) Length += Dash;
  // Holds 1 where RasterizeLine gives an on pixel that Clip contains on both axes, since its
  // bounds limit only the major axis.
  std::vector<quint32> Expected(Side * Side, 0);
  std::int64_t ExpectedPos = Case.StylePos;
  RasterizeLine(Case.A, Case.B, Clip, Case.Pattern, Length, ExpectedPos,
                [&](const QPoint& P, bool On) {
                  if (On && Clip.contains(P)) Expected[std::size_t(P.y() * Side + P.x())] = 1;
                });
  std::vector<quint32> Pixels(Side * Side, 0);
  std::int64_t StylePos = Case.StylePos;
  // Side is the row stride of Pixels, and 1 is the value written.
  WriteStraightDashes(Pixels.data(), Side, Case.A, Case.B, Clip, Case.Pattern, Length, StylePos, 1);
  // Both writers start from the case's StylePos, so a nonzero start also checks that the phase
  // carries through.
  EXPECT_EQ(StylePos, ExpectedPos);
  for (int Y = 0; Y < Side; ++Y)
    for (int X = 0; X < Side; ++X)
      EXPECT_EQ(Pixels[std::size_t(Y * Side + X)], Expected[std::size_t(Y * Side + X)])
          << X << "," << Y;
}

// Forty one-pixel dashes, on and off in turn, for a period of 40.
const std::vector<int> Long(40, 1);  // beyond the periods written whole

// EndingBeforeTheClip stops at x = 1, one column short of the clip, so nothing is written while
// the style still moves by 31. RowBelowTheClip lies on y = 22, outside the clip, so it must write
// nothing either.
INSTANTIATE_TEST_SUITE_P(
    Edges, WriteStraightDashesTest,
    ::testing::Values(TDashCase{"LastRowOfTheClip", {0, 21}, {24, 21}, {1, 1}, 0},
                      TDashCase{"LastColumnBackwards", {21, 23}, {21, 0}, {2, 1}, 5},
                      TDashCase{"RowFromIntMinToIntMax", {INT_MIN, 10}, {INT_MAX, 10}, {1, 2}, 0},
                      TDashCase{"ColumnFromIntMaxToIntMin", {3, INT_MAX}, {3, INT_MIN}, {3, 1}, 7},
                      TDashCase{"RowBelowTheClip", {0, 22}, {24, 22}, {1, 1}, 0},
                      TDashCase{"EndingBeforeTheClip", {-30, 5}, {1, 5}, {1, 1}, 0},
                      TDashCase{"OnePixel", {2, 2}, {3, 2}, {1, 1}, 1},
                      TDashCase{
                          "PatternLongerThanAPeriodTable", {INT_MIN, 4}, {INT_MAX, 4}, Long, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
