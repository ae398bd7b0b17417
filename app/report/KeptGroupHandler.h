#pragma once

#include <QObject>
#include <QTextObjectInterface>

class QTextDocument;

// Draws the object characters that stand for kept footnotes and fields
// (render role): the reference mark or the field's last result, in the
// character's font, raised and smaller for a superscript.
class KeptGroupHandler : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

 public:
  // The handler belongs to the document's layout.
  static void InstallOn(QTextDocument& Document);

  QSizeF intrinsicSize(QTextDocument* Document, int Position, const QTextFormat& Format) override;
  void drawObject(QPainter* Painter, const QRectF& Rect, QTextDocument* Document, int Position,
                  const QTextFormat& Format) override;

 private:
  explicit KeptGroupHandler(QObject* Parent) : QObject(Parent) {}
};
