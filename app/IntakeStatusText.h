#pragma once

#include <QString>

#include <vector>

class ScanIntake;

// How much a note of the status row matters, most serious first: scans
// missing from the analysis (left out, not taken in, not reachable), then
// scans whose files changed or went since they were taken, then what the
// user may like to know (no kernel watch, files still coming to rest).
enum class TIntakeNoteSeverity { ScansMissing, ScansChanged, Information };

struct TIntakeNote {
  TIntakeNoteSeverity Severity = TIntakeNoteSeverity::Information;
  QString Text;
};
using TIntakeNotes = std::vector<TIntakeNote>;

// What a viewer's status row says of its scan intake (logic role): what
// became of the folder, scans left out and why (each file named with its
// reason), scans written anew, gone or no longer readable after they were
// taken, memory that ran out, and files still coming to rest. One note per
// matter, most serious first (in the order above within one severity);
// empty when all is well. Directory is the folder the viewer shows; Sets
// the scans its raw store holds; MemoryShort that memory ran out while they
// were analysed or drawn.
TIntakeNotes IntakeStatusText(const ScanIntake& Intake, const QString& Directory, int Sets,
                              bool MemoryShort = false);
// The notes' texts in their order, joined by Separator.
QString JoinIntakeNotes(const TIntakeNotes& Notes, const QString& Separator = QStringLiteral(" "));
