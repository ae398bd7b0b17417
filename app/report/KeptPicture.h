#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QSizeF>
#include <QString>

#include <utility>

class QPainter;
class QRectF;

// A picture of a report that this program keeps but does not draw (data
// role): a metafile (enhanced, Windows, OS/2, QuickDraw) or a device-
// dependent bitmap, as a rich-text file gave it. Its bytes, the words that
// describe them and its sizes are kept as read, so that saving the report
// writes the picture back unchanged; in the editor it shows as a frame of
// its size that says what it is.
struct KeptPicture {
  static constexpr int MaxWordsLength = 1024;  // bytes of describing words kept

  // The picture's own control words other than its sizes, as read: its
  // kind ("\emfblip", "\wmetafile8"), cropping, bitmap layout.
  QByteArray Words;
  QByteArray Bytes;
  int Width = 0;  // as the file states it: pixels, or 0.01 mm for metafiles
  int Height = 0;
  int GoalWidth = 0;  // twips; 0 when the file states none
  int GoalHeight = 0;
  int ScaleX = 100;  // percent
  int ScaleY = 100;

  friend bool operator==(const KeptPicture&, const KeptPicture&) = default;

  bool IsMetafile() const;
  // "EMF metafile", "WMF metafile", ...: what the frame in the editor says.
  QString KindName() const;
  // The size the file asks for, in pixels at 96 per inch.
  QSizeF DisplaySize() const;
  // The scales (percent) that show the picture at Shown pixels; the read
  // scales when that is the size the file asked for.
  std::pair<int, int> ScalesFor(QSizeF Shown) const;

  // The frame with its text, filling Rect.
  void DrawPlaceholder(QPainter& Painter, const QRectF& Rect) const;
};

Q_DECLARE_METATYPE(KeptPicture)
