#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

// Every file the program reads is opened this way. Opening a FIFO to read
// waits for a writer, for ever when none comes, so nothing is opened in a
// way that can wait, and only a regular file is read: what was opened is
// checked, not the name, which may lead elsewhere by the time it is opened.
// Cause, on failure, says why as the end of a sentence ("No such file or
// directory", "it is a FIFO, not a regular file"); CannotReadText puts the
// file before it.

// Opens FileName for reading into File (which then owns the descriptor); a
// name starting with ":" is one of the program's own resources.
bool OpenRegularFile(const QString& FileName, QFile& File, QString& Cause);

// The whole file, refused rather than cut short when it holds more than
// Limit bytes: Cause then reads "it is larger than the <limit> <What> may
// hold" (What as "a configuration file").
std::optional<QByteArray> ReadRegularFile(const QString& FileName, qint64 Limit,
                                          const QString& What, QString& Cause);

// A size as the limits are told: "4 MB", "512 KB", "100 bytes".
QString SizeText(qint64 Bytes);
