/*
 * Each method forwards to the viewer's RealTimeGofS: settings are read from it, sets go into its
 * raw store, and a polled scan is corrected and paired through the analysis.
 */
#include "app/IntakeSink.h"

#include "analysis/Realtimegofs.h"

std::string IntakeSink::ChannelMask() const {
  return Analysis.ChannelMask;
}

int IntakeSink::MinimumPoints() const {
  return Analysis.Settings.MinimumDataSetSize;
}

bool IntakeSink::UseApparentTime() const {
  return Analysis.Settings.ComputeApparentStartTime;
}

IntakeSink::TGrid IntakeSink::MakeGrid(const double* Radius, int Points) {
  // CreateX reports success with 0; on failure the store is asked whether memory ran short, to
  // tell OutOfMemory from Refused.
  if (Analysis.CreateX(Radius, Points) == 0) return TGrid::Made;
  return Analysis.StoreLacksMemory() ? TGrid::OutOfMemory : TGrid::Refused;
}

int IntakeSink::AddSet(const double* Radius, const double* Value, int Points,
                       const ScanHeader& Header) {
  // Needs a store (HasStore), since the raw store is used unchecked; the scan's time is the
  // header's TimeUsed.
  return Analysis.RawStore->AddSet(Radius, Value, Points, Header, Header.TimeUsed);
}

int IntakeSink::AddSet(const TSetData& Set) {
  return Analysis.RawStore->AddSetWithErrors(Set.X.data(), Set.Y.data(), Set.Errors.data(),
                                             static_cast<int>(Set.X.size()), Set.Header,
                                             Set.Header.TimeUsed);
}

// Copies what AddSet(TSetData) needs to put the set back, errors included; X comes from the one
// grid every set shares. Empty when there is no store.
IntakeSink::TSetData IntakeSink::SetData(int Set) const {
  TSetData data;
  const ChannelDataStore* raw = Analysis.RawStore.get();
  if (raw == nullptr) return data;
  const int n = raw->GetNumberOfPoints();
  data.X.assign(raw->GetGrid(), raw->GetGrid() + n);
  data.Y.assign(raw->GetYArray(Set), raw->GetYArray(Set) + n);
  data.Errors.assign(raw->GetErrorArray(Set), raw->GetErrorArray(Set) + n);
  data.Header = raw->Headers[static_cast<size_t>(Set)];
  return data;
}

bool IntakeSink::HasStore() const {
  return Analysis.RawStore != nullptr;
}

void IntakeSink::KeepSets(int Count) {
  if (Analysis.RawStore) Analysis.RawStore->KeepSets(Count);
}

void IntakeSink::Correct(int Set) {
  Analysis.IPtransformSet(Set);
}

void IntakeSink::AddPair(int Set) {
  Analysis.AddOnedcdtvss(Set);
}
