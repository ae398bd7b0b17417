#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// File names and paths as the program holds them (data role). The file
// system's names are bytes, and not every byte string is UTF-8: a run folder
// named on another machine may hold bytes that no character stands for.
// The toolkit's own conversion turns such bytes into U+FFFD and cannot give
// them back, so the folder could be listed but never opened.
//
// Here every name is held in a QString from which its bytes come back
// exactly: valid UTF-8 reads as its characters, and each byte that is not
// part of a valid sequence is held as the unpaired surrogate U+DC00 + byte.
// A valid name therefore reads as the toolkit reads it; string work on such
// paths (joining, QDir::filePath, QFileInfo::fileName) keeps the bytes, but
// a path must be turned into bytes with ToBytes, never QFile::encodeName,
// and shown with ForDisplay.
namespace FileSystemName {

// The QString that holds Bytes (a name or a path from the file system).
QString FromBytes(QByteArrayView Bytes);
// The bytes of Name: Name's characters in UTF-8, and a held byte as itself.
QByteArray ToBytes(const QString& Name);
// Name as it is shown: each held byte as U+FFFD, so that a user sees that
// a character could not be shown.
QString ForDisplay(const QString& Name);
// Directory and Name joined with one "/", as bytes for the system's calls.
QByteArray Path(const QString& Directory, const QString& Name);

}  // namespace FileSystemName
