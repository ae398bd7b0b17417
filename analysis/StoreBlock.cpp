#include "analysis/StoreBlock.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// The grid, then the y arrays of every slot, then their error arrays.
constexpr std::size_t ArraysPerBlock = 1 + 2 * static_cast<std::size_t>(StoreBlock::SlotCount);
// A grid this large can only come from a corrupt count (2^38 bytes is some
// 17 million points); it is refused without asking for memory.
constexpr std::size_t MaxBlockBytes = std::size_t{1} << 38;

// Once a store's sets fill this many bytes of their y arrays, the rest of
// them is offered huge pages: a run that long will fill them, and one first
// write then maps 2 MiB instead of 4 KiB (page faults are most of what
// storing a long run costs). A short run keeps small pages and pays memory
// only for what it writes. Error arrays are never offered them: many stay
// unwritten or are written at a few points, which a huge page would fill.
constexpr std::size_t LargePagesFrom = std::size_t{1} << 20;

std::size_t PageBytes() {
  static const std::size_t bytes = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return bytes;
}

char* PageStart(const void* Address) {
  const auto address = reinterpret_cast<std::uintptr_t>(Address);
  return reinterpret_cast<char*>(address - address % PageBytes());
}

// Room for the headers, straight from the kernel as the arrays are: its
// pages cost memory only once a header is made in them.
constexpr std::size_t HeaderRoomBytes = StoreBlock::SlotCount * sizeof(ScanHeader);

}  // namespace

StoreBlock::StoreBlock() {
  void* room =
      ::mmap(nullptr, HeaderRoomBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (room == MAP_FAILED) return;  // the store reports it
  FHeaders = static_cast<ScanHeader*>(room);
  FHeaderPages = MappedRegion(room, HeaderRoomBytes);
}

StoreBlock::~StoreBlock() {
  for (std::size_t slot = 0; slot < FHeaderMade.size(); ++slot)
    if (FHeaderMade[slot]) FHeaders[slot].~ScanHeader();
  if (FHeaders != nullptr) ::munmap(FHeaders, HeaderRoomBytes);
  if (FMapping != nullptr) ::munmap(FMapping, FMappingBytes);
}

// Straight from the kernel: an allocator may hand out recycled memory that
// it must clear, touching every page, and a sanitizing allocator marks
// every byte of a block it hands out or takes back. The arrays end where
// the last page ends, so that the guard page follows the last error array
// with no slack between them.
bool StoreBlock::Map(int Points) {
  const auto points = static_cast<std::size_t>(Points);
  if (Points < 1 || points > MaxBlockBytes / sizeof(double) / ArraysPerBlock) return false;
  const std::size_t page = PageBytes();
  const std::size_t bytes = points * ArraysPerBlock * sizeof(double);
  const std::size_t usable = (bytes + page - 1) / page * page;
  void* mapped = ::mmap(nullptr, usable + 2 * page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return false;
  char* first = static_cast<char*>(mapped) + page;
  if (::mprotect(first, usable, PROT_READ | PROT_WRITE) != 0) {
    ::munmap(mapped, usable + 2 * page);
    return false;
  }
  FMapping = static_cast<char*>(mapped);
  FMappingBytes = usable + 2 * page;
  FGrid = reinterpret_cast<double*>(first + (usable - bytes));
  FPoints = points;
  FYPages = MappedRegion(Y(0), SlotBytes(SlotCount));
  FErrorPages = MappedRegion(ErrorArray(0), SlotBytes(SlotCount));
  FZeroErrorPages = MappedRegion(ErrorArray(0), SlotBytes(SlotCount), true);
  return true;
}

std::size_t StoreBlock::SlotBytes(int Slots) const {
  return static_cast<std::size_t>(Slots) * FPoints * sizeof(double);
}

double* StoreBlock::Array(std::size_t Index) const {
  return FGrid + Index * FPoints;
}

const double* StoreBlock::Y(int Slot) const {
  return Array(1 + static_cast<std::size_t>(Slot));
}

double* StoreBlock::Y(int Slot) {
  return Array(1 + static_cast<std::size_t>(Slot));
}

const double* StoreBlock::Errors(int Slot) const {
  return ErrorArray(Slot);
}

double* StoreBlock::ErrorArray(int Slot) const {
  return Array(1 + static_cast<std::size_t>(SlotCount) + static_cast<std::size_t>(Slot));
}

double* StoreBlock::WriteY(int Slot) {
  OfferLargePages(Slot);
  FYPages.Reach(SlotBytes(Slot + 1));
  return Y(Slot);
}

double* StoreBlock::WriteErrors(int Slot) {
  FErrorPages.Reach(SlotBytes(Slot + 1));
  FErrorsWritten[static_cast<std::size_t>(Slot)] = true;
  return ErrorArray(Slot);
}

void StoreBlock::ClearErrors(int Slot) {
  if (ErrorsUntouched(Slot))
    FZeroErrorPages.Reach(SlotBytes(Slot + 1));
  else
    std::fill_n(WriteErrors(Slot), FPoints, 0.0);
}

void StoreBlock::CopyErrors(int From, int To) {
  if (From == To || (ErrorsUntouched(From) && ErrorsUntouched(To))) return;
  std::copy_n(ErrorArray(From), FPoints, WriteErrors(To));
}

ScanHeader& StoreBlock::Header(int Slot) {
  const auto slot = static_cast<std::size_t>(Slot);
  if (FHeaders == nullptr) return FSpareHeader;
  if (!FHeaderMade[slot]) {
    FHeaderPages.Reach((slot + 1) * sizeof(ScanHeader));
    new (FHeaders + slot) ScanHeader();
    FHeaderMade[slot] = true;
  }
  return FHeaders[slot];
}

const ScanHeader& StoreBlock::Header(int Slot) const {
  static const ScanHeader unwritten;
  const auto slot = static_cast<std::size_t>(Slot);
  return FHeaderMade[slot] ? FHeaders[slot] : unwritten;
}

ScanHeader* StoreBlock::Headers() {
  if (FHeaders == nullptr) return nullptr;
  for (int slot = 0; slot < SlotCount; ++slot) Header(slot);
  return FHeaders;
}

void StoreBlock::OfferLargePages(int Slot) {
  if (FLargePagesOffered || SlotBytes(Slot + 1) < LargePagesFrom) return;
  FLargePagesOffered = true;
  char* from = PageStart(Y(Slot));
  // Rounded down: the page shared with the first error array stays small.
  char* end = PageStart(Y(SlotCount));
  // Advice only: where the kernel has no huge page, small pages serve.
  if (from < end) ::madvise(from, static_cast<std::size_t>(end - from), MADV_HUGEPAGE);
}
