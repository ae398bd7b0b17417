#include "app/report/KeptGroupHandler.h"

#include "app/report/KeptGroup.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextDocument>

namespace {

constexpr double RaisedScale = 0.6;  // of a super- or subscript's letters

QFont FontOf(const QTextFormat& Format, const QTextDocument& Document) {
  QFont font = Document.defaultFont();
  font = Format.toCharFormat().font().resolve(font);
  if (Format.toCharFormat().verticalAlignment() != QTextCharFormat::AlignNormal)
    font.setPointSizeF(font.pointSizeF() * RaisedScale);
  return font;
}

}  // namespace

void KeptGroupHandler::InstallOn(QTextDocument& Document) {
  QAbstractTextDocumentLayout* layout = Document.documentLayout();
  layout->registerHandler(KeptGroup::ObjectType, new KeptGroupHandler(layout));
}

QSizeF KeptGroupHandler::intrinsicSize(QTextDocument* Document, int, const QTextFormat& Format) {
  const QFontMetricsF metrics(FontOf(Format, *Document), Document->documentLayout()->paintDevice());
  const QString shown = KeptGroup::InlineShown(Format);
  return QSizeF(shown.isEmpty() ? 0.0 : metrics.horizontalAdvance(shown), metrics.height());
}

void KeptGroupHandler::drawObject(QPainter* Painter, const QRectF& Rect, QTextDocument* Document,
                                  int, const QTextFormat& Format) {
  Painter->save();
  Painter->setFont(FontOf(Format, *Document));
  const QTextCharFormat format = Format.toCharFormat();
  if (format.hasProperty(QTextFormat::ForegroundBrush))
    Painter->setPen(format.foreground().color());
  Painter->drawText(Rect, Qt::AlignLeft | Qt::AlignTop, KeptGroup::InlineShown(Format));
  Painter->restore();
}
