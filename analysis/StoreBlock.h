#pragma once

#include <array>
#include <cstddef>

#include "analysis/MappedRegion.h"
#include "analysis/ScanHeader.h"

// The memory of one channel data store (data): its grid, a y and an error
// array and a header for every slot, in runs of pages mapped from the
// kernel. The pages read as zeros and cost memory only once written, so a
// slot never written costs nothing, and a header is made only when its slot
// is first written. Slots are filled from slot 0 on; the pages of the
// arrays about to be written are mapped ahead, many in one call. An
// inaccessible page right after the last error array, and one before the
// grid, make an access past either end fault.
class StoreBlock {
 public:
  static constexpr int SlotCount = 1000;

  // Maps the room for the headers; HasHeaderRoom tells whether it could.
  StoreBlock();
  ~StoreBlock();
  StoreBlock(const StoreBlock&) = delete;
  StoreBlock& operator=(const StoreBlock&) = delete;

  // Maps the grid and the arrays of every slot, Points values each; false,
  // holding no arrays, when there is no memory for them (a size that only a
  // corrupt count gives is refused without asking). Called once.
  bool Map(int Points);
  // False when the kernel had no room for the headers: every slot then
  // reads and writes one spare header, so that a store which reports its
  // memory error is still safe to ask.
  bool HasHeaderRoom() const { return FHeaders != nullptr; }

  // Arrays to read; nullptr before a successful Map.
  double* Grid() const { return FGrid; }
  const double* Y(int Slot) const;
  double* Y(int Slot);
  const double* Errors(int Slot) const;

  // The arrays of Slot, about to be written: their pages are mapped ahead,
  // and once the slots up to Slot fill enough y pages the y arrays after
  // them are offered huge pages.
  double* WriteY(int Slot);
  double* WriteErrors(int Slot);
  // Every error of Slot becomes 0. An error array never written holds
  // zeros already: it is then mapped ahead to the kernel's zero page and
  // not written, so that a scan without errors costs no error page.
  void ClearErrors(int Slot);
  // The errors of From onto those of To (zeros onto zeros are not written).
  void CopyErrors(int From, int To);

  // The header of Slot, made the first time it is reached for writing.
  ScanHeader& Header(int Slot);
  // A header never written reads as a default header.
  const ScanHeader& Header(int Slot) const;
  // The SlotCount headers in one array, every one made; nullptr without
  // header room.
  ScanHeader* Headers();

 private:
  // Array 0 is the grid, 1 .. SlotCount the y arrays, then the errors.
  double* Array(std::size_t Index) const;
  double* ErrorArray(int Slot) const;
  std::size_t SlotBytes(int Slots) const;
  void OfferLargePages(int Slot);
  bool ErrorsUntouched(int Slot) const { return !FErrorsWritten[static_cast<std::size_t>(Slot)]; }

  char* FMapping = nullptr;  // the whole mapping, the guard pages with it
  std::size_t FMappingBytes = 0;
  double* FGrid = nullptr;
  std::size_t FPoints = 0;
  MappedRegion FYPages;
  MappedRegion FErrorPages;
  MappedRegion FZeroErrorPages;
  ScanHeader* FHeaders = nullptr;  // room for SlotCount headers
  MappedRegion FHeaderPages;
  ScanHeader FSpareHeader;
  // caches: which error arrays were ever written, which headers were made,
  // and whether huge pages were offered (all set once, with the mapping).
  std::array<bool, SlotCount> FErrorsWritten{};
  std::array<bool, SlotCount> FHeaderMade{};
  bool FLargePagesOffered = false;
};
