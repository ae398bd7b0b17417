/*
 * Remembers text metrics and shaped glyphs per font and text, behind one mutex. Lookups (the
 * header's inline Find) and fills (Remember) both run Watch first, so what is held always belongs
 * to the current application object. Each font gets a number in a per-generation table, and texts
 * are keyed by (number, text). Forget clears texts and fonts and bumps the generation, which makes
 * the number cached in every TMeasuredFont stale, so the next Find or Remember renumbers it.
 * Measuring and shaping run outside the lock, so two threads may both measure one text; the later
 * Fill simply overwrites it with the same result.
 */
#include "platform/TextMeasurements.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

TTextMetrics MetricsOf(const QFont& Font, const QString& Text) {
  const QFontMetrics M(Font);
  return {M.horizontalAdvance(Text), M.ascent(), M.descent()};
}

}  // namespace

// Watch runs first so that a new application object bumps the generation before the caller sees
// it.
std::uint64_t TTextMeasurements::Generation() {
  const std::lock_guard<std::mutex> Guard(FLock);
  Watch();
  return FGeneration;
}

std::size_t TTextMeasurements::Count() {
  const std::lock_guard<std::mutex> Guard(FLock);
  return FKnown.size();
}

// The lock is not held while measuring; Remember takes it again to store the result.
TTextMetrics TTextMeasurements::MeasureAnew(TMeasuredFont& Font, const QString& Text) {
  const TTextMetrics Metrics = MetricsOf(Font.Font, Text);
  Remember(Font, Text, [&Metrics](TEntry& Entry) { Entry.Metrics = Metrics; });
  return Metrics;
}

// The lock is held only for the lookup, so shaping below does not block other threads.
QList<QGlyphRun> TTextMeasurements::Glyphs(TMeasuredFont& Font, const QString& Text) {
  {
    const std::lock_guard<std::mutex> Guard(FLock);
    const TEntry* Known = Find(Font, Text);
    if (Known != nullptr && Known->HasGlyphs) return Known->Glyphs;
  }
  QTextLayout Layout(Text, Font.Font);
  QTextOption Option;
  Option.setTextDirection(Qt::LeftToRight);
  Layout.setTextOption(Option);
  Layout.beginLayout();
  QTextLine Line = Layout.createLine();
  Layout.endLayout();
  // The line's top starts at y = 0; moving it up by its ascent puts the baseline at y = 0.
  Line.setPosition(QPointF(0, -Line.ascent()));
  const QList<QGlyphRun> Runs = Layout.glyphRuns();
  const TTextMetrics Metrics = MetricsOf(Font.Font, Text);
  // The metrics are stored as well, so a later Measure of this text is answered from the same
  // entry.
  Remember(Font, Text, [&Runs, &Metrics](TEntry& Entry) {
    Entry.Metrics = Metrics;
    Entry.Glyphs = Runs;
    Entry.HasGlyphs = true;
  });
  return Runs;
}

void TTextMeasurements::Number(TMeasuredFont& Font) {
  // A full font table (256 fonts) is not evicted piecemeal: everything is forgotten and a new
  // generation starts, so this font then gets number 0.
  if (FFonts.size() >= MaxFonts) Forget();
  // Hashes can collide, so fonts with an equal hash are compared whole; the first equal one gives
  // the number.
  const auto Same = FFontNumbers.equal_range(Font.Hash);
  int Found = -1;
  for (auto It = Same.first; It != Same.second && Found < 0; ++It)
    if (FFonts[size_t(It->second)] == Font.Font) Found = It->second;
  if (Found < 0) {
    Found = int(FFonts.size());
    FFonts.push_back(Font.Font);
    FFontNumbers.emplace(Font.Hash, Found);
  }
  Font.Number = Found;
  Font.Generation = FGeneration;
}

template <class TFill>
void TTextMeasurements::Remember(TMeasuredFont& Font, const QString& Text, TFill Fill) {
  const std::lock_guard<std::mutex> Guard(FLock);
  Watch();
  // Nothing is stored without an application object or for texts over 256 characters, but the
  // caller still gets the measurement it made.
  if (FWatched == nullptr || Text.size() > MaxRememberedTextLength) return;
  if (Font.Generation != FGeneration || Font.Number < 0) Number(Font);
  TKey Key{Font.Number, Text};
  // At 4096 texts a new key clears the whole map rather than evicting one entry; fonts keep their
  // numbers and the generation stays. A key already present is just refilled.
  if (FKnown.size() >= MaxRememberedTexts && FKnown.find(Key) == FKnown.end()) FKnown.clear();
  Fill(FKnown[std::move(Key)]);
}

void TTextMeasurements::Forget() {
  FKnown.clear();
  FFonts.clear();
  FFontNumbers.clear();
  ++FGeneration;
}

// Texts measured for an earlier application object's fonts are dropped before watching the new
// one.
void TTextMeasurements::StartWatching() {
  Forget();
  FWatched = qGuiApp;
  if (FWatched == nullptr) return;
  QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] {
    TTextMeasurements& M = Instance();
    const std::lock_guard<std::mutex> Guard(M.FLock);
    M.Forget();
  });
  // The post routine runs as the application object is destroyed: the fonts go first, and FWatched
  // becomes null, matching the null instance, so nothing is remembered until another application
  // object appears.
  qAddPostRoutine([] {
    TTextMeasurements& M = Instance();
    const std::lock_guard<std::mutex> Guard(M.FLock);
    M.Forget();
    M.FWatched = nullptr;
  });
}

std::size_t RememberedTextCount() {
  return TTextMeasurements::Instance().Count();
}

bool DrawsAsGlyphs(QPainter& Painter, const QFont& Font, const QString& Text) {
  const QPaintEngine* Engine = Painter.paintEngine();
  if (Engine == nullptr || Engine->type() != QPaintEngine::Raster) return false;
  if (Painter.layoutDirection() == Qt::RightToLeft || Font.underline() || Font.strikeOut() ||
      Font.overline())
    return false;
  // Code points below 0x20 (control characters) and from 0x0590 up are refused; an empty text
  // passes, since all_of over nothing is true.
  return std::all_of(Text.begin(), Text.end(),
                     [](QChar C) { return C.unicode() >= 0x20 && C.unicode() < 0x0590; });
}
