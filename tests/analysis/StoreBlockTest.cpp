#include "analysis/StoreBlock.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int LastSlot = StoreBlock::SlotCount - 1;

std::vector<double> ValuesOf(const double* Array, int Points) {
  return {Array, Array + Points};
}

std::uintptr_t PageOffset(const void* Address) {
  return reinterpret_cast<std::uintptr_t>(Address) %
         static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
}

struct BlockCase {
  const char* Name;
  int Points;
};

class StoreBlockTest : public ::testing::TestWithParam<BlockCase> {};

// Every array of every slot, the last of the block too, can be written
// and read back, and the last error array ends where a page ends (the
// inaccessible page that follows makes an access past it fault).
TEST_P(StoreBlockTest, EveryArrayToTheLastPageHoldsWhatIsWritten) {
  const int points = GetParam().Points;
  StoreBlock block;
  ASSERT_TRUE(block.Map(points));
  for (int i = 0; i < points; ++i) block.Grid()[i] = i;
  for (int slot : {0, 1, LastSlot - 1, LastSlot}) {
    double* y = block.WriteY(slot);
    double* errors = block.WriteErrors(slot);
    for (int i = 0; i < points; ++i) {
      y[i] = slot + i * 0.5;
      errors[i] = -slot - i * 0.25;
    }
  }
  for (int slot : {0, 1, LastSlot - 1, LastSlot}) {
    EXPECT_EQ(block.Y(slot)[points - 1], slot + (points - 1) * 0.5) << slot;
    EXPECT_EQ(block.Errors(slot)[0], -slot) << slot;
  }
  EXPECT_EQ(block.Grid()[points - 1], points - 1);
  EXPECT_EQ(PageOffset(block.Errors(LastSlot) + points), 0u);
}

// Clearing and copying errors give plain zeros and plain copies, whether
// or not the arrays were written before.
TEST_P(StoreBlockTest, ClearedAndCopiedErrorsReadAsPlainArrays) {
  const int points = GetParam().Points;
  StoreBlock block;
  ASSERT_TRUE(block.Map(points));
  const std::vector<double> zeros(static_cast<std::size_t>(points), 0.0);
  const std::vector<double> tags(static_cast<std::size_t>(points), -1.0);
  std::fill_n(block.WriteErrors(1), points, -1.0);
  std::fill_n(block.WriteErrors(2), points, -1.0);
  block.ClearErrors(0);  // never written
  block.ClearErrors(1);  // written
  EXPECT_EQ(ValuesOf(block.Errors(0), points), zeros);
  EXPECT_EQ(ValuesOf(block.Errors(1), points), zeros);
  block.CopyErrors(2, 3);  // written onto never written
  EXPECT_EQ(ValuesOf(block.Errors(3), points), tags);
  block.CopyErrors(4, 2);  // never written onto written
  EXPECT_EQ(ValuesOf(block.Errors(2), points), zeros);
  block.CopyErrors(5, 6);  // never written onto never written
  EXPECT_EQ(ValuesOf(block.Errors(6), points), zeros);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, StoreBlockTest,
    ::testing::Values(BlockCase{"OnePoint", 1},
                      // 2001 arrays of 512 doubles fill whole pages: no slack before the grid.
                      BlockCase{"WholePages", 512}, BlockCase{"OneShortOfWholePages", 511},
                      // Enough y pages that the rest of them are offered huge pages.
                      BlockCase{"LongScans", 2048}),
    [](const ::testing::TestParamInfo<BlockCase>& Info) { return std::string(Info.param.Name); });

// A block of no points, or of a size only a corrupt count gives, maps no
// arrays; its headers can still be read and written.
TEST(StoreBlockEdgeTest, NoArraysForAnEmptyOrImpossibleSize) {
  for (int points : {0, -1, INT_MIN, INT_MAX}) {
    StoreBlock block;
    EXPECT_FALSE(block.Map(points)) << points;
    EXPECT_EQ(block.Grid(), nullptr) << points;
    ASSERT_TRUE(block.HasHeaderRoom());
    block.Header(LastSlot).FileName = "00999.RA1";
    EXPECT_EQ(static_cast<const StoreBlock&>(block).Header(LastSlot).FileName, "00999.RA1");
  }
}

// A header reads as a default header until its slot is first written, and
// the array of all headers holds the ones written where they were written.
TEST(StoreBlockEdgeTest, HeadersAreMadeWhenFirstWritten) {
  StoreBlock block;
  const StoreBlock& shown = block;
  EXPECT_TRUE(shown.Header(LastSlot).FileName.empty());
  block.Header(LastSlot).TimeUsed = 5.0;
  block.Header(3).FileName = "00004.IP1";
  EXPECT_EQ(shown.Header(LastSlot).TimeUsed, 5.0);
  ScanHeader* all = block.Headers();
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all[3].FileName, "00004.IP1");
  EXPECT_EQ(&all[LastSlot], &block.Header(LastSlot));
  EXPECT_EQ(all[500].TimeUsed, 0.0);
}

}  // namespace
