/*
 * Renders a chart panel and exports it to bitmaps, metafiles, the clipboard and the printer. Draw
 * prepares the 3D surface window, derives the plot rectangle from the margins and the border width
 * in CalcChartRect, lets InternalDraw paint into it, and then shows the surface's image. Property
 * setters store their value and repaint only on change. Every export runs through NonBufferDraw or
 * DrawToMetaCanvas, which switch buffering or metafiling for one drawing and restore it through
 * TScopeExit. Printing maps the panel's logical size onto the page rectangle and sets
 * FPrintingNow, which Paint, CanClip and the bevel drawing all read. Mouse input goes to
 * registered listeners through BroadcastKorEvent, and a listener can stop the rest through
 * FMouseCancelled.
 */
#include "chart/core/TCustomKorPanel.h"

#include "chart/core/KorProcs.h"
#include "chart/core/TCanvas3D.h"
#include "chart/core/TChartBrush.h"
#include "chart/core/TChartHiddenPen.h"
#include "chart/core/TKorCanvas3D.h"
#include "chart/core/TKorShadow.h"
#include "chart/core/TView3DOptions.h"
#include "chart/core/TZoomPanning.h"

#include "platform/Rounding.h"
#include "platform/TCanvas.h"
#include "platform/TClipboard.h"
#include "platform/TGraphic.h"
#include "platform/TMetafile.h"
#include "platform/TMetafileCanvas.h"

#include <QGuiApplication>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

// Read by CanClip: whether a drawing is clipped to the device rectangle while printing or while
// recording a metafile.
bool KorClipWhenPrinting = true;
bool KorClipWhenMetafiling = true;
bool KorEraseBack = false;
// When false, DrawPanelBevels stops after the border while printing, so the bevels and the
// border-width frame are left off the page.
bool PrintKorPanel = false;

namespace {

// The panel's border: hidden and with flat ends unless the user says
// otherwise (which is also what streams leave out).
class TPanelBorderPen : public TChartHiddenPen {
 public:
  explicit TPanelBorderPen(TNotifyEvent ChangeHandler) {
    SetDefaults(false, esFlat);
    // The handler is installed after SetDefaults, so setting the defaults never calls it.
    OnChange = std::move(ChangeHandler);
  }
};

// Runs Restore when the scope ends, also when an exception leaves it.
template <class F>
class TScopeExit {
 public:
  explicit TScopeExit(F Restore) : FRestore(std::move(Restore)) {}
  ~TScopeExit() { FRestore(); }
  // Not copyable, so each Restore runs exactly once, from the one object that owns it.
  TScopeExit(const TScopeExit&) = delete;
  TScopeExit& operator=(const TScopeExit&) = delete;

 private:
  F FRestore;
};

// Margin in pixels: percent of Size, truncated toward zero.
int MarginPixels(int Margin, TKorUnits Units, int Size) {
  // Example: Margin 3 in percent on a 400-pixel width gives 3 * 400 / 100 = 12; -3 on 401 gives
  // -12 (from -12.03).
  if (Units == muPixels) return Margin;
  // The 64-bit product keeps Margin * Size from overflowing, and the clamp to ±2^30 keeps the
  // later sums with the panel bounds inside int.
  const long long Pixels = static_cast<long long>(Margin) * Size / 100;
  return static_cast<int>(std::clamp<long long>(Pixels, -(1 << 30), 1 << 30));
}

// Swaps corners so Left <= Right and Top <= Bottom; (10, 50, 0, 20) becomes (0, 20, 10, 50).
TRect Normalized(const TRect& R) {
  return TRect(std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right),
               std::max(R.Top, R.Bottom));
}

}  // namespace

TCustomKorPanel::TCustomKorPanel(TComponent* AOwner) : TCustomPanelNoCaption(AOwner) {
  KorRegisterHandCursor();
  // Shared by the shadow and the border, so a change to either one repaints the panel.
  TNotifyEvent Changed = [this](TPersistent* Sender) { CanvasChanged(Sender); };
  FView3DOptions = std::make_unique<TView3DOptions>(this);
  FPanelCanvas = std::make_unique<TKorCanvas3D>(&GetTargetCanvas());
  FPanState = std::make_unique<TZoomPanning>();
  FShadow = std::make_unique<TKorShadow>(Changed);
  FBorder = std::make_unique<TPanelBorderPen>(Changed);
  FSavedCursor = GetCursor();
  // Keeps the position and sets a default size of 400 x 250.
  SetBounds(GetLeft(), GetTop(), 400, 250);
}

TCustomKorPanel::~TCustomKorPanel() {
  // BroadcastKorEvent sends nothing once the state includes csDestroying.
  Destroying();
}

const TPropertyList& TCustomKorPanel::Properties() const {
  namespace PP = PublishedProperty;
  using C = TCustomKorPanel;
  // Built once, on the first call, after the parent's entries; the trailing value of each entry is
  // its default, e.g. margins 3, 4, 3, 4 in muPercent.
  static const TPropertyList List(
      TCustomPanelNoCaption::Properties(),
      {
          PP::Boolean<C>(QStringLiteral("ApplyDepthOrder"), &C::GetApplyDepthOrder,
                         &C::SetApplyDepthOrder, true),
          PP::Boolean<C>(QStringLiteral("View3D"), &C::GetView3D, &C::SetView3D, true),
          PP::Object<C, TView3DOptions>(QStringLiteral("View3DOptions"), &C::View3DOptionsObject),
          PP::Integer<C>(QStringLiteral("MarginLeft"), &C::GetMarginLeft, &C::SetMarginLeft, 3),
          PP::Integer<C>(QStringLiteral("MarginTop"), &C::GetMarginTop, &C::SetMarginTop, 4),
          PP::Integer<C>(QStringLiteral("MarginRight"), &C::GetMarginRight, &C::SetMarginRight, 3),
          PP::Integer<C>(QStringLiteral("MarginBottom"), &C::GetMarginBottom, &C::SetMarginBottom,
                         4),
          PP::Enum<C, TKorUnits>(QStringLiteral("MarginUnits"), &C::GetMarginUnits,
                                 &C::SetMarginUnits, {"muPercent", "muPixels"}, muPercent),
          PP::Boolean<C>(QStringLiteral("PrintProportional"), &C::GetPrintProportional,
                         &C::SetPrintProportional, true),
          PP::Integer<C>(QStringLiteral("PrintScalePercent"), &C::GetPrintScalePercent,
                         &C::SetPrintScalePercent, 0),
          PP::Object<C, TKorShadow>(QStringLiteral("Shadow"), &C::ShadowObject),
          PP::Object<C, TChartHiddenPen>(QStringLiteral("Border"), &C::BorderObject),
          PP::Integer<C>(QStringLiteral("BorderRound"), &C::GetBorderRound, &C::SetBorderRound, 0),
          PP::Boolean<C>(QStringLiteral("BufferedDisplay"), &C::GetBufferedDisplay,
                         &C::SetBufferedDisplay, true),
          PP::Boolean<C>(QStringLiteral("Monochrome"), &C::GetMonochrome, &C::SetMonochrome, false),
      });
  return List;
}

void TCustomKorPanel::SetView3D(bool Value) {
  if (FView3D == Value) return;
  FView3D = Value;
  // Repaints first, then tells every listener about the switch with a TKorView3DEvent.
  Invalidate();
  TKorView3DEvent Event;
  BroadcastKorEvent(Event);
}

void TCustomKorPanel::SetView3DOptions(const TView3DOptions& Value) {
  FView3DOptions->Assign(Value);
}

int TCustomKorPanel::GetMargin(int Index) const {
  // Index 0..3 is left, top, right, bottom, the order CalcChartRect reads them in.
  return FMargins.at(Index);
}

void TCustomKorPanel::SetMargin(int Index, int Value) {
  SetIntegerProperty(FMargins.at(Index), Value);
}

void TCustomKorPanel::SetMarginUnits(TKorUnits Value) {
  if (SetIfChanged(FMarginUnits, Value)) Invalidate();
}

void TCustomKorPanel::SetShadow(const TKorShadow& Value) {
  FShadow->Assign(Value);
}

void TCustomKorPanel::SetBorder(const TChartPen& Value) {
  FBorder->Assign(Value);
}

TBorderStyle TCustomKorPanel::GetBorderStyle() const {
  // BorderStyle is a view of the border pen: bsSingle exactly when the pen is visible.
  return FBorder->GetVisible() ? bsSingle : bsNone;
}

void TCustomKorPanel::SetBorderStyle(TBorderStyle Value) {
  FBorder->SetVisible(Value == bsSingle);
}

void TCustomKorPanel::SetBorderRound(int Value) {
  // The early return also skips rebuilding the widget mask when nothing changed.
  if (FBorderRound == Value) return;
  SetIntegerProperty(FBorderRound, Value);
  SetControlRounded();
}

bool TCustomKorPanel::GetBufferedDisplay() const {
  // The buffering flag lives in the surface, not in the panel.
  return FPanelCanvas->GetUseBuffer();
}

void TCustomKorPanel::SetBufferedDisplay(bool Value) {
  if (FPanelCanvas->GetUseBuffer() == Value) return;
  FPanelCanvas->SetUseBuffer(Value);
  Invalidate();
}

bool TCustomKorPanel::GetMonochrome() const {
  return FPanelCanvas->GetMonochrome();
}

void TCustomKorPanel::SetMonochrome(bool Value) {
  if (FPanelCanvas->GetMonochrome() == Value) return;
  FPanelCanvas->SetMonochrome(Value);
  Invalidate();
}

// These setters all share one rule: store the value and repaint only when it differs.
void TCustomKorPanel::SetBooleanProperty(bool& Variable, bool Value) {
  if (SetIfChanged(Variable, Value)) Invalidate();
}

void TCustomKorPanel::SetIntegerProperty(int& Variable, int Value) {
  if (SetIfChanged(Variable, Value)) Invalidate();
}

void TCustomKorPanel::SetColorProperty(TColor& Variable, TColor Value) {
  if (SetIfChanged(Variable, Value)) Invalidate();
}

void TCustomKorPanel::SetDoubleProperty(double& Variable, double Value) {
  if (SetIfChanged(Variable, Value)) Invalidate();
}

void TCustomKorPanel::SetStringProperty(QString& Variable, const QString& Value) {
  if (SetIfChanged(Variable, Value)) Invalidate();
}

TColor TCustomKorPanel::GetBackColor() const {
  return GetColor();
}

// Does nothing here; it receives FDrawBounds after CalcChartRect has set the plot rectangle.
void TCustomKorPanel::InternalDraw(const TRect&) {}

void TCustomKorPanel::CanvasChanged(TPersistent*) {
  Invalidate();
}

// On failure the surface goes back to the target canvas, so it never keeps
// drawing on a destination (an export bitmap) that the caller frees.
void TCustomKorPanel::Draw(TCanvas& Canvas, const TRect& R) {
  try {
    // The target canvas's frames stay in the buffer: a repaint that
    // changed nothing copies them again.
    FPanelCanvas->SetDirectFrameAllowed(&Canvas != &GetTargetCanvas() &&
                                        FramePaintsEveryPixel(Canvas, R));
    // InitWindow returns the drawing bounds. CalcChartRect needs them, and InternalDraw needs the
    // plot rectangle, so this order is required.
    FDrawBounds = FPanelCanvas->InitWindow(Canvas, FView3DOptions.get(), GetColor(), FView3D, R);
    CalcChartRect();
    InternalDraw(FDrawBounds);
    FPanelCanvas->ShowImage(Canvas, GetTargetCanvas(), R);
  } catch (...) {
    // The half-built frame is discarded before the exception goes on to the caller.
    FPanelCanvas->CancelFrame(GetTargetCanvas());
    throw;
  }
}

void TCustomKorPanel::Draw() {
  Draw(GetTargetCanvas(), GetClientRect());
}

TRect TCustomKorPanel::GetRectangle() const {
  return GetClientRect();
}

void TCustomKorPanel::Invalidate() {
  // With FRepaintOnChange off, neither the surface nor the widget is marked for repaint.
  if (!FRepaintOnChange) return;
  FPanelCanvas->Invalidate();
  TCustomPanelNoCaption::Invalidate();
}

void TCustomKorPanel::NonBufferDraw(TCanvas& Canvas, const TRect& R) {
  // The buffer is switched off for one drawing onto a foreign canvas. The restore turns it back on
  // and repaints the screen, also when Draw throws.
  const bool Buffered = FPanelCanvas->GetUseBuffer();
  FPanelCanvas->SetUseBuffer(false);
  TScopeExit Restore([this, Buffered] {
    FPanelCanvas->SetUseBuffer(Buffered);
    Invalidate();
  });
  Draw(Canvas, R);
}

void TCustomKorPanel::DrawToMetaCanvas(TCanvas& Canvas, const TRect& R) {
  const bool Metafiling = FPanelCanvas->GetMetafiling();
  FPanelCanvas->SetMetafiling(true);
  // This destructor runs after NonBufferDraw has returned, so metafiling stays on for the whole
  // drawing, including NonBufferDraw's own restore.
  TScopeExit Restore([this, Metafiling] { FPanelCanvas->SetMetafiling(Metafiling); });
  NonBufferDraw(Canvas, R);
}

// Example: BorderWidth 2, both bevels of width 1 and a visible 2-pixel border pen give 2 + 1 + 1 +
// 2 = 6.
int TCustomKorPanel::PanelBorderWidth() const {
  int Width = GetBorderWidth();
  if (GetBevelInner() != bvNone) Width += GetBevelWidth();
  if (GetBevelOuter() != bvNone) Width += GetBevelWidth();
  if (FBorder->GetVisible()) Width += FBorder->GetWidth();
  return Width;
}

void TCustomKorPanel::CalcChartRect() {
  // A user-set plot rectangle is kept as it is. Example: bounds 400 x 250, margins 3, 4, 3, 4
  // percent and no border give (12, 10, 388, 240).
  if (!FUserChartRect) {
    const int B = PanelBorderWidth();
    const int W = FDrawBounds.Width();
    const int H = FDrawBounds.Height();
    FPlotRect = TRect(FDrawBounds.Left + MarginPixels(FMargins[0], FMarginUnits, W) + B,
                      FDrawBounds.Top + MarginPixels(FMargins[1], FMarginUnits, H) + B,
                      FDrawBounds.Right - MarginPixels(FMargins[2], FMarginUnits, W) - B,
                      FDrawBounds.Bottom - MarginPixels(FMargins[3], FMarginUnits, H) - B);
  }
  ReCalcWidthHeight();
}

void TCustomKorPanel::ReCalcWidthHeight() {
  TRect& R = FPlotRect;
  if (!FUserChartRect) {
    // Only a computed rectangle is pulled back inside the drawing bounds on its left and top.
    R.Left = std::max(R.Left, FDrawBounds.Left);
    R.Top = std::max(R.Top, FDrawBounds.Top);
  }
  // An inverted span becomes 1 pixel wide; an empty one takes the whole widget width. The same
  // holds for the height below.
  if (R.Right < R.Left)
    R.Right = R.Left + 1;
  else if (R.Right == R.Left)
    R.Right = R.Left + GetWidth();
  if (R.Bottom < R.Top)
    R.Bottom = R.Top + 1;
  else if (R.Bottom == R.Top)
    R.Bottom = R.Top + GetHeight();
  // Example: Left 12, Right 388 gives width 376 and centre Div(400, 2).
  FPlotWidth = R.Right - R.Left;
  FPlotHeight = R.Bottom - R.Top;
  FPlotCenterX = Div(R.Left + R.Right, 2);
  FPlotCenterY = Div(R.Top + R.Bottom, 2);
}

bool TCustomKorPanel::CanClip() const {
  // Surfaces with full rotation never clip; the screen always does; printing and metafiling follow
  // the two global switches.
  if (FPanelCanvas->GetSupportsFullRotation()) return false;
  const bool Metafiling = FPanelCanvas->GetMetafiling();
  if (!FPrintingNow && !Metafiling) return true;
  return (FPrintingNow && KorClipWhenPrinting) || (Metafiling && KorClipWhenMetafiling);
}

void TCustomKorPanel::DrawBevel(TCanvas3D& Canvas, TRect& Rect, TPanelBevel Bevel, int BevelWidth,
                                int Round) {
  if (Bevel == bvNone) return;
  // Lowered puts the shadow colour on the top edge and the highlight on the bottom edge.
  const bool Lowered = Bevel == bvLowered;
  const TColor TopColor = Lowered ? clBtnShadow : clBtnHighlight;
  const TColor BottomColor = Lowered ? clBtnHighlight : clBtnShadow;
  if (Round < 1) {
    Canvas.Frame3D(Rect, TopColor, BottomColor, BevelWidth);
    return;
  }
  // Rounded bevels draw one outline in the top colour and then move Rect inward by BevelWidth.
  Canvas.GetPen().SetColor(TopColor);
  Canvas.RoundRect(Rect, Round, Round);
  InflateRect(Rect, -BevelWidth, -BevelWidth);
}

void TCustomKorPanel::DrawPanelBevels(TRect Rect) {
  TCanvas3D& C = *FPanelCanvas;
  C.FrontPlaneBegin();
  // FrontPlaneEnd runs on every exit, also when drawing throws.
  TScopeExit EndFrontPlane([&C] { C.FrontPlaneEnd(); });
  C.GetBrush().SetStyle(bsClear);
  if (FBorder->GetVisible()) {
    C.AssignVisiblePen(*FBorder);
    const bool SmallDots = FBorder->GetSmallDots();
    // Moves a thick pen inside the rectangle. Example: width 3 gives W 2, so the left and top move
    // in by 1 and the right and bottom by 1.
    const int W = FBorder->GetWidth() - 1;
    if (!SmallDots && W > 0) {
      Rect.Left += (W + 1) / 2;
      Rect.Top += (W + 1) / 2;
      Rect.Right -= W / 2;
      Rect.Bottom -= W / 2;
    }
    int Inset;
    // After the outline, Rect moves in past it: W / 2 for a rounded border, W / 2 + 1 for a square
    // one, and 1 for small dots. Width 3 square turns (1, 1, 399, 249) into (3, 3, 397, 247).
    if (FBorderRound > 0) {
      C.RoundRect(Rect.Left, Rect.Top, Rect.Right - 1, Rect.Bottom - 1, FBorderRound, FBorderRound);
      Inset = SmallDots ? 1 : W / 2;
    } else {
      C.Rectangle(Rect);
      Inset = SmallDots ? 1 : W / 2 + 1;
    }
    InflateRect(Rect, -Inset, -Inset);
  }
  if (FPrintingNow && !PrintKorPanel) return;
  C.GetPen().SetStyle(psSolid);
  C.GetPen().SetWidth(1);
  C.GetPen().SetMode(pmCopy);
  // From the outside in: outer bevel, then a frame of BorderWidth in the panel colour, then inner
  // bevel, each one inside the last.
  DrawBevel(C, Rect, GetBevelOuter(), GetBevelWidth(), FBorderRound);
  if (GetBorderWidth() > 0) C.Frame3D(Rect, GetColor(), GetColor(), GetBorderWidth());
  DrawBevel(C, Rect, GetBevelInner(), GetBevelWidth(), FBorderRound);
}

// A window with several charts gets paint requests for charts that did
// not change; those copy the surface's clean frame instead of drawing anew.
void TCustomKorPanel::Paint() {
  // A print in progress draws through the same surface, so a screen paint is skipped while it
  // runs.
  if (FPrintingNow) return;
  if (!FPanelCanvas->ReDrawBitmap()) Draw();
}

// The kept pixels of the fixed layer are as large as the chart; the next
// frame makes them again.
void TCustomKorPanel::Hidden() {
  FPanelCanvas->ReleaseFixedLayerPixels();
}

void TCustomKorPanel::Resize() {
  // A frame of the old size is never reused, whatever RepaintOnChange says.
  FPanelCanvas->Invalidate();
  FPanelCanvas->ReleaseFixedLayerPixels();
  TCustomPanelNoCaption::Resize();
  // The mask is sized to the widget, so it is rebuilt for the new size.
  SetControlRounded();
  Invalidate();
}

void TCustomKorPanel::SetControlRounded() {
  QWidget* Widget = GetWidget();
  // FRoundingNow stops a nested call while one is running; without a parent or a widget there is
  // nothing to mask.
  if (!HasParent() || FRoundingNow || Widget == nullptr) return;
  FRoundingNow = true;
  TScopeExit Done([this] { FRoundingNow = false; });
  if (FBorderRound <= 0) {
    Widget->clearMask();
    return;
  }
  // The radius is the corner ellipse's width and height, as for RoundRect.
  QPainterPath Path;
  // Example: FBorderRound 20 gives corner radii of 10.
  Path.addRoundedRect(QRectF(0, 0, GetWidth(), GetHeight()), FBorderRound / 2.0,
                      FBorderRound / 2.0);
  Widget->setMask(QRegion(Path.toFillPolygon().toPolygon()));
}

std::unique_ptr<TBitmap> TCustomKorPanel::KorCreateBitmap() {
  return KorCreateBitmap(GetColor(), GetRectangle(), pfDevice);
}

std::unique_ptr<TBitmap> TCustomKorPanel::KorCreateBitmap(TColor Color, const TRect& R,
                                                          TPixelFormat Format) {
  auto Bitmap = std::make_unique<TBitmap>();
  // Surfaces with full rotation always get 24 bits per pixel, whatever Format asks for.
  Bitmap->SetPixelFormat(FPanelCanvas->GetSupportsFullRotation() ? pf24bit : Format);
  // An inverted R gives an empty bitmap instead of a negative size.
  Bitmap->SetSize(std::max(0, R.Width()), std::max(0, R.Height()));
  // Only a colour other than clWhite is filled in before the chart is drawn over it.
  if (Color != clWhite) {
    TCanvas& Canvas = Bitmap->GetCanvas();
    Canvas.GetBrush().SetColor(Color);
    Canvas.GetBrush().SetStyle(bsSolid);
    Canvas.FillRect(TRect(0, 0, Bitmap->GetWidth(), Bitmap->GetHeight()));
  }
  NonBufferDraw(Bitmap->GetCanvas(), R);
  return Bitmap;
}

std::unique_ptr<TMetafile> TCustomKorPanel::KorCreateMetafile(bool Enhanced, const TRect& R) {
  auto Metafile = std::make_unique<TMetafile>();
  Metafile->SetEnhanced(Enhanced);
  // Width and height are at least 1, even for an empty or inverted R.
  Metafile->SetWidth(std::max(1, R.Width()));
  Metafile->SetHeight(std::max(1, R.Height()));
  TMetafileCanvas Recorder(*Metafile);
  DrawToMetaCanvas(Recorder.Canvas(), R);
  // Finish comes after the drawing so the metafile holds the complete recording before it is
  // returned.
  Recorder.Finish();
  return Metafile;
}

void TCustomKorPanel::SaveToBitmapFile(const QString& FileName) {
  SaveToBitmapFile(FileName, GetRectangle());
}

void TCustomKorPanel::SaveToBitmapFile(const QString& FileName, const TRect& R) {
  // Files and the clipboard always get a white background, not the panel colour.
  KorCreateBitmap(clWhite, R, pfDevice)->SaveToFile(FileName);
}

void TCustomKorPanel::SaveToMetafile(const QString& FileName) {
  SaveToMetafileRect(false, FileName, GetRectangle());
}

void TCustomKorPanel::SaveToMetafileEnh(const QString& FileName) {
  SaveToMetafileRect(true, FileName, GetRectangle());
}

void TCustomKorPanel::SaveToMetafileRect(bool Enhanced, const QString& FileName, const TRect& R) {
  KorCreateMetafile(Enhanced, R)->SaveToFile(FileName);
}

void TCustomKorPanel::CopyToClipboardBitmap() {
  CopyToClipboardBitmap(GetRectangle());
}

void TCustomKorPanel::CopyToClipboardBitmap(const TRect& R) {
  Clipboard().Assign(*KorCreateBitmap(clWhite, R, pfDevice));
}

void TCustomKorPanel::CopyToClipboardMetafile(bool Enhanced) {
  CopyToClipboardMetafile(Enhanced, GetRectangle());
}

void TCustomKorPanel::CopyToClipboardMetafile(bool Enhanced, const TRect& R) {
  const std::unique_ptr<TMetafile> Metafile = KorCreateMetafile(Enhanced, R);
  // The cast picks Assign's TGraphic form for the metafile.
  Clipboard().Assign(static_cast<const TGraphic&>(*Metafile));
}

void TCustomKorPanel::AssignTo(TPersistent& Dest) const {
  // Drawing the picture refreshes the frame's caches, nothing the caller sees.
  Dest.Assign(*const_cast<TCustomKorPanel*>(this)->KorCreateBitmap());
}

void TCustomKorPanel::Print() {
  PrintRect(ChartPrintRect());
}

void TCustomKorPanel::PrintPortrait() {
  PrintOrientation(poPortrait);
}

void TCustomKorPanel::PrintLandscape() {
  PrintOrientation(poLandscape);
}

void TCustomKorPanel::PrintOrientation(TPrinterOrientation Orientation) {
  TPrinter& P = Printer();
  const TPrinterOrientation Previous = P.GetOrientation();
  P.SetOrientation(Orientation);
  // The old orientation comes back at scope end, also after an exception, but not while the
  // printer still reports a job in progress.
  TScopeExit Restore([&P, Previous] {
    if (!P.GetPrinting()) P.SetOrientation(Previous);
  });
  Print();
}

TRect TCustomKorPanel::ChartPrintRect() {
  // Margins are percent of the page. Example: page 4800 x 6400 with margins of 15 gives (720, 960,
  // 4080, 5440).
  if (FPrintProportional) CalcProportionalMargins();
  TPrinter& P = Printer();
  const int W = P.GetPageWidth();
  const int H = P.GetPageHeight();
  return TRect(Round(FPrintMargins.Left * double(W) / 100.0),
               Round(FPrintMargins.Top * double(H) / 100.0),
               W - Round(FPrintMargins.Right * double(W) / 100.0),
               H - Round(FPrintMargins.Bottom * double(H) / 100.0));
}

// The chart takes 70 % of the page along the panel's longer side; the
// margins of the other side follow from the aspect ratio (and the
// printer's pixel shape). A panel without area keeps the 15 % margins.
void TCustomKorPanel::CalcProportionalMargins() {
  // Example: panel 400 x 250 on a 4800 x 6400 page with Factor 1: chart height 0.7 * 4800 * 250 /
  // 400 = 2100; (6400 - 2100) * 100 / 6400 = 67.19, rounded to 67, halved with integers to 33 %
  // top and bottom.
  const TRect Panel = GetRectangle();
  const double W = Panel.Width();
  const double H = Panel.Height();
  FPrintMargins = TRect(15, 15, 15, 15);
  if (W <= 0 || H <= 0) return;
  double PageWidth = 0;
  double PageHeight = 0;
  double Factor = 1.0;
  TPrinter& P = Printer();
  if (P.HasPrinter()) {
    PageWidth = P.GetPageWidth();
    PageHeight = P.GetPageHeight();
    // Factor corrects for printer pixels that are not square; the screen fallback keeps 1.
    Factor = double(P.GetXPixelsPerInch()) / P.GetYPixelsPerInch();
  } else if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
    PageWidth = Screen->size().width();
    PageHeight = Screen->size().height();
  }
  if (PageWidth <= 0 || PageHeight <= 0) return;
  if (H < W) {
    const int M = Round((PageHeight - 0.7 * PageWidth * H / W * Factor) * 100.0 / PageHeight) / 2;
    FPrintMargins.Top = M;
    FPrintMargins.Bottom = M;
  } else {
    const int M = Round((PageWidth - 0.7 * PageHeight * W / H * Factor) * 100.0 / PageWidth) / 2;
    FPrintMargins.Left = M;
    FPrintMargins.Right = M;
  }
}

void TCustomKorPanel::PrintRect(const TRect& R) {
  TPrinter& P = Printer();
  // The job title is the component name, and only when it has one.
  if (!GetName().empty()) P.SetTitle(QString::fromStdString(GetName()));
  P.BeginDoc();
  // A failure while drawing aborts the print job instead of ending it, and is then passed on.
  try {
    PrintPartial(R);
    P.EndDoc();
  } catch (...) {
    P.Abort();
    throw;
  }
}

void TCustomKorPanel::PrintPartial(const TRect& R) {
  PrintPartialCanvas(Printer().GetCanvas(), R);
}

bool TCustomKorPanel::CalcMetaBounds(const TRect& PrintRect, TRect& LogicalRect,
                                     TSize& LogicalSize) const {
  const int W = PrintRect.Width();
  const int H = PrintRect.Height();
  if (W <= 0 || H <= 0) return false;
  const TRect Panel = GetRectangle();
  // PrintScalePercent shrinks the logical size: 0 keeps the panel size, 25 keeps 75 %. Example:
  // panel 420 wide, print rect 720..4080 (3360 wide) gives logical left 720 * 420 / 3360 = 90 and
  // right 510.
  const int S = Panel.Width() - MulDiv(Panel.Width(), FPrintScalePercent, 100);
  const int R = Panel.Height() - MulDiv(Panel.Height(), FPrintScalePercent, 100);
  // An empty print rectangle, or a scale that leaves no logical size, prints nothing.
  if (S <= 0 || R <= 0) return false;
  LogicalSize = TSize(S, R);
  LogicalRect = TRect(MulDiv(PrintRect.Left, S, W), MulDiv(PrintRect.Top, R, H),
                      MulDiv(PrintRect.Right, S, W), MulDiv(PrintRect.Bottom, R, H));
  return true;
}

void TCustomKorPanel::PrintPartialCanvas(TCanvas& Canvas, const TRect& R) {
  const TRect DeviceRect = Normalized(R);
  TRect LogicalRect;
  TSize LogicalSize;
  if (!CalcMetaBounds(DeviceRect, LogicalRect, LogicalSize)) return;
  const TMapMode OldMode = Canvas.GetMapMode();
  const TPoint OldWindowOrg = Canvas.GetWindowOrg();
  const TSize OldWindowExt = Canvas.GetWindowExt();
  const TSize OldViewportExt = Canvas.GetViewportExt();
  // The caller's mapping mode and extents come back on every exit.
  TScopeExit RestoreMapping([&] {
    Canvas.SetMapMode(OldMode);
    Canvas.SetWindowOrg(OldWindowOrg.X, OldWindowOrg.Y);
    Canvas.SetWindowExt(OldWindowExt.cx, OldWindowExt.cy);
    Canvas.SetViewportExt(OldViewportExt.cx, OldViewportExt.cy);
  });
  // The anisotropic mapping stretches LogicalSize onto the device rectangle, so the chart draws in
  // panel-sized units.
  Canvas.SetMapMode(mmAnisotropic);
  Canvas.SetWindowOrg(0, 0);
  Canvas.SetWindowExt(LogicalSize.cx, LogicalSize.cy);
  Canvas.SetViewportExt(DeviceRect.Width(), DeviceRect.Height());
  // Set for the whole print; Paint, CanClip and DrawPanelBevels read it.
  FPrintingNow = true;
  TScopeExit EndPrinting([this] { FPrintingNow = false; });
  PrintPartialInLogicalUnits(Canvas, DeviceRect, LogicalRect);
}

void TCustomKorPanel::PrintPartialInLogicalUnits(TCanvas& Canvas, const TRect& DeviceRect,
                                                 const TRect& LogicalRect) {
  const bool Clipped = CanClip();
  if (Clipped) Canvas.ClipRect(DeviceRect);
  TScopeExit Unclip([&Canvas, Clipped] {
    if (Clipped) Canvas.RemoveClip();
  });
  // The hook runs inside the clip, before the chart is drawn, and is given device coordinates.
  if (OnBeforePrint) OnBeforePrint(this, Canvas, DeviceRect);
  DrawToMetaCanvas(Canvas, LogicalRect);
}

TKorEvent& TCustomKorPanel::BroadcastKorEvent(TKorEvent& Event) {
  if (InState(csDestroying)) return Event;
  Event.Sender = this;
  const bool IsMouse = dynamic_cast<TKorMouseEvent*>(&Event) != nullptr;
  // A listener may remove itself (or others) while it handles the event.
  std::vector<IKorEventListener*> Snapshot;
  for (int I = 0; I < FListeners.Count(); ++I) Snapshot.push_back(FListeners.Get(I));
  for (IKorEventListener* Listener : Snapshot) {
    if (FListeners.IndexOf(Listener) < 0) continue;
    Listener->KorEvent(Event);
    // For mouse events, a listener that sets FMouseCancelled stops delivery to the rest.
    if (IsMouse && FMouseCancelled) break;
  }
  // The same event is returned, so the caller can read what listeners wrote into it.
  return Event;
}

void TCustomKorPanel::BroadcastMouseEvent(TKorMouseEventKind Kind, TMouseButton Button,
                                          TShiftState Shift, int X, int Y) {
  // No event object is built when nobody listens.
  if (FListeners.Count() == 0) return;
  TKorMouseEvent Event(Kind, Button, Shift, X, Y);
  BroadcastKorEvent(Event);
}

void TCustomKorPanel::RemoveListener(IKorEventListener* Listener) {
  FListeners.Remove(Listener);
}

TPoint TCustomKorPanel::GetCursorPos() const {
  return GetMousePos();
}

void TCustomKorPanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Only the first press after a cancelled double click is skipped; the flag is cleared either
  // way.
  const bool Skip = FSkipDoubleClickPress && Shift.Contains(ssDouble);
  FSkipDoubleClickPress = false;
  if (Skip) return;
  FMouseCancelled = false;
  TCustomPanelNoCaption::MouseDown(Button, Shift, X, Y);
  BroadcastMouseEvent(meDown, Button, Shift, X, Y);
}

void TCustomKorPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomPanelNoCaption::MouseUp(Button, Shift, X, Y);
  BroadcastMouseEvent(meUp, Button, Shift, X, Y);
}

void TCustomKorPanel::MouseMove(TShiftState Shift, int X, int Y) {
  FMouseCancelled = false;
  TCustomPanelNoCaption::MouseMove(Shift, X, Y);
  // Moves report mbLeft as their button.
  BroadcastMouseEvent(meMove, mbLeft, Shift, X, Y);
}

// A handler that cancels the double click ends it: the press that belongs
// to the double click is not handled either.
void TCustomKorPanel::DblClick() {
  FMouseCancelled = false;
  TCustomPanelNoCaption::DblClick();
  FSkipDoubleClickPress = FMouseCancelled;
  CancelMouseDrags();
}

void TCustomKorPanel::CancelMouseDrags() {
  // Ends any pan in progress.
  FPanState->Engaged = false;
}

void TCustomKorPanel::MouseLeave() {
  // Restores the cursor saved at construction or Loaded and ends panning.
  SetCursor(FSavedCursor);
  FPanState->Engaged = false;
  TCustomPanelNoCaption::MouseLeave();
}

double TCustomKorPanel::ScreenRatio(const TCanvas& Canvas) {
  // Bitmaps report the screen's size, as memory devices do; other devices
  // (printer pages, recordings) their own extent at their resolution.
  double Width = 0;
  double Height = 0;
  if (Canvas.GetBitmap() != nullptr) {
    if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
      Width = Screen->physicalSize().width();
      Height = Screen->physicalSize().height();
    }
  } else {
    const TRect Box = Canvas.GetClipBox();
    Width = Box.Width();
    Height = Box.Height();
  }
  // A zero height gives 0 instead of a division by zero.
  return Height == 0 ? 0.0 : Width / Height;
}

bool TCustomKorPanel::IsScreenHighColor() const {
  // Full-rotation surfaces count as high colour; otherwise only a monochrome reference bitmap
  // counts as not high colour.
  if (FPanelCanvas->GetSupportsFullRotation()) return true;
  const TBitmap* Bitmap = FPanelCanvas->GetReferenceCanvas().GetBitmap();
  return Bitmap == nullptr || !Bitmap->GetMonochrome();
}

void TCustomKorPanel::SetBrushCanvas(TColor Color, const TChartBrush& Brush, TColor BackColor) {
  // A patterned brush in the background colour would not show, so it becomes black, or white on a
  // black background.
  if (Brush.GetStyle() != bsSolid && Color == BackColor)
    Color = BackColor == clBlack ? clWhite : clBlack;
  FPanelCanvas->AssignBrush(Brush, Color);
}

void TCustomKorPanel::SetInternalCanvas(std::unique_ptr<TCanvas3D> Canvas) {
  // A null canvas is ignored and the current one stays.
  if (!Canvas) return;
  const bool Repaint = FRepaintOnChange;
  // Repainting is off during the swap, so the changes Assign makes do not invalidate. The new
  // canvas takes the old one's settings, the old one is freed by the move, and a single Invalidate
  // follows.
  FRepaintOnChange = false;
  Canvas->SetCanvas(GetTargetCanvas());
  Canvas->Assign(*FPanelCanvas);
  FPanelCanvas = std::move(Canvas);
  FRepaintOnChange = Repaint;
  Invalidate();
}

void TCustomKorPanel::Assign(const TPersistent& Persistent) {
  const TCustomKorPanel* Other = dynamic_cast<const TCustomKorPanel*>(&Persistent);
  // A source that is not a panel goes to the base Assign. Copying a panel onto itself does
  // nothing.
  if (Other == nullptr) {
    TPersistent::Assign(Persistent);
    return;
  }
  const TCustomKorPanel& Source = *Other;
  if (&Source == this) return;
  FBorder->Assign(*Source.FBorder);
  SetBorderRound(Source.FBorderRound);
  SetBufferedDisplay(Source.GetBufferedDisplay());
  // The print settings are copied straight into the fields and do not repaint; the other values go
  // through their setters, which repaint on change.
  FPrintMargins = Source.FPrintMargins;
  FPrintProportional = Source.FPrintProportional;
  FPrintScalePercent = Source.FPrintScalePercent;
  for (int I = 0; I < 4; ++I) SetMargin(I, Source.FMargins[I]);
  SetMarginUnits(Source.FMarginUnits);
  SetMonochrome(Source.GetMonochrome());
  FShadow->Assign(*Source.FShadow);
  SetView3D(Source.FView3D);
  FView3DOptions->Assign(*Source.FView3DOptions);
  SetColor(Source.GetColor());
}

void TCustomKorPanel::Loaded() {
  TCustomPanelNoCaption::Loaded();
  // The cursor is saved again after streaming, and the mask is built now that BorderRound is
  // known.
  FSavedCursor = GetCursor();
  SetControlRounded();
}

bool TCustomKorPanel::ReadLegacyProperty(const QString& Name, const TPropertyValue& Value) {
  // Only BorderStyle, matched without regard to case, is handled; false hands every other name
  // back to the caller.
  if (Name.compare(QStringLiteral("BorderStyle"), Qt::CaseInsensitive) != 0) return false;
  const QString* Ident = std::get_if<QString>(&Value);
  const int* Ordinal = std::get_if<int>(&Value);
  // Old streams wrote it by name or by number; either form of bsSingle makes the border pen
  // visible, and any other value hides it.
  const bool Single = (Ident != nullptr && *Ident == QStringLiteral("bsSingle")) ||
                      (Ordinal != nullptr && *Ordinal == bsSingle);
  FBorder->SetVisible(Single);
  return true;
}
