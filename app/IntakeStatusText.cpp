/*
 * Builds a viewer's status notes from what a ScanIntake reports. Each matter becomes one text by a
 * helper that returns an empty string when there is nothing to say; the note lambda drops empty
 * texts, and a stable sort by severity orders the rest. Left-out files are worded from
 * LeftOutCountText: reasons with no count text are listed file by file with their problems, the
 * others counted per reason with a few names. JoinIntakeNotes puts the texts on one line.
 */
#include "app/IntakeStatusText.h"

#include "app/ScanIntake.h"

#include "analysis/Gofs2004.h"
#include "platform/FileSystemName.h"
#include "platform/FormatSettings.h"

#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// A few names of a list, and how many more there are.
QString SomeNames(const QStringList& Names) {
  // Example: six names give "a, b, c and 3 more"; three or fewer are all shown with no tail.
  constexpr qsizetype Shown = 3;
  QStringList shown;
  for (const QString& name : Names.mid(0, Shown)) shown << FileSystemName::ForDisplay(name);
  QString text = shown.join(QStringLiteral(", "));
  if (Names.size() > Shown) text += QStringLiteral(" and %1 more").arg(Names.size() - Shown);
  return text;
}

// The files left out for a reason without a count of its own hold no scan.
bool HoldsNoScan(ScanIntake::TLeftOut Reason) {
  // True for Take, Unreadable and NotRegular, whose count texts are empty.
  return *LeftOutCountText[IndexOf(Reason)] == '\0';
}

// In the order the intake lists its left-out files.
QStringList NamesLeftOut(const ScanIntake& Intake, ScanIntake::TLeftOut Reason) {
  QStringList names;
  for (const ScanIntake::TLeftOutFile& file : Intake.GetLeftOutFiles())
    if (file.Reason == Reason) names << file.Name;
  return names;
}

// The files left out that hold no scan, each with its reason ("00061.RA1:
// not a scan file; 00062.RA1: larger than the 1 MiB a scan file may hold"),
// a few of them and how many more.
QString NamedLeftOut(const ScanIntake& Intake) {
  // Up to five files are shown, each as its displayed name and the intake's problem text; seven
  // give five and "; and 2 more that hold no scan".
  QStringList named;
  for (const ScanIntake::TLeftOutFile& file : Intake.GetLeftOutFiles())
    if (HoldsNoScan(file.Reason))
      named << FileSystemName::ForDisplay(file.Name) + QStringLiteral(": ") + file.Problem;
  constexpr qsizetype Shown = 5;
  QString text = named.mid(0, Shown).join(QStringLiteral("; "));
  if (named.size() > Shown)
    text += QStringLiteral("; and %1 more that hold no scan").arg(named.size() - Shown);
  return text;
}

QString SystemReason(int Error) {
  // strerror's text, read in the local 8-bit encoding.
  return QString::fromLocal8Bit(std::strerror(Error));
}

QString Rpm(double Value) {
  return FloatToStr(Value) + QStringLiteral(" rpm");
}

QString FolderText(const ScanIntake& Intake, const QString& Directory) {
  // A readable folder gives the empty text, so no note is added for it.
  switch (Intake.GetFolderState()) {
    case ScanIntake::TFolderState::Missing:
      return QStringLiteral(
                 "The folder %1 is gone (removed, renamed or moved away); Korvale "
                 "keeps looking for it.")
          .arg(Directory);
    case ScanIntake::TFolderState::NotAFolder:
      return QStringLiteral("%1 is no longer a folder; Korvale keeps looking for the folder.")
          .arg(Directory);
    case ScanIntake::TFolderState::Unreadable:
      // Running out of memory gets its own words rather than the system's text for ENOMEM.
      if (Intake.GetFolderError() == ENOMEM)
        return QStringLiteral("Memory ran out while the folder %1 was read; Korvale keeps trying.")
            .arg(Directory);
      return QStringLiteral("The folder %1 cannot be read (%2); Korvale keeps trying.")
          .arg(Directory, SystemReason(Intake.GetFolderError()));
    case ScanIntake::TFolderState::Readable: break;
  }
  return {};
}

QString WatchText(int Error) {
  if (Error == 0) return {};
  // The two watch limits are worded plainly; every other error gets the system's text.
  const QString reason = Error == ENOSPC
                             ? QStringLiteral("the system's limit of watched folders is reached")
                         : Error == EMFILE ? QStringLiteral("the limit of open watches is reached")
                                           : SystemReason(Error);
  return QStringLiteral(
             "Korvale cannot be told of changes in this folder (%1); it lists the "
             "folder at every poll.")
      .arg(reason);
}

QString LeftOutText(const ScanIntake& Intake) {
  // When no file could be read as a scan, this one text replaces the counts.
  if (Intake.GetOnlyMalformed())
    return QStringLiteral(
        "None of the files of this channel could be read as a scan; "
        "Korvale keeps looking for readable scans.");
  if (Intake.GetLeftOutTotal() == 0) return {};
  using R = ScanIntake::TLeftOut;
  // One speed text serves every reason that names the run's speed.
  const QString speed = Rpm(Intake.GetRunRpm());
  // Files that hold no scan are named one by one with their reasons; the
  // others by reason, with the files it holds. Each text takes its count
  // and its other arguments in one step, so no name is ever read as a
  // place holder.
  auto second = [&](R Reason) {
    return Reason == R::StoreFull ? QString::number(ChannelDataStore::MaxSets) : speed;
  };
  QStringList parts;
  const QString named = NamedLeftOut(Intake);
  if (!named.isEmpty()) parts << named;
  // Reasons go in enum order, so the counted parts follow TIntakeDecision's order after the named
  // files.
  for (size_t r = 0; r < IntakeDecisions; ++r) {
    const auto reason = static_cast<R>(r);
    const int count = Intake.GetLeftOut(reason);
    if (count == 0 || HoldsNoScan(reason)) continue;
    const QString text = QString::fromLatin1(LeftOutCountText[r]);
    // Only the texts with a %2 take a second argument: 4 files beyond the store read "4 beyond the
    // N scans a viewer holds", N being ChannelDataStore::MaxSets. Short and TimeNotRising take the
    // count alone.
    const QString part = text.contains(QStringLiteral("%2"))
                             ? text.arg(QString::number(count), second(reason))
                             : text.arg(count);
    parts << part + QStringLiteral(" (") + SomeNames(NamesLeftOut(Intake, reason)) +
                 QStringLiteral(")");
  }
  // The total counts every left-out file, those named one by one included.
  return QStringLiteral("%1 scan file(s) left out: %2.")
      .arg(QString::number(Intake.GetLeftOutTotal()), parts.join(QStringLiteral("; ")));
}

}  // namespace

TStatusNotes IntakeStatusText(const ScanIntake& Intake, const QString& Directory, int Sets,
                              bool MemoryShort) {
  using S = TNoteSeverity;
  const QString folder = FileSystemName::ForDisplay(Directory);
  TStatusNotes notes;
  auto note = [&](S Severity, const QString& Text) {
    // Empty texts add no note, so a helper's empty result means nothing to say.
    if (!Text.isEmpty()) notes.push_back({Severity, Text});
  };
  note(S::ScansLost, FolderText(Intake, folder));
  // With no set held, the note asks the user to retry; with sets, it gives their count, also when
  // only the analysis or drawing ran short (MemoryShort).
  if (Intake.GetOutOfMemory() && Sets == 0)
    note(S::ScansLost,
         QStringLiteral("Memory ran out before a scan could be taken in; close other viewers, "
                        "Korvale tries again at every poll."));
  else if (Intake.GetOutOfMemory() || MemoryShort)
    note(S::ScansLost,
         QStringLiteral("Memory ran out after %1 scans: Korvale keeps what it could analyse and "
                        "draw and takes in no more; close other viewers and open the channel "
                        "again for the rest.")
             .arg(Sets));
  note(S::ScansLost, LeftOutText(Intake));
  if (Intake.GetFolderReplaced())
    note(S::Warning,
         QStringLiteral("The folder at %1 is not the one first loaded (moved, re-linked or "
                        "mounted over); Korvale now takes the scans of the folder found there.")
             .arg(folder));
  if (!Intake.GetRewrittenNames().isEmpty())
    note(S::Warning,
         QStringLiteral("Written anew after it was taken: %1; the analysis follows the new "
                        "contents.")
             .arg(SomeNames(Intake.GetRewrittenNames())));
  if (!Intake.GetCompletedNames().isEmpty())
    note(S::Warning,
         QStringLiteral("Completed after it was taken: %1; the analysis takes the whole scan.")
             .arg(SomeNames(Intake.GetCompletedNames())));
  // Each kept-over file is shown with its problem, and the count is of these files.
  if (!Intake.GetKeptOverFiles().empty()) {
    QStringList kept;
    for (const ScanIntake::TLeftOutFile& file : Intake.GetKeptOverFiles())
      kept << FileSystemName::ForDisplay(file.Name) + QStringLiteral(": ") + file.Problem;
    note(S::Warning,
         QStringLiteral("The file of %1 taken scan(s) holds no whole scan now (%2); the scans "
                        "stay in the analysis as they were taken.")
             .arg(QString::number(kept.size()), SomeNames(kept)));
  }
  if (!Intake.GetOtherCellNames().isEmpty())
    note(S::Warning,
         QStringLiteral("Taken although the header names another cell than the file name: %1.")
             .arg(SomeNames(Intake.GetOtherCellNames())));
  // Held in a local since it gives both the count and the names.
  const QStringList gone = Intake.GetGoneNames();
  if (!gone.isEmpty())
    note(S::Warning,
         QStringLiteral("The file of %1 taken scan(s) is gone (%2); the scans stay in the "
                        "analysis.")
             .arg(QString::number(gone.size()), SomeNames(gone)));
  note(S::Information, WatchText(Intake.GetWatchError()));
  // Only while nothing is shown: a live run always has a file coming to rest.
  if (Sets == 0 && Intake.GetRestingCount() > 0)
    note(S::Information,
         QStringLiteral("Waiting for %1 scan file(s) to stay unchanged for %2 s before reading "
                        "them.")
             .arg(QString::number(Intake.GetRestingCount()),
                  QString::number(Intake.GetSettleMs() / 1000.0)));
  // Waiting files less those still coming to rest are the ones at rest but not whole: 5 waiting
  // with 2 resting gives 3. Rest times are in ms and shown in seconds, 1500 as 1.5.
  const int unfinished = Intake.GetWaitingCount() - Intake.GetRestingCount();
  if (unfinished > 0)
    note(S::Information,
         QStringLiteral("%1 scan file(s) at rest but not whole: Korvale takes them as they are "
                        "once a later scan exists or they stay unchanged for %2 s.")
             .arg(QString::number(unfinished), QString::number(Intake.GetLongRestMs() / 1000.0)));
  // Stable, so notes of one severity stay in the order they were added above.
  std::stable_sort(notes.begin(), notes.end(), [](const TStatusNote& A, const TStatusNote& B) {
    return A.Severity < B.Severity;
  });
  return notes;
}

QString JoinIntakeNotes(const TStatusNotes& Notes, const QString& Separator) {
  QStringList texts;
  for (const TStatusNote& note : Notes) texts << note.Text;
  // No notes give an empty string.
  return texts.join(Separator);
}
