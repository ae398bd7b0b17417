#include "platform/TCanvas.h"

#include "platform/DirectPixelWriter.h"
#include "platform/LineRasterizer.h"
#include "platform/Rounding.h"
#include "platform/TBitmap.h"
#include "platform/TCanvasLayer.h"
#include "platform/TChangedRows.h"
#include "platform/TextMeasurements.h"
#include "platform/UpperVectorState.h"

#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRegion>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>
#include <tuple>
#include <vector>

namespace {

bool TextAntialiasing = true;
bool DirectLineDrawing = true;
bool KeptGlyphs = true;

// A device font is the font at the resolution and mapping of the canvas,
// with its character spacing and smoothing.
struct TDeviceFontKey {
  TFontData Font;
  int CharacterExtra = 0;
  double ScaleX = 1;
  double ScaleY = 1;
  bool Antialiasing = true;
  bool operator==(const TDeviceFontKey&) const = default;
};

int Saturate(std::int64_t V) {
  return static_cast<int>(std::clamp<std::int64_t>(V, INT_MIN, INT_MAX));
}

// V * Num / Den rounded half away from zero.
std::int64_t Scale(std::int64_t V, int Num, int Den) {
  if (Den == 0) return V;
  double Q = static_cast<double>(V) * Num / Den;
  return static_cast<std::int64_t>(Q < 0 ? std::ceil(Q - 0.5) : std::floor(Q + 0.5));
}

// Box coordinates stay well inside the range where widths and heights
// cannot overflow.
constexpr int DrawLimit = 1 << 28;

// Corners in any order; clamped so that widths cannot overflow (a box this
// large covers every device whatever its far edges).
QRect NormalRect(int L, int T, int R, int B) {
  L = std::clamp(L, -DrawLimit, DrawLimit);
  T = std::clamp(T, -DrawLimit, DrawLimit);
  R = std::clamp(R, -DrawLimit, DrawLimit);
  B = std::clamp(B, -DrawLimit, DrawLimit);
  if (R < L) std::swap(L, R);
  if (B < T) std::swap(T, B);
  return QRect(L, T, R - L, B - T);
}

// Cosmetic dash lengths in pixels (on, off, ...); empty for a solid line.
// The built-in styles' tables are shared; a user style's is worked out
// into Buffer, so lines pay for no allocation.
const std::vector<int>& CosmeticPattern(const TPen& Pen, std::vector<int>& Buffer) {
  static const std::vector<int> Solid;
  static const std::vector<int> Dash{18, 6};
  static const std::vector<int> Dot{3, 3};
  static const std::vector<int> DashDot{9, 6, 3, 6};
  static const std::vector<int> DashDotDot{9, 3, 3, 3, 3, 3};
  static const std::vector<int> Alternate{1, 1};
  switch (Pen.GetStyle()) {
    case psDash: return Dash;
    case psDot: return Dot;
    case psDashDot: return DashDot;
    case psDashDotDot: return DashDotDot;
    case psAlternate: return Alternate;
    case psUserStyle: {
      // An on length of 0 is one dot; the gap after it shrinks to keep
      // the period.
      std::vector<int>& P = Buffer;
      P = Pen.GetUserDashes();
      if (P.size() % 2 == 1) P.push_back(P.back());
      for (std::size_t I = 0; I + 1 < P.size(); I += 2) {
        P[I] = std::max(0, P[I]);
        P[I + 1] = std::max(0, P[I + 1]);
        if (P[I] == 0) {
          P[I] = 1;
          P[I + 1] = std::max(0, P[I + 1] - 1);
        }
      }
      bool AnyGap = false;
      for (std::size_t I = 1; I < P.size(); I += 2) AnyGap = AnyGap || P[I] > 0;
      return AnyGap ? P : Solid;
    }
    default: return Solid;
  }
}

// Whether the one-pixel pen draws dashes (with gaps).
bool HasCosmeticPattern(const TPen& Pen) {
  std::vector<int> Buffer;
  return !CosmeticPattern(Pen, Buffer).empty();
}

// Dash lengths in pen widths for geometric pens.
QList<qreal> GeometricPattern(const TPen& Pen) {
  switch (Pen.GetStyle()) {
    case psDash: return {3, 1};
    case psDot:
    case psAlternate: return {1, 1};
    case psDashDot: return {3, 1, 1, 1};
    case psDashDotDot: return {3, 1, 1, 1, 1, 1};
    case psUserStyle: {
      QList<qreal> P;
      for (int V : Pen.GetUserDashes()) P.append(std::max(0, V));
      if (P.size() % 2 == 1) P.append(P.back());
      qreal Sum = 0;
      for (qreal V : P) Sum += V;
      return Sum > 0 ? P : QList<qreal>();
    }
    default: return {};
  }
}

QPainter::CompositionMode RasterOp(TPenMode Mode) {
  switch (Mode) {
    case pmNot: return QPainter::RasterOp_NotDestination;
    case pmNotCopy: return QPainter::RasterOp_NotSource;
    case pmMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
    case pmMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
    case pmMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
    case pmMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
    case pmMerge: return QPainter::RasterOp_SourceOrDestination;
    case pmNotMerge: return QPainter::RasterOp_NotSourceAndNotDestination;
    case pmMask: return QPainter::RasterOp_SourceAndDestination;
    case pmNotMask: return QPainter::RasterOp_NotSourceOrNotDestination;
    case pmXor: return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;
  }
}

Qt::BrushStyle HatchStyle(TBrushStyle Style) {
  switch (Style) {
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    case bsClear: return Qt::NoBrush;
    default: return Qt::SolidPattern;
  }
}

// Angle in degrees (counter-clockwise, y up) of the point of the ellipse in
// Box that lies on the ray from the centre towards P, as Qt's arc functions
// take it (parametric angle).
qreal ArcAngle(const QRectF& Box, const QPointF& P) {
  qreal RX = Box.width() / 2;
  qreal RY = Box.height() / 2;
  qreal DX = P.x() - Box.center().x();
  qreal DY = Box.center().y() - P.y();
  if (DX == 0 && DY == 0) return 0;
  return std::atan2(RX * DY, RY * DX) * 180 / std::numbers::pi;
}

}  // namespace

void SetTextAntialiasing(bool On) {
  TextAntialiasing = On;
}
bool GetTextAntialiasing() {
  return TextAntialiasing;
}

void SetKeptGlyphs(bool On) {
  KeptGlyphs = On;
}
bool GetKeptGlyphs() {
  return KeptGlyphs;
}

void SetDirectLineDrawing(bool On) {
  DirectLineDrawing = On;
}
bool GetDirectLineDrawing() {
  return DirectLineDrawing;
}

// The drawing state and the Qt-side state of a canvas. For a bitmap canvas
// the painter is our own and stays open between primitives (see TBitmap
// for when it closes); for a painter canvas every primitive runs between
// save() and restore() so the owner's painter state survives.
struct TCanvas::TState {
  TDrawingState Drawing;
  QPainter* External = nullptr;
  QPainter Own;
  bool ClipApplied = false;  // Own carries the current clip
  QRegion Clip;              // device pixels, when HasClip
  bool Saved = false;
  bool SavedHasClip = false;
  QRegion SavedClip;
  // The last device font and what it was made from.
  bool HasDeviceFont = false;
  TDeviceFontKey DeviceFontKey;
  TMeasuredFont DeviceFont;
  bool PathOpen = false;
  bool PathReady = false;
  QPainterPath Path;
};

// One primitive's access to the painter: opens it, applies the clip, and
// for a painter canvas saves and restores the owner's state.
class TCanvas::TPaintScope {
 public:
  explicit TPaintScope(TCanvas& Canvas) : FCanvas(Canvas) {
    Canvas.LeaveLayer();
    TState& S = *Canvas.FState;
    // Whatever the painter draws stays inside the clip.
    if (Canvas.FBitmap != nullptr && Canvas.FBitmap->ChangedRows().Marking())
      Canvas.FBitmap->ChangedRows().Mark(Canvas.FHasClip ? S.Clip.boundingRect()
                                                         : Canvas.DeviceBounds());
    if (S.External != nullptr) {
      if (!S.External->isActive()) return;
      FPainter = S.External;
      FPainter->save();
      if (Canvas.FHasClip) FPainter->setClipRegion(S.Clip, Qt::IntersectClip);
    } else {
      if (Canvas.FBitmap == nullptr || Canvas.FBitmap->GetEmpty()) return;
      if (!S.Own.isActive()) {
        if (!S.Own.begin(&Canvas.FBitmap->ImageForPainting())) return;
        S.ClipApplied = false;
      }
      FPainter = &S.Own;
      if (!S.ClipApplied) {
        if (Canvas.FHasClip) {
          // Qt's raster engine ignores a region set while clipping is
          // switched off (it was, if the painter drew unclipped since an
          // earlier clip): clipping has to be switched on first.
          FPainter->setClipping(true);
          FPainter->setClipRegion(S.Clip);
        } else {
          FPainter->setClipping(false);
        }
        S.ClipApplied = true;
      }
    }
    FPainter->setRenderHint(QPainter::Antialiasing, false);
    FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    FPainter->setBackgroundMode(Qt::TransparentMode);
    FPainter->setBrushOrigin(0, 0);
  }
  ~TPaintScope() {
    if (FPainter != nullptr && FPainter == FCanvas.FState->External) FPainter->restore();
    // Qt's raster routines may leave the vector registers' upper halves in
    // use, which slows the code after them (see UpperVectorState.h).
    UpperVectorState::Clear();
  }
  TPaintScope(const TPaintScope&) = delete;
  TPaintScope& operator=(const TPaintScope&) = delete;

  QPainter* operator->() const { return FPainter; }
  explicit operator bool() const { return FPainter != nullptr; }
  QPainter& Painter() const { return *FPainter; }

 private:
  TCanvas& FCanvas;
  QPainter* FPainter = nullptr;
};

TCanvas::TCanvas(TBitmap& ABitmap)
    : FState(std::make_unique<TState>()),
      FDrawing(FState->Drawing),
      FPen(FDrawing.Pen),
      FBrush(FDrawing.Brush),
      FFont(FDrawing.Font),
      FBitmap(&ABitmap) {}

TCanvas::TCanvas(QPainter& APainter, int APixelsPerInch)
    : FState(std::make_unique<TState>()),
      FDrawing(FState->Drawing),
      FPen(FDrawing.Pen),
      FBrush(FDrawing.Brush),
      FFont(FDrawing.Font),
      FPixelsPerInch(APixelsPerInch > 0 ? APixelsPerInch : 96) {
  FState->External = &APainter;
  FFont.SetPixelsPerInch(FPixelsPerInch);
  FDrawing.TextColorFont = FFont.GetData();
}

TCanvas::~TCanvas() {
  ClosePainter();
}

void TCanvas::ClosePainter() {
  // Whoever reads or replaces the pixels needs what was recorded drawn.
  LeaveLayer();
  if (FState->Own.isActive()) FState->Own.end();
}

// ---------------------------------------------------------------- layers

void TCanvas::LeaveLayer() {
  if (FLayer != nullptr) FLayer->Leave();
}

bool TCanvas::Recorded(TLayerCall Call, std::initializer_list<int> Args, const TPoint* Points,
                       int Count, const QString* Text) {
  return FLayer != nullptr &&
         FLayer->Record(Call, Args.begin(), int(Args.size()), Points, Count, Text);
}

std::uint64_t TCanvas::FontGeneration() {
  return TTextMeasurements::Instance().Generation();
}

QRegion TCanvas::GetClipRegion() const {
  return FHasClip ? FState->Clip : QRegion();
}

void TCanvas::SelectClipRegion(const QRegion& Region) {
  CombineClip(Region, ccCopy);
}

bool TCanvas::FillCoversEveryPixel(const TRect& R, const TBrushData& Brush) const {
  if (FState->External != nullptr || FBitmap == nullptr || !FBitmap->HoldsDrawnColours() ||
      FHasClip || !Brush.FillsOpaquely())
    return false;
  const QImage& Image = FBitmap->ImageForPainting();
  return Image.devicePixelRatio() == 1.0 &&
         DeviceBox(R.Left, R.Top, R.Right, R.Bottom).contains(Image.rect());
}

// ---------------------------------------------------------------- state

TColor TCanvas::GetTextColor() const {
  if (!FFont.GetData().LooksLike(FDrawing.TextColorFont)) {
    FDrawing.TextColorFont = FFont.GetData();
    FDrawing.TextColor = FFont.GetColor();
  }
  return FDrawing.TextColor;
}

void TCanvas::AssignDrawingState(const TDrawingState& Value) {
  TDrawingState Own = Value;
  const int Resolution = FFont.GetPixelsPerInch();
  Own.Font = Value.Font.AtResolution(Resolution);
  Own.TextColorFont = Value.TextColorFont.AtResolution(Resolution);
  SetDrawingState(Own);
  SyncFontResolution();
}

void TCanvas::AssignDrawingState(const TCanvas& Source) {
  if (&Source != this) AssignDrawingState(Source.GetDrawingState());
}

void TCanvas::SetTextColor(TColor Value) {
  GetTextColor();
  FDrawing.TextColor = Value;
}

// ---------------------------------------------------------------- mapping

void TCanvas::SetMapping(const TCanvasMapping& Value) {
  FMapping = Value;
  SyncFontResolution();
}

void TCanvas::SetMapMode(TMapMode Value) {
  FMapping.MapMode = Value;
  SyncFontResolution();
}

void TCanvas::SetWindowOrg(int X, int Y) {
  FMapping.WindowOrg = {X, Y};
}

void TCanvas::SetWindowExt(int CX, int CY) {
  if (FMapping.MapMode == mmText || CX == 0 || CY == 0) return;
  FMapping.WindowExt = {CX, CY};
  SyncFontResolution();
}

void TCanvas::SetViewportOrg(int X, int Y) {
  FMapping.ViewportOrg = {X, Y};
}

void TCanvas::SetViewportExt(int CX, int CY) {
  if (FMapping.MapMode == mmText || CX == 0 || CY == 0) return;
  FMapping.ViewportExt = {CX, CY};
  SyncFontResolution();
}

// Font heights are logical units, which the mapping scales by ScaleY on
// the way to the device; a point size must therefore be converted with the
// logical resolution, or a printer page (whose logical units are screen
// pixels) gets text too large by its resolution over the screen's. The
// height itself stays: the font keeps its logical size, as a selected font
// does when the mapping changes.
void TCanvas::SyncFontResolution() {
  FFont.SetPixelsPerInch(std::max(1, Round(FPixelsPerInch / ScaleY())));
}

namespace {

// P from one side of the mapping to the other: the origins' offset, scaled
// by the extents when the mapping is anisotropic.
TPoint MapPoint(const TPoint& P, const TPoint& FromOrg, const TSize& FromExt, const TPoint& ToOrg,
                const TSize& ToExt, bool Anisotropic) {
  std::int64_t X = std::int64_t(P.X) - FromOrg.X;
  std::int64_t Y = std::int64_t(P.Y) - FromOrg.Y;
  if (Anisotropic) {
    X = Scale(X, ToExt.cx, FromExt.cx);
    Y = Scale(Y, ToExt.cy, FromExt.cy);
  }
  return {Saturate(X + ToOrg.X), Saturate(Y + ToOrg.Y)};
}

}  // namespace

TPoint TCanvas::LPtoDP(const TPoint& P) const {
  return MapPoint(P, FMapping.WindowOrg, FMapping.WindowExt, FMapping.ViewportOrg,
                  FMapping.ViewportExt, FMapping.MapMode == mmAnisotropic);
}

TPoint TCanvas::DPtoLP(const TPoint& P) const {
  return MapPoint(P, FMapping.ViewportOrg, FMapping.ViewportExt, FMapping.WindowOrg,
                  FMapping.WindowExt, FMapping.MapMode == mmAnisotropic);
}

TRect TCanvas::LPtoDP(const TRect& R) const {
  TPoint A = LPtoDP(R.TopLeft());
  TPoint B = LPtoDP(R.BottomRight());
  return {A.X, A.Y, B.X, B.Y};
}

double TCanvas::ScaleX() const {
  return FMapping.MapMode == mmAnisotropic
             ? std::abs(double(FMapping.ViewportExt.cx) / FMapping.WindowExt.cx)
             : 1.0;
}

double TCanvas::ScaleY() const {
  return FMapping.MapMode == mmAnisotropic
             ? std::abs(double(FMapping.ViewportExt.cy) / FMapping.WindowExt.cy)
             : 1.0;
}

QPoint TCanvas::Device(int X, int Y) const {
  TPoint D = LPtoDP(TPoint(X, Y));
  return {D.X, D.Y};
}

QRect TCanvas::DeviceBox(int X1, int Y1, int X2, int Y2) const {
  QPoint A = Device(X1, Y1);
  QPoint B = Device(X2, Y2);
  return NormalRect(A.x(), A.y(), B.x(), B.y());
}

QRect TCanvas::DeviceBounds() const {
  if (FBitmap != nullptr) return QRect(0, 0, FBitmap->GetWidth(), FBitmap->GetHeight());
  QPaintDevice* D = FState->External != nullptr ? FState->External->device() : nullptr;
  return D != nullptr ? QRect(0, 0, D->width(), D->height()) : QRect();
}

// ---------------------------------------------------------------- pens and brushes

int TCanvas::DevicePenWidth() const {
  if (FPen.GetWidth() <= 1) return 1;
  return std::max(1, Round(FPen.GetWidth() * std::sqrt(ScaleX() * ScaleY())));
}

bool TCanvas::PenVisible() const {
  return FPen.GetStyle() != psClear && FPen.GetMode() != pmNop;
}

bool TCanvas::BrushVisible() const {
  return FBrush.GetBitmap() != nullptr || FBrush.GetStyle() != bsClear;
}

bool TCanvas::IsImageTarget() const {
  return FState->External == nullptr;
}

// The colour a pen or brush draws with under the current mode.
QColor TCanvas::ModeColor(TColor Color) const {
  switch (FPen.GetMode()) {
    case pmBlack: return Qt::black;
    case pmWhite: return Qt::white;
    default: return ColorToQColor(Color);
  }
}

void TCanvas::ApplyMode(QPainter& P) const {
  P.setCompositionMode(IsImageTarget() ? RasterOp(FPen.GetMode())
                                       : QPainter::CompositionMode_SourceOver);
}

QPen TCanvas::GeometricPen() const {
  QPen Pen(ModeColor(FPen.GetColor()), DevicePenWidth());
  switch (FPen.GetEndCap()) {
    case pecRound: Pen.setCapStyle(Qt::RoundCap); break;
    case pecSquare: Pen.setCapStyle(Qt::SquareCap); break;
    case pecFlat: Pen.setCapStyle(Qt::FlatCap); break;
  }
  switch (FPen.GetJoin()) {
    case pjRound: Pen.setJoinStyle(Qt::RoundJoin); break;
    case pjBevel: Pen.setJoinStyle(Qt::BevelJoin); break;
    case pjMiter: Pen.setJoinStyle(Qt::MiterJoin); break;
  }
  QList<qreal> Pattern = GeometricPattern(FPen);
  if (!Pattern.isEmpty()) Pen.setDashPattern(Pattern);
  return Pen;
}

QPen TCanvas::CosmeticPen() const {
  QPen Pen(ModeColor(FPen.GetColor()), 0);
  Pen.setCapStyle(Qt::FlatCap);
  std::vector<int> Buffer;
  const std::vector<int>& Pattern = CosmeticPattern(FPen, Buffer);
  if (!Pattern.empty()) {
    QList<qreal> Q;
    for (int V : Pattern) Q.append(V);
    Pen.setDashPattern(Q);
  }
  return Pen;
}

QPen TCanvas::StrokePen() const {
  return DevicePenWidth() > 1 ? GeometricPen() : CosmeticPen();
}

QBrush TCanvas::FillBrush(bool UseMode) const {
  if (const TBitmap* Pattern = FBrush.GetBitmap()) {
    QImage Tile = Pattern->Image().convertToFormat(QImage::Format_RGB32);
    if (Pattern->GetMonochrome()) {
      QRgb Fore = ColorToQColor(GetTextColor()).rgb();
      QRgb Back = ColorToQColor(FDrawing.Settings.BkColor).rgb();
      for (int Y = 0; Y < Tile.height(); ++Y) {
        QRgb* Row = reinterpret_cast<QRgb*>(Tile.scanLine(Y));
        for (int X = 0; X < Tile.width(); ++X) Row[X] = qGray(Row[X]) < 128 ? Fore : Back;
      }
    }
    return QBrush(Tile);
  }
  QColor Color = UseMode ? ModeColor(FBrush.GetColor()) : ColorToQColor(FBrush.GetColor());
  return QBrush(Color, HatchStyle(FBrush.GetStyle()));
}

// Hatch gaps take the background colour in opaque mode. UseMode: the pen
// mode applies (shapes), not for block fills (FillRect, FrameRect).
void TCanvas::ApplyFill(QPainter& P, bool UseMode) const {
  P.setPen(Qt::NoPen);
  P.setBrush(FillBrush(UseMode));
  bool Hatched = FBrush.GetBitmap() == nullptr && FBrush.GetStyle() != bsSolid;
  if (Hatched && FDrawing.Settings.BkMode == bkOpaque) {
    P.setBackgroundMode(Qt::OpaqueMode);
    P.setBackground(UseMode ? ModeColor(FDrawing.Settings.BkColor)
                            : ColorToQColor(FDrawing.Settings.BkColor));
  } else {
    P.setBackgroundMode(Qt::TransparentMode);
  }
}

// ---------------------------------------------------------------- stroking

// Where one-pixel lines are written straight into the pixels.
struct TCanvas::TDirectTarget {
  quint32* Pixels = nullptr;
  qsizetype Stride = 0;  // pixels from one row to the next
  QRect Clip;            // inside the image; empty: nothing is drawn
  quint32 Color = 0;
  quint32 Back = 0;  // the gaps of a dash pattern in opaque mode
};

// Strokes the open or closed polyline of device points with the pen. A
// one-pixel pen on a bitmap is rasterized here so every pixel is drawn once,
// the last point is left out and dash patterns run on across the points
// (gaps in the background colour in opaque mode).
void TCanvas::StrokeDevicePolyline(const QPoint* Points, std::size_t Count, bool Closed) {
  if (!PenVisible() || Count < 2) return;
  if (!Closed && StrokeDirect(Points, Count)) return;
  if (DevicePenWidth() > 1 || !IsImageTarget()) {
    TPaintScope P(*this);
    if (!P) return;
    ApplyMode(P.Painter());
    P->setPen(StrokePen());
    P->setBrush(Qt::NoBrush);
    if (FDrawing.Settings.BkMode == bkOpaque && DevicePenWidth() <= 1 && HasCosmeticPattern(FPen)) {
      P->setBackgroundMode(Qt::OpaqueMode);
      P->setBackground(ModeColor(FDrawing.Settings.BkColor));
    }
    QPolygon Poly(Points, Points + Count);
    if (Closed)
      P->drawPolygon(Poly);
    else
      P->drawPolyline(Poly);
    return;
  }
  std::vector<int> Buffer;
  const std::vector<int>& Pattern = CosmeticPattern(FPen, Buffer);
  int Length = 0;
  for (int V : Pattern) Length += V;
  std::int64_t StylePos = 0;
  QRect Bounds = DeviceBounds();
  const QPoint& Last = Points[Count - 1];
  auto Rasterize = [&](auto Emit) {
    for (std::size_t I = 0; I + 1 < Count; ++I)
      RasterizeLine(Points[I], Points[I + 1], Bounds, Pattern, Length, StylePos, Emit);
    if (Closed) RasterizeLine(Last, Points[0], Bounds, Pattern, Length, StylePos, Emit);
  };
  TDirectTarget Target;
  const bool Direct = FindDirectTarget(Target, true);
  // Without the gaps, the order of the pixels does not matter: they are
  // written as they come (dotted grid lines).
  if (Direct && FDrawing.Settings.BkMode != bkOpaque) {
    if (Target.Clip.isEmpty()) return;
    auto Emit = [&Target](const QPoint& P, bool On) {
      if (On && InsideClip(Target.Clip, P))
        Target.Pixels[P.y() * Target.Stride + P.x()] = Target.Color;
    };
    auto Segment = [&](const QPoint& From, const QPoint& To) {
      if (Length > 0 && (From.x() == To.x() || From.y() == To.y()))
        WriteStraightDashes(Target.Pixels, Target.Stride, From, To, Target.Clip, Pattern, Length,
                            StylePos, Target.Color);
      else
        RasterizeLine(From, To, Bounds, Pattern, Length, StylePos, Emit);
    };
    for (std::size_t I = 0; I + 1 < Count; ++I) Segment(Points[I], Points[I + 1]);
    if (Closed) Segment(Last, Points[0]);
    return;
  }
  std::vector<QPoint> On;
  std::vector<QPoint> Off;
  Rasterize([&On, &Off](const QPoint& P, bool IsOn) { (IsOn ? On : Off).push_back(P); });
  const bool DrawOff = !Off.empty() && FDrawing.Settings.BkMode == bkOpaque;
  if (Direct) {
    WritePointPixels(Target.Pixels, Target.Stride, Target.Clip, Target.Color, On);
    if (DrawOff) WritePointPixels(Target.Pixels, Target.Stride, Target.Clip, Target.Back, Off);
    return;
  }
  TPaintScope P(*this);
  if (!P) return;
  ApplyMode(P.Painter());
  QPen Dot(ModeColor(FPen.GetColor()), 0);
  Dot.setCapStyle(Qt::SquareCap);
  if (!On.empty()) {
    P->setPen(Dot);
    P->drawPoints(On.data(), static_cast<int>(On.size()));
  }
  if (DrawOff) {
    Dot.setColor(ModeColor(FDrawing.Settings.BkColor));
    P->setPen(Dot);
    P->drawPoints(Off.data(), static_cast<int>(Off.size()));
  }
}

// The common case of long data traces, a visible solid one-pixel pen
// copying onto a 32-bit bitmap with no clip or a single clip rectangle, is
// drawn by writing the pixels of the same line rule straight into the
// image rows: the painter spends over ten times as long on each short
// segment. With Patterned, dash patterns qualify too (the caller splits
// the pixels into dashes and gaps). False when the painter has to draw.
bool TCanvas::FindDirectTarget(TDirectTarget& Target, bool Patterned, bool MarksSegments) {
  LeaveLayer();
  if (!DirectLineDrawing || !IsImageTarget() || FBitmap == nullptr || FBitmap->GetEmpty())
    return false;
  if (!PenVisible() || FPen.GetMode() != pmCopy || DevicePenWidth() > 1) return false;
  const QColor Color = ColorToQColor(FPen.GetColor());
  if (Color.alpha() != 255) return false;
  if (HasCosmeticPattern(FPen)) {
    const QColor Back = ColorToQColor(FDrawing.Settings.BkColor);
    if (!Patterned || (FDrawing.Settings.BkMode == bkOpaque && Back.alpha() != 255)) return false;
    Target.Back = Back.rgba();
  }
  QImage& Image = FBitmap->ImageForPainting();
  const QImage::Format Format = Image.format();
  if (Format != QImage::Format_RGB32 && Format != QImage::Format_ARGB32 &&
      Format != QImage::Format_ARGB32_Premultiplied)
    return false;
  // An open painter draws into the memory the image has now; writing would
  // first give a shared image memory of its own (copy on write).
  if (FState->Own.isActive() && !Image.isDetached()) return false;
  Target.Clip = DeviceBounds();
  if (FHasClip) {
    if (FState->Clip.rectCount() > 1) return false;
    Target.Clip = Target.Clip.intersected(FState->Clip.boundingRect());
  }
  if (Target.Clip.isEmpty()) return true;
  if (!MarksSegments) FBitmap->ChangedRows().Mark(Target.Clip);
  Target.Pixels = reinterpret_cast<quint32*>(Image.bits());
  Target.Stride = Image.bytesPerLine() / 4;
  Target.Color = Color.rgba();
  return true;
}

bool TCanvas::StrokeDirect(const QPoint* Points, std::size_t Count) {
  TDirectTarget Target;
  if (!FindDirectTarget(Target, false, true)) return false;
  auto Get = [Points](std::size_t I) { return Points[I]; };
  FBitmap->ChangedRows().MarkSegments(Target.Clip, Count, Get);
  WritePolylinePixels(Target.Pixels, Target.Stride, Target.Clip, Target.Color, Count, Get);
  return true;
}

// Logical points of the plain mapping, converted on the fly: a data trace
// is not copied first.
bool TCanvas::StrokeDirect(const TPoint* Points, int Count) {
  if (FMapping.MapMode != mmText) return false;
  TDirectTarget Target;
  if (!FindDirectTarget(Target, false, true)) return false;
  const std::int64_t DX = std::int64_t(FMapping.ViewportOrg.X) - FMapping.WindowOrg.X;
  const std::int64_t DY = std::int64_t(FMapping.ViewportOrg.Y) - FMapping.WindowOrg.Y;
  if (DX == 0 && DY == 0) {
    auto Get = [Points](std::size_t I) { return QPoint(Points[I].X, Points[I].Y); };
    FBitmap->ChangedRows().MarkSegments(Target.Clip, std::size_t(Count), Get);
    WritePolylinePixels(Target.Pixels, Target.Stride, Target.Clip, Target.Color, Count, Get);
  } else {
    auto Get = [Points, DX, DY](std::size_t I) {
      return QPoint(Saturate(Points[I].X + DX), Saturate(Points[I].Y + DY));
    };
    FBitmap->ChangedRows().MarkSegments(Target.Clip, std::size_t(Count), Get);
    WritePolylinePixels(Target.Pixels, Target.Stride, Target.Clip, Target.Color, Count, Get);
  }
  return true;
}

void TCanvas::StrokeDevicePath(const QPainterPath& Path, bool Closed) {
  if (!PenVisible()) return;
  TPaintScope P(*this);
  if (!P) return;
  ApplyMode(P.Painter());
  QPen Pen = StrokePen();
  if (Closed && DevicePenWidth() <= 1) Pen.setCapStyle(Qt::SquareCap);
  P->setPen(Pen);
  P->setBrush(Qt::NoBrush);
  if (FDrawing.Settings.BkMode == bkOpaque && DevicePenWidth() <= 1 && HasCosmeticPattern(FPen)) {
    P->setBackgroundMode(Qt::OpaqueMode);
    P->setBackground(ModeColor(FDrawing.Settings.BkColor));
  }
  P->drawPath(Path);
}

void TCanvas::FillDevicePath(const QPainterPath& Path) {
  if (!BrushVisible() || FPen.GetMode() == pmNop) return;
  TPaintScope P(*this);
  if (!P) return;
  ApplyMode(P.Painter());
  ApplyFill(P.Painter(), true);
  P->drawPath(Path);
}

// ---------------------------------------------------------------- lines

void TCanvas::MoveTo(int X, int Y) {
  FDrawing.PenPos = {X, Y};
  if (FState->PathOpen) FState->Path.moveTo(Device(X, Y));
}

void TCanvas::LineTo(int X, int Y) {
  if (Recorded(TLayerCall::LineTo, {X, Y})) {
    FDrawing.PenPos = {X, Y};
    return;
  }
  QPoint From = Device(FDrawing.PenPos.X, FDrawing.PenPos.Y);
  QPoint To = Device(X, Y);
  FDrawing.PenPos = {X, Y};
  if (FState->PathOpen) {
    if (FState->Path.elementCount() == 0) FState->Path.moveTo(From);
    FState->Path.lineTo(To);
    return;
  }
  const QPoint Line[] = {From, To};
  StrokeDevicePolyline(Line, 2, false);
}

// Long point lists (data traces) come through here, so the plain mapping
// is a shift without the scaling arithmetic of LPtoDP.
std::vector<QPoint> TCanvas::DevicePoints(const TPoint* Points, int Count) const {
  std::vector<QPoint> D(Count);
  if (FMapping.MapMode == mmText) {
    const std::int64_t DX = std::int64_t(FMapping.ViewportOrg.X) - FMapping.WindowOrg.X;
    const std::int64_t DY = std::int64_t(FMapping.ViewportOrg.Y) - FMapping.WindowOrg.Y;
    for (int I = 0; I < Count; ++I)
      D[I] = QPoint(Saturate(Points[I].X + DX), Saturate(Points[I].Y + DY));
  } else {
    for (int I = 0; I < Count; ++I) D[I] = Device(Points[I].X, Points[I].Y);
  }
  return D;
}

void TCanvas::Polyline(const TPoint* Points, int Count) {
  if (Points == nullptr || Count < 2) return;
  if (Recorded(TLayerCall::Polyline, {}, Points, Count)) return;
  if (!FState->PathOpen && StrokeDirect(Points, Count)) return;
  const std::vector<QPoint> D = DevicePoints(Points, Count);
  if (FState->PathOpen) {
    FState->Path.moveTo(D[0]);
    for (int I = 1; I < Count; ++I) FState->Path.lineTo(D[I]);
    return;
  }
  StrokeDevicePolyline(D.data(), D.size(), false);
}

void TCanvas::Polygon(const TPoint* Points, int Count) {
  if (Points == nullptr || Count < 2) return;
  if (Recorded(TLayerCall::Polygon, {}, Points, Count)) return;
  const std::vector<QPoint> D = DevicePoints(Points, Count);
  QPolygon Poly(D.begin(), D.end());
  if (FState->PathOpen) {
    FState->Path.addPolygon(Poly);
    FState->Path.closeSubpath();
    return;
  }
  if (BrushVisible() && FPen.GetMode() != pmNop && Count >= 3) {
    TPaintScope P(*this);
    if (P) {
      ApplyMode(P.Painter());
      ApplyFill(P.Painter(), true);
      P->drawPolygon(Poly, Qt::OddEvenFill);
    }
  }
  StrokeDevicePolyline(D.data(), D.size(), true);
}

// ---------------------------------------------------------------- shapes

// The device box of a shape, shrunk for an inside-frame pen so the whole
// line stays inside the box.
QRect TCanvas::ShapeBox(int X1, int Y1, int X2, int Y2) const {
  QRect Box = DeviceBox(X1, Y1, X2, Y2);
  int W = DevicePenWidth();
  if (FPen.GetStyle() == psInsideFrame && W > 1 && PenVisible()) {
    int In = W / 2;
    Box.adjust(In, In, -(W - 1 - In), -(W - 1 - In));
  }
  return Box;
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  if (Recorded(TLayerCall::Rectangle, {X1, Y1, X2, Y2})) return;
  QRect Box = ShapeBox(X1, Y1, X2, Y2);
  if (FState->PathOpen) {
    FState->Path.addRect(QRectF(Box.left(), Box.top(), Box.width() - 1, Box.height() - 1));
    return;
  }
  if (Box.width() <= 0 || Box.height() <= 0) return;
  bool Pen = PenVisible();
  bool Cosmetic = DevicePenWidth() <= 1;
  if (BrushVisible() && FPen.GetMode() != pmNop) {
    // Without a pen the fill stops one pixel short of the right and bottom
    // edges; with a one-pixel pen it covers exactly the inside of the frame.
    QRect Fill(Box.left(), Box.top(), Box.width() - 1, Box.height() - 1);
    if (Pen && Cosmetic) Fill = Box.adjusted(1, 1, -1, -1);
    if (Fill.width() > 0 && Fill.height() > 0) {
      TPaintScope P(*this);
      if (P) {
        ApplyMode(P.Painter());
        ApplyFill(P.Painter(), true);
        P->drawRect(Fill);
      }
    }
  }
  if (!Pen) return;
  int R = Box.right();
  int B = Box.bottom();
  if (Cosmetic && (Box.width() == 1 || Box.height() == 1)) {
    // The frame collapses into one line of pixels; each drawn once.
    QPoint End = Box.width() == 1 ? QPoint(R, B + 1) : QPoint(R + 1, B);
    const QPoint Line[] = {Box.topLeft(), End};
    StrokeDevicePolyline(Line, 2, false);
    return;
  }
  const QPoint Frame[] = {Box.topLeft(), QPoint(R, Box.top()), QPoint(R, B), QPoint(Box.left(), B)};
  StrokeDevicePolyline(Frame, 4, true);
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  if (Recorded(TLayerCall::Ellipse, {X1, Y1, X2, Y2})) return;
  QRect Box = ShapeBox(X1, Y1, X2, Y2);
  QRect Figure(Box.left(), Box.top(), Box.width() - 1, Box.height() - 1);
  QPainterPath Path;
  Path.addEllipse(QRectF(Figure));
  if (FState->PathOpen) {
    FState->Path.addPath(Path);
    return;
  }
  if (Box.width() <= 0 || Box.height() <= 0) return;
  DrawShape(Figure, [&](QPainter& P, const QRect& R) { P.drawEllipse(R); });
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
  if (Recorded(TLayerCall::RoundRect, {X1, Y1, X2, Y2, X3, Y3})) return;
  QRect Box = ShapeBox(X1, Y1, X2, Y2);
  QRect Figure(Box.left(), Box.top(), Box.width() - 1, Box.height() - 1);
  qreal RX = std::abs(X3 * ScaleX()) / 2;
  qreal RY = std::abs(Y3 * ScaleY()) / 2;
  if (FState->PathOpen) {
    FState->Path.addRoundedRect(QRectF(Figure), RX, RY);
    return;
  }
  if (Box.width() <= 0 || Box.height() <= 0) return;
  DrawShape(Figure,
            [&](QPainter& P, const QRect& R) { P.drawRoundedRect(R, RX, RY, Qt::AbsoluteSize); });
}

// Fills Figure's shape without a pen (one pixel short at right and bottom)
// and strokes its outline, which covers Figure's right and bottom edges.
template <class DrawFn>
void TCanvas::DrawShape(const QRect& Figure, DrawFn Draw) {
  if (FPen.GetMode() == pmNop) return;
  TPaintScope P(*this);
  if (!P) return;
  ApplyMode(P.Painter());
  if (BrushVisible()) {
    ApplyFill(P.Painter(), true);
    Draw(P.Painter(), Figure);
  }
  if (PenVisible()) {
    QPen Pen = StrokePen();
    // A flat-capped one-pixel outline would lose the extreme pixels of a
    // closed curve.
    if (DevicePenWidth() <= 1) Pen.setCapStyle(Qt::SquareCap);
    P->setPen(Pen);
    P->setBrush(Qt::NoBrush);
    // Opaque mode only where there are gaps to fill: Qt rasterizes solid
    // outlines differently in opaque mode.
    bool Gaps = HasCosmeticPattern(FPen) && DevicePenWidth() <= 1;
    P->setBackgroundMode(FDrawing.Settings.BkMode == bkOpaque && Gaps ? Qt::OpaqueMode
                                                                      : Qt::TransparentMode);
    P->setBackground(ModeColor(FDrawing.Settings.BkColor));
    Draw(P.Painter(), Figure);
  }
}

void TCanvas::FillRect(const TRect& R) {
  if (Recorded(TLayerCall::FillRect, {R.Left, R.Top, R.Right, R.Bottom})) return;
  QRect Box = DeviceBox(R.Left, R.Top, R.Right, R.Bottom);
  if (Box.isEmpty() || !BrushVisible()) return;
  TPaintScope P(*this);
  if (!P) return;
  ApplyFill(P.Painter(), false);
  P->drawRect(Box);
}

void TCanvas::FrameRect(const TRect& R) {
  if (Recorded(TLayerCall::FrameRect, {R.Left, R.Top, R.Right, R.Bottom})) return;
  QRect Box = DeviceBox(R.Left, R.Top, R.Right, R.Bottom);
  if (Box.isEmpty() || !BrushVisible()) return;
  TPaintScope P(*this);
  if (!P) return;
  ApplyFill(P.Painter(), false);
  QRegion Frame(Box);
  Frame -= QRegion(Box.adjusted(1, 1, -1, -1));
  for (const QRect& Part : Frame) P->drawRect(Part);
}

// ---------------------------------------------------------------- arcs

QPainterPath TCanvas::ArcPath(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4,
                              TArcShape Shape, bool Connect) const {
  QRect Box = DeviceBox(X1, Y1, X2, Y2);
  QRectF Figure(Box.left(), Box.top(), Box.width() - 1, Box.height() - 1);
  QPoint Start = Device(X3, Y3);
  QPoint End = Device(X4, Y4);
  qreal A0 = ArcAngle(Figure, Start);
  qreal A1 = ArcAngle(Figure, End);
  qreal Sweep = A1 - A0;
  // A mirrored mapping turns the drawing direction round.
  bool Mirrored = (FMapping.MapMode == mmAnisotropic) &&
                  ((FMapping.ViewportExt.cx < 0) != (FMapping.WindowExt.cx < 0)) !=
                      ((FMapping.ViewportExt.cy < 0) != (FMapping.WindowExt.cy < 0));
  bool CounterClockwise = (FDrawing.Settings.ArcDirection == adCounterClockwise) != Mirrored;
  if (CounterClockwise) {
    while (Sweep <= 0) Sweep += 360;
  } else {
    while (Sweep >= 0) Sweep -= 360;
  }
  QPainterPath Path;
  if (Shape == TArcShape::Pie) {
    Path.moveTo(Figure.center());
    Path.arcTo(Figure, A0, Sweep);
    Path.closeSubpath();
  } else {
    if (Connect && FState->PathOpen && FState->Path.elementCount() > 0)
      Path.moveTo(FState->Path.currentPosition());
    else if (Connect)
      Path.moveTo(QPointF(Device(FDrawing.PenPos.X, FDrawing.PenPos.Y)));
    else
      Path.arcMoveTo(Figure, A0);
    Path.arcTo(Figure, A0, Sweep);
    if (Shape == TArcShape::Chord) Path.closeSubpath();
  }
  return Path;
}

void TCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  LeaveLayer();
  QPainterPath Path = ArcPath(X1, Y1, X2, Y2, X3, Y3, X4, Y4, TArcShape::Arc, false);
  if (FState->PathOpen)
    FState->Path.addPath(Path);
  else
    StrokeDevicePath(Path, false);
}

void TCanvas::ArcTo(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  LeaveLayer();
  QPainterPath Path = ArcPath(X1, Y1, X2, Y2, X3, Y3, X4, Y4, TArcShape::Arc, true);
  QPointF EndPoint = Path.currentPosition();
  if (FState->PathOpen) {
    if (FState->Path.elementCount() == 0) FState->Path.moveTo(Path.elementAt(0));
    FState->Path.connectPath(Path);
  } else {
    StrokeDevicePath(Path, false);
  }
  FDrawing.PenPos = DPtoLP(TPoint(Round(EndPoint.x()), Round(EndPoint.y())));
}

void TCanvas::Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  LeaveLayer();
  QPainterPath Path = ArcPath(X1, Y1, X2, Y2, X3, Y3, X4, Y4, TArcShape::Pie, false);
  if (FState->PathOpen) {
    FState->Path.addPath(Path);
    return;
  }
  FillDevicePath(Path);
  StrokeDevicePath(Path, true);
}

void TCanvas::Chord(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  LeaveLayer();
  QPainterPath Path = ArcPath(X1, Y1, X2, Y2, X3, Y3, X4, Y4, TArcShape::Chord, false);
  if (FState->PathOpen) {
    FState->Path.addPath(Path);
    return;
  }
  FillDevicePath(Path);
  StrokeDevicePath(Path, true);
}

// ---------------------------------------------------------------- text

// Texts are measured and drawn many times with one font in a row, and
// building the device font each time costs more than looking the text up:
// the last one is kept while everything it is made from stays the same.
const QFont& TCanvas::DeviceFont() const {
  TDeviceFontKey Key{FFont.GetData(), FDrawing.Settings.CharacterExtra, ScaleX(), ScaleY(),
                     TextAntialiasing};
  if (FState->HasDeviceFont && FState->DeviceFontKey == Key) return FState->DeviceFont.Font;
  TMeasuredFont& Measured = FState->DeviceFont;
  Measured.Font = BuildDeviceFont();
  Measured.Hash = qHash(Measured.Font);
  Measured.Number = -1;
  FState->DeviceFontKey = std::move(Key);
  FState->HasDeviceFont = true;
  return Measured.Font;
}

QFont TCanvas::BuildDeviceFont() const {
  QFont F = FFont.ToQFont();
  F.setPixelSize(std::max(1, Round(F.pixelSize() * ScaleY())));
  if (FDrawing.Settings.CharacterExtra != 0) {
    F.setLetterSpacing(QFont::AbsoluteSpacing, FDrawing.Settings.CharacterExtra * ScaleX());
  }
  bool Smooth = TextAntialiasing && FFont.GetQuality() != fqNonAntialiased;
  F.setStyleStrategy(Smooth ? QFont::PreferAntialias : QFont::NoAntialias);
  return F;
}

TSize TCanvas::TextExtent(const QString& Text) const {
  DeviceFont();
  const TTextMetrics M = TTextMeasurements::Instance().Measure(FState->DeviceFont, Text);
  int W = M.Width;
  int H = M.Ascent + M.Descent;
  if (FMapping.MapMode == mmAnisotropic) {
    W = Round(W / ScaleX());
    H = Round(H / ScaleY());
  }
  return {W, H};
}

void TCanvas::TextOut(int X, int Y, const QString& Text) {
  bool UpdateCP = (FDrawing.Settings.TextAlign & TA_UPDATECP) != 0;
  TPoint Ref = UpdateCP ? FDrawing.PenPos : TPoint(X, Y);
  QPoint Anchor = Device(Ref.X, Ref.Y);
  if (Recorded(TLayerCall::TextOut, {X, Y}, nullptr, 0, &Text)) {
    // Drawing text takes the text colour (see GetTextColor): so does
    // recording it, or a later font change would see another colour.
    if (!Text.isEmpty()) GetTextColor();
    DeviceFont();
    MovePenAfterText(Anchor, TTextMeasurements::Instance().Measure(FState->DeviceFont, Text).Width);
    return;
  }
  const QFont& Font = DeviceFont();
  const TTextMetrics M = TTextMeasurements::Instance().Measure(FState->DeviceFont, Text);
  int Width = M.Width;
  int Ascent = M.Ascent;
  int Descent = M.Descent;

  int Horizontal = FDrawing.Settings.TextAlign & TA_CENTER;
  int Left = Horizontal == TA_CENTER ? -(Width / 2) : Horizontal == TA_RIGHT ? -Width : 0;
  int Vertical = FDrawing.Settings.TextAlign & TA_BASELINE;
  int Baseline = Vertical == TA_BASELINE ? 0 : Vertical == TA_BOTTOM ? -Descent : Ascent;

  // Text is laid out unrotated about the reference point, then turned
  // counter-clockwise by the font orientation (Qt turns clockwise).
  qreal Angle = FFont.GetOrientation() / 10.0;
  QTransform Place;
  Place.translate(Anchor.x(), Anchor.y());
  Place.rotate(-Angle);

  if (FState->PathOpen) {
    QPainterPath Glyphs;
    Glyphs.addText(QPointF(Left, Baseline), Font, Text);
    FState->Path.addPath(Place.map(Glyphs));
  } else if (!Text.isEmpty()) {
    TPaintScope P(*this);
    if (P) {
      // Level text on our own painter is moved by its whole-pixel anchor
      // instead of a transform, which the painter would set up and take
      // down again for every label: the same pixels. Far-off anchors keep
      // the transform, whose arithmetic cannot overflow.
      constexpr int Near = 1 << 24;
      const bool Moved = Angle == 0 && FState->External == nullptr && std::abs(Anchor.x()) < Near &&
                         std::abs(Anchor.y()) < Near;
      const QPoint Origin = Moved ? Anchor : QPoint();
      if (!Moved) P->setTransform(Place, true);
      if (FDrawing.Settings.BkMode == bkOpaque) {
        P->fillRect(
            QRect(Origin.x() + Left, Origin.y() + Baseline - Ascent, Width, Ascent + Descent),
            ColorToQColor(FDrawing.Settings.BkColor));
      }
      P->setPen(ColorToQColor(GetTextColor()));
      // Glyph runs carry their own font; only the painter's text needs it.
      if (KeptGlyphs && DrawsAsGlyphs(P.Painter(), Font, Text)) {
        for (const QGlyphRun& Run : TTextMeasurements::Instance().Glyphs(FState->DeviceFont, Text))
          P->drawGlyphRun(QPointF(Origin.x() + Left, Origin.y() + Baseline), Run);
      } else {
        P->setFont(Font);
        P->drawText(QPoint(Origin.x() + Left, Origin.y() + Baseline), Text);
      }
      if (FState->External == nullptr && !Moved) P->resetTransform();
    }
  }

  MovePenAfterText(Anchor, Width);
}

void TCanvas::MovePenAfterText(const QPoint& Anchor, int Width) {
  // The pen ends after the text along its direction.
  const int Horizontal = FDrawing.Settings.TextAlign & TA_CENTER;
  const int Advance = Horizontal == TA_CENTER ? 0 : Horizontal == TA_RIGHT ? -Width : Width;
  const qreal Rad = FFont.GetOrientation() / 10.0 * std::numbers::pi / 180;
  const std::int64_t EndX = std::int64_t(Anchor.x()) + Round(Advance * std::cos(Rad));
  const std::int64_t EndY = std::int64_t(Anchor.y()) - Round(Advance * std::sin(Rad));
  if ((FDrawing.Settings.TextAlign & TA_UPDATECP) != 0)
    FDrawing.PenPos = DPtoLP(TPoint(Saturate(EndX), Saturate(EndY)));
  else
    FDrawing.PenPos = DPtoLP(TPoint(Saturate(std::int64_t(Anchor.x()) + Width), Anchor.y()));
}

void TCanvas::TextRect(const TRect& R, int X, int Y, const QString& Text) {
  LeaveLayer();
  QRect Box = DeviceBox(R.Left, R.Top, R.Right, R.Bottom);
  bool HadClip = FHasClip;
  QRegion Before = FState->Clip;
  if (FBrush.GetStyle() != bsClear && !Box.isEmpty()) {
    TPaintScope P(*this);
    if (P) P->fillRect(Box, ColorToQColor(FBrush.GetColor()));
  }
  CombineClip(QRegion(Box), ccIntersect);
  TextOut(X, Y, Text);
  FState->Clip = Before;
  FHasClip = HadClip;
  FState->ClipApplied = false;
}

// ---------------------------------------------------------------- pixels and bitmaps

TColor TCanvas::GetPixel(int X, int Y) const {
  if (FBitmap == nullptr) return clNone;
  TPoint D = LPtoDP(TPoint(X, Y));
  return FBitmap->GetPixel(D.X, D.Y);
}

void TCanvas::SetPixel(int X, int Y, TColor Color) {
  if (Recorded(TLayerCall::SetPixel, {X, Y, int(Color)})) return;
  TPaintScope P(*this);
  if (!P) return;
  P->fillRect(QRect(Device(X, Y), QSize(1, 1)), ColorToQColor(Color));
}

void TCanvas::Draw(int X, int Y, const TBitmap& Source) {
  LeaveLayer();
  if (Source.GetEmpty()) return;
  TPoint D = LPtoDP(TPoint(X, Y));
  int W = Source.GetWidth();
  int H = Source.GetHeight();
  TPoint E = FMapping.MapMode == mmAnisotropic
                 ? LPtoDP(TPoint(Saturate(std::int64_t(X) + W), Saturate(std::int64_t(Y) + H)))
                 : TPoint(Saturate(std::int64_t(D.X) + W), Saturate(std::int64_t(D.Y) + H));
  DrawBitmapImage(NormalRect(D.X, D.Y, E.X, E.Y), Source);
}

void TCanvas::StretchDraw(const TRect& Dest, const TBitmap& Source) {
  LeaveLayer();
  if (Source.GetEmpty()) return;
  DrawBitmapImage(DeviceBox(Dest.Left, Dest.Top, Dest.Right, Dest.Bottom), Source);
}

void TCanvas::DrawBitmapImage(const QRect& Dest, const TBitmap& Source) {
  if (!Source.GetTransparent()) {
    // A counted copy: when Source is this canvas's own bitmap, opening the
    // painter then gives the target fresh memory instead of drawing the
    // image onto itself.
    QImage Pixels = Source.Image();
    DrawDeviceImage(Dest, Pixels);
    return;
  }
  // Pixels of the transparent colour become fully transparent.
  DrawDeviceImage(Dest, Source.ShownImage());
}

void TCanvas::DrawDeviceImage(const QRect& Dest, const QImage& Image) {
  if (Image.isNull() || Dest.isEmpty()) return;
  TPaintScope P(*this);
  if (!P) return;
  P->setRenderHint(QPainter::SmoothPixmapTransform, false);
  P->drawImage(Dest, Image);
}

void TCanvas::DrawImage(const TRect& Dest, const QImage& Image) {
  LeaveLayer();
  DrawDeviceImage(DeviceBox(Dest.Left, Dest.Top, Dest.Right, Dest.Bottom), Image);
}

void TCanvas::CopyRect(const TRect& Dest, const TCanvas& Source, const TRect& SourceRect) {
  LeaveLayer();
  if (Source.FBitmap == nullptr || Source.FBitmap->GetEmpty()) return;
  QRect From =
      Source.DeviceBox(SourceRect.Left, SourceRect.Top, SourceRect.Right, SourceRect.Bottom);
  if (From.isEmpty()) return;
  // Copy first: the source may be this very canvas.
  QImage Part = Source.FBitmap->Image().copy(From);
  DrawDeviceImage(DeviceBox(Dest.Left, Dest.Top, Dest.Right, Dest.Bottom), Part);
}

// ---------------------------------------------------------------- clipping

void TCanvas::CombineClip(const QRegion& Area, TClipCombine Mode) {
  QRegion Current = FHasClip ? FState->Clip : QRegion(DeviceBounds());
  switch (Mode) {
    case ccIntersect: Current = Current.intersected(Area); break;
    case ccUnion: Current = Current.united(Area); break;
    case ccXor: Current = Current.xored(Area); break;
    case ccDiff: Current = Current.subtracted(Area); break;
    case ccCopy: Current = Area; break;
  }
  FState->Clip = Current;
  FHasClip = true;
  FState->ClipApplied = false;
}

void TCanvas::ClipRect(const TRect& R, TClipCombine Mode) {
  CombineClip(QRegion(NormalRect(R.Left, R.Top, R.Right, R.Bottom)), Mode);
}

// The pixels Draw covers on a blank canvas whose logical units are this
// canvas's device pixels, looked at only where this device has pixels
// (within Bounds, in bands so that a printer page needs little memory; a
// device of unknown size, such as a recording, is taken to be at most
// 32768 pixels square). Clip areas made this way hold exactly the pixels
// of the shape as this canvas draws it; Qt's own region constructors
// sample pixel corners rather than centres and reach half a pixel past
// the drawn outline on the right and at the bottom.
template <class DrawFn>
QRegion TCanvas::ShapeRegion(const QRect& Bounds, DrawFn Draw) const {
  constexpr int BandHeight = 256;
  const QRect Unknown(-16384, -16384, 32768, 32768);
  const QRect Device = DeviceBounds();
  const QRect Area = Bounds.intersected(Device.isEmpty() ? Unknown : Device);
  std::vector<QRect> Rects;
  for (int Top = Area.top(); Top <= Area.bottom(); Top += BandHeight) {
    TBitmap Mask(Area.width(), std::min(BandHeight, Area.bottom() + 1 - Top));
    TCanvas& M = Mask.GetCanvas();
    M.SetWindowOrg(Area.left(), Top);
    M.GetPen().SetColor(clBlack);
    M.GetBrush().SetColor(clBlack);
    Draw(M, QPoint(Area.left(), Top));
    const QImage& Pixels = Mask.Image();
    const QRgb White = qRgb(255, 255, 255);
    for (int Y = 0; Y < Pixels.height(); ++Y) {
      const QRgb* Row = reinterpret_cast<const QRgb*>(Pixels.constScanLine(Y));
      for (int X = 0; X < Pixels.width();) {
        if ((Row[X] | 0xFF000000u) == White) {
          ++X;
          continue;
        }
        const int Start = X;
        while (X < Pixels.width() && (Row[X] | 0xFF000000u) != White) ++X;
        Rects.emplace_back(Area.left() + Start, Top + Y, X - Start, 1);
      }
    }
  }
  QRegion Region;
  // One-pixel rows, left to right and top to bottom: already banded.
  if (!Rects.empty()) Region.setRects(Rects.data(), static_cast<int>(Rects.size()));
  return Region;
}

// The region is the rounded rectangle RoundRect draws with a one-pixel pen.
void TCanvas::ClipRoundRect(const TRect& R, int W, int H, TClipCombine Mode) {
  const QRect Box = NormalRect(R.Left, R.Top, R.Right, R.Bottom);
  CombineClip(ShapeRegion(Box,
                          [&](TCanvas& M, const QPoint&) {
                            M.RoundRect(Box.left(), Box.top(), Box.left() + Box.width(),
                                        Box.top() + Box.height(), W, H);
                          }),
              Mode);
}

void TCanvas::ClipEllipse(const TRect& R, TClipCombine Mode) {
  const QRect Box = NormalRect(R.Left, R.Top, R.Right, R.Bottom);
  CombineClip(ShapeRegion(Box,
                          [&](TCanvas& M, const QPoint&) {
                            M.Ellipse(Box.left(), Box.top(), Box.left() + Box.width(),
                                      Box.top() + Box.height());
                          }),
              Mode);
}

// The polygon as Polygon fills it without a pen: like a rectangle's, the
// clip of a rectangle's corners stops short of its right and bottom edges.
// Fewer than three points enclose nothing.
void TCanvas::ClipPolygon(const TPoint* Points, int Count, TClipCombine Mode) {
  if (Points == nullptr || Count < 3) {
    CombineClip(QRegion(), Mode);
    return;
  }
  QPolygon Poly;
  for (int I = 0; I < Count; ++I) Poly << QPoint(Points[I].X, Points[I].Y);
  CombineClip(ShapeRegion(Poly.boundingRect(),
                          [&](TCanvas& M, const QPoint&) {
                            M.GetPen().SetStyle(psClear);
                            M.Polygon(Points, Count);
                          }),
              Mode);
}

void TCanvas::RemoveClip() {
  FHasClip = false;
  FState->Clip = QRegion();
  FState->ClipApplied = false;
}

TRect TCanvas::GetClipBox() const {
  QRect Box = FHasClip ? FState->Clip.boundingRect() : DeviceBounds();
  return {Box.left(), Box.top(), Box.left() + Box.width(), Box.top() + Box.height()};
}

void TCanvas::SaveClip() {
  FState->Saved = true;
  FState->SavedHasClip = FHasClip;
  FState->SavedClip = FState->Clip;
}

bool TCanvas::RestoreClip() {
  bool Had = FState->Saved;
  if (Had && FState->SavedHasClip) {
    FState->Clip = FState->SavedClip;
    FHasClip = true;
  } else {
    FState->Clip = QRegion();
    FHasClip = false;
  }
  FState->Saved = false;
  FState->SavedClip = QRegion();
  FState->ClipApplied = false;
  return Had;
}

// ---------------------------------------------------------------- paths

bool TCanvas::GetPathOpen() const {
  return FState->PathOpen;
}

void TCanvas::BeginPath() {
  LeaveLayer();
  FState->Path = QPainterPath();
  FState->Path.setFillRule(Qt::OddEvenFill);
  FState->PathOpen = true;
  FState->PathReady = false;
}

void TCanvas::EndPath() {
  if (!FState->PathOpen) return;
  FState->PathOpen = false;
  FState->PathReady = true;
}

void TCanvas::AbortPath() {
  FState->PathOpen = false;
  FState->PathReady = false;
  FState->Path = QPainterPath();
}

void TCanvas::CloseFigure() {
  if (FState->PathOpen) FState->Path.closeSubpath();
}

// Hands out the finished path once.
bool TCanvas::TakePath(QPainterPath& Path) {
  if (!FState->PathReady) return false;
  Path = FState->Path;
  FState->Path = QPainterPath();
  FState->PathReady = false;
  return true;
}

bool TCanvas::StrokePath() {
  LeaveLayer();
  QPainterPath Path;
  if (!TakePath(Path)) return false;
  StrokeDevicePath(Path, false);
  return true;
}

bool TCanvas::FillPath() {
  LeaveLayer();
  QPainterPath Path;
  if (!TakePath(Path)) return false;
  FillDevicePath(Path);
  return true;
}

bool TCanvas::StrokeAndFillPath() {
  LeaveLayer();
  QPainterPath Path;
  if (!TakePath(Path)) return false;
  FillDevicePath(Path);
  StrokeDevicePath(Path, false);
  return true;
}

bool TCanvas::WidenPath() {
  if (!FState->PathReady) return false;
  QPen Pen = StrokePen();
  QPainterPathStroker Stroker(Pen);
  Stroker.setWidth(std::max(1, DevicePenWidth()));
  QPainterPath Wide = Stroker.createStroke(FState->Path);
  Wide.setFillRule(Qt::WindingFill);
  FState->Path = Wide.simplified();
  FState->Path.setFillRule(Qt::OddEvenFill);
  return true;
}

bool TCanvas::SelectClipPath(TClipCombine Mode) {
  QPainterPath Path;
  if (!TakePath(Path)) return false;
  // The pixels the path fills (alternate rule), without an outline: text
  // recorded as a path clips to its glyphs as they are drawn.
  const QRect Bounds = Path.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
  CombineClip(ShapeRegion(Bounds,
                          [&](TCanvas& M, const QPoint& Origin) {
                            M.GetPen().SetStyle(psClear);
                            M.FillDevicePath(Path.translated(-Origin));
                          }),
              Mode);
  return true;
}
