#include "platform/TextMeasurements.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// The measurements and glyphs remembered, for the application object in
// use; every access takes the lock.
class TTextMeasurements {
 public:
  static TTextMeasurements& Instance() {
    static TTextMeasurements Measurements;
    return Measurements;
  }

  std::uint64_t Generation() {
    const std::lock_guard<std::mutex> Guard(FLock);
    Watch();
    return FGeneration;
  }

  TTextMetrics Measure(TMeasuredFont& Font, const QString& Text) {
    {
      const std::lock_guard<std::mutex> Guard(FLock);
      if (const TEntry* Known = Find(Font, Text)) return Known->Metrics;
    }
    const TTextMetrics Metrics = MetricsOf(Font.Font, Text);
    Remember(Font, Text, [&Metrics](TEntry& Entry) { Entry.Metrics = Metrics; });
    return Metrics;
  }

  std::size_t Count() {
    const std::lock_guard<std::mutex> Guard(FLock);
    return FKnown.size();
  }

  QList<QGlyphRun> Glyphs(TMeasuredFont& Font, const QString& Text) {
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
    Line.setPosition(QPointF(0, -Line.ascent()));
    const QList<QGlyphRun> Runs = Layout.glyphRuns();
    const TTextMetrics Metrics = MetricsOf(Font.Font, Text);
    Remember(Font, Text, [&Runs, &Metrics](TEntry& Entry) {
      Entry.Metrics = Metrics;
      Entry.Glyphs = Runs;
      Entry.HasGlyphs = true;
    });
    return Runs;
  }

 private:
  struct TKey {
    int FontNumber = 0;
    QString Text;
    bool operator==(const TKey& Other) const = default;
  };
  struct THash {
    size_t operator()(const TKey& Key) const {
      return qHash(Key.Text, size_t(Key.FontNumber) * 0x9E3779B97F4A7C15ull);
    }
  };
  struct TEntry {
    TTextMetrics Metrics;
    bool HasGlyphs = false;
    QList<QGlyphRun> Glyphs;
  };
  static constexpr size_t MaxFonts = 256;

  static TTextMetrics MetricsOf(const QFont& Font, const QString& Text) {
    const QFontMetrics M(Font);
    return {M.horizontalAdvance(Text), M.ascent(), M.descent()};
  }

  // Under the lock: what is remembered of Text in Font, or nullptr; gives
  // Font its number first when it has none of this generation.
  const TEntry* Find(TMeasuredFont& Font, const QString& Text) {
    Watch();
    if (FWatched == nullptr) return nullptr;
    if (Font.Generation != FGeneration || Font.Number < 0) Number(Font);
    const auto Found = FKnown.find(TKey{Font.Number, Text});
    return Found != FKnown.end() ? &Found->second : nullptr;
  }

  // Under the lock: the font's number, a new one for a font not met in
  // this generation.
  void Number(TMeasuredFont& Font) {
    if (FFonts.size() >= MaxFonts) Forget();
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
  void Remember(TMeasuredFont& Font, const QString& Text, TFill Fill) {
    const std::lock_guard<std::mutex> Guard(FLock);
    Watch();
    if (FWatched == nullptr || Text.size() > MaxRememberedTextLength) return;
    if (Font.Generation != FGeneration || Font.Number < 0) Number(Font);
    TKey Key{Font.Number, Text};
    if (FKnown.size() >= MaxRememberedTexts && FKnown.find(Key) == FKnown.end()) FKnown.clear();
    Fill(FKnown[std::move(Key)]);
  }

  // Under the lock: texts and fonts go, and with them every font's number.
  void Forget() {
    FKnown.clear();
    FFonts.clear();
    FFontNumbers.clear();
    ++FGeneration;
  }

  // Starts remembering for the application object in use, if any (a
  // program may create more than one in turn).
  void Watch() {
    if (qGuiApp == FWatched) return;
    Forget();
    FWatched = qGuiApp;
    if (FWatched == nullptr) return;
    QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] {
      TTextMeasurements& M = Instance();
      const std::lock_guard<std::mutex> Guard(M.FLock);
      M.Forget();
    });
    qAddPostRoutine([] {
      TTextMeasurements& M = Instance();
      const std::lock_guard<std::mutex> Guard(M.FLock);
      M.Forget();
      M.FWatched = nullptr;
    });
  }

  std::mutex FLock;
  std::unordered_map<TKey, TEntry, THash> FKnown;
  std::vector<QFont> FFonts;                          // by number
  std::unordered_multimap<size_t, int> FFontNumbers;  // hash to number
  std::uint64_t FGeneration = 1;
  const QGuiApplication* FWatched = nullptr;  // null: nothing is remembered
};

}  // namespace

std::size_t RememberedTextCount() {
  return TTextMeasurements::Instance().Count();
}

TTextMetrics MeasureText(TMeasuredFont& Font, const QString& Text) {
  return TTextMeasurements::Instance().Measure(Font, Text);
}

QList<QGlyphRun> TextGlyphs(TMeasuredFont& Font, const QString& Text) {
  return TTextMeasurements::Instance().Glyphs(Font, Text);
}

std::uint64_t RememberedFontsGeneration() {
  return TTextMeasurements::Instance().Generation();
}

bool DrawsAsGlyphs(QPainter& Painter, const QFont& Font, const QString& Text) {
  const QPaintEngine* Engine = Painter.paintEngine();
  if (Engine == nullptr || Engine->type() != QPaintEngine::Raster) return false;
  if (Painter.layoutDirection() == Qt::RightToLeft || Font.underline() || Font.strikeOut() ||
      Font.overline())
    return false;
  return std::all_of(Text.begin(), Text.end(),
                     [](QChar C) { return C.unicode() >= 0x20 && C.unicode() < 0x0590; });
}
