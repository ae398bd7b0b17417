#pragma once

#include <QImage>
#include <QObject>
#include <QTextObjectInterface>

#include <vector>

class QTextDocument;

// Draws the pictures of a report (render role) in place of the text
// document's own image drawing, which scales a bitmap without smoothing: a
// chart shown narrower than its bitmap kept its lines but garbled its
// letters. On the screen a picture is scaled smoothly to the pixels it
// covers, as word processors show it; printers and PDF files get the whole
// bitmap. A picture that is kept but not drawn shows its frame.
class ReportPictureHandler : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

 public:
  // Draws Document's pictures from now on; the handler belongs to the
  // document's layout.
  static void InstallOn(QTextDocument& Document);

  QSizeF intrinsicSize(QTextDocument* Document, int Position, const QTextFormat& Format) override;
  void drawObject(QPainter* Painter, const QRectF& Rect, QTextDocument* Document, int Position,
                  const QTextFormat& Format) override;

 private:
  explicit ReportPictureHandler(QObject* Parent) : QObject(Parent) {}
  // Image made Size pixels large, smoothly, from the cache when it was
  // asked for lately.
  QImage Scaled(const QImage& Image, QSize Size);

  struct TScaled {
    qint64 Key = 0;  // of the image scaled
    QSize Size;
    QImage Image;
  };
  // caches: the pictures scaled lately, the newest last; a repaint of the
  // same view scales nothing again.
  std::vector<TScaled> FScaled;
};
