#include "platform/FileReplacement.h"

#include "platform/Exception.h"
#include "platform/FileErrorText.h"

#include <QFile>
#include <QRandomGenerator>

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

constexpr int MostLinksFollowed = 40;  // as many as the system follows itself
// Bytes of the old name kept in the new file's name, which must stay within
// the 255 bytes a name may have.
constexpr size_t NameBytesKept = 200;

std::string FolderOf(const std::string& Path) {
  const size_t slash = Path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : Path.substr(0, slash);
}

std::string NameOf(const std::string& Path) {
  const size_t slash = Path.find_last_of('/');
  return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

// The file a chain of symbolic links ends at; the links themselves stay.
// A chain that does not end is returned at a link, which is then refused.
std::string EndOfLinks(std::string Path) {
  for (int hop = 0; hop < MostLinksFollowed; ++hop) {
    struct stat info {};
    if (::lstat(Path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return Path;
    char target[PATH_MAX];
    const ssize_t length = ::readlink(Path.c_str(), target, sizeof target - 1);
    if (length < 0) return Path;
    const std::string next(target, static_cast<size_t>(length));
    Path = next.starts_with('/') ? next : FolderOf(Path) + '/' + next;
  }
  return Path;
}

std::string RandomSuffix() {
  static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix(8, 'x');
  for (char& c : suffix) c = Letters[QRandomGenerator::global()->bounded(36)];
  return suffix;
}

bool WriteAll(int Descriptor, const char* Data, qint64 Size, off_t* At = nullptr) {
  constexpr qint64 MostAtOnce = 1 << 30;
  while (Size > 0) {
    const size_t piece = static_cast<size_t>(std::min(Size, MostAtOnce));
    const ssize_t written =
        At != nullptr ? ::pwrite(Descriptor, Data, piece, *At) : ::write(Descriptor, Data, piece);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    Data += written;
    Size -= written;
    if (At != nullptr) *At += written;
  }
  return true;
}

void SyncFolder(const std::string& Folder) {
  // The new name itself must reach the disk; a folder that cannot be synced
  // (some shares) still holds it.
  const int folder = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  ::fsync(folder);
  ::close(folder);
}

// A claim of room that failed may have lengthened the file; its old bytes
// are all still there, and its old length is what it gets back.
void GiveBackRoom(int Descriptor, off_t OldSize) {
  struct stat now {};
  if (::fstat(Descriptor, &now) != 0 || now.st_size == OldSize) return;
  if (::ftruncate(Descriptor, OldSize) != 0) return;  // nothing more can be done
}

// fsync on a file system that keeps nothing to sync says so with EINVAL.
bool Synced(int Descriptor) {
  return ::fsync(Descriptor) == 0 || errno == EINVAL;
}

}  // namespace

FileReplacement::FileReplacement(const QString& FileName) : FFileName(FileName) {}

FileReplacement::~FileReplacement() {
  Discard();
}

QString FileReplacement::NewFileName() const {
  return QFile::decodeName(QByteArray::fromStdString(FTemporary));
}

QString FileReplacement::FailureText() const {
  return CannotWriteText(FFileName, FCause);
}

bool FileReplacement::Fail(const QString& Cause) {
  FCause = Cause;
  setErrorString(Cause);
  return false;
}

bool FileReplacement::FailWithError(int Error) {
  return Fail(SystemErrorText(Error));
}

bool FileReplacement::Open() {
  if (isOpen()) return true;
  FCause.clear();
  if (FFileName.isEmpty()) return Fail(QStringLiteral("no file was named"));
  FTarget = EndOfLinks(QFile::encodeName(FFileName).toStdString());
  struct stat old {};
  const bool oldExists = ::lstat(FTarget.c_str(), &old) == 0;
  if (!oldExists && errno != ENOENT) return FailWithError(errno);
  if (oldExists && S_ISLNK(old.st_mode)) return FailWithError(ELOOP);
  // A FIFO or device under the name is no document to replace, and a file
  // the user protected against writing stays protected.
  if (oldExists && !S_ISREG(old.st_mode)) return Fail(NotRegularFileText(old.st_mode));
  if (oldExists && ::faccessat(AT_FDCWD, FTarget.c_str(), W_OK, AT_EACCESS) != 0)
    return FailWithError(errno);
  if (!OpenBeside(old.st_mode, oldExists)) {
    const int error = errno;
    const bool mayNotCreate = error == EACCES || error == EPERM;
    if (!(FDirectWriteFallback && oldExists && mayNotCreate)) return FailWithError(error);
    FInPlace = true;
  }
  return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool FileReplacement::OpenBeside(unsigned ModeOfOld, bool OldExists) {
  const std::string stem = FolderOf(FTarget) + "/." + NameOf(FTarget).substr(0, NameBytesKept);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = stem + '.' + RandomSuffix();
    // 0666 as any new file: the user's umask decides.
    FDescriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (FDescriptor >= 0) {
      FTemporary = name;
      // A replaced file keeps who may read it; where the file system keeps
      // no permissions the new file's are as good.
      if (OldExists) ::fchmod(FDescriptor, ModeOfOld & 07777);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

qint64 FileReplacement::readData(char*, qint64) {
  return -1;
}

qint64 FileReplacement::writeData(const char* Data, qint64 Size) {
  if (Failed()) return -1;
  if (FInPlace) {
    FInPlaceBytes.append(Data, Size);
    return Size;
  }
  if (!WriteAll(FDescriptor, Data, Size)) {
    FailWithError(errno);
    return -1;
  }
  return Size;
}

bool FileReplacement::Commit() {
  if (!isOpen()) {
    Discard();
    return Fail(FCause.isEmpty() ? QStringLiteral("the file was not opened") : FCause);
  }
  const bool committed = !Failed() && (FInPlace ? CommitInPlace() : CommitBeside());
  Discard();
  return committed;
}

bool FileReplacement::CommitBeside() {
  if (!Synced(FDescriptor)) return FailWithError(errno);
  const int descriptor = std::exchange(FDescriptor, -1);
  // A share may report a failed write only when the file is closed.
  if (::close(descriptor) != 0 && errno != EINTR) return FailWithError(errno);
  if (::rename(FTemporary.c_str(), FTarget.c_str()) != 0) return FailWithError(errno);
  FTemporary.clear();
  SyncFolder(FolderOf(FTarget));
  return true;
}

bool FileReplacement::CommitInPlace() {
  const int file = ::open(FTarget.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file < 0) return FailWithError(errno);
  struct stat old {};
  if (::fstat(file, &old) != 0 || !S_ISREG(old.st_mode)) {
    const int error = errno;
    ::close(file);
    return S_ISREG(old.st_mode) ? FailWithError(error) : Fail(NotRegularFileText(old.st_mode));
  }
  const off_t size = FInPlaceBytes.size();
  // The room is claimed before a byte of the old file is overwritten: a
  // disk without it keeps the old contents whole.
  const int claimed = size > 0 ? ::posix_fallocate(file, 0, size) : 0;
  if (claimed != 0) {
    GiveBackRoom(file, old.st_size);
    ::close(file);
    return FailWithError(claimed);
  }
  off_t at = 0;
  const bool written = WriteAll(file, FInPlaceBytes.constData(), size, &at) &&
                       ::ftruncate(file, size) == 0 && Synced(file);
  const int error = errno;
  if (::close(file) != 0 && written && errno != EINTR) return FailWithError(errno);
  return written || FailWithError(error);
}

void FileReplacement::Cancel() {
  Discard();
}

void FileReplacement::close() {
  Discard();
}

void FileReplacement::Discard() {
  if (FDescriptor >= 0) ::close(std::exchange(FDescriptor, -1));
  if (!FTemporary.empty()) ::unlink(FTemporary.c_str());
  FTemporary.clear();
  FInPlace = false;
  FInPlaceBytes.clear();
  if (isOpen()) QIODevice::close();
}

void WriteFileReplacing(const QString& FileName, const std::function<void(QIODevice&)>& Write,
                        bool DirectWriteFallback) {
  FileReplacement file(FileName);
  file.SetDirectWriteFallback(DirectWriteFallback);
  if (!file.Open()) throw EFileError(file.FailureText());
  try {
    Write(file);
  } catch (const std::exception&) {
    // A writer that met the full disk says so in its own words, without
    // the file: the user is told both.
    if (file.Failed()) throw EFileError(file.FailureText());
    throw;
  }
  if (!file.Commit()) throw EFileError(file.FailureText());
}

void WriteFileReplacing(const QString& FileName, const QByteArray& Bytes,
                        bool DirectWriteFallback) {
  WriteFileReplacing(
      FileName, [&](QIODevice& File) { File.write(Bytes); }, DirectWriteFallback);
}
