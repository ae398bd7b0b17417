/*
 * Exercises two parts of text drawing. DrawsAsGlyphs decides, from a painter, a font and a text,
 * whether the text may be drawn as glyphs. The shared TTextMeasurements instance measures and
 * shapes text and remembers results per font. Measured builds a TMeasuredFont from a DejaVu Sans
 * pixel size and the font's hash, and Measure fills in its Generation. The results are compared
 * with QFontMetrics, RememberedTextCount counts what is held, and the generation counter shows
 * when the font table is forgotten. The tests share the instance, so each one uses font sizes that
 * the others do not.
 */
#include "platform/TextMeasurements.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPicture>

#include <functional>
#include <ostream>
#include <string>

namespace {

// Only the font and its hash are set; Generation keeps its default until Measure assigns one.
TMeasuredFont Measured(int PixelSize, const QString& Family = QStringLiteral("DejaVu Sans")) {
  TMeasuredFont F;
  F.Font = QFont(Family);
  F.Font.setPixelSize(PixelSize);
  F.Hash = qHash(F.Font);
  return F;
}

TTextMeasurements& Measurements() {
  return TTextMeasurements::Instance();
}

// One row of the DrawsAsGlyphs table: an empty Font or Painter function leaves that object
// unchanged.
struct TGlyphCase {
  const char* Name;
  QString Text;
  std::function<void(QFont&)> Font;        // changes to the font
  std::function<void(QPainter&)> Painter;  // changes to the painter
  bool Picture;                            // a painter recording a picture
  // What DrawsAsGlyphs is expected to return for this row.
  bool Glyphs;
};

// gtest prints a case by its name only, which keeps failure messages short.
void PrintTo(const TGlyphCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class DrawsAsGlyphsTest : public ::testing::TestWithParam<TGlyphCase> {};

TEST_P(DrawsAsGlyphsTest, OnlyPlainLeftToRightLinesInPixelsDrawAsGlyphs) {
  const TGlyphCase& Case = GetParam();
  QFont Font(QStringLiteral("DejaVu Sans"));
  if (Case.Font) Case.Font(Font);
  // An 8 by 8 image is enough as a device, since only the painter's and font's state decide the
  // answer.
  QImage Image(8, 8, QImage::Format_ARGB32_Premultiplied);
  QPicture Picture;
  QPainter Painter;
  // A painter that failed to begin would make the answer meaningless, so the test stops here.
  ASSERT_TRUE(Case.Picture ? Painter.begin(&Picture) : Painter.begin(&Image));
  if (Case.Painter) Case.Painter(Painter);
  EXPECT_EQ(DrawsAsGlyphs(Painter, Font, Case.Text), Case.Glyphs);
}

// Neighbouring rows mark edges: U+058F is expected to draw as glyphs and U+05D0 not, while U+001F
// and a tab are both expected not to; any line decoration, a right-to-left painter or a picture
// also rules glyphs out.
INSTANTIATE_TEST_SUITE_P(
    Edges, DrawsAsGlyphsTest,
    ::testing::Values(
        TGlyphCase{"Plain", QStringLiteral("Axis 1.5e-3"), {}, {}, false, true},
        TGlyphCase{"Empty", QString(), {}, {}, false, true},
        TGlyphCase{"LastCharacterBeforeHebrew", QString(QChar(0x058F)), {}, {}, false, true},
        TGlyphCase{"Hebrew", QString(QChar(0x05D0)), {}, {}, false, false},
        TGlyphCase{"Arabic", QStringLiteral("x") + QChar(0x0627), {}, {}, false, false},
        TGlyphCase{"Tab", QStringLiteral("a\tb"), {}, {}, false, false},
        TGlyphCase{"LastControlCharacter", QString(QChar(0x1F)), {}, {}, false, false},
        TGlyphCase{"Underlined",
                   QStringLiteral("a"),
                   [](QFont& F) { F.setUnderline(true); },
                   {},
                   false,
                   false},
        TGlyphCase{"StruckOut",
                   QStringLiteral("a"),
                   [](QFont& F) { F.setStrikeOut(true); },
                   {},
                   false,
                   false},
        TGlyphCase{"Overlined",
                   QStringLiteral("a"),
                   [](QFont& F) { F.setOverline(true); },
                   {},
                   false,
                   false},
        TGlyphCase{"RightToLeftPainter",
                   QStringLiteral("a"),
                   {},
                   [](QPainter& P) { P.setLayoutDirection(Qt::RightToLeft); },
                   false,
                   false},
        TGlyphCase{"Picture", QStringLiteral("a"), {}, {}, true, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Measured once and remembered, or measured every time: the same answer as
// the font's own metrics, and only texts up to the longest remembered
// length are held.
TEST(TTextMeasurements, MeasuresAsTheFontDoesAndRemembersOnlyShortEnoughTexts) {
  // A size no other test uses means this test starts with nothing remembered for the font, so each
  // count rise comes from its own cases.
  TMeasuredFont Font = Measured(37);  // a size no other test measures in
  const QFontMetrics Metrics(Font.Font);
  const struct {
    QString Text;
    bool Remembered;
  } Cases[] = {{QStringLiteral("x"), true},
               {QString(), true},
               {QString(MaxRememberedTextLength, u'm'), true},
               {QString(MaxRememberedTextLength + 1, u'm'), false}};
  for (const auto& Case : Cases) {
    // The count is taken anew for each case, so each case may add at most one entry.
    const std::size_t Before = RememberedTextCount();
    // The first call measures and the second may answer from memory; both must agree with the
    // font's metrics.
    for (int Time = 0; Time < 2; ++Time) {
      const TTextMetrics M = Measurements().Measure(Font, Case.Text);
      EXPECT_EQ(M.Width, Metrics.horizontalAdvance(Case.Text)) << Case.Text.size() << " " << Time;
      EXPECT_EQ(M.Ascent, Metrics.ascent());
      EXPECT_EQ(M.Descent, Metrics.descent());
    }
    // The empty text is remembered like any other; one character over MaxRememberedTextLength is
    // measured but not held.
    EXPECT_EQ(RememberedTextCount(), Before + (Case.Remembered ? 1 : 0)) << Case.Text.size();
  }
}

// Fonts are numbered as they are met; one more than the most held forgets
// them all, once, and texts are then measured in the right font again.
TEST(TTextMeasurements, OneFontMoreThanHeldStartsANewGenerationOnce) {
  // Earlier tests may already have moved the generation, so only the change from Start is checked.
  const std::uint64_t Start = Measurements().Generation();
  TMeasuredFont First = Measured(7);
  const int Wide = Measurements().Measure(First, QStringLiteral("WWW")).Width;
  EXPECT_EQ(First.Generation, Start);
  // Sizes 8 to 263 plus First's 7 make 257 fonts met in this test, one more than the 256 held.
  constexpr int Fonts = 256;  // the most held at once
  for (int Size = 8; Size < 8 + Fonts; ++Size) {
    TMeasuredFont F = Measured(Size);
    // Widths stay right while the table rolls over, so no font is answered with another's results.
    EXPECT_EQ(Measurements().Measure(F, QStringLiteral("WWW")).Width,
              QFontMetrics(F.Font).horizontalAdvance(QStringLiteral("WWW")))
        << Size;
  }
  const std::uint64_t After = Measurements().Generation();
  EXPECT_EQ(After, Start + 1);
  // First is measured again after the rollover and still gives its old width.
  EXPECT_EQ(Measurements().Measure(First, QStringLiteral("WWW")).Width, Wide);
  // Measuring renumbers First with the new generation rather than keeping its stale number.
  EXPECT_EQ(First.Generation, After) << "the old number is not taken for another font's";
}

TEST(TTextMeasurements, RememberedGlyphsAreTheShapedLineFromTheOrigin) {
  TMeasuredFont Font = Measured(15);
  const QString Text = QStringLiteral("Scan 12");
  // The second call must return equal runs, so the remembered shaping matches a fresh one.
  const QList<QGlyphRun> Shaped = Measurements().Glyphs(Font, Text);
  ASSERT_FALSE(Shaped.isEmpty());
  EXPECT_EQ(Measurements().Glyphs(Font, Text), Shaped);
  const QList<QPointF> At = Shaped.front().positions();
  ASSERT_FALSE(At.isEmpty());
  // The first glyph sits at x 0 on the baseline, y 0, so callers add their own drawing point.
  EXPECT_NEAR(At.front().x(), 0, 1e-6);
  EXPECT_NEAR(At.front().y(), 0, 1e-6) << "on the baseline";
}

}  // namespace
