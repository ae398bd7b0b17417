#pragma once

#include <string>
#include <vector>

#include "analysis/Gofs2004.h"

class RealTimeGofS;

// Where the scan intake puts the scans it takes (interaction role): the raw
// store of one viewer's analysis, its grid, and the steps a scan appended
// by a poll needs before the next. The intake reaches the analysis through
// nothing else.
class IntakeSink {
 public:
  // A set as the store holds it: on the grid, with its errors and header.
  struct TSetData {
    std::vector<double> X, Y, Errors;
    ScanHeader Header;
  };
  enum class TGrid { Made, Refused, OutOfMemory };

  // Not explicit: an analysis is where its viewer's intake puts its scans.
  IntakeSink(RealTimeGofS& Analysis) : Analysis(Analysis) {}  // NOLINT(google-explicit-constructor)

  // What the intake must know of the channel and the analysis settings.
  std::string ChannelMask() const;
  int MinimumPoints() const;
  bool UseApparentTime() const;

  // The grid made anew from the first scan's radii (every set dropped).
  TGrid MakeGrid(const double* Radius, int Points);
  // The set's index, or negative when the store refuses it.
  int AddSet(const double* Radius, const double* Value, int Points, const ScanHeader& Header);
  int AddSet(const TSetData& Set);
  TSetData SetData(int Set) const;
  // Whether there is a store (a grid was made) to hold sets.
  bool HasStore() const;
  // Keeps the first Count sets.
  void KeepSets(int Count);
  // A scan a poll appended: its corrections, as a first load gives them.
  void Correct(int Set);
  // A scan a poll appended after the sets before it: its dc/dt pair.
  void AddPair(int Set);

 private:
  RealTimeGofS& Analysis;
};
