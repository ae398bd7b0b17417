#pragma once

#include <QString>

#include "app/StatusNote.h"

class ScanIntake;

// What a viewer's status row says of its scan intake (logic role): what
// became of the folder, scans left out and why (each file named with its
// reason), scans written anew, gone or no longer readable after they were
// taken, memory that ran out, and files still coming to rest. One note per
// matter, most serious first (in the order above within one severity);
// empty when all is well. Directory is the folder the viewer shows; Sets
// the scans its raw store holds; MemoryShort that memory ran out while they
// were analysed or drawn.
TStatusNotes IntakeStatusText(const ScanIntake& Intake, const QString& Directory, int Sets,
                              bool MemoryShort = false);
// The notes' texts in their order, joined by Separator.
QString JoinIntakeNotes(const TStatusNotes& Notes, const QString& Separator = QStringLiteral(" "));
