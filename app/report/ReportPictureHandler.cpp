/*
 * Installs a drawing handler for image characters on a document's layout, and sizes each picture
 * from its format or, failing that, its bitmap. Drawing first asks for a kept picture and draws
 * its frame. Otherwise it takes the image from the document's own resources. On the screen, when
 * the device pixels covered are fewer than the bitmap has, it draws a smoothly scaled copy, taken
 * from a small cache of recent copies keyed by the image's cache key and the target size.
 */
#include "app/report/ReportPictureHandler.h"

#include "app/report/KeptGroupHandler.h"
#include "app/report/KeptPicture.h"
#include "app/report/ReportPicture.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextDocument>
#include <QTextImageFormat>

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t MaxScaled = 16;  // pictures whose scaled copies are kept

// Printers and PDF files keep every pixel of a picture.
bool KeepsPixels(const QPainter& Painter) {
  const QPaintEngine* engine = Painter.paintEngine();
  return engine != nullptr &&
         (engine->type() == QPaintEngine::Pdf || Painter.device()->devType() == QInternal::Printer);
}

}  // namespace

void ReportPictureHandler::InstallOn(QTextDocument& Document) {
  QAbstractTextDocumentLayout* layout = Document.documentLayout();
  // The layout becomes the handler's QObject parent, and this registration takes the place of the
  // document's own image drawing.
  layout->registerHandler(QTextFormat::ImageObject, new ReportPictureHandler(layout));
  KeptGroupHandler::InstallOn(Document);
}

QSizeF ReportPictureHandler::intrinsicSize(QTextDocument* Document, int,
                                           const QTextFormat& Format) {
  const QTextImageFormat format = Format.toImageFormat();
  return ReportPictureSize(format, ReportPictureImage(*Document, format));
}

void ReportPictureHandler::drawObject(QPainter* Painter, const QRectF& Rect,
                                      QTextDocument* Document, int, const QTextFormat& Format) {
  const QTextImageFormat format = Format.toImageFormat();
  if (const std::optional<KeptPicture> kept = KeptPictureOf(*Document, format)) {
    kept->DrawPlaceholder(*Painter, Rect);
    return;
  }
  const QImage image = ReportPictureImage(*Document, format);
  if (image.isNull() || Rect.isEmpty()) return;
  Painter->save();
  Painter->setRenderHint(QPainter::SmoothPixmapTransform);
  // The pixels the picture covers on the device, a high-resolution
  // screen's included.
  const double ratio = Painter->device()->devicePixelRatioF();
  // The size is measured in device space, the painter's transform and pixel ratio included: a
  // 200×100 rectangle at ratio 2 covers 400×200 pixels, so a 1000-pixel-wide bitmap there is
  // shrunk.
  const QRectF device = Painter->transform().mapRect(Rect);
  const QSize pixels(static_cast<int>(std::lround(device.width() * ratio)),
                     static_cast<int>(std::lround(device.height() * ratio)));
  // Shrinking on either side is enough to scale; a picture shown at or above its bitmap size is
  // drawn from the bitmap itself.
  const bool shrinks = pixels.width() < image.width() || pixels.height() < image.height();
  if (shrinks && !pixels.isEmpty() && !KeepsPixels(*Painter))
    Painter->drawImage(Rect, Scaled(image, pixels));
  else
    Painter->drawImage(Rect, image);
  Painter->restore();
}

QImage ReportPictureHandler::Scaled(const QImage& Image, QSize Size) {
  const qint64 key = Image.cacheKey();
  const auto found = std::find_if(FScaled.begin(), FScaled.end(), [&](const TScaled& Entry) {
    return Entry.Key == key && Entry.Size == Size;
  });
  TScaled entry;
  // A hit is moved to the end, so the vector stays ordered oldest first.
  if (found != FScaled.end()) {
    entry = *found;
    FScaled.erase(found);
  } else {
    entry = {key, Size, Image.scaled(Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)};
  }
  // A full cache drops its oldest entry, the front, before the new one is added.
  if (FScaled.size() >= MaxScaled) FScaled.erase(FScaled.begin());
  FScaled.push_back(entry);
  return entry.Image;
}
