#include "platform/ReadRegularFile.h"

#include "platform/FileErrorText.h"
#include "platform/FileNameBytes.h"

#include <QFile>

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

bool OpenRegularFile(const QString& FileName, QFile& File, QString& Cause) {
  if (FileName.isEmpty()) {
    Cause = QStringLiteral("no file was named");
    return false;
  }
  // The program's own resources live in its memory and never wait.
  if (FileName.startsWith(u':')) {
    File.setFileName(FileName);
    if (File.open(QIODevice::ReadOnly)) return true;
    Cause = File.errorString();
    return false;
  }
  // Names that are not UTF-8 keep their bytes (see FileNameBytes).
  const QByteArray path = FileNameBytes::Encode(FileName);
  const int descriptor = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    Cause = SystemErrorText(errno);
    return false;
  }
  struct stat info {};
  const bool examined = ::fstat(descriptor, &info) == 0;
  const int error = errno;
  // A regular file is read as any other: the flag that kept the open from
  // waiting must not make a read answer "try again".
  const bool regular = examined && S_ISREG(info.st_mode) && ::fcntl(descriptor, F_SETFL, 0) == 0;
  if (!regular) {
    Cause = !examined               ? SystemErrorText(error)
            : S_ISREG(info.st_mode) ? SystemErrorText(errno)
                                    : NotRegularFileText(info.st_mode);
    ::close(descriptor);
    return false;
  }
  if (!File.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    Cause = File.errorString();
    ::close(descriptor);
    return false;
  }
  return true;
}

std::optional<QByteArray> ReadRegularFile(const QString& FileName, qint64 Limit,
                                          const QString& What, QString& Cause) {
  QFile file;
  if (!OpenRegularFile(FileName, file, Cause)) return std::nullopt;
  const QString tooLarge =
      QStringLiteral("it is larger than the %1 %2 may hold").arg(SizeText(Limit), What);
  // The size is only a hint: a file may grow while it is read.
  if (file.size() > Limit) {
    Cause = tooLarge;
    return std::nullopt;
  }
  QByteArray bytes;
  bytes.reserve(file.size() + 1);
  constexpr qint64 Piece = 1 << 16;
  qint64 got = 0;
  while (bytes.size() <= Limit) {
    const qsizetype at = bytes.size();
    bytes.resize(at + std::min(Piece, Limit + 1 - at));
    got = file.read(bytes.data() + at, bytes.size() - at);
    bytes.resize(at + std::max<qint64>(got, 0));
    if (got <= 0) break;
  }
  if (got < 0) {
    Cause = file.errorString();
    return std::nullopt;
  }
  if (bytes.size() > Limit) {
    Cause = tooLarge;
    return std::nullopt;
  }
  return bytes;
}

QString SizeText(qint64 Bytes) {
  constexpr qint64 KB = 1024;
  constexpr qint64 MB = KB * KB;
  if (Bytes >= MB && Bytes % MB == 0) return QStringLiteral("%1 MB").arg(Bytes / MB);
  if (Bytes >= KB && Bytes % KB == 0) return QStringLiteral("%1 KB").arg(Bytes / KB);
  return QStringLiteral("%1 bytes").arg(Bytes);
}
