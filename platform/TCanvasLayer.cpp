#include "platform/TCanvasLayer.h"

#include "platform/TBitmap.h"
#include "platform/TCanvas.h"
#include "platform/TDrawingState.h"
#include "platform/TRect.h"

#include <QRegion>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace {

// Whether the bytes of A can be copied over those of B.
bool SameLayout(const QImage& A, const QImage& B) {
  return A.size() == B.size() && A.format() == B.format() && A.bytesPerLine() == B.bytesPerLine();
}

}  // namespace

// Everything of a canvas a recorded call may read. Recorded, it leaves
// out the pen position, which most calls move: each call keeps its own,
// and one state serves a run of calls instead of being copied for each.
struct TCanvasLayer::TState {
  TDrawingState Drawing;
  TCanvasMapping Mapping;
  std::optional<QRegion> Clip;  // none: unclipped
  bool TextAntialiasing = true;
  bool DirectLineDrawing = true;
  bool KeptGlyphs = true;
  bool operator==(const TState&) const = default;

  static TState Of(const TCanvas& C) {
    return {C.GetDrawingState(),   C.GetMapping(),         ClipOf(C),
            GetTextAntialiasing(), GetDirectLineDrawing(), GetKeptGlyphs()};
  }
  // Of(C) without the pen position.
  static TState Recorded(const TCanvas& C) {
    TState State = Of(C);
    State.Drawing.PenPos = TPoint();
    return State;
  }
  // Whether Recorded(C) == *this, compared in place: a copy of the state
  // (font names, dashes, clip) costs more than recording the call.
  bool Holds(const TCanvas& C) const {
    return C.HasDrawingStateApartFromPenPos(Drawing) && C.GetMapping() == Mapping &&
           (C.HasClip() ? Clip && *Clip == C.GetClipRegion() : !Clip) &&
           TextAntialiasing == GetTextAntialiasing() &&
           DirectLineDrawing == GetDirectLineDrawing() && KeptGlyphs == GetKeptGlyphs();
  }
  // The mapping first: it sets the font's resolution, which the drawing
  // state then gives exactly.
  void ApplyTo(TCanvas& C) const {
    C.SetMapping(Mapping);
    C.SetDrawingState(Drawing);
    if (Clip)
      C.SelectClipRegion(*Clip);
    else
      C.RemoveClip();
    SetTextAntialiasing(TextAntialiasing);
    SetDirectLineDrawing(DirectLineDrawing);
    SetKeptGlyphs(KeptGlyphs);
  }

 private:
  static std::optional<QRegion> ClipOf(const TCanvas& C) {
    if (!C.HasClip()) return std::nullopt;
    return C.GetClipRegion();
  }
};

struct TCanvasLayer::TRecording {
  struct TEntry {
    TLayerCall Call = TLayerCall::FillRect;
    int State = 0;
    TPoint PenPos;
    std::array<int, 6> Args{};
    int First = 0;  // of the points, or the text
    int Count = 0;  // points
    bool operator==(const TEntry&) const = default;
  };

  std::vector<TEntry> Entries;
  std::vector<TState> States;
  std::vector<TPoint> Points;
  std::vector<QString> Texts;
  // What the pixels depend on besides the calls.
  // Read without ending the canvas's painter, which the next call would
  // only begin again (a bitmap that keeps every colour drawn holds
  // 32-bit pixels; one of another pixel ratio never covers).
  QSize Size;
  int BytesPerLine = 0;
  TPixelFormat Format = pfDevice;
  std::uint64_t FontGeneration = 0;
  // The first call fills the whole bitmap opaquely.
  bool Covers = false;

  void Clear() {
    Entries.clear();
    States.clear();
    Points.clear();
    Texts.clear();
    Size = QSize();
    BytesPerLine = 0;
    Format = pfDevice;
    FontGeneration = 0;
    Covers = false;
  }

  bool operator==(const TRecording&) const = default;
};

TCanvasLayer::TCanvasLayer()
    : FCurrent(std::make_unique<TRecording>()), FLast(std::make_unique<TRecording>()) {}

TCanvasLayer::~TCanvasLayer() {
  Leave();
}

void TCanvasLayer::Clear() {
  Leave();
  FLast->Clear();
  ReleasePixels();
}

void TCanvasLayer::ReleasePixels() {
  FPixels = QImage();
  FHasPixels = false;
}

void TCanvasLayer::Begin(TCanvas& Canvas) {
  Leave();
  FReused = false;
  if (Canvas.GetLayer() != nullptr) Canvas.GetLayer()->Leave();
  const TBitmap* Bitmap = Canvas.GetBitmap();
  if (Bitmap == nullptr || !Bitmap->HoldsDrawnColours() || Canvas.GetPathOpen()) return;
  FCurrent->Clear();
  FCurrent->Size = QSize(Bitmap->GetWidth(), Bitmap->GetHeight());
  FCurrent->BytesPerLine = Bitmap->BytesPerScanLine();
  FCurrent->Format = Bitmap->GetPixelFormat();
  FCurrent->FontGeneration = TCanvas::FontGeneration();
  FCanvas = &Canvas;
  Canvas.SetLayer(this);
}

void TCanvasLayer::End() {
  if (FCanvas == nullptr) return;
  TCanvas& Canvas = *FCanvas;
  FCanvas->SetLayer(nullptr);
  FCanvas = nullptr;
  TBitmap* Bitmap = Canvas.GetBitmap();
  const bool Keeps = Bitmap != nullptr && Bitmap->HoldsDrawnColours();
  const bool Same = FCurrent->Covers && Keeps &&
                    FCurrent->FontGeneration == TCanvas::FontGeneration() && *FCurrent == *FLast;
  if (Same && FHasPixels && FPixels.size() == FCurrent->Size &&
      FPixels.bytesPerLine() == FCurrent->BytesPerLine) {
    Bitmap->RestoreChangedRows(FPixels);
    FReused = true;
  } else {
    Replay(Canvas, *FCurrent);
    if (Bitmap != nullptr) Bitmap->StopChangedRows(FPixels);
    FHasPixels = Same && Bitmap->HoldsDrawnColours();
    // A copy of another size or of a frame that is not kept is memory
    // held for nothing.
    if (FHasPixels)
      KeepPixels(Bitmap->Image());
    else
      FPixels = QImage();
  }
  // From now on the bitmap records what is drawn over the kept pixels.
  if (FHasPixels) Bitmap->StartChangedRows(FPixels);
  std::swap(FCurrent, FLast);
  FCurrent->Clear();
}

// Into the memory kept from before when it fits: fresh memory costs a page
// fault per page, far more than the copy itself.
void TCanvasLayer::KeepPixels(const QImage& Image) {
  if (SameLayout(FPixels, Image) && FPixels.isDetached()) {
    std::memcpy(FPixels.bits(), Image.constBits(), size_t(Image.sizeInBytes()));
    FPixels.setDevicePixelRatio(Image.devicePixelRatio());
  } else {
    FPixels = Image.copy();
  }
}

void TCanvasLayer::Leave() {
  if (FCanvas == nullptr) return;
  TCanvas& Canvas = *FCanvas;
  FCanvas->SetLayer(nullptr);
  FCanvas = nullptr;
  Replay(Canvas, *FCurrent);
  FCurrent->Clear();
}

bool TCanvasLayer::Record(TLayerCall Call, const int* Args, int ArgCount, const TPoint* Points,
                          int Count, const QString* Text) {
  TCanvas& C = *FCanvas;
  // Pattern brushes bring pixels of their own, open paths take the call
  // instead of drawing it: neither is recorded.
  if (C.GetBrush().GetBitmap() != nullptr || C.GetPathOpen()) {
    Leave();
    return false;
  }
  TRecording& R = *FCurrent;
  TRecording::TEntry Entry;
  Entry.Call = Call;
  if (R.States.empty() || !R.States.back().Holds(C)) R.States.push_back(TState::Recorded(C));
  Entry.State = static_cast<int>(R.States.size()) - 1;
  Entry.PenPos = C.GetPenPos();
  std::copy(Args, Args + std::min(ArgCount, int(Entry.Args.size())), Entry.Args.begin());
  if (Points != nullptr) {
    Entry.First = static_cast<int>(R.Points.size());
    Entry.Count = Count;
    R.Points.insert(R.Points.end(), Points, Points + Count);
  } else if (Text != nullptr) {
    Entry.First = static_cast<int>(R.Texts.size());
    R.Texts.push_back(*Text);
  }
  if (R.Entries.empty())
    R.Covers =
        Call == TLayerCall::FillRect &&
        C.FillCoversEveryPixel(TRect(Args[0], Args[1], Args[2], Args[3]), C.GetBrush().GetData());
  R.Entries.push_back(Entry);
  return true;
}

void TCanvasLayer::Replay(TCanvas& C, const TRecording& R) {
  if (R.Entries.empty()) return;
  // What the canvas holds now comes back once the calls are drawn.
  const TState Held = TState::Of(C);
  int Applied = -1;
  for (const TRecording::TEntry& E : R.Entries) {
    if (E.State != Applied) R.States[size_t(E.State)].ApplyTo(C);
    Applied = E.State;
    C.SetPenPos(E.PenPos);
    const std::array<int, 6>& A = E.Args;
    switch (E.Call) {
      case TLayerCall::FillRect: C.FillRect(TRect(A[0], A[1], A[2], A[3])); break;
      case TLayerCall::FrameRect: C.FrameRect(TRect(A[0], A[1], A[2], A[3])); break;
      case TLayerCall::Rectangle: C.Rectangle(A[0], A[1], A[2], A[3]); break;
      case TLayerCall::Ellipse: C.Ellipse(A[0], A[1], A[2], A[3]); break;
      case TLayerCall::RoundRect: C.RoundRect(A[0], A[1], A[2], A[3], A[4], A[5]); break;
      case TLayerCall::LineTo: C.LineTo(A[0], A[1]); break;
      case TLayerCall::Polyline: C.Polyline(&R.Points[size_t(E.First)], E.Count); break;
      case TLayerCall::Polygon: C.Polygon(&R.Points[size_t(E.First)], E.Count); break;
      case TLayerCall::TextOut: C.TextOut(A[0], A[1], R.Texts[size_t(E.First)]); break;
      case TLayerCall::SetPixel: C.SetPixel(A[0], A[1], TColor(A[2])); break;
    }
  }

  Held.ApplyTo(C);
}
