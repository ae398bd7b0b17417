/*
 * Holds a report's paper size and margins in twips and converts them to and from Qt page layouts,
 * paper sizes, a document property and rich-text page words. SetOn stores the six values as a list
 * property on the QTextDocument, and Of reads them back. FromRtf takes them from the words before
 * the first paragraph, using PageScanner. A result that fails IsUsable gives way to a fallback:
 * either the given default, or the page for new reports, found once from the default printer or
 * the locale.
 */
#include "app/report/ReportPage.h"

#include <QLocale>
#include <QMarginsF>
#include <QPageSize>
#include <QPrinterInfo>
#include <QTextDocument>
#include <QVariantList>

#include <cmath>
#include <cstdint>
#include <string_view>

#include <langinfo.h>

namespace {

// The page travels with its document, so every reader, writer and printer of
// the document sees the same one.
const char* const PageProperty = "KorvaleReportPage";

// Converts points to twips through TwipsPerInch over 72 points per inch, rounded to the nearest
// twip.
int Twips(double Points) {
  return static_cast<int>(std::lround(Points * ReportPage::TwipsPerInch / 72.0));
}

double Points(int Twips) {
  return Twips * 72.0 / ReportPage::TwipsPerInch;
}

// These are ASCII-only tests that do not depend on the C locale, matching the plain letters and
// digits of control words.
bool IsLetter(char C) {
  return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
}

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

// The page words of the document formatting, which comes before the first
// paragraph: the scan stops there, so a long document is not read twice.
class PageScanner {
 public:
  PageScanner(const QByteArray& AData, ReportPage& APage) : FData(AData), FPage(APage) {}

  void Run() {
    // Depth counts the groups open; the document's outer group is depth 1, so page words are taken
    // only outside nested groups such as the font table.
    int depth = 0;
    while (FAt < FData.size()) {
      const char c = FData[FAt++];
      if (c == '{') {
        ++depth;
      } else if (c == '}') {
        // Closing the outer group, or a brace with no group open, ends the scan.
        if (--depth <= 0) return;
      } else if (c == '\\' && !ControlWord(depth)) {
        return;
      }
    }
  }

 private:
  // False when the word ends the document formatting.
  bool ControlWord(int Depth) {
    const qsizetype start = FAt;
    while (FAt < FData.size() && IsLetter(FData[FAt])) ++FAt;
    if (FAt == start) {
      // Example: for "\'e9", only the quote is skipped here; the two hex digits are then read as
      // plain characters, which the loop ignores.
      ++FAt;  // a control symbol such as "\{" or "\'e9"
      return true;
    }
    const std::string_view word(FData.constData() + start, static_cast<size_t>(FAt - start));
    long long value = 0;
    const bool negative = FAt < FData.size() && FData[FAt] == '-';
    if (negative) ++FAt;
    const qsizetype digits = FAt;
    // More digits than any page measure has would only overflow.
    while (FAt < FData.size() && IsDigit(FData[FAt])) {
      // Only the first nine digits are taken, which always fit an int; any further digits are
      // skipped without changing the value.
      if (FAt - digits < 9) value = value * 10 + (FData[FAt] - '0');
      ++FAt;
    }
    const bool hasValue = FAt > digits;
    if (negative) value = -value;
    // A single space after the word belongs to it and is dropped.
    if (FAt < FData.size() && FData[FAt] == ' ') ++FAt;
    if (word == "bin" && hasValue && value > 0) {
      // Example: "\bin4 " skips the next four bytes, so a brace or backslash among the binary
      // bytes is not taken as structure. The skip stops at the end of the data.
      FAt += std::min<qsizetype>(value, FData.size() - FAt);  // binary data holds no words
      return true;
    }
    if (Depth != 1) return true;
    // The first paragraph or section word ends the document formatting, so the scan stops there
    // without reading the text.
    if (word == "pard" || word == "par" || word == "sectd") return false;
    // A page word without a number leaves its field as it was.
    if (hasValue) Store(word, static_cast<int>(value));
    return true;
  }

  void Store(std::string_view Word, int Value) {
    if (Word == "paperw") FPage.PaperWidth = Value;
    if (Word == "paperh") FPage.PaperHeight = Value;
    if (Word == "margl") FPage.MarginLeft = Value;
    if (Word == "margr") FPage.MarginRight = Value;
    if (Word == "margt") FPage.MarginTop = Value;
    if (Word == "margb") FPage.MarginBottom = Value;
  }

  const QByteArray& FData;
  ReportPage& FPage;
  qsizetype FAt = 0;
};

}  // namespace

bool ReportPage::IsUsable() const {
  // Each paper side must lie between MinTextTwips and MaxPaperTwips, every margin must be zero or
  // more, and TextWidth and TextHeight must each reach MinTextTwips.
  const auto paper = [](int Side) { return Side >= MinTextTwips && Side <= MaxPaperTwips; };
  return paper(PaperWidth) && paper(PaperHeight) && MarginLeft >= 0 && MarginRight >= 0 &&
         MarginTop >= 0 && MarginBottom >= 0 && TextWidth() >= MinTextTwips &&
         TextHeight() >= MinTextTwips;
}

QPageLayout ReportPage::ToPageLayout() const {
  // QPageSize takes portrait sides, so a page wider than it is tall is passed with its sides
  // swapped and the orientation set to landscape; a square page stays portrait.
  const bool landscape = PaperWidth > PaperHeight;
  const QSizeF portrait = landscape ? QSizeF(Points(PaperHeight), Points(PaperWidth))
                                    : QSizeF(Points(PaperWidth), Points(PaperHeight));
  // FuzzyMatch lets a size close to a standard paper be recognised as that paper.
  const QPageSize size(portrait, QPageSize::Point, QString(), QPageSize::FuzzyMatch);
  QPageLayout layout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                     QPageLayout::Point);
  // Margins beyond what the paper allows are the printer's concern; the
  // layout takes them as they are.
  layout.setMode(QPageLayout::FullPageMode);
  layout.setMargins(
      QMarginsF(Points(MarginLeft), Points(MarginTop), Points(MarginRight), Points(MarginBottom)));
  return layout;
}

ReportPage ReportPage::FromPageLayout(const QPageLayout& Layout) {
  ReportPage page;
  const QSizeF paper = Layout.fullRect(QPageLayout::Point).size();
  const QMarginsF margins = Layout.margins(QPageLayout::Point);
  page.PaperWidth = Twips(paper.width());
  page.PaperHeight = Twips(paper.height());
  page.MarginLeft = Twips(margins.left());
  page.MarginRight = Twips(margins.right());
  page.MarginTop = Twips(margins.top());
  page.MarginBottom = Twips(margins.bottom());
  return page;
}

ReportPage ReportPage::ForPaper(const QPageSize& Paper) {
  ReportPage page;
  if (!Paper.isValid()) return page;
  // In millimetres, which are exact for the metric papers and the US ones.
  const QSizeF millimetres = Paper.size(QPageSize::Millimeter);
  // Millimetres are converted to twips at 25.4 mm per inch. A paper whose page is not usable gives
  // the default page instead.
  page.PaperWidth = static_cast<int>(std::lround(millimetres.width() * TwipsPerInch / 25.4));
  page.PaperHeight = static_cast<int>(std::lround(millimetres.height() * TwipsPerInch / 25.4));
  return page.IsUsable() ? page : ReportPage();
}

ReportPage ReportPage::ForNewReports() {
  // Asking the printing system is slow: once is enough for the program's run.
  static const ReportPage page = [] {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    // A missing printer, or an invalid page size from it, falls back to the locale's paper.
    const QPageSize paper = printer.isNull() ? QPageSize() : printer.defaultPageSize();
    return ForPaper(paper.isValid() ? paper : LocalePaper());
  }();
  return page;
}

QPageSize ReportPage::LocalePaper() {
#if defined(__GLIBC__)
  // The C library gives the locale's paper in millimetres, as pointer-sized
  // integers.
  const auto width =
      static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_WIDTH)));
  const auto height =
      static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_HEIGHT)));
  if (width > 0 && height > 0)
    return QPageSize(QSizeF(width, height), QPageSize::Millimeter, QString(),
                     QPageSize::FuzzyMatch);
#endif
  // Without a positive size from the C library, the measurement system decides: Letter for the US
  // system, A4 for every other.
  return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                              : QPageSize::A4);
}

ReportPage ReportPage::Of(const QTextDocument& Document) {
  const QVariantList values = Document.property(PageProperty).toList();
  // A document with no page stored, or with a list that does not hold six values, gets the page
  // for new reports, as does one whose stored values are not usable.
  if (values.size() != 6) return ForNewReports();
  ReportPage page;
  int* const fields[] = {&page.PaperWidth,  &page.PaperHeight, &page.MarginLeft,
                         &page.MarginRight, &page.MarginTop,   &page.MarginBottom};
  // The order matches the list SetOn writes: paper width, paper height, then the left, right, top
  // and bottom margins.
  for (int i = 0; i < 6; ++i) *fields[i] = values[i].toInt();
  return page.IsUsable() ? page : ForNewReports();
}

void ReportPage::SetOn(QTextDocument& Document) const {
  Document.setProperty(PageProperty, QVariantList{PaperWidth, PaperHeight, MarginLeft, MarginRight,
                                                  MarginTop, MarginBottom});
}

QByteArray ReportPage::RtfWords() const {
  // Gives the six page words with their values, with no group around them and no trailing space,
  // for a caller to place in the document formatting.
  return "\\paperw" + QByteArray::number(PaperWidth) + "\\paperh" +
         QByteArray::number(PaperHeight) + "\\margl" + QByteArray::number(MarginLeft) + "\\margr" +
         QByteArray::number(MarginRight) + "\\margt" + QByteArray::number(MarginTop) + "\\margb" +
         QByteArray::number(MarginBottom);
}

ReportPage ReportPage::FromRtf(const QByteArray& Data, const ReportPage& Default) {
  // Starting from Default means a page word the file lacks keeps Default's value; if the mixed
  // result is not usable, all of Default is returned.
  ReportPage page = Default;
  PageScanner(Data, page).Run();
  return page.IsUsable() ? page : Default;
}

ReportPage ReportPage::FromRtf(const QByteArray& Data) {
  return FromRtf(Data, ReportPage());
}
