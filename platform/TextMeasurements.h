#pragma once

#include <QFont>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

class QGlyphRun;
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

// Text's measurements in Font, remembered or measured now.
TTextMetrics MeasureText(TMeasuredFont& Font, const QString& Text);
// The glyphs of a single left-to-right line of Text with its baseline at
// y = 0 and its start at x = 0, shaped as QPainter::drawText shapes them.
QList<QGlyphRun> TextGlyphs(TMeasuredFont& Font, const QString& Text);
// Changes whenever the remembered fonts are forgotten (the fonts glyphs
// come from may have changed).
std::uint64_t RememberedFontsGeneration();

// Whether drawing the remembered glyphs of Text gives the pixels of
// QPainter::drawText: a plain left-to-right line (no control characters,
// nothing from the right-to-left scripts on) without lines drawn through
// or under it, in pixels (a picture or a printer keeps the text itself),
// by a painter that does not lay text out right to left (its automatic
// direction finds none of those scripts here).
bool DrawsAsGlyphs(QPainter& Painter, const QFont& Font, const QString& Text);
