/*
 * Runs the search in two phases: the SubdirectoryWalk first, then a look that reads each queued
 * directory once to learn whether it holds scan files. Step drives both phases from one budget of
 * directory reads, and PrepareLook runs only once, when the walk has ended, to fill the queue.
 * FHoldsScanFiles gathers the answers of both phases, so HoldsScanFiles gives one answer whichever
 * phase read a directory. Stop may come at any point and still keeps what the walk found. The note
 * texts list the walk's left-out folders in the order of the run directory list.
 */
#include "app/RunDirectorySearch.h"

#include "app/ScanFileNames.h"
#include "platform/FileSystemName.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {

// Counts as the program's texts write them, whatever the user's locale.
QString CountText(qsizetype Count) {
  // The English locale groups thousands with commas, so 12345 reads "12,345".
  return QLocale(QLocale::English).toString(static_cast<qlonglong>(Count));
}

// In the order of the list of run directories, not of the walk.
std::vector<SubdirectoryWalk::TLeftOut> Sorted(std::vector<SubdirectoryWalk::TLeftOut> LeftOut) {
  // Sorts the copy taken by value; the walk's own list is left in walk order.
  std::sort(LeftOut.begin(), LeftOut.end(), [](const auto& A, const auto& B) {
    return ScanFileNames::ListedBefore(A.Path, B.Path);
  });
  return LeftOut;
}

}  // namespace

RunDirectorySearch::RunDirectorySearch(const QString& Root, const QStringList& Known,
                                       TIsScanFile IsScanFile,
                                       SubdirectoryWalk::TReadDirectory Read)
    : FRoot(Root),
      FKnown(Known),
      FIsScanFile(std::move(IsScanFile)),
      FRead(std::move(Read)),
      FWalk(Root, FIsScanFile, FRead) {}

bool RunDirectorySearch::Step(int Count) {
  if (Done()) return false;
  // One budget covers both phases: with Count 10, a walk that reads 4 directories and then ends
  // leaves 6 reads for the look in the same step.
  int left = Count;
  if (!FWalk.Done()) {
    const int before = FWalk.DirectoriesRead();
    FWalk.Step(left);
    left -= FWalk.DirectoriesRead() - before;
    // The look is not prepared until the walk has ended.
    if (!FWalk.Done()) return true;
  }
  if (!FLookPrepared) PrepareLook();
  for (; left > 0 && FLooked < FToLook.size(); --left) {
    const QString& directory = FToLook[FLooked++];
    const SubdirectoryWalk::TListing listing = FRead(directory);
    // A directory that cannot be read is recorded as holding no scan files.
    FHoldsScanFiles.insert(
        directory, listing.Read && SubdirectoryWalk::HoldsScanFiles(listing.Entries, FIsScanFile));
  }
  return !Done();
}

void RunDirectorySearch::Stop() {
  // What the walk read so far is known all the same.
  if (!FStopped && !FLookPrepared) TakeWalkFindings();
  FStopped = true;
}

bool RunDirectorySearch::Done() const {
  // A search whose root could not be read has an empty queue, so it is done as soon as the look is
  // prepared.
  return FStopped || (FWalk.Done() && FLookPrepared && FLooked == FToLook.size());
}

int RunDirectorySearch::FoldersLookedAt() const {
  return FWalk.DirectoriesRead() + static_cast<int>(FLooked);
}

void RunDirectorySearch::TakeWalkFindings() {
  // Only directories the walk entered have an answer from it; the others are left to the look.
  for (const SubdirectoryWalk::TWalk::TFound& found : FWalk.Found())
    if (found.Entered) FHoldsScanFiles.insert(found.Path, found.HoldsScanFiles);
}

void RunDirectorySearch::PrepareLook() {
  FLookPrepared = true;
  // With the root unread, nothing is queued and the walk's findings are not taken.
  if (!FWalk.RootRead()) return;
  TakeWalkFindings();
  QSet<QString> queued;
  // Skips directories the walk already answered, and duplicates, so that each directory is read at
  // most once; Known ones come first, then those the walk found but did not enter.
  const auto queue = [&](const QString& Directory) {
    if (FHoldsScanFiles.contains(Directory) || queued.contains(Directory)) return;
    queued.insert(Directory);
    FToLook.append(Directory);
  };
  for (const QString& directory : FKnown) queue(directory);
  for (const SubdirectoryWalk::TWalk::TFound& found : FWalk.Found())
    if (!found.Entered) queue(found.Path);
}

QStringList RunDirectorySearch::NewDirectories() const {
  // Seeding the set with Known and adding each path as it is taken keeps every path out of the
  // result once it is listed.
  QSet<QString> listed(FKnown.begin(), FKnown.end());
  QStringList added;
  for (const SubdirectoryWalk::TWalk::TFound& found : FWalk.Found())
    if (!listed.contains(found.Path)) {
      listed.insert(found.Path);
      added.append(found.Path);
    }
  return added;
}

std::optional<bool> RunDirectorySearch::HoldsScanFiles(const QString& Directory) const {
  const auto it = FHoldsScanFiles.constFind(Directory);
  if (it == FHoldsScanFiles.constEnd()) return std::nullopt;
  return it.value();
}

QString RunDirectorySearch::Shown(const QString& Path) const {
  // Paths below the root are shown relative to it; any other path is shown whole.
  return FileSystemName::ForDisplay(Path.startsWith(FRoot) ? Path.mid(FRoot.size()) : Path);
}

QString RunDirectorySearch::ProgressText() const {
  return QStringLiteral(
             "Searching %1 for run directories: %2 folders looked at. "
             "Esc stops the search.")
      .arg(FileSystemName::ForDisplay(FRoot), CountText(FoldersLookedAt()));
}

QString RunDirectorySearch::NoteText() const {
  QStringList lines;
  const std::vector<SubdirectoryWalk::TLeftOut> leftOut = Sorted(LeftOut());
  if (!leftOut.empty()) {
    QStringList named;
    // With 7 folders left out and NamedLeftOut 5, five are named and "; and 2 more" follows.
    const size_t shown = std::min<size_t>(leftOut.size(), NamedLeftOut);
    for (size_t i = 0; i < shown; ++i)
      named.append(Shown(leftOut[i].Path) + QStringLiteral(" (") + leftOut[i].Cause + u')');
    QString which = named.join(QStringLiteral("; "));
    if (leftOut.size() > shown)
      which += QStringLiteral("; and %1 more").arg(CountText(qsizetype(leftOut.size() - shown)));
    const QString root = FileSystemName::ForDisplay(FRoot);
    lines.append(leftOut.size() == 1
                     ? QStringLiteral("1 folder below %1 could not be read and is not listed: %2.")
                           .arg(root, which)
                     : QStringLiteral("%1 folders below %2 could not be read and are not listed: "
                                      "%3.")
                           .arg(CountText(qsizetype(leftOut.size())), root, which));
  }
  if (FStopped)
    lines.append(QStringLiteral("The search of %1 was stopped after %2 folders: only the run "
                                "directories found until then are listed.")
                     .arg(FileSystemName::ForDisplay(FRoot), CountText(FoldersLookedAt())));
  // Empty when nothing was left out and the search was not stopped.
  return lines.join(u'\n');
}

QString RunDirectorySearch::NoteDetails() const {
  QStringList lines;
  const std::vector<SubdirectoryWalk::TLeftOut> leftOut = Sorted(LeftOut());
  // Unlike NoteText, this gives full paths and at most DetailLines of them before the count of the
  // rest.
  const size_t shown = std::min<size_t>(leftOut.size(), DetailLines);
  for (size_t i = 0; i < shown; ++i)
    lines.append(FileSystemName::ForDisplay(leftOut[i].Path) + QStringLiteral(": ") +
                 leftOut[i].Cause);
  if (leftOut.size() > shown)
    lines.append(QStringLiteral("and %1 more").arg(CountText(qsizetype(leftOut.size() - shown))));
  return lines.join(u'\n');
}
