/*
 * Exercises TChangedRows, which records which pixel rows of an image are drawn on after Start so
 * CopyMarked can bring back just those spans from a kept copy tied to a key. The parameterised
 * cases drive Mark and MarkSegments with rectangles and point runs at the image edges and at
 * extreme coordinates, then check either the exact pixels copied back or that the record gave up.
 * Giving up shows as Marking() and Since(Key) both turning false. A last test follows one record
 * through Start, Stop and a new Start with another key.
 */
#include "platform/TChangedRows.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>

#include <climits>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int Width = 40;
constexpr int Height = 30;
constexpr qint64 Key = 7;
const QRect Image(0, 0, Width, Height);

// Which pixels CopyMarked brings back from a kept copy: the kept pixels
// are all 1, the drawn ones all 0.
std::vector<quint32> Copied(const TChangedRows& Rows) {
  // Each quint32 is one pixel, so the stride passed to CopyMarked is Width * 4 bytes; any pixel
  // that reads 1 afterwards came from the kept copy.
  const std::vector<quint32> Kept(Width * Height, 1);
  std::vector<quint32> Pixels(Width * Height, 0);
  Rows.CopyMarked(reinterpret_cast<const uchar*>(Kept.data()),
                  reinterpret_cast<uchar*>(Pixels.data()), Width * 4);
  return Pixels;
}

// One edge case: the marks it makes, whether the record should survive them, and the rectangles
// whose union must read back as 1.
struct TMarkCase {
  const char* Name;
  std::function<void(TChangedRows&)> Draw;
  bool Marking;             // false: every pixel counts as changed
  std::vector<QRect> Back;  // what is copied back, when marking
};

void PrintTo(const TMarkCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class TChangedRowsTest : public ::testing::TestWithParam<TMarkCase> {};

TEST_P(TChangedRowsTest, CopiesBackExactlyTheMarkedSpansOrGivesUp) {
  const TMarkCase& Case = GetParam();
  TChangedRows Rows;
  Rows.Start(Image, Key);
  Case.Draw(Rows);
  EXPECT_EQ(Rows.Marking(), Case.Marking);
  // Since(Key) must agree with Marking() here, because Start used the same Key.
  EXPECT_EQ(Rows.Since(Key), Case.Marking);
  if (!Case.Marking) return;
  const std::vector<quint32> Pixels = Copied(Rows);
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width; ++X) {
      bool Back = false;
      // A pixel is expected back if any listed rectangle holds it, so overlapping rectangles need
      // no special handling.
      for (const QRect& R : Case.Back) Back = Back || R.contains(X, Y);
      EXPECT_EQ(Pixels[std::size_t(Y * Width + X)], Back ? 1u : 0u) << X << "," << Y;
    }
}

// The points of a run of N segments along row Y from column 0 on.
std::function<QPoint(std::size_t)> AlongRow(int Y) {
  // Points wrap every Width columns but stay on row Y, so however many there are, they cover only
  // that one row.
  return [Y](std::size_t I) { return QPoint(int(I % Width), Y); };
}

INSTANTIATE_TEST_SUITE_P(
    Edges, TChangedRowsTest,
    ::testing::Values(
        TMarkCase{"Nothing", [](TChangedRows&) {}, true, {}},
        TMarkCase{"TheLastPixel",
                  [](TChangedRows& R) { R.Mark(QRect(Width - 1, Height - 1, 1, 1)); },
                  true,
                  {QRect(Width - 1, Height - 1, 1, 1)}},
        TMarkCase{"ReachingPastTheCorner",
                  [](TChangedRows& R) { R.Mark(QRect(Width - 3, Height - 2, 50, 50)); },
                  true,
                  {QRect(Width - 3, Height - 2, 3, 2)}},
        TMarkCase{"WhollyOutside",
                  [](TChangedRows& R) {
                    // Both rectangles lie beyond the image, one above-left and one just past the
                    // right edge at x == Width, so nothing may be copied back.
                    R.Mark(QRect(-10, -10, 5, 5));
                    R.Mark(QRect(Width, 0, 5, 5));
                  },
                  true,
                  {}},
        // Two marks in one row make one span from the first to the last.
        TMarkCase{"TwoInARow",
                  [](TChangedRows& R) {
                    R.Mark(QRect(0, 5, 2, 1));
                    R.Mark(QRect(Width - 2, 5, 2, 1));
                  },
                  true,
                  {QRect(0, 5, Width, 1)}},
        TMarkCase{"JustUnderAQuarter",
                  [](TChangedRows& R) { R.Mark(QRect(0, 0, Width / 2 - 1, Height / 2)); },
                  true,
                  {QRect(0, 0, Width / 2 - 1, Height / 2)}},
        TMarkCase{"AQuarterGivesUp",
                  [](TChangedRows& R) { R.Mark(QRect(0, 0, Width / 2, Height / 2)); },
                  false,
                  {}},
        TMarkCase{"SegmentsClippedToTheLastColumn",
                  [](TChangedRows& R) {
                    // The clip covers rows 0 to 5, so the segment from (35,3) towards (60,8) is
                    // kept for rows 3 to 5 and columns 35 to 39, the rectangle (35,3,5,3).
                    const QPoint P[] = {{Width - 5, 3}, {Width + 20, 8}};
                    R.MarkSegments(QRect(0, 0, Width, 6), 2, [&P](std::size_t I) { return P[I]; });
                  },
                  true,
                  {QRect(Width - 5, 3, 5, 3)}},
        TMarkCase{"SegmentsFromIntMinToIntMax",
                  [](TChangedRows& R) {
                    // The end points are the extremes of int, so the span computation must not
                    // overflow when it clips them to the image.
                    const QPoint P[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}};
                    R.MarkSegments(Image, 2, [&P](std::size_t I) { return P[I]; });
                  },
                  true,  // every row, each span the whole row
                  {Image}},
        TMarkCase{"SegmentsOutsideTheClip",
                  [](TChangedRows& R) {
                    const QPoint P[] = {{0, 0}, {5, 5}};
                    // The clip starts at (Width, Height), wholly outside the image, so even points
                    // inside the image mark nothing.
                    R.MarkSegments(QRect(Width, Height, 5, 5), 2,
                                   [&P](std::size_t I) { return P[I]; });
                  },
                  true,
                  {}},
        TMarkCase{"UpToTheMostPointsMarked",
                  [](TChangedRows& R) { R.MarkSegments(Image, 8192, AlongRow(Height - 1)); },
                  true,
                  {QRect(0, Height - 1, Width, 1)}},
        TMarkCase{"MorePointsGiveUp",
                  [](TChangedRows& R) {
                    // 8000 and 193 points make 8193 across two calls, one more than the 8192 that
                    // one call may mark, so the count carries over between calls.
                    R.MarkSegments(Image, 8000, AlongRow(0));
                    R.MarkSegments(Image, 193, AlongRow(1));
                  },
                  false,
                  {}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(TChangedRows, TheRecordIsOfOneKeptCopyAndStopsWhenTold) {
  TChangedRows Rows;
  EXPECT_FALSE(Rows.Marking()) << "nothing is marked before a start";
  Rows.Start(Image, Key);
  EXPECT_TRUE(Rows.Since(Key));
  // Since answers only for the key given to Start, not for any other.
  EXPECT_FALSE(Rows.Since(Key + 1));
  Rows.Stop();
  EXPECT_FALSE(Rows.Marking());
  EXPECT_FALSE(Rows.Since(Key));
  // Marking after Stop must be harmless and must not carry into the next record.
  Rows.Mark(QRect(0, 0, 1, 1));
  // A new start forgets what an earlier record gave up on.
  Rows.Start(Image, Key);
  // Marking the whole image is past a quarter, so this record gives up at once.
  Rows.Mark(Image);
  EXPECT_FALSE(Rows.Marking());
  Rows.Start(Image, Key + 1);
  EXPECT_TRUE(Rows.Since(Key + 1));
  // The fresh record under Key + 1 has nothing marked, so no pixel comes back.
  EXPECT_EQ(Copied(Rows), std::vector<quint32>(Width * Height, 0));
}

}  // namespace
