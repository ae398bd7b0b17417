#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string>

#include "analysis/ScanHeader.h"
#include "analysis/StoreBlock.h"

// Analysis settings: 22 named parameters. The names in KeyNames are in key
// order, which differs from the declaration order.
struct GofsSettings {
  GofsSettings();

  int JitterWindow = 10;           // grid points
  double LowLogS;                  // ln(LowS) at construction; does not follow LowS later
  double HighLogS;                 // ln(HighS) at construction
  double LowS = 1e-15;             // s
  double HighS = 1e-10;            // s
  double DefaultCellBottom = 7.2;  // cm
  double DefaultCellTop = 5.75;    // cm
  double DefaultStepSize = 0.003;  // cm
  int sGridNumberOfPoints = 501;
  double DefaultNegativeTag = -1e10;   // error of a grid point without data
  double DefaultIgnoreTag = -2e10;     // error of a point to be ignored
  double DefaultCellMidpoint = 6.475;  // cm
  int BeginningScanGroupSize = 20;
  int MinimumDataSetSize = 20;
  double DefaultMeniscusIgnore = 0.002;  // cm
  double DefaultBottomIgnore = 0.1;      // cm
  double dcdtWindowFactor = 1.0;
  double DefaultPositiveError = 1.23456789e-10;  // error of a valid computed point
  double MaxAveragingPercent = 0.2;
  int SmoothRepetition = 3;
  int SmoothCarSize = 3;
  int ComputeApparentStartTime = 1;
  std::array<std::string, 100> KeyNames;
  int KeyCount = 22;
};

// Process-wide, in-memory log of analysis diagnostics. Texts are only
// appended; nothing in the program reads them back.
class GofsErrorLogStream {
 public:
  void Append(const std::string& Text) { FText += Text; }
  const std::string& Text() const { return FText; }
  void Clear() { FText.clear(); }

 private:
  std::string FText;
};

GofsErrorLogStream& GofsErrorLog();

extern const char* const StoreStatusBadConstructParameters;  // "Bad Construct Parameters"
extern const char* const StoreStatusMemoryError;             // "Memory Error"
extern const char* const StoreStatusMemoryInitialized;       // "Memory Initialized"

// The headers of a store's slots, read and written as one array; its
// block holds them.
class ScanHeaderSlots {
 public:
  static constexpr std::size_t Count = StoreBlock::SlotCount;

  explicit ScanHeaderSlots(StoreBlock& Block) : FBlock(Block) {}
  ScanHeaderSlots(const ScanHeaderSlots&) = delete;
  ScanHeaderSlots& operator=(const ScanHeaderSlots&) = delete;

  ScanHeader& operator[](std::size_t Slot) { return FBlock.Header(static_cast<int>(Slot)); }
  const ScanHeader& operator[](std::size_t Slot) const {
    return static_cast<const StoreBlock&>(FBlock).Header(static_cast<int>(Slot));
  }
  // The Count headers in one array; nullptr when there was no room for them.
  ScanHeader* data() { return FBlock.Headers(); }

 private:
  StoreBlock& FBlock;
};

// Up to 999 sets (curves) of one cell channel on one common x grid. Each set
// has a header, one y and one error value per grid point; a negative error
// marks a point without data. Always created on the heap by its owner.
class ChannelDataStore {
 public:
  static constexpr int SlotCount = 1000;
  static constexpr int MaxSets = 999;
  static_assert(StoreBlock::SlotCount == SlotCount);

  // Uniform grid: point i = xmin + i * Step.
  ChannelDataStore(GofsSettings* Settings, double XMinimum, double XMaximum, int N);
  // Grid copied from x[0..N-1].
  ChannelDataStore(GofsSettings* Settings, const double* X, int N);
  ~ChannelDataStore();
  ChannelDataStore(const ChannelDataStore&) = delete;
  ChannelDataStore& operator=(const ChannelDataStore&) = delete;

  // Accessors return 0.0 outside their ranges; GetY/GetError test the slot
  // range 0..999, not NumberOfSets.
  double GetSetX(int Set, int I) const;
  double GetX(int I) const;
  double GetY(int Set, int I) const;
  double GetError(int Set, int I) const;
  int GetNumberOfPoints() const { return NumberOfPoints; }
  int GetNumberOfSets() const { return NumberOfSets; }
  double GetXMin() const { return XMin; }
  double GetXMax() const { return XMax; }
  double GetStep() const { return Step; }
  const double* GetGrid() const;
  // The y array of a slot; nullptr for a slot outside 0..999 or an empty grid.
  double* GetYArray(int Set);
  const double* GetYArray(int Set) const;
  // The error array of a slot, as GetYArray; it stays valid while the
  // store lives.
  const double* GetErrorArray(int Set) const;
  void SetError(int Set, int I, double Value);
  // The errors of every grid point of the set from Values.
  void SetErrors(int Set, const double* Values);
  // Adds C to every y of the set; returns the grid size.
  int AddToSet(int Set, double C);
  // Forgets the sets; arrays and headers keep their content.
  void ClearSets() { NumberOfSets = 0; }
  // Forgets the sets from Count on, as ClearSets forgets them all: a scan
  // file that changed is taken in again from its set on.
  void KeepSets(int Count) {
    NumberOfSets = Count < 0 ? 0 : Count < NumberOfSets ? Count : NumberOfSets;
  }

  // Interpolates an ascending x/y series onto the grid as a new set; runs of
  // equal x are allowed as long as no grid value needs a step of 0. Returns
  // the new set's index, or -1 when refused (time key not above the last
  // set's TimeUsed or not finite, store full, nothing filled, a failed
  // interpolation); a refused set leaves NumberOfSets unchanged.
  int AddSet(const double* X, const double* Y, int Count, ScanHeader Header, double TimeKey);
  int AddSetWithErrors(const double* X, const double* Y, const double* Errors, int Count,
                       ScanHeader Header, double TimeKey);
  int CopySetFrom(const ChannelDataStore& Other, int Set);
  // Interpolates a new series into an existing set in place (a scan file
  // that was read again), keeping its selection flag. Returns Set, or -1
  // leaving the set as it was: Set not held, a time key that would not lie
  // strictly between its neighbours' TimeUsed, nothing filled, a failed
  // interpolation.
  int ReplaceSet(int Set, const double* X, const double* Y, int Count, ScanHeader Header,
                 double TimeKey);

  // Interference corrections on whole sets. A set without data (negative
  // error) at the point at X, or whose predecessor has none there for the
  // fringe match, is left unchanged; the jitter mean takes only the points
  // with data in its window of W+1 points.
  void RemoveJitter(int Set, double X, int W);
  // Returns the number of sets corrected.
  int RemoveJitterAllSets(double X, int W);
  void RemoveJitterAtPoint(int Set, double X);
  void FixIntegralFringe(int Set, double X);
  void FixIntegralFringeAllSets(double X);

  std::array<int, SlotCount> Selected{};  // above 0: selected for plotting
  // Only the block's address is taken here: it is made before it is used.
  ScanHeaderSlots Headers{FBlock};
  int DebugLevel = 10;  // above 30 AddSetWithErrors writes two dump files
  std::string XTitle;
  std::string YTitle;
  GofsSettings* SettingsRef = nullptr;  // not owned
  std::string Status;

 private:
  void Construct(const double* X, double XMinimum, double XMaximum, int N);
  void SetConstructFailure();
  bool ValidSlot(int Set) const { return Set >= 0 && Set < SlotCount; }
  bool ValidSet(int Set) const { return Set >= 0 && Set < NumberOfSets; }
  bool ValidPoint(int I) const { return I >= 0 && I < NumberOfPoints; }
  // Where the errors of a set being filled go; nullptr when a series
  // without errors covers the grid: its errors are all 0, set at once.
  double* ErrorsToWrite(int Set, const double* Errors, double First, double Last);
  bool GridWithin(double First, double Last) const;
  int IndexAbove(double X) const;
  double NegativeTag() const;
  // Number of grid points filled, or -1 when an interpolation fails.
  int InterpolateOntoGrid(int Set, const double* X, const double* Y, const double* Errors,
                          int Count);
  void WriteDumpFiles(int Set, const double* X, const double* Y, int Count) const;
  bool RemoveJitterFrom(int Set, double X, int W);

  double XMin = 0.0;
  double XMax = 0.0;
  double Step = 0.0;
  int NumberOfPoints = 0;
  int NumberOfSets = 0;
  StoreBlock FBlock;
  // caches: the least and greatest grid values (NaNs left out), set with the grid.
  double FGridLowest = std::numeric_limits<double>::infinity();
  double FGridHighest = -std::numeric_limits<double>::infinity();
};
