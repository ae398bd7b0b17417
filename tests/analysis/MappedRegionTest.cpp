#include "analysis/MappedRegion.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;
#endif

std::size_t Page() {
  return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Fresh memory from the kernel, none of it mapped to pages yet, so that the
// pages a region maps can be told from the rest.
class FreshPages {
 public:
  explicit FreshPages(std::size_t Pages) : FBytes(Pages * Page()) {
    void* mapped =
        ::mmap(nullptr, FBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    FStart = mapped == MAP_FAILED ? nullptr : static_cast<char*>(mapped);
  }
  ~FreshPages() {
    if (FStart != nullptr) ::munmap(FStart, FBytes);
  }
  FreshPages(const FreshPages&) = delete;
  FreshPages& operator=(const FreshPages&) = delete;

  char* Start() const { return FStart; }
  // "1" for a page the kernel has mapped, "0" for one it has not.
  std::string Resident() const {
    std::vector<unsigned char> pages(FBytes / Page());
    if (::mincore(FStart, FBytes, pages.data()) != 0) return "mincore failed";
    std::string text;
    for (unsigned char page : pages) text += (page & 1) != 0 ? '1' : '0';
    return text;
  }

 private:
  std::size_t FBytes;
  char* FStart = nullptr;
};

bool KernelMapsAhead() {
  FreshPages probe(1);
  return probe.Start() != nullptr && ::madvise(probe.Start(), Page(), MADV_POPULATE_WRITE) == 0;
}

// A region made at StartByte of 80 fresh pages reaches the given counts of
// bytes in turn; then the pages from MappedFrom up to MappedTo are mapped,
// and no other.
struct ReachCase {
  const char* Name;
  std::size_t StartByte;  // from the first fresh page
  std::size_t RegionBytes;
  std::vector<std::size_t> Reaches;
  std::size_t MappedFrom;  // pages
  std::size_t MappedTo;    // one past the last page mapped
};

class MappedRegionTest : public ::testing::TestWithParam<ReachCase> {
 protected:
  void SetUp() override {
    if (!KernelMapsAhead()) GTEST_SKIP() << "the kernel cannot map pages ahead";
  }
};

// 64 pages of 4 KiB are the least a region maps ahead at a time; a page of
// another size changes the counts, so the table is in 4 KiB pages.
TEST_P(MappedRegionTest, MapsThePagesItReachesAndAStepAheadButNoneOutside) {
  if (Page() != 4096) GTEST_SKIP() << "the table counts 4 KiB pages";
  const ReachCase& c = GetParam();
  FreshPages memory(80);
  ASSERT_NE(memory.Start(), nullptr);
  MappedRegion region(memory.Start() + c.StartByte, c.RegionBytes);
  for (std::size_t bytes : c.Reaches) region.Reach(bytes);
  std::string expected(80, '0');
  for (std::size_t page = c.MappedFrom; page < c.MappedTo; ++page) expected[page] = '1';
  EXPECT_EQ(memory.Resident(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, MappedRegionTest,
    ::testing::Values(
        // Nothing reached, nothing mapped.
        ReachCase{"NothingReached", 0, 40 * 4096, {0}, 0, 0},
        // A region of no bytes owns no page, not even the one its start lies in.
        ReachCase{"EmptyRegionAtAPageStart", 4096, 0, {1, 4096}, 0, 0},
        ReachCase{"EmptyRegionInsideAPage", 4096 + 100, 0, {1, 4096}, 0, 0},
        // A small region is mapped whole, to the page its last byte lies in.
        ReachCase{"SmallRegionMappedWhole", 4096 + 100, 3 * 4096, {8}, 1, 5},
        // A first reach maps the least step ahead, 64 pages.
        ReachCase{"FirstReachMapsAStep", 0, 78 * 4096, {8}, 0, 64},
        // Growth past the step: the next reach maps on from where it ended.
        ReachCase{"GrowthPastTheStep", 0, 78 * 4096, {8, 64 * 4096 + 1}, 0, 78},
        // The step never reaches past the region's last page.
        ReachCase{"StepEndsAtTheLastPage", 2 * 4096, 10 * 4096 - 8, {8}, 2, 12},
        // Reaching beyond the region maps the region only.
        ReachCase{"ReachBeyondTheEnd", 4096, 4 * 4096, {100 * 4096}, 1, 5}),
    [](const ::testing::TestParamInfo<ReachCase>& Info) { return std::string(Info.param.Name); });

}  // namespace
