/*
 * Builds the English sentences that say why a file could not be read or written. A system error
 * text, or a cause naming the kind of file, follows "Cannot read" or "Cannot write" and the quoted
 * file name.
 */
#include "platform/FileErrorText.h"

#include <string.h>
#include <sys/stat.h>

namespace {

QString Sentence(const char* Verb, const QString& FileName, const QString& Cause) {
  // A cause that already ends in a period gets none added, so no sentence ends in two.
  const QString end = Cause.endsWith(u'.') ? QString() : QStringLiteral(".");
  return QStringLiteral("Cannot %1 \"%2\": %3%4").arg(QLatin1String(Verb), FileName, Cause, end);
}

}  // namespace

QString SystemErrorText(int Error) {
  // strerrordesc_np gives text regardless of locale and null for a number it does not know, which
  // then reads like "error 9999".
  const char* text = strerrordesc_np(Error);
  return text != nullptr ? QString::fromUtf8(text)
                         : QStringLiteral("error %1").arg(QString::number(Error));
}

QString NotRegularFileText(unsigned Mode) {
  // Any other mode, such as a symbolic link's, falls through to "no file".
  const char* kind = S_ISDIR(Mode)    ? "a folder"
                     : S_ISFIFO(Mode) ? "a FIFO"
                     : S_ISSOCK(Mode) ? "a socket"
                     : S_ISCHR(Mode)  ? "a character device"
                     : S_ISBLK(Mode)  ? "a block device"
                                      : "no file";
  return QStringLiteral("it is %1, not a regular file").arg(QLatin1String(kind));
}

QString CannotReadText(const QString& FileName, const QString& Cause) {
  return Sentence("read", FileName, Cause);
}

QString CannotWriteText(const QString& FileName, const QString& Cause) {
  return Sentence("write", FileName, Cause);
}
