#include "app/SubdirectoryWalk.h"

#include "platform/FileErrorText.h"
#include "platform/FileSystemName.h"

#include <QByteArray>
#include <QSet>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <utility>

namespace SubdirectoryWalk {

namespace {

// Why a directory could not be opened; a path too long for the system is
// said in numbers, as the system's own words would speak of a file name.
QString CauseOf(int Error, const QByteArray& Path) {
  if (Error != ENAMETOOLONG) return SystemErrorText(Error);
  return QStringLiteral("its path is %1 bytes long, more than the %2 bytes a path may have")
      .arg(QString::number(Path.size()), QString::number(PATH_MAX - 1));
}

// The entry's kind; a link is followed to say what it leads to.
void Classify(int DirectoryDescriptor, const dirent& Entry, TEntry& Into) {
  unsigned char type = Entry.d_type;
  struct stat status {};
  if (type == DT_UNKNOWN &&
      ::fstatat(DirectoryDescriptor, Entry.d_name, &status, AT_SYMLINK_NOFOLLOW) == 0)
    type = IFTODT(status.st_mode);
  Into.IsSymLink = type == DT_LNK;
  if (type != DT_LNK) {
    Into.IsDirectory = type == DT_DIR;
    Into.IsRegularFile = type == DT_REG;
    return;
  }
  // A link that leads nowhere is neither.
  if (::fstatat(DirectoryDescriptor, Entry.d_name, &status, 0) != 0) return;
  Into.IsDirectory = S_ISDIR(status.st_mode);
  Into.IsRegularFile = S_ISREG(status.st_mode);
}

bool IsDotOrDotDot(const QString& Name) {
  return Name == u"." || Name == u"..";
}

}  // namespace

TListing ReadDirectory(const QString& Directory) {
  TListing listing;
  const QByteArray path = FileSystemName::ToBytes(Directory);
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(path.constData()), ::closedir);
  if (!dir) {
    listing.Cause = CauseOf(errno, path);
    return listing;
  }
  const int descriptor = ::dirfd(dir.get());
  // A failing step ends the listing: what was read so far stands.
  while (const dirent* entry = ::readdir(dir.get())) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    TEntry item;
    item.Name = FileSystemName::FromBytes(QByteArray(entry->d_name));
    Classify(descriptor, *entry, item);
    listing.Entries.push_back(std::move(item));
  }
  listing.Read = true;
  return listing;
}

QString WithTrailingDelimiter(const QString& Path) {
  return Path.endsWith(u'/') ? Path : Path + u'/';
}

bool HoldsScanFiles(const TEntries& Entries, const TIsScanFile& IsScanFile) {
  if (!IsScanFile) return false;
  for (const TEntry& entry : Entries)
    if (!entry.IsDirectory && IsScanFile(entry.Name)) return true;
  return false;
}

// ------------------------------------------------------------ TWalk

TWalk::TWalk(const QString& Root, TIsScanFile IsScanFile, TReadDirectory Read)
    : FRoot(Root), FIsScanFile(std::move(IsScanFile)), FRead(std::move(Read)) {
  FPending.push_back({Root, false});
}

bool TWalk::Step(int Count) {
  int read = 0;
  while (!FPending.empty() && read < Count) {
    // A link is listed without being read: it costs no step.
    if (!FPending.back().IsSymLink) ++read;
    ReadNext();
  }
  return !Done();
}

void TWalk::ReadNext() {
  const TPending next = std::move(FPending.back());
  FPending.pop_back();
  if (next.IsSymLink) {
    FFound.push_back({next.Path, false, false});
    return;
  }
  const TListing listing = FRead(next.Path);
  const bool isRoot = FDirectoriesRead++ == 0;
  if (!listing.Read) {
    if (isRoot)
      FRootCause = listing.Cause;
    else
      FLeftOut.push_back({next.Path, listing.Cause});
    return;
  }
  const bool holdsScanFiles = HoldsScanFiles(listing.Entries, FIsScanFile);
  if (isRoot) {
    FRootRead = true;
    FRootHoldsScanFiles = holdsScanFiles;
  } else {
    FFound.push_back({next.Path, true, holdsScanFiles});
  }
  // The first subdirectory is read next.
  for (auto it = listing.Entries.rbegin(); it != listing.Entries.rend(); ++it)
    if (it->IsDirectory && !IsDotOrDotDot(it->Name))
      FPending.push_back({next.Path + it->Name + u'/', it->IsSymLink});
}

// ------------------------------------------------------------ all at once

bool CollectSubdirectories(const QString& Directory, QStringList& List, const TReadDirectory& Read,
                           std::vector<TLeftOut>* LeftOut) {
  TWalk walk(Directory, {}, Read);
  while (walk.Step(INT_MAX)) {
  }
  if (!walk.RootRead()) return false;
  QSet<QString> listed(List.begin(), List.end());
  for (const TWalk::TFound& found : walk.Found())
    if (!listed.contains(found.Path)) {
      listed.insert(found.Path);
      List.append(found.Path);
    }
  if (LeftOut != nullptr) *LeftOut = walk.LeftOut();
  return true;
}

}  // namespace SubdirectoryWalk
