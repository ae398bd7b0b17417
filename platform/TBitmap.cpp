/*
 * Holds a bitmap as a QImage in one of two Qt formats, while the pixel-format and monochrome
 * settings limit the colours it may show, as in a bitmap file of that depth. Any change of size,
 * format or contents first calls PixelsChanging, which closes the canvas painter and stops
 * changed-row tracking; it then changes the image, calls ReduceColours and calls Changed. Writable
 * access (ScanLine, ImageForPainting) only sets FUnreduced, and the next read through ClosePainter
 * closes the painter and does the pending reduction. Saving writes a BMP at the depth of the pixel
 * format, or another image format chosen by the file suffix. The changed-rows methods let a kept
 * copy be written back row by row.
 */
#include "platform/TBitmap.h"

#include "platform/BmpWriter.h"
#include "platform/Exception.h"
#include "platform/FileErrorText.h"
#include "platform/FileReplacement.h"
#include "platform/ReadRegularFile.h"
#include "platform/TCanvas.h"
#include "platform/UpperVectorState.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <cstring>

namespace {

// Every format other than pf24bit, palette depths included, is held as RGB32; ReduceColours limits
// the colours.
QImage::Format QtFormat(TPixelFormat Format) {
  // 24-bit rows are blue, green, red in memory, as classic 24-bit bitmaps.
  return Format == pf24bit ? QImage::Format_BGR888 : QImage::Format_RGB32;
}

// A zero or negative size gives a null image, that is an empty bitmap. A null image for a positive
// size means the memory could not be had.
QImage WhiteImage(int Width, int Height, TPixelFormat Format) {
  if (Width <= 0 || Height <= 0) return QImage();
  QImage Image(Width, Height, QtFormat(Format));
  if (Image.isNull())
    throw EInvalidGraphic(
        QStringLiteral("Out of memory for a %1 x %2 bitmap").arg(Width).arg(Height));
  Image.fill(Qt::white);
  // Qt's fill may leave the vector registers' upper halves in use, which
  // slows the code after it (see UpperVectorState.h).
  UpperVectorState::Clear();
  return Image;
}

// Used both for the saved depth and for colour reduction; pfDevice and pf24bit both give 24 bits.
TBmpDepth FileDepth(TPixelFormat Format) {
  switch (Format) {
    case pf1bit: return TBmpDepth::Bits1;
    case pf4bit: return TBmpDepth::Bits4;
    case pf8bit: return TBmpDepth::Bits8;
    case pf15bit: return TBmpDepth::Bits15;
    case pf16bit: return TBmpDepth::Bits16;
    case pf32bit: return TBmpDepth::Bits32;
    case pfDevice:
    case pf24bit: break;
  }
  return TBmpDepth::Bits24;
}

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int AWidth, int AHeight, TPixelFormat AFormat) : FPixelFormat(AFormat) {
  FImage = WhiteImage(AWidth, AHeight, AFormat);
}

TBitmap::~TBitmap() {
  // The canvas's painter must end before the image it paints on goes.
  if (FCanvas) FCanvas->ClosePainter();
}

// Other->Image() closes the source's painter and applies its pending reduction, so the pixels
// copied are finished and FUnreduced can be cleared.
void TBitmap::Assign(const TPersistent& Source) {
  const TBitmap* Other = dynamic_cast<const TBitmap*>(&Source);
  if (Other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  if (Other == this) return;
  PixelsChanging();
  FPixelFormat = Other->FPixelFormat;
  FMonochrome = Other->FMonochrome;
  FTransparent = Other->FTransparent;
  FTransparentColor = Other->FTransparentColor;
  FImage = Other->Image();
  FUnreduced = false;
  Changed();
}

void TBitmap::SetWidth(int Value) {
  SetSize(Value, GetHeight());
}

void TBitmap::SetHeight(int Value) {
  SetSize(GetWidth(), Value);
}

// Negative sizes count as 0; an unchanged size does not call Changed.
void TBitmap::SetSize(int AWidth, int AHeight) {
  AWidth = std::max(0, AWidth);
  AHeight = std::max(0, AHeight);
  if (AWidth == GetWidth() && AHeight == GetHeight()) return;
  Resize(AWidth, AHeight);
  Changed();
}

// The old pixels are copied to the top-left with Source mode, replacing the white rather than
// blending with it; growing leaves white at the right and bottom, and shrinking crops there.
void TBitmap::Resize(int AWidth, int AHeight) {
  PixelsChanging();
  QImage Fresh = WhiteImage(AWidth, AHeight, FPixelFormat);
  if (!Fresh.isNull() && !FImage.isNull()) {
    QPainter P(&Fresh);
    P.setCompositionMode(QPainter::CompositionMode_Source);
    P.drawImage(0, 0, FImage);
  }
  FImage = Fresh;
  ReduceColours();  // the white added may be one colour too many for a palette
}

void TBitmap::SetPixelFormat(TPixelFormat Value) {
  if (Value == FPixelFormat) return;
  PixelsChanging();
  FPixelFormat = Value;
  // A null image stays null; only the recorded format changes.
  if (!FImage.isNull()) FImage = FImage.convertToFormat(QtFormat(Value));
  ReduceColours();
  Changed();
}

void TBitmap::SetMonochrome(bool Value) {
  if (Value == FMonochrome) return;
  PixelsChanging();
  FMonochrome = Value;
  ReduceColours();  // only black and white remain, by each pixel's brightness
  Changed();
}

void TBitmap::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  Changed();
}

// With no colour set, the bottom-left pixel is used: for 10 rows that is GetPixel(0, 9). An empty
// bitmap gives clDefault.
TColor TBitmap::GetTransparentColor() const {
  if (FTransparentColor != clDefault) return FTransparentColor;
  return GetEmpty() ? clDefault : GetPixel(0, GetHeight() - 1);
}

void TBitmap::SetTransparentColor(TColor Value) {
  if (Value == FTransparentColor) return;
  FTransparentColor = Value;
  Changed();
}

TCanvas& TBitmap::GetCanvas() {
  if (!FCanvas) FCanvas = std::make_unique<TCanvas>(*this);
  return *FCanvas;
}

// PixelsChanging runs before the row check, so tracking stops even for a row out of range. Pixels
// written through the pointer are reduced on the next read, because FUnreduced is set here.
void* TBitmap::ScanLine(int Row) {
  PixelsChanging();
  if (Row < 0 || Row >= GetHeight()) return nullptr;
  FUnreduced = ColoursLimited();
  return FImage.scanLine(Row);
}

// Closing the painter first applies pending painting and reduction before the caller reads the
// row.
const void* TBitmap::ScanLine(int Row) const {
  ClosePainter();
  if (Row < 0 || Row >= GetHeight()) return nullptr;
  return FImage.constScanLine(Row);
}

int TBitmap::BytesPerScanLine() const {
  return static_cast<int>(FImage.bytesPerLine());
}

TColor TBitmap::GetPixel(int X, int Y) const {
  ClosePainter();
  if (X < 0 || Y < 0 || X >= GetWidth() || Y >= GetHeight()) return clNone;
  return QColorToColor(FImage.pixelColor(X, Y));
}

// A monochrome bitmap is written at 1 bit whatever its pixel format.
void TBitmap::SaveToStream(QIODevice& Stream) const {
  WriteBmp(Stream, Image(), FMonochrome ? TBmpDepth::Bits1 : FileDepth(FPixelFormat));
}

// The suffix is compared in lower case: no suffix or "bmp" uses WriteBmp, and any other suffix
// chooses the QImageWriter format, which throws EFileError when it fails.
void TBitmap::SaveToFile(const QString& FileName) const {
  const QString Suffix = QFileInfo(FileName).suffix().toLower();
  if (Suffix.isEmpty() || Suffix == QStringLiteral("bmp")) {
    WriteFileReplacing(FileName, [this](QIODevice& File) { SaveToStream(File); });
    return;
  }
  WriteFileReplacing(FileName, [&](QIODevice& File) {
    QImageWriter Writer(&File, Suffix.toLatin1());
    if (!Writer.write(Image()))
      throw EFileError(CannotWriteText(FileName, Writer.errorString()));
  });
}

// Throws EFileError when the file cannot be opened and EInvalidGraphic when its contents cannot be
// decoded.
void TBitmap::LoadFromFile(const QString& FileName) {
  QFile File;
  QString Cause;
  if (!OpenRegularFile(FileName, File, Cause)) throw EFileError(CannotReadText(FileName, Cause));
  // The extension is a hint; the contents decide.
  QImageReader Reader(&File, QFileInfo(FileName).suffix().toLatin1());
  QImage Loaded = Reader.read();
  if (Loaded.isNull()) {
    throw EInvalidGraphic(
        QStringLiteral("Cannot read the bitmap file %1: %2").arg(FileName, Reader.errorString()));
  }
  SetImage(Loaded);
}

const QImage& TBitmap::Image() const {
  ClosePainter();
  return FImage;
}

QImage TBitmap::ShownImage() const {
  if (!FTransparent) return Image();
  QImage Masked = Image().convertToFormat(QImage::Format_ARGB32);
  // The alpha bits are forced to 0xFF on both sides, so only red, green and blue decide a match;
  // matching pixels become 0, fully transparent.
  const QRgb Key = ColorToQColor(ColorToRGB(GetTransparentColor())).rgb() | 0xFF000000u;
  for (int Y = 0; Y < Masked.height(); ++Y) {
    QRgb* Row = reinterpret_cast<QRgb*>(Masked.scanLine(Y));
    for (int X = 0; X < Masked.width(); ++X)
      if ((Row[X] | 0xFF000000u) == Key) Row[X] = 0;
  }
  return Masked;
}

// An empty picture gives an empty bitmap. One with alpha is drawn over white in the bitmap's
// format; any other is converted to that format.
void TBitmap::SetImage(const QImage& Value) {
  PixelsChanging();
  if (Value.isNull() || Value.width() == 0 || Value.height() == 0) {
    FImage = QImage();
  } else if (Value.hasAlphaChannel()) {
    // Transparent pixels of a loaded picture show white, as on a new bitmap.
    QImage Flat = WhiteImage(Value.width(), Value.height(), FPixelFormat);
    QPainter P(&Flat);
    P.drawImage(0, 0, Value);
    P.end();
    FImage = Flat;
  } else {
    FImage = Value.convertToFormat(QtFormat(FPixelFormat));
  }
  UpperVectorState::Clear();  // after Qt's conversions, as after its fill
  ReduceColours();
  Changed();
}

// The painting done through the returned image is reduced on the next read, because FUnreduced is
// set here.
QImage& TBitmap::ImageForPainting() {
  FUnreduced = ColoursLimited();
  return FImage;
}

void TBitmap::PixelsChanging() {
  ClosePainter();
  // What the canvas marked as drawn no longer tells which pixels changed.
  FChangedRows.Stop();
}

// True only for a non-empty, non-monochrome bitmap in pfDevice or pf32bit, the two formats that
// QtFormat holds as RGB32.
bool TBitmap::HoldsDrawnColours() const {
  return !GetEmpty() && !FMonochrome && (FPixelFormat == pfDevice || FPixelFormat == pf32bit);
}

// The cache key ties the tracking to this one kept copy; Since later checks that the copy is the
// same.
void TBitmap::StartChangedRows(const QImage& Kept) {
  FChangedRows.Start(FImage.rect(), Kept.cacheKey());
}

void TBitmap::StopChangedRows(const QImage& Kept) {
  if (FChangedRows.Since(Kept.cacheKey())) FChangedRows.Stop();
}

void TBitmap::RestoreChangedRows(const QImage& Kept) {
  // An open painter draws into the memory the image has now, which
  // writing to a shared image would replace: it is closed first.
  if (!FImage.isDetached() && FCanvas) FCanvas->ClosePainter();
  // When tracking started from this copy, only the marked rows are copied back; otherwise the
  // whole image is copied from Kept.
  if (FChangedRows.Since(Kept.cacheKey()))
    FChangedRows.CopyMarked(Kept.constBits(), FImage.bits(), FImage.bytesPerLine());
  else
    std::memcpy(FImage.bits(), Kept.constBits(), size_t(Kept.sizeInBytes()));
}

// Const so that const readers can apply pending work; the image and FUnreduced change through
// mutable state.
void TBitmap::ClosePainter() const {
  if (FCanvas) FCanvas->ClosePainter();
  if (FUnreduced) ReduceColours();
}

bool TBitmap::ColoursLimited() const {
  return FMonochrome || FileDepth(FPixelFormat) < TBmpDepth::Bits24;
}

// The flag is cleared first, so an empty or unlimited bitmap also leaves no reduction pending.
void TBitmap::ReduceColours() const {
  FUnreduced = false;
  if (FImage.isNull() || !ColoursLimited()) return;
  FImage = ReduceToBmpDepth(FImage, FMonochrome ? TBmpDepth::Bits1 : FileDepth(FPixelFormat));
}
