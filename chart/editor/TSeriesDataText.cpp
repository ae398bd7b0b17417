/*
 * Writes series points as delimited text. AsString calls Prepare, writes the header line when
 * IncludeHeader is set, then the base class text, then a closing CR LF. HeaderLine and
 * PointToString lay out columns in the same order: the index, the label, the colour, then for each
 * exported series its X list (only with tfNoMandatory), its Y list and its further lists. Every
 * field reaches the line through Append. AddField adds plain fields, and AddWord first wraps text
 * in the text quotes. The First flag is passed through each call so that only the first field of a
 * line has no delimiter before it.
 */
#include "chart/editor/TSeriesDataText.h"

#include "chart/core/KorEngine.h"
#include "chart/core/Korconst.h"
#include "chart/core/TChartSeries.h"
#include "chart/core/TChartValueList.h"
#include "platform/FormatSettings.h"
#include "platform/TDateTime.h"

namespace {

const QString LineEnd = QStringLiteral("\r\n");
// The double quote of comma-separated quoting, used by WholeField whatever FTextQuotes holds.
const QChar DoubleQuote = u'"';

}  // namespace

TSeriesDataText::TSeriesDataText(TCustomChart* AChart, TChartSeries* ASeries)
    : TSeriesData(AChart, ASeries) {}

const TPropertyList& TSeriesDataText::Properties() const {
  namespace PP = PublishedProperty;
  using C = TSeriesDataText;
  // A function-local static, built on the first call and shared by every instance; the delimiter
  // is reached through its one-character text accessors.
  static const TPropertyList List(TSeriesData::Properties(),
                                  {PP::String<C>(QStringLiteral("TextDelimiter"), &C::DelimiterText,
                                                 &C::SetDelimiterText, QStringLiteral("\t")),
                                   PP::String<C>(QStringLiteral("TextQuotes"), &C::TextQuotesText,
                                                 &C::SetTextQuotes, QString()),
                                   PP::String<C>(QStringLiteral("ValueFormat"), &C::ValueFormatText,
                                                 &C::SetValueFormat, QString())});
  return List;
}

void TSeriesDataText::SetDelimiterText(const QString& Value) {
  // Only the first character is kept, so "; " sets ';'; an empty text sets the null QChar.
  SetTextDelimiter(Value.isEmpty() ? QChar() : Value.at(0));
}

QString TSeriesDataText::AsString() {
  // Prepare runs before any line is built, so the header and the point lines come from the same
  // preparation.
  Prepare();
  QString Result;
  if (GetIncludeHeader()) Result += HeaderLine() + LineEnd;
  // The final LineEnd ends the last point line; the header, when written, already has its own.
  return Result + TSeriesData::AsString() + LineEnd;
}

KorFormatFlags TSeriesDataText::GuessSeriesFormat() const {
  KorFormatFlags Result = TSeriesData::GuessSeriesFormat();
  // Only when every series is exported, labels are wanted and the base guess has no label column;
  // the first series found with labels adds tfLabel (series A without labels, B with labels:
  // tfLabel is set).
  if (GetSeries() == nullptr && GetIncludeLabels() && (Result & tfLabel) == 0)
    for (const TChartSeries* Series : ExportedSeries())
      if (HasLabels(*Series)) return Result | tfLabel;
  return Result;
}

QString TSeriesDataText::HeaderLine() const {
  QString Line;
  bool First = true;
  if (GetIncludeIndex()) AddWord(Line, First, Korconst::KorMsg_Index);
  if (Has(tfLabel)) AddWord(Line, First, Korconst::KorMsg_Text);
  if (Has(tfColor)) AddWord(Line, First, Korconst::KorMsg_Colors);
  for (const TChartSeries* Series : ExportedSeries()) {
    if (Has(tfNoMandatory)) AddWord(Line, First, XList(*Series).GetName());
    // A series with exactly two value lists is headed by one word, its title or name; any other
    // series gets its Y list's name and one word per further list.
    if (Series->GetValuesList().Count() == 2) {
      AddWord(Line, First, SeriesTitleOrName(Series));
    } else {
      AddWord(Line, First, YList(*Series).GetName());
      for (const TChartValueList* List : FurtherLists(*Series))
        AddWord(Line, First, List->GetName());
    }
  }
  return Line;
}

QString TSeriesDataText::PointToString(int Index) {
  QString Line;
  bool First = true;
  // The index is written as a plain number, so it is quoted only if it holds the delimiter.
  if (GetIncludeIndex()) AddField(Line, First, QString::number(Index));
  bool FirstSeries = true;
  for (const TChartSeries* Series : ExportedSeries()) {
    // The label and colour columns come once per line, before the first series' values, matching
    // their place in HeaderLine.
    if (FirstSeries) {
      if (Has(tfLabel)) AddWord(Line, First, LabelAt(Index));
      if (Has(tfColor)) AddField(Line, First, ColorText(ColorOf(*Series, Index)));
      FirstSeries = false;
    }
    // The X column is present only with tfNoMandatory, as in the header.
    if (Has(tfNoMandatory)) AddValue(Line, First, XList(*Series), Index);
    AddValue(Line, First, YList(*Series), Index);
    for (const TChartValueList* List : FurtherLists(*Series)) AddValue(Line, First, *List, Index);
  }
  return Line;
}

QString TSeriesDataText::Quoted(const QString& Text) const {
  // Example with ' as quotes: O'Neil becomes 'O''Neil'.
  if (FTextQuotes.isEmpty()) return Text;
  // A quote inside the field is doubled, so that readers do not take it
  // for the end of the field.
  QString Inner = Text;
  // A quote text of several characters is doubled as a whole string.
  Inner.replace(FTextQuotes, FTextQuotes + FTextQuotes);
  return FTextQuotes + Inner + FTextQuotes;
}

QString TSeriesDataText::WholeField(const QString& Field) const {
  // With the double quote as delimiter no quoting can help.
  if (FTextDelimiter == DoubleQuote) return Field;
  // Example under the comma delimiter: 3,5 is written as "3,5" so that it stays one field; abc is
  // written as it stands.
  if (!Field.contains(FTextDelimiter) && !Field.contains(DoubleQuote) && !Field.contains(u'\r') &&
      !Field.contains(u'\n'))
    return Field;
  QString Inner = Field;
  Inner.replace(DoubleQuote, QStringLiteral("\"\""));
  return DoubleQuote + Inner + DoubleQuote;
}

void TSeriesDataText::AddField(QString& Line, bool& First, const QString& Field) const {
  Append(Line, First, WholeField(Field));
}

void TSeriesDataText::AddWord(QString& Line, bool& First, const QString& Word) const {
  // In double quotes a word is one field as it stands.
  const QString Field = Quoted(Word);
  // Under other text quotes, a quoted word that still holds the delimiter is wrapped in double
  // quotes as well.
  Append(Line, First, FTextQuotes == DoubleQuote ? Field : WholeField(Field));
}

void TSeriesDataText::Append(QString& Line, bool& First, const QString& Written) const {
  // The delimiter goes between fields and never before the first; First stays false afterwards.
  if (!First) Line += FTextDelimiter;
  Line += Written;
  First = false;
}

void TSeriesDataText::AddValue(QString& Line, bool& First, const TChartValueList& List,
                               int Index) const {
  // A list shorter than Index still adds an empty field, so the columns of later lists stay
  // aligned with the header.
  if (Index >= List.Count()) return AddField(Line, First, QString());
  const double Value = List.GetValue(Index);
  // Date-time values are written as words, so they get the text quotes.
  if (List.GetDateTime()) return AddWord(Line, First, DateTimeToStr(Value));
  AddField(Line, First,
           FValueFormat.isEmpty() ? FloatToStr(Value) : FormatFloat(FValueFormat, Value));
}

QString TSeriesDataText::LabelAt(int Index) const {
  // With one series, its own label is used even when it is empty.
  if (GetSeries() != nullptr) return LabelOf(*GetSeries(), Index);
  for (const TChartSeries* Series : ExportedSeries()) {
    const QString Label = LabelOf(*Series, Index);
    if (!Label.isEmpty()) return Label;
  }
  // No series has a label at Index, so the label column is empty.
  return QString();
}
