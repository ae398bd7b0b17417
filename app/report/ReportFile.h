#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTextDocument;

// Reading and writing a report file (data role). Reading only needs read
// access, so a report the user may not change still opens, and reads the
// file once, into the document itself, leaving out as it reads the picture
// copies kept for other programs (RtfFallbackFilter). Writing goes
// through a temporary file beside the target that replaces it only when
// complete: a failed write leaves the previous report as it was.
class ReportFile {
 public:
  // Replaces Document's content and page (ReportPage) by the file's; on
  // failure (ErrorText set) Document is unchanged. A document an editor
  // shows is laid out anew afterwards, a part at a time, so the editor
  // shows the first page at once however long the report is.
  bool Load(const QString& FileName, QTextDocument& Document);
  bool Save(const QString& FileName, const QTextDocument& Document);
  // What the last successful Save wrote, as Digest gives it.
  const QByteArray& SavedDigest() const { return FSavedDigest; }

  // A short digest of the file Document would be saved as: equal digests,
  // equal reports.
  static QByteArray Digest(const QTextDocument& Document);

  const QString& ErrorText() const { return FErrorText; }
  // What the file held that the document read from it lost, as the reader
  // names it; empty when all was kept.
  const QStringList& LostItems() const { return FLostItems; }

 private:
  QString FErrorText;
  QStringList FLostItems;
  QByteArray FSavedDigest;
};
