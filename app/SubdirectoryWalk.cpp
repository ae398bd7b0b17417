#include "app/SubdirectoryWalk.h"

#include "platform/FileSystemName.h"

#include <QByteArray>
#include <QSet>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <utility>

namespace SubdirectoryWalk {

namespace {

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

bool Walk(const QString& Directory, QStringList& List, const TReadDirectory& Read) {
  const TListing listing = Read(Directory);
  if (!listing.Read) return false;
  for (const TEntry& entry : listing.Entries) {
    if (!entry.IsDirectory || IsDotOrDotDot(entry.Name)) continue;
    const QString path = Directory + entry.Name + u'/';
    if (entry.IsSymLink) {
      List.append(path);
      continue;
    }
    const qsizetype at = List.size();
    List.append(path);
    if (!Walk(path, List, Read)) List.removeAt(at);
  }
  return true;
}

}  // namespace

TListing ReadDirectory(const QString& Directory) {
  TListing listing;
  const QByteArray path = FileSystemName::ToBytes(Directory);
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(path.constData()), ::closedir);
  if (!dir) return listing;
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

bool CollectSubdirectories(const QString& Directory, QStringList& List,
                           const TReadDirectory& Read) {
  QStringList found;
  if (!Walk(Directory, found, Read)) return false;
  QSet<QString> listed(List.begin(), List.end());
  for (const QString& path : found)
    if (!listed.contains(path)) {
      listed.insert(path);
      List.append(path);
    }
  return true;
}

}  // namespace SubdirectoryWalk
