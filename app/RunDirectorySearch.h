#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "app/SubdirectoryWalk.h"

// The main window's search for run directories below a chosen root (logic
// role): the walk, then a look for scan files in the directories it did not
// read itself (those of roots chosen before, links to directories). It runs
// a few directories at a time, so that the window stays answering, shows
// how far it got, and can be stopped between steps; stopped, it keeps what
// it found so far.
class RunDirectorySearch {
 public:
  using TIsScanFile = SubdirectoryWalk::TIsScanFile;

  // Root ends with "/"; Known are the directories listed before, looked at
  // again unless the walk reads them. Nothing is read before the first Step.
  RunDirectorySearch(const QString& Root, const QStringList& Known, TIsScanFile IsScanFile,
                     SubdirectoryWalk::TReadDirectory Read = SubdirectoryWalk::ReadDirectory);

  // Reads up to Count more directories; false once the search has ended.
  bool Step(int Count);
  // Ends the search where it is.
  void Stop();
  bool Done() const;
  bool Stopped() const { return FStopped; }

  const QString& Root() const { return FRoot; }
  // False when the root itself could not be read (RootCause says why).
  bool RootRead() const { return FWalk.RootRead(); }
  const QString& RootCause() const { return FWalk.RootCause(); }
  // Directories read so far, by the walk and by the look for scan files.
  int FoldersLookedAt() const;
  // The directories the walk found that Known does not hold, in walk order.
  QStringList NewDirectories() const;
  // Whether Directory holds scan files; nothing when the search did not
  // look (it has not got there, was stopped first, or Directory is none of
  // its).
  std::optional<bool> HoldsScanFiles(const QString& Directory) const;
  const std::vector<SubdirectoryWalk::TLeftOut>& LeftOut() const { return FWalk.LeftOut(); }

  // What the window shows while the search runs.
  QString ProgressText() const;
  // What the window says once the search has ended: the folders it could
  // not read, how many and which, and whether it was stopped; empty when
  // there is nothing to say. NoteDetails names every folder left out, one
  // a line.
  QString NoteText() const;
  QString NoteDetails() const;

  // Folders named in NoteText; the others are counted.
  static constexpr int NamedLeftOut = 5;
  // Lines of NoteDetails; the others are counted.
  static constexpr int DetailLines = 40;

 private:
  void TakeWalkFindings();
  void PrepareLook();
  QString Shown(const QString& Path) const;

  QString FRoot;
  QStringList FKnown;
  TIsScanFile FIsScanFile;
  SubdirectoryWalk::TReadDirectory FRead;
  SubdirectoryWalk::TWalk FWalk;
  bool FStopped = false;
  bool FLookPrepared = false;
  // The directories whose scan files are looked for after the walk.
  QStringList FToLook;
  qsizetype FLooked = 0;
  QHash<QString, bool> FHoldsScanFiles;
};
