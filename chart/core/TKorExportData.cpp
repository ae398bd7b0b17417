/*
 * Delivers the export's text, taken from AsString (empty here), to the clipboard, to a device as
 * UTF-8, or to a file through WriteFileReplacing.
 */
#include "chart/core/TKorExportData.h"

#include "platform/Exception.h"
#include "platform/TClipboard.h"
#include "platform/FileReplacement.h"

#include <QIODevice>

QString TKorExportData::AsString() {
  return QString();
}

void TKorExportData::CopyToClipboard() {
  Clipboard().SetAsText(AsString());
}

void TKorExportData::SaveToStream(QIODevice& Stream) {
  const QByteArray Bytes = AsString().toUtf8();
  // A short write throws, naming the device's error text.
  if (Stream.write(Bytes) != Bytes.size())
    throw EFileError(QStringLiteral("Cannot write the data. %1").arg(Stream.errorString()));
}

void TKorExportData::SaveToFile(const QString& FileName) {
  WriteFileReplacing(FileName, [this](QIODevice& File) { SaveToStream(File); });
}
