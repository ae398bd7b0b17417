/*
 * Registers the drawer for kept footnote and field characters on a document's layout, then sizes
 * and paints each one from the shown text and character format stored on it. Sizing and drawing
 * use the same font helpers, so the width reserved matches the text that is drawn.
 */
#include "app/report/KeptGroupHandler.h"

#include "app/report/KeptGroup.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextDocument>

namespace {

// Example: a 10 pt superscript or subscript mark is drawn at 6 pt.
constexpr double RaisedScale = 0.6;  // of a super- or subscript's letters

QFont BaseFont(const QTextFormat& Format, const QTextDocument& Document) {
  // Whatever the character format leaves unset comes from the document's default font.
  return Format.toCharFormat().font().resolve(Document.defaultFont());
}

bool IsSuperscript(const QTextFormat& Format) {
  return Format.toCharFormat().verticalAlignment() == QTextCharFormat::AlignSuperScript;
}

QFont ShownFont(const QTextFormat& Format, const QTextDocument& Document) {
  QFont font = BaseFont(Format, Document);
  if (Format.toCharFormat().verticalAlignment() != QTextCharFormat::AlignNormal)
    font.setPointSizeF(font.pointSizeF() * RaisedScale);
  return font;
}

}  // namespace

void KeptGroupHandler::InstallOn(QTextDocument& Document) {
  QAbstractTextDocumentLayout* layout = Document.documentLayout();
  // The layout becomes the handler's QObject parent, so the handler is deleted along with it.
  layout->registerHandler(KeptGroup::ObjectType, new KeptGroupHandler(layout));
}

// An object stands on the line's base: it is as high as the text's letters
// rise above it.
QSizeF KeptGroupHandler::intrinsicSize(QTextDocument* Document, int, const QTextFormat& Format) {
  QPaintDevice* device = Document->documentLayout()->paintDevice();
  const QString shown = KeptGroup::InlineShown(Format);
  const QFontMetricsF base(BaseFont(Format, *Document), device);
  const QFontMetricsF letters(ShownFont(Format, *Document), device);
  // The width is that of the shown text in the possibly smaller font, and zero when nothing is
  // shown. The height is the base font's ascent, so the object rises as high as the letters around
  // it.
  return QSizeF(shown.isEmpty() ? 0.0 : letters.horizontalAdvance(shown), base.ascent());
}

void KeptGroupHandler::drawObject(QPainter* Painter, const QRectF& Rect, QTextDocument* Document,
                                  int, const QTextFormat& Format) {
  Painter->save();
  const QFont font = ShownFont(Format, *Document);
  Painter->setFont(font);
  const QTextCharFormat format = Format.toCharFormat();
  // Only an explicitly set foreground changes the pen; otherwise the painter's current pen is
  // used.
  if (format.hasProperty(QTextFormat::ForegroundBrush))
    Painter->setPen(format.foreground().color());
  // A superscript hangs from the top of the letters, the rest stands on the base.
  const double base = IsSuperscript(Format)
                          ? Rect.top() + QFontMetricsF(font, Painter->device()).ascent()
                          : Rect.bottom();
  // Example: if the small font's ascent is 7 pixels, a superscript's baseline is 7 below the
  // rect's top. Any other object has its baseline on the rect's bottom.
  Painter->drawText(QPointF(Rect.left(), base), KeptGroup::InlineShown(Format));
  Painter->restore();
}
