#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The walk that finds every directory below a chosen root (logic role).
// Depth first: a directory precedes its subdirectories, siblings come in the
// order the file system returns them. A symbolic link to a directory is
// listed but never entered, so a link that points back up the tree cannot
// make the walk endless; a subdirectory that cannot be read is left out,
// named with the reason, and the walk goes on with its siblings.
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

// A directory's entries (without "." and ".."), or why it could not be read.
struct TListing {
  bool Read = false;
  TEntries Entries;
  QString Cause;  // the end of a sentence ("Permission denied")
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

// A directory that the walk found but could not enter.
struct TLeftOut {
  QString Path;  // with a trailing "/"
  QString Cause;
};

// One walk below a root, done a few directories at a time: whoever runs it
// may do other work between the steps.
class TWalk {
 public:
  // A directory below the root, in walk order. Files are looked at only in
  // directories that were entered (a link to a directory is not).
  struct TFound {
    QString Path;  // with a trailing "/"
    bool Entered = false;
    bool HoldsScanFiles = false;
  };

  // Root ends with "/". Nothing is read before the first Step.
  explicit TWalk(const QString& Root, TIsScanFile IsScanFile = {},
                 TReadDirectory Read = ReadDirectory);

  // Reads up to Count more directories; false once nothing is left to read.
  bool Step(int Count);
  bool Done() const { return FPending.empty(); }

  // False when the root itself could not be read (RootCause says why).
  bool RootRead() const { return FRootRead; }
  const QString& RootCause() const { return FRootCause; }
  bool RootHoldsScanFiles() const { return FRootHoldsScanFiles; }
  int DirectoriesRead() const { return FDirectoriesRead; }
  const std::vector<TFound>& Found() const { return FFound; }
  const std::vector<TLeftOut>& LeftOut() const { return FLeftOut; }

 private:
  struct TPending {
    QString Path;
    bool IsSymLink = false;
  };
  void ReadNext();

  QString FRoot;
  TIsScanFile FIsScanFile;
  TReadDirectory FRead;
  // Directories still to be read, the next one last.
  std::vector<TPending> FPending;
  bool FRootRead = false;
  QString FRootCause;
  bool FRootHoldsScanFiles = false;
  int FDirectoriesRead = 0;
  std::vector<TFound> FFound;
  std::vector<TLeftOut> FLeftOut;
};

// Appends to List every directory below Directory (which ends with "/"),
// each with a trailing "/", that List does not hold yet: walking a root
// again adds only what is new. False, with List unchanged, when Directory
// itself cannot be read. LeftOut, when given, receives what could not be
// entered.
bool CollectSubdirectories(const QString& Directory, QStringList& List,
                           const TReadDirectory& Read = ReadDirectory,
                           std::vector<TLeftOut>* LeftOut = nullptr);

}  // namespace SubdirectoryWalk
