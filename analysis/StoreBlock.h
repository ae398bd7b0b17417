#pragma once

#include <array>
#include <cstddef>

#include "analysis/MappedRegion.h"

// The memory of one channel data store (data): its grid and a y and an
// error array of every slot, in one run of pages mapped from the kernel.
// The pages read as zeros and cost memory only once written, so a slot
// never written costs nothing. Slots are filled from slot 0 on; the pages
// of the arrays about to be written are mapped ahead, many in one call.
// An inaccessible page right after the last error array, and one before
// the grid, make an access past either end fault.
class StoreBlock {
 public:
  static constexpr int SlotCount = 1000;

  StoreBlock() = default;
  ~StoreBlock();
  StoreBlock(const StoreBlock&) = delete;
  StoreBlock& operator=(const StoreBlock&) = delete;

  // Maps the grid and the arrays of every slot, Points values each; false,
  // holding no block, when there is no memory for it (a size that only a
  // corrupt count gives is refused without asking). Called once.
  bool Map(int Points);

  // Arrays to read; nullptr before a successful Map.
  double* Grid() const { return FGrid; }
  const double* Y(int Slot) const;
  double* Y(int Slot);
  const double* Errors(int Slot) const;
  // True while the error array of Slot was never written: it holds zeros.
  bool ErrorsUntouched(int Slot) const { return !FErrorsWritten[static_cast<std::size_t>(Slot)]; }

  // The arrays of Slot, about to be written: their pages are mapped ahead,
  // and once the slots up to Slot fill enough y pages the y arrays after
  // them are offered huge pages.
  double* WriteY(int Slot);
  double* WriteErrors(int Slot);
  // The error array of Slot stays unwritten, holding zeros: its pages are
  // mapped ahead to the kernel's zero page, so that reading it costs no
  // fault a page.
  void KeepZeroErrors(int Slot);

 private:
  // Array 0 is the grid, 1 .. SlotCount the y arrays, then the errors.
  double* Array(std::size_t Index) const;
  double* ErrorArray(int Slot) const;
  std::size_t SlotBytes(int Slots) const;
  void OfferLargePages(int Slot);

  char* FMapping = nullptr;  // the whole mapping, the guard pages with it
  std::size_t FMappingBytes = 0;
  double* FGrid = nullptr;
  std::size_t FPoints = 0;
  MappedRegion FYPages;
  MappedRegion FErrorPages;
  MappedRegion FZeroErrorPages;
  // caches: which error arrays were ever written, and whether huge pages
  // were offered (both set once, with the mapping).
  std::array<bool, SlotCount> FErrorsWritten{};
  bool FLargePagesOffered = false;
};
