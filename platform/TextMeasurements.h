#pragma once

#include <QCoreApplication>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

class QPainter;

// The measurements and shaped glyphs of texts in device fonts, remembered.
// Measuring and drawing shape the text anew every time, and a chart
// measures the same labels and legend texts many times over while it lays
// itself out (label spacing, axis room, legend columns), then draws them,
// and draws them again in every frame. Device fonts are sized in pixels,
// so a text's measurements and its shaped glyphs depend only on the font
// and the text: they are remembered, for up to MaxRememberedTexts texts of
// at most MaxRememberedTextLength characters at a time (texts come from
// files, so what is held stays bounded), until the fonts change or the
// application object goes (the fonts held here must go before it). Texts
// are looked up by the number of their font, so no lookup compares whole
// fonts. RememberedTextCount says how many texts are remembered.
constexpr std::size_t MaxRememberedTexts = 4096;
constexpr qsizetype MaxRememberedTextLength = 256;
std::size_t RememberedTextCount();

// Width, ascent and descent of a text in a device font, in device pixels.
struct TTextMetrics {
  int Width = 0;
  int Ascent = 0;
  int Descent = 0;
};

// A canvas's device font with what the remembered measurements know it by:
// its number among the fonts remembered, valid while their generation is
// the same (a new one starts whenever they are all forgotten).
struct TMeasuredFont {
  QFont Font;
  size_t Hash = 0;  // qHash(Font)
  int Number = -1;
  std::uint64_t Generation = 0;
};

// The measurements and glyphs remembered, for the application object in
// use; every access takes the lock. Looking a measurement up is inline:
// the canvas asks for one for every text it measures or draws.
class TTextMeasurements {
 public:
  static TTextMeasurements& Instance() {
    static TTextMeasurements Measurements;
    return Measurements;
  }

  // Changes whenever the remembered fonts are forgotten (the fonts glyphs
  // come from may have changed).
  std::uint64_t Generation();

  // Text's measurements in Font, remembered or measured now.
  TTextMetrics Measure(TMeasuredFont& Font, const QString& Text) {
    {
      const std::lock_guard<std::mutex> Guard(FLock);
      if (const TEntry* Known = Find(Font, Text)) return Known->Metrics;
    }
    return MeasureAnew(Font, Text);
  }

  std::size_t Count();

  // The glyphs of a single left-to-right line of Text with its baseline
  // at y = 0 and its start at x = 0, shaped as QPainter::drawText shapes
  // them.
  QList<QGlyphRun> Glyphs(TMeasuredFont& Font, const QString& Text);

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

  // Measures Text in Font and remembers the measurements.
  TTextMetrics MeasureAnew(TMeasuredFont& Font, const QString& Text);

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
  void Number(TMeasuredFont& Font);

  template <class TFill>
  void Remember(TMeasuredFont& Font, const QString& Text, TFill Fill);

  // Under the lock: texts and fonts go, and with them every font's number.
  void Forget();

  // Under the lock: remembering is for the application object in use, if
  // any (a program may create more than one in turn).
  void Watch() {
    if (QCoreApplication::instance() != FWatched) StartWatching();
  }
  void StartWatching();

  std::mutex FLock;
  std::unordered_map<TKey, TEntry, THash> FKnown;
  std::vector<QFont> FFonts;                          // by number
  std::unordered_multimap<size_t, int> FFontNumbers;  // hash to number
  std::uint64_t FGeneration = 1;
  const QCoreApplication* FWatched = nullptr;  // null: nothing is remembered
};

// Whether drawing the remembered glyphs of Text gives the pixels of
// QPainter::drawText: a plain left-to-right line (no control characters,
// nothing from the right-to-left scripts on) without lines drawn through
// or under it, in pixels (a picture or a printer keeps the text itself),
// by a painter that does not lay text out right to left (its automatic
// direction finds none of those scripts here).
bool DrawsAsGlyphs(QPainter& Painter, const QFont& Font, const QString& Text);
