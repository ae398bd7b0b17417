#pragma once

#include <QString>

#include <vector>

// How much a note of a viewer's status row matters; the most serious first.
enum class TNoteSeverity {
  ScansLost,    // scans lost or left out: the analysis lacks data
  Warning,      // the result may be wrong (a bar outside the data, a rewrite)
  Information,  // why a view shows what it does (an extrapolation cut short)
};

// One note of a viewer's status row (data role): a whole sentence or two,
// shown on a line of its own.
struct TStatusNote {
  TNoteSeverity Severity = TNoteSeverity::Information;
  QString Text;

  bool operator==(const TStatusNote&) const = default;
};

using TStatusNotes = std::vector<TStatusNote>;
