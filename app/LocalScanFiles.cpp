#include "app/LocalScanFiles.h"

#include "analysis/BeckmanFile.h"
#include "platform/FileSystemName.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every scan is read without a reference speed, so that its time never
// depends on whether the first load or a poll read it.
constexpr double NoReferenceRpm = 0.0;

long long Nanoseconds(const timespec& Time) {
  return static_cast<long long>(Time.tv_sec) * 1000000000 + Time.tv_nsec;
}

}  // namespace

LocalScanFiles::TFolderStatus LocalScanFiles::Folder(const QString& Directory) {
  struct stat status {};
  TFolderStatus folder;
  if (::stat(FileSystemName::ToBytes(Directory).constData(), &status) != 0) {
    folder.Error = errno;
    return folder;
  }
  if (!S_ISDIR(status.st_mode)) folder.Error = ENOTDIR;
  folder.Device = static_cast<unsigned long long>(status.st_dev);
  folder.Inode = static_cast<unsigned long long>(status.st_ino);
  return folder;
}

ScanFileNames::TListing LocalScanFiles::List(const QString& Directory, const QString& Pattern) {
  return ScanFileNames::ListScanEntries(Directory, Pattern);
}

LocalScanFiles::TFileStamp LocalScanFiles::Stamp(const QString& Directory, const QString& Name) {
  const QByteArray path = FileSystemName::Path(Directory, Name);
  struct stat status {};
  int error = 0;
  if (::stat(path.constData(), &status) != 0) {
    error = errno;
    if (::lstat(path.constData(), &status) != 0) return {};
  }
  TFileStamp stamp;
  stamp.Error = error;
  stamp.Type = status.st_mode & S_IFMT;
  stamp.Size = status.st_size;
  stamp.ModifiedNs = Nanoseconds(status.st_mtim);
  stamp.ChangedNs = Nanoseconds(status.st_ctim);
  stamp.Inode = static_cast<unsigned long long>(status.st_ino);
  stamp.Regular = error == 0 && S_ISREG(status.st_mode);
  return stamp;
}

int LocalScanFiles::Read(const QString& Directory, const QString& Name, BeckmanFile& Reader,
                         int Mode) {
  return Reader.ReadScanFile(FileSystemName::Path(Directory, Name).toStdString(), Mode,
                             NoReferenceRpm);
}

bool LocalScanFiles::EndsWithLineEnd(const QString& Directory, const QString& Name,
                                     long long Size) {
  if (Size <= 0) return false;
  const int file = ::open(FileSystemName::Path(Directory, Name).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (file < 0) return false;
  char last[2] = {0, 0};
  const off_t from = Size >= 2 ? Size - 2 : 0;
  const ssize_t got = ::pread(file, last, static_cast<size_t>(Size - from), from);
  ::close(file);
  if (got != Size - from) return false;
  // A CR last may be the first half of a CR LF line end still to come; a
  // file of CR line ends alone is rare enough to wait for its rest.
  return last[got - 1] == '\n';
}

int LocalScanFiles::StartWatch(const QString& Directory) {
  Watch.Start(Directory);
  return Watch.GetError();
}

void LocalScanFiles::StopWatch() {
  Watch.Stop();
}

DirectoryWatch::TChanges LocalScanFiles::TakeChanges() {
  return Watch.TakeChanges();
}
