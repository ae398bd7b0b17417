#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The walk that finds every directory below a chosen root (logic role).
// Depth first: a directory precedes its subdirectories, siblings come in the
// order the file system returns them. A symbolic link to a directory is
// listed but never entered, so a link that points back up the tree cannot
// make the walk endless; a subdirectory that cannot be read is left out and
// the walk goes on with its siblings.
//
// Paths are held as FileSystemName holds them, so a folder whose name is
// not UTF-8 is found, listed and opened by its own bytes.
namespace SubdirectoryWalk {

struct TEntry {
  QString Name;
  bool IsDirectory = false;  // also for a link to a directory
  bool IsSymLink = false;
  bool IsRegularFile = false;  // also for a link to a regular file
};
using TEntries = std::vector<TEntry>;

// A directory's entries (without "." and ".."); Read is false when it
// could not be read.
struct TListing {
  bool Read = false;
  TEntries Entries;
};
using TReadDirectory = std::function<TListing(const QString& Directory)>;

// The file system's entries of Directory.
TListing ReadDirectory(const QString& Directory);

// Path with one trailing "/" (none added when it has one).
QString WithTrailingDelimiter(const QString& Path);

// True for the name of a file that makes its directory a run directory.
using TIsScanFile = std::function<bool(const QString& Name)>;
// True when an entry of Entries that is no directory has a name IsScanFile
// takes.
bool HoldsScanFiles(const TEntries& Entries, const TIsScanFile& IsScanFile);

// Appends to List every directory below Directory (which ends with "/"),
// each with a trailing "/", that List does not hold yet: walking a root
// again adds only what is new. False, with List unchanged, when Directory
// itself cannot be read.
bool CollectSubdirectories(const QString& Directory, QStringList& List,
                           const TReadDirectory& Read = ReadDirectory);

}  // namespace SubdirectoryWalk
