#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// File names as the file system keeps them (data role): bytes, which need
// not be UTF-8. A name is held as a QString that turns back into exactly
// its bytes: a byte that is not part of valid UTF-8 becomes the lone low
// surrogate U+DC00 + byte, which no valid UTF-8 can give. So a listed name
// can be compared, sorted and kept like any text and still open its file.
namespace FileNameBytes {

// The name or path of Bytes, each byte kept.
QString Decode(QByteArrayView Bytes);
// The bytes Decode was given for Name; other text as UTF-8.
QByteArray Encode(const QString& Name);
// Directory and Name joined with one "/" as bytes, for system calls.
QByteArray Path(const QString& Directory, const QString& Name);
// Name for the user: every kept byte shown as U+FFFD, the replacement mark.
QString Shown(const QString& Name);

}  // namespace FileNameBytes
