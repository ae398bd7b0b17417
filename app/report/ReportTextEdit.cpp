/*
 * A report editor that draws pictures through the report handler and decides what pastes and drops
 * may bring in. A paste takes a bitmap when a callback allows inserting objects. Failing that, it
 * takes rich text in the first listed RTF type, then plain text. An optional callback may refuse
 * pastes and drops.
 */
#include "app/report/ReportTextEdit.h"

#include "app/report/ReportPicture.h"
#include "app/report/ReportPictureHandler.h"
#include "app/report/Richeditolecallback.h"
#include "app/report/RtfReader.h"

#include "platform/QtGuard.h"

#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Order matters: RtfData returns the data of the first of these types the source holds.
const char* const RtfMimeTypes[] = {"text/rtf", "application/rtf", "text/richtext"};

}  // namespace

ReportTextEdit::ReportTextEdit(QWidget* Parent) : QTextEdit(Parent) {
  setAcceptRichText(true);
  ReportPictureHandler::InstallOn(*document());
}

QByteArray ReportTextEdit::RtfData(const QMimeData& Source) {
  for (const char* type : RtfMimeTypes) {
    if (Source.hasFormat(QLatin1String(type))) return Source.data(QLatin1String(type));
  }
  return QByteArray();
}

bool ReportTextEdit::InsertRtf(const QByteArray& Data) {
  // A scratch read first: a damaged clipboard must not leave half a paste.
  QTextDocument scratch;
  QTextCursor scratchCursor(&scratch);
  RtfReader reader;
  if (!reader.Read(Data, scratchCursor)) return false;
  QTextCursor cursor = textCursor();
  // The same data is read at the real cursor only after the scratch read succeeded.
  reader.Read(Data, cursor);
  setTextCursor(cursor);
  return true;
}

bool ReportTextEdit::AcceptsPaste() const {
  // Without a callback, every paste is accepted.
  return FCallback == nullptr ||
         FCallback->QueryAcceptData(RichEditOleCallback::TDataOrigin::doPaste);
}

bool ReportTextEdit::AcceptsDrop() const {
  return FCallback == nullptr ||
         FCallback->QueryAcceptData(RichEditOleCallback::TDataOrigin::doDrop);
}

bool ReportTextEdit::canInsertFromMimeData(const QMimeData* Source) const {
  if (Source == nullptr || !AcceptsPaste()) return false;
  // A bitmap counts only with a callback, since without one insertFromMimeData never inserts
  // pictures.
  const bool picture = Source->hasImage() && FCallback != nullptr;
  return picture || !RtfData(*Source).isEmpty() || Source->hasText();
}

void ReportTextEdit::insertFromMimeData(const QMimeData* Source) {
  if (Source == nullptr || isReadOnly() || !AcceptsPaste()) return;
  // When the callback refuses the object, the paste falls through to rich text or plain text.
  if (Source->hasImage() && FCallback != nullptr && FCallback->QueryInsertObject()) {
    QTextCursor cursor = textCursor();
    InsertReportPicture(cursor, qvariant_cast<QImage>(Source->imageData()));
    setTextCursor(cursor);
    return;
  }
  const QByteArray rtf = RtfData(*Source);
  // Rich text that fails to read falls back to the source's plain text.
  if (!rtf.isEmpty() && InsertRtf(rtf)) return;
  if (Source->hasText()) insertPlainText(Source->text());
}

void ReportTextEdit::dragEnterEvent(QDragEnterEvent* Event) {
  // Refused in enter, move and drop alike, so a refused drag shows no drop position and drops
  // nothing.
  if (!AcceptsDrop()) {
    Event->ignore();
    return;
  }
  QTextEdit::dragEnterEvent(Event);
}

void ReportTextEdit::dragMoveEvent(QDragMoveEvent* Event) {
  if (!AcceptsDrop()) {
    Event->ignore();
    return;
  }
  QTextEdit::dragMoveEvent(Event);
}

void ReportTextEdit::dropEvent(QDropEvent* Event) {
  if (!AcceptsDrop()) {
    Event->ignore();
    return;
  }
  QTextEdit::dropEvent(Event);
}

void ReportTextEdit::mousePressEvent(QMouseEvent* Event) {
  QTextEdit::mousePressEvent(Event);
  // The handler sees the press after the base class has handled it, so the text cursor has already
  // moved.
  if (OnMouseDown) RunGuarded([&] { OnMouseDown(*Event); });
}
