#include "app/report/ReportFile.h"

#include "app/report/KeptGroup.h"
#include "app/report/ReportPage.h"
#include "app/report/ReportPicture.h"
#include "app/report/RtfFallbackFilter.h"
#include "app/report/RtfReader.h"
#include "app/report/RtfWriter.h"
#include "platform/FileReplacement.h"
#include "platform/ReadRegularFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

namespace {

QList<QUrl> PictureNames(const QTextDocument& Document) {
  QList<QUrl> names;
  for (QTextBlock block = Document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat())
        names.append(QUrl(it.fragment().charFormat().toImageFormat().name()));
  return names;
}

// Releases the images of Names that the document's text no longer shows.
void ReleasePictures(QTextDocument& Document, const QList<QUrl>& Names) {
  const QList<QUrl> shown = PictureNames(Document);
  for (const QUrl& name : Names)
    if (!shown.contains(name)) ReleaseReportPicture(Document, name);
}

// Empties the document as clearing it would, but undoably: the one
// paragraph left loses its formats and its list.
void ClearForReading(QTextCursor& Cursor) {
  Cursor.select(QTextCursor::Document);
  Cursor.removeSelectedText();
  if (QTextList* list = Cursor.currentList()) list->remove(Cursor.block());
  Cursor.setBlockFormat(QTextBlockFormat());
  Cursor.setBlockCharFormat(QTextCharFormat());
  Cursor.setCharFormat(QTextCharFormat());
}

// A document shown in an editor lays a change out whole before the change
// returns, but lays itself out anew a part at a time while the editor goes
// on: with no page size nothing is laid out, and the page size given back
// lays the whole document out anew, the first page first.
class DeferredLayout {
 public:
  explicit DeferredLayout(QTextDocument& ADocument)
      : FDocument(ADocument), FPageSize(ADocument.pageSize()) {
    FDocument.setPageSize(QSizeF(0, 0));
  }
  ~DeferredLayout() { FDocument.setPageSize(FPageSize); }
  DeferredLayout(const DeferredLayout&) = delete;
  DeferredLayout& operator=(const DeferredLayout&) = delete;

 private:
  QTextDocument& FDocument;
  const QSizeF FPageSize;
};

constexpr qint64 ChunkSize = 1 << 20;  // bytes read at a time

// The file's bytes without the picture copies kept for other readers, or
// nothing (Cause set) when it cannot be read or keeps more than the reader
// takes.
std::optional<QByteArray> ReadReport(const QString& FileName, QString& Cause) {
  QFile file;
  if (!OpenRegularFile(FileName, file, Cause)) return std::nullopt;
  RtfFallbackFilter filter(RtfReader::MaxInputSize);
  QByteArray chunk(ChunkSize, Qt::Uninitialized);
  bool within = true;
  for (;;) {
    const qint64 read = file.read(chunk.data(), ChunkSize);
    if (read < 0) {
      Cause = file.errorString();
      return std::nullopt;
    }
    if (read == 0) break;
    within = filter.Add(QByteArrayView(chunk.constData(), read));
    if (!within) break;
  }
  if (!within || !filter.Finish()) {
    Cause = QStringLiteral(
                "it is larger than the %1 a report may hold, besides the copies of "
                "its pictures kept for other programs")
                .arg(SizeText(RtfReader::MaxInputSize));
    return std::nullopt;
  }
  return filter.Take();
}

}  // namespace

bool ReportFile::Load(const QString& FileName, QTextDocument& Document) {
  FErrorText.clear();
  FLostItems.clear();
  const std::optional<QByteArray> bytes = ReadReport(FileName, FErrorText);
  if (!bytes) return false;
  const QByteArray& data = *bytes;
  // Read once, straight into the document: a file at the picture caps must
  // not be decoded twice. A read that fails is undone, so the report shown
  // stays as it was. The pictures are fitted to the page the file states.
  const DeferredLayout deferred(Document);
  const QList<QUrl> before = PictureNames(Document);
  const ReportPage shownPage = ReportPage::Of(Document);
  const bool undoing = Document.isUndoRedoEnabled();
  Document.setUndoRedoEnabled(true);
  ReportPage::FromRtf(data).SetOn(Document);
  QTextCursor cursor(&Document);
  cursor.beginEditBlock();
  ClearForReading(cursor);
  RtfReader reader;
  const bool read = reader.Read(data, cursor);
  cursor.endEditBlock();
  // Pictures are document resources, which undoing keeps: those of the
  // text that is gone are released here.
  if (read) {
    ReleasePictures(Document, before);
    FLostItems = reader.LostItems();
    KeptGroup::SetTables(Document, reader.SourceTables());
    // A report just opened has nothing to undo, as after clearing it.
    Document.clearUndoRedoStacks();
    Document.setModified(false);
  } else {
    FErrorText = reader.ErrorText();
    const QList<QUrl> inserted = PictureNames(Document);
    Document.undo();
    ReleasePictures(Document, inserted);
    shownPage.SetOn(Document);
    // The user's own edits can still be undone.
    Document.clearUndoRedoStacks(QTextDocument::RedoStack);
  }
  Document.setUndoRedoEnabled(undoing);
  return read;
}

bool ReportFile::Save(const QString& FileName, const QTextDocument& Document) {
  FErrorText.clear();
  const QByteArray data = RtfWriter(Document).Write();
  FileReplacement file(FileName);
  if (!file.Open() || file.write(data) != data.size() || !file.Commit()) {
    FErrorText = file.FailureText();
    return false;
  }
  FSavedDigest = QCryptographicHash::hash(data, QCryptographicHash::Sha256);
  return true;
}

QByteArray ReportFile::Digest(const QTextDocument& Document) {
  return QCryptographicHash::hash(RtfWriter(Document).Write(), QCryptographicHash::Sha256);
}
