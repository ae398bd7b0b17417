/*
 * Checks the chart's series exporters (delimited text, HTML table, XML and the binary spreadsheet)
 * in two ways. Most tests compare the exported string with expected text. Other tests save files
 * and compare what outside readers get back: Python's csv and xlrd, xmllint and LibreOffice.
 * Charts are built with AddLine, which titles each series and colours it red, the colour the XML
 * and spreadsheet expectations carry. TDelimitedTextTest runs one case per delimiter and quote
 * setting under German format settings, which it restores in TearDown. The readers suite builds
 * one chart and writes and reads all four files once in SetUpTestSuite, keeping every result in a
 * shared TReaderResults that its tests only inspect.
 */
#include "chart/editor/TSeriesData.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <memory>

#include "chart/core/KorException.h"
#include "chart/core/TChart.h"
#include "chart/core/TChartSeries.h"
#include "chart/core/TChartValueList.h"
#include "chart/core/TKorSeriesTypes.h"
#include "chart/editor/TSeriesDataHTML.h"
#include "chart/editor/TSeriesDataText.h"
#include "chart/editor/TSeriesDataXLS.h"
#include "chart/editor/TSeriesDataXML.h"
#include "chart/series/TBubbleSeries.h"
#include "chart/series/THorizBarSeries.h"
#include "chart/series/TLineSeries.h"
#include "platform/FormatSettings.h"
#include "platform/TDateTime.h"
#include "tests/support/OutsideProgram.h"
#include "tests/support/TestSupport.h"

namespace {

using Grid = QList<QStringList>;

// A gallery name with more than one ampersand.
const QString LineGalleryName = QStringLiteral("Lines & Points & More");

// A series type of its own, so that its gallery entry is the test's alone.
class TGalleryTestSeries : public TLineSeries {
 public:
  using TLineSeries::TLineSeries;
  QString ClassName() const override { return QStringLiteral("TGalleryTestSeries"); }
};

// T must be constructible from a TChart pointer; the series is created with the chart as owner and
// added before it is titled, and its red is what the XML color "#ff0000" and the spreadsheet's
// Colors column expect.
template <class T = TLineSeries>
T* AddLine(TChart& Chart, const QString& Title) {
  auto* Series = new T(&Chart);
  Chart.AddSeries(Series);
  Series->SetTitle(Title);
  Series->SetSeriesColor(clRed);
  return Series;
}

// Lower-case "#rrggbb" with two hex digits per channel, the form the office reader shows for
// colours; for example clRed gives "#ff0000".
QString ColorText(TColor Color) {
  return QString::asprintf("#%.2x%.2x%.2x", GetRValue(Color), GetGValue(Color), GetBValue(Color));
}

// Failures print std::string readably.
std::string Str(const QString& Text) {
  return Text.toStdString();
}

// Cells are joined by '|' and rows by newlines, so a grid mismatch prints as readable lines; a
// cell that itself holds '|' or a newline would look like two.
std::string Str(const Grid& Cells) {
  QStringList Rows;
  for (const QStringList& Row : Cells) Rows << Row.join(u'|');
  return Rows.join(u'\n').toStdString();
}

// A missing or unreadable file gives the same empty array as an empty file, so callers cannot tell
// these cases apart.
QByteArray ReadBytes(const QString& Path) {
  QFile F(Path);
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

// The fields of comma-separated lines as the office suite writes them.
Grid ParseCsv(const QString& Text) {
  Grid Rows;
  QStringList Row;
  QString Field;
  bool Quoted = false;
  for (int I = 0; I < Text.size(); ++I) {
    const QChar C = Text.at(I);
    // Inside quotes a doubled quote is one literal quote and a single quote ends quoting; commas
    // and newlines there are kept as field text.
    if (Quoted) {
      if (C == u'"' && I + 1 < Text.size() && Text.at(I + 1) == u'"') {
        Field += C;
        ++I;
      } else if (C == u'"') {
        Quoted = false;
      } else {
        Field += C;
      }
    } else if (C == u'"') {
      // A quote starts quoting anywhere in a field, not only at its start, and the quote itself is
      // not kept.
      Quoted = true;
    } else if (C == u',') {
      Row << Field;
      Field.clear();
    } else if (C == u'\n') {
      Rows << (Row << Field);
      Row.clear();
      Field.clear();
    } else if (C != u'\r') {
      Field += C;
    }
  }
  // The last row is kept even without a final newline; a text ending in a newline adds no extra
  // row, and an empty text gives no rows at all.
  if (!Row.isEmpty() || !Field.isEmpty()) Rows << (Row << Field);
  return Rows;
}

class TSeriesDataTest : public ::testing::Test {
 protected:
  // Each test gets a fresh chart named Chart1 with no parent widget.
  void SetUp() override { Chart.SetName("Chart1"); }

  TChart Chart{nullptr};
};

// With the header on, the label column is headed "Text" and the values column by the series title;
// fields are tab-separated, lines end in CRLF, and one more empty line closes the output.
TEST_F(TSeriesDataTest, TextOfOneSeriesHasHeaderPointLinesAndAFinalEmptyLine) {
  TLineSeries* Speed = AddLine(Chart, QStringLiteral("Speed"));
  Speed->Add(1, QStringLiteral("a"));
  Speed->Add(2, QStringLiteral("b"));
  Speed->Add(3, QStringLiteral("c"));
  TSeriesDataText Data(&Chart, Speed);
  Data.SetIncludeHeader(true);
  EXPECT_EQ(Str(Data.AsString()),
            Str(QStringLiteral("Text\tSpeed\r\na\t1\r\nb\t2\r\nc\t3\r\n\r\n")));

  // Labels off and index on replace the label column with 0-based point indices headed "Index".
  Data.SetIncludeLabels(false);
  Data.SetIncludeIndex(true);
  EXPECT_EQ(Str(Data.AsString()),
            Str(QStringLiteral("Index\tSpeed\r\n0\t1\r\n1\t2\r\n2\t3\r\n\r\n")));
}

// Add(5) and Add(7) give the bars positions as well, yet only 5 and 7 are written, one per line,
// with no header by default.
TEST_F(TSeriesDataTest, HorizontalSeriesExportTheirValuesNotTheirPositions) {
  auto* Bars = new THorizBarSeries(&Chart);
  Chart.AddSeries(Bars);
  Bars->SetTitle(QStringLiteral("Bars"));
  Bars->Add(5);
  Bars->Add(7);
  TSeriesDataText Data(&Chart, Bars);
  EXPECT_EQ(Str(Data.AsString()), "5\r\n7\r\n\r\n");
}

// With ';' and a double-quote text quote, header words, labels and dates are wrapped and inner
// quotes doubled, so the label say "hi" becomes "say ""hi""", while the index and Y values stay
// bare; the label b;c survives as one field inside its quotes.
TEST_F(TSeriesDataTest, TextQuotesWrapWordsLabelsAndDatesNeverNumbersAndAreDoubledInside) {
  TLineSeries* Run = AddLine(Chart, QStringLiteral("Run"));
  Run->GetXValues().SetDateTime(true);
  const TDateTime Day1 = EncodeDate(2024, 3, 1);
  const TDateTime Day2 = EncodeDate(2024, 3, 2);
  Run->AddXY(Day1, 5, QStringLiteral("say \"hi\""));
  Run->AddXY(Day2, 6.5, QStringLiteral("b;c"));
  TSeriesDataText Data(&Chart, Run);
  Data.SetIncludeHeader(true);
  Data.SetIncludeIndex(true);
  Data.SetTextDelimiter(u';');
  Data.SetTextQuotes(QStringLiteral("\""));
  // Dates are built with DateTimeToStr, so the expectation follows whatever format settings are
  // current.
  const QString Expected = QStringLiteral("\"Index\";\"Text\";\"X\";\"Run\"\r\n") +
                           QStringLiteral("0;\"say \"\"hi\"\"\";\"") + DateTimeToStr(Day1) +
                           QStringLiteral("\";5\r\n1;\"b;c\";\"") + DateTimeToStr(Day2) +
                           QStringLiteral("\";6.5\r\n\r\n");
  EXPECT_EQ(Str(Data.AsString()), Str(Expected));
}

TEST_F(TSeriesDataTest, AllSeriesLeaveTheShorterSeriesFieldsEmpty) {
  TLineSeries* A = AddLine(Chart, QStringLiteral("A"));
  TLineSeries* B = AddLine(Chart, QStringLiteral("B"));
  A->Add(1);
  B->Add(10, QStringLiteral("p"));
  B->Add(20, QStringLiteral("q"));

  // Text: the first series has no labels, but another has, so labels are
  // taken from the first series labelled at each index.
  TSeriesDataText Text(&Chart, nullptr);
  Text.SetIncludeHeader(true);
  // The format "0.0" writes 1 as 1.0; A has no second point, so row q has an empty field between
  // the two tabs.
  Text.SetValueFormat(QStringLiteral("0.0"));
  EXPECT_EQ(Str(Text.AsString()),
            Str(QStringLiteral("Text\tA\tB\r\np\t1.0\t10.0\r\nq\t\t20.0\r\n\r\n")));

  // HTML: an empty cell for each column of the shorter series.
  TSeriesDataHTML Html(&Chart, nullptr);
  // No header here: each row holds the index cell, then one value cell per series, empty where A
  // has no point.
  Html.SetIncludeIndex(true);
  EXPECT_EQ(Str(Html.AsString()), Str(QStringLiteral("<table border=\"1\">\r\n"
                                                     "<tr><td>0</td><td>1</td><td>10</td></tr>\r\n"
                                                     "<tr><td>1</td><td></td><td>20</td></tr>\r\n"
                                                     "\r\n</table>")));

  // With no series, MaxSeriesCount is -1 and the text is only the final line end.
  TChart Empty{nullptr};
  EXPECT_EQ(TSeriesDataText(&Empty, nullptr).MaxSeriesCount(), -1);
  EXPECT_EQ(Str(TSeriesDataText(&Empty, nullptr).AsString()), "\r\n");
}

TEST_F(TSeriesDataTest, XmlEscapesEveryAttributeIncludingEachAmpersandOfTheGalleryName) {
  // Registering the test series class under LineGalleryName makes that name the type attribute;
  // the registration is undone right after the check, so nothing later sees it.
  RegisterKorSeries(TChartSeriesClass::Of<TGalleryTestSeries>(), &LineGalleryName);
  TLineSeries* Series = AddLine<TGalleryTestSeries>(Chart, QStringLiteral("T \"1\" <a>"));
  // The title and this label carry quotes, '<', '>' and '&', each of which must become an entity;
  // the second point has no label and gets text="".
  Series->Add(1, QStringLiteral("a<b & \"c\""));
  Series->Add(2);
  TSeriesDataXML Data(&Chart, Series);
  EXPECT_EQ(Str(Data.AsString()),
            Str(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                               "<series title=\"T &quot;1&quot; &lt;a&gt;\" "
                               "type=\"Lines &amp; Points &amp; More\" color=\"#ff0000\">\r\n"
                               "<points count=\"2\">\r\n"
                               "<point  text=\"a&lt;b &amp; &quot;c&quot;\" Y=\"1\"/>\r\n"
                               "<point  text=\"\" Y=\"2\"/>\r\n"
                               "</points>\r\n"
                               "</series>\r\n\r\n")));
  UnRegisterKorSeries({TChartSeriesClass::Of<TGalleryTestSeries>()});

  // Without a declaration the document is UTF-8.
  Series->SetXLabel(1, QStringLiteral("\u00e9"));
  // With the header off there is no declaration, and SaveToStream must then write the UTF-8 bytes
  // of the label.
  Data.SetIncludeHeader(false);
  QBuffer Buffer;
  Buffer.open(QIODevice::WriteOnly);
  Data.SaveToStream(Buffer);
  EXPECT_TRUE(Buffer.data().contains("text=\"\xc3\xa9\"")) << Buffer.data().toStdString();

  // The bytes follow the declaration; what it cannot hold is a reference.
  const QString Text = QStringLiteral("Cr\u00e8me \u20ac");
  // When the named set holds a character it is written as its byte, otherwise as a decimal
  // character reference; an empty name gives plain UTF-8, and an unknown name references every
  // non-ASCII character.
  EXPECT_EQ(TSeriesDataXML::EncodeDocument(Text, QStringLiteral("ISO-8859-1")),
            QByteArray("Cr\xe8me &#8364;"));
  EXPECT_EQ(TSeriesDataXML::EncodeDocument(Text, QString()), Text.toUtf8());
  EXPECT_EQ(TSeriesDataXML::EncodeDocument(Text, QStringLiteral("no-such-set")),
            QByteArray("Cr&#232;me &#8364;"));
  // Letters the set holds stay bytes after one it lacks (where the system
  // knows the set at all).
  const QByteArray Japanese =
      TSeriesDataXML::EncodeDocument(QStringLiteral("\u00e9\u65e5A"), QStringLiteral("shift_jis"));
  // The expectation depends on whether the system has a shift_jis converter; without one, both
  // non-ASCII letters become references and the A stays a plain byte.
  if (QStringEncoder("shift_jis").isValid())
    EXPECT_EQ(Japanese, QByteArray("&#233;\x93\xfa"
                                   "A"));
  else
    EXPECT_EQ(Japanese, QByteArray("&#233;&#26085;A"));
}

// Header cells are Index, Text and the title; '<' and '&' in a label become &lt; and &amp; inside
// its cell.
TEST_F(TSeriesDataTest, HtmlTableEscapesCellText) {
  TLineSeries* Speed = AddLine(Chart, QStringLiteral("Speed"));
  Speed->Add(1, QStringLiteral("a<b & c"));
  TSeriesDataHTML Data(&Chart, Speed);
  Data.SetIncludeHeader(true);
  Data.SetIncludeIndex(true);
  EXPECT_EQ(Str(Data.AsString()),
            Str(QStringLiteral("<table border=\"1\">\r\n"
                               "<tr><td>Index</td><td>Text</td><td>Speed</td></tr>\r\n"
                               "<tr><td>0</td><td>a&lt;b &amp; c</td><td>1</td></tr>\r\n"
                               "\r\n</table>")));
}

// LabelBytes converts to code page 1252, writing '?' for any character outside it.
TEST_F(TSeriesDataTest, SpreadsheetLabelsAreCodePage1252BytesCutAt255) {
  EXPECT_EQ(TSeriesDataXLS::LabelBytes(QStringLiteral("\u00e9\u20ac\u0153x")),
            QByteArray("\xe9\x80\x9cx"));
  // No place in the code page: a CJK letter, a C1 control, an emoji (one
  // character, two UTF-16 units).
  EXPECT_EQ(TSeriesDataXLS::LabelBytes(QStringLiteral("\u65e5\u0081\U0001F600.")),
            QByteArray("???."));
  // The emoji counts as one '?' though it is two UTF-16 units; 300 letters are cut to 255 bytes.
  EXPECT_EQ(TSeriesDataXLS::LabelBytes(QString(300, u'a')).size(), 255);
}

TEST_F(TSeriesDataTest, SpreadsheetBeyond65535RowsIsRefusedAndKeepsTheOldFile) {
  TLineSeries* Series = AddLine(Chart, QStringLiteral("Many"));
  std::vector<double> Values(65535, 1.0);
  Series->AddArray(Values);
  // Records() builds the content without writing a file, so the limit case can be checked before
  // any save.
  TSeriesDataXLS Data(&Chart, Series);
  EXPECT_EQ(Data.Records().size(), 12 + 6 + 14 + 65535 * 19 + 4);  // fits exactly

  QTemporaryDir Dir;
  const QString Path = Dir.filePath(QStringLiteral("old.xls"));
  {
    QFile Old(Path);
    ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
    Old.write("old");
  }
  Data.SetIncludeHeader(true);  // one row more
  // The save must throw a ChartException whose message names the 65535 limit, and the old bytes
  // must still be in the file afterwards.
  try {
    Data.SaveToFile(Path);
    ADD_FAILURE() << "65536 rows were written";
  } catch (const ChartException& E) {
    EXPECT_TRUE(E.Message().contains(QStringLiteral("65535"))) << E.Message().toStdString();
  }
  EXPECT_EQ(ReadBytes(Path), QByteArray("old"));
}

// The text exporter publishes seven properties in this order, none of them stored while at its
// default.
TEST_F(TSeriesDataTest, PropertyTablesPublishTheOptionsWithTheirDefaults) {
  TSeriesDataText Text(&Chart, nullptr);
  QStringList Names;
  for (const TPublishedProperty& P : Text.Properties()) Names << P.Name;
  EXPECT_EQ(Names, QStringList({"IncludeColors", "IncludeIndex", "IncludeHeader", "IncludeLabels",
                                "TextDelimiter", "TextQuotes", "ValueFormat"}));
  for (const TPublishedProperty& P : Text.Properties())
    EXPECT_FALSE(P.IsStored(Text)) << P.Name.toStdString();
  // Setting TextDelimiter by name from a string changes the getter and makes the property stored.
  ASSERT_TRUE(SetPropertyValue(Text, QStringLiteral("TextDelimiter"), QStringLiteral(",")));
  EXPECT_EQ(Text.GetTextDelimiter(), u',');
  EXPECT_TRUE(Text.Properties().Find(QStringLiteral("TextDelimiter"))->IsStored(Text));

  // The XML exporter starts with its header on and its encoding at DefaultEncoding, both unstored
  // until changed; the spreadsheet exporter publishes four properties.
  TSeriesDataXML Xml(&Chart, nullptr);
  EXPECT_TRUE(Xml.GetIncludeHeader());
  EXPECT_EQ(Xml.GetEncoding(), TSeriesDataXML::DefaultEncoding());
  const TPublishedProperty* Encoding = Xml.Properties().Find(QStringLiteral("Encoding"));
  ASSERT_NE(Encoding, nullptr);
  EXPECT_FALSE(Encoding->IsStored(Xml));
  EXPECT_FALSE(Xml.Properties().Find(QStringLiteral("IncludeHeader"))->IsStored(Xml));
  Xml.SetEncoding(QStringLiteral("UTF-8"));
  EXPECT_TRUE(Encoding->IsStored(Xml));
  EXPECT_EQ(TSeriesDataXLS(&Chart, nullptr).Properties().Count(), 4);
}

// Delimited text in a decimal-comma locale, read back by Python's csv
// module: a field holding the delimiter, a double quote or a line end (a
// number with its decimal comma under the comma delimiter) stays one field.
struct TDelimitedCase {
  const char* Name;
  QChar Delimiter;
  // An empty string means no text quotes.
  const char* TextQuotes;
};

std::ostream& operator<<(std::ostream& Out, const TDelimitedCase& Case) {
  return Out << Case.Name;
}

class TDelimitedTextTest : public ::testing::TestWithParam<TDelimitedCase> {
 protected:
  // German format settings make FloatToStr write decimal commas; the DecimalCommaLocale member
  // reports whether the system has that locale.
  void SetUp() override {
    Saved = CurrentFormatSettings();
    SetFormatSettings(FormatSettings::FromLocale(QLocale(QStringLiteral("de_DE"))));
  }
  void TearDown() override { SetFormatSettings(Saved); }

  FormatSettings Saved;
  DecimalCommaLocale Locale;
};

TEST_P(TDelimitedTextTest, EveryReaderGetsEachFieldWhole) {
  const TDelimitedCase& Case = GetParam();
  ASSERT_TRUE(Locale.Available()) << "de_DE.UTF-8 is missing: run scripts/install-deps";
  // Guards the precondition that numbers really get a decimal comma, without which every expected
  // number would be wrong.
  ASSERT_EQ(FloatToStr(-0.013941), QStringLiteral("-0,013941"));
  TChart Chart{nullptr};
  // Between them the title, labels and X values hold a comma, a semicolon, a space, a tab, a
  // double quote and a newline, so each case meets its own delimiter somewhere.
  TLineSeries* Run = AddLine(Chart, QStringLiteral("Run 1, \"fast\""));
  Run->AddXY(0.5, -0.013941, QStringLiteral("a,b"));
  Run->AddXY(1.25, 2.5, QStringLiteral("say \"hi\""));
  Run->AddXY(2, 7, QStringLiteral("x;y z\tw"));
  // 1e-5 is expected as whatever FloatToStr makes of it, since its text form depends on the
  // formatter.
  Run->AddXY(3, 1e-5, QStringLiteral("two\nlines"));
  TSeriesDataText Data(&Chart, Run);
  Data.SetIncludeHeader(true);
  Data.SetIncludeIndex(true);
  Data.SetTextDelimiter(Case.Delimiter);
  Data.SetTextQuotes(QString::fromLatin1(Case.TextQuotes));
  QTemporaryDir Dir;
  const QString Path = Dir.filePath(QStringLiteral("data.txt"));
  Data.SaveToFile(Path);

  const QString Python = FindProgram(QStringLiteral("python3"));
  ASSERT_FALSE(Python.isEmpty()) << "python3 is not installed";
  // newline='' lets csv see line ends inside quoted fields, and only non-empty rows are kept, so
  // the closing empty line adds no row.
  const QString Script = QStringLiteral(
      "import sys, csv, json\n"
      "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
      "    print(json.dumps([r for r in csv.reader(f, delimiter=sys.argv[2]) if r]))\n");
  QByteArray Out;
  const QString Error = RunProgram(
      Python, {QStringLiteral("-c"), Script, Path, QString(Case.Delimiter)}, 60000, &Out);
  ASSERT_TRUE(Error.isEmpty()) << Error.toStdString();
  Grid Cells;
  for (const QJsonValue Row : QJsonDocument::fromJson(Out).array()) {
    QStringList Fields;
    for (const QJsonValue Field : Row.toArray()) Fields << Field.toString();
    Cells << Fields;
  }
  // Words keep the text quotes when they are not the double quote.
  const QString Q = QString::fromLatin1(Case.TextQuotes) == QStringLiteral("\"")
                        ? QString()
                        : QString::fromLatin1(Case.TextQuotes);
  const auto W = [&Q](const QString& Word) { return Q + Word + Q; };
  // Index and Y cells are never wrapped, and X values keep the locale's comma, so 0.5 reads back
  // as "0,5".
  const Grid Expected = {{W("Index"), W("Text"), W("X"), W("Run 1, \"fast\"")},
                         {"0", W("a,b"), "0,5", "-0,013941"},
                         {"1", W("say \"hi\""), "1,25", "2,5"},
                         {"2", W("x;y z\tw"), "2", "7"},
                         {"3", W("two\nlines"), "3", FloatToStr(1e-5)}};
  EXPECT_EQ(Str(Cells), Str(Expected)) << QString::fromUtf8(Out).toStdString();
}

// Each case's Name becomes its test parameter name.
INSTANTIATE_TEST_SUITE_P(TSeriesDataTest, TDelimitedTextTest,
                         ::testing::Values(TDelimitedCase{"Comma", u',', ""},
                                           TDelimitedCase{"CommaQuoted", u',', "\""},
                                           TDelimitedCase{"Semicolon", u';', ""},
                                           TDelimitedCase{"SemicolonQuoted", u';', "\""},
                                           TDelimitedCase{"Space", u' ', ""},
                                           TDelimitedCase{"Tab", u'\t', ""},
                                           TDelimitedCase{"TabQuoted", u'\t', "\""},
                                           TDelimitedCase{"CommaSingleQuotes", u',', "'"}),
                         [](const ::testing::TestParamInfo<TDelimitedCase>& Info) {
                           return std::string(Info.param.Name);
                         });

// Files of one chart in every format, read back by outside programs: made
// and read once for the suite, since the office suite is slow.
struct TReaderResults {
  // Holds every written file, the converted copies and the office profile; it lives as long as the
  // results.
  QTemporaryDir Dir;
  QString Errors;  // every reader's failure, one per line
  QByteArray XmlBytes;
  QString XmlValues;  // the values xmllint reads back, joined by "|"
  Grid CsvCells, HtmlCells, XlsCells;
  QJsonArray XlrdRows;  // per row, per cell: [type, value]
  Grid Expected;        // the spreadsheet's cells as text
  // The bubble points' colours in "#rrggbb" form, to compare with the spreadsheet's Colors cells.
  QStringList S2Colors;
};

class TSeriesDataReadersTest : public ::testing::Test {
 protected:
  // Builds one chart, with a gallery-test line series that has a null point at X 20 and a
  // four-point bubble series, and saves it in every format with header and index on; the readers
  // record failures in Errors instead of failing here, so one missing program is reported by a
  // single test.
  static void SetUpTestSuite() {
    Readers = std::make_unique<TReaderResults>();
    TReaderResults& R = *Readers;
    TChart Chart{nullptr};
    TLineSeries* Speed = AddLine<TGalleryTestSeries>(Chart, QStringLiteral("Speed & <Co>"));
    Speed->AddXY(10, 1.5, QStringLiteral("say \"hi\", ok"));
    Speed->AddNullXY(20, 0, QStringLiteral("a<b & c"));
    Speed->AddXY(30, 3, QStringLiteral("Cr\u00e8me \u20ac"));
    auto* Size = new TBubbleSeries(&Chart);
    Chart.AddSeries(Size);
    Size->SetTitle(QStringLiteral("Size"));
    Size->AddBubble(1, 2, 0.5);
    Size->AddBubble(2, 3, 0.25);
    Size->AddBubble(3, 4, 1);
    Size->AddBubble(4, 5, 2);
    for (int I = 0; I < 4; ++I) R.S2Colors << ColorText(Size->GetValueColor(I));

    const auto Save = [&R](TSeriesData& Data, const QString& Name) {
      Data.SetIncludeHeader(true);
      Data.SetIncludeIndex(true);
      Data.SaveToFile(R.Dir.filePath(Name));
    };
    TSeriesDataText Csv(&Chart, nullptr);
    Csv.SetTextDelimiter(u',');
    Csv.SetTextQuotes(QStringLiteral("\""));
    Save(Csv, QStringLiteral("data.csv"));
    TSeriesDataHTML Html(&Chart, nullptr);
    Save(Html, QStringLiteral("data.html"));
    TSeriesDataXLS Xls(&Chart, nullptr);
    Xls.SetIncludeColors(true);
    Save(Xls, QStringLiteral("data.xls"));
    // The class is registered only around the XML save, so its type attribute names the gallery
    // entry while the other files are unaffected.
    RegisterKorSeries(TChartSeriesClass::Of<TGalleryTestSeries>(), &LineGalleryName);
    TSeriesDataXML Xml(&Chart, nullptr);
    Save(Xml, QStringLiteral("data.xml"));
    UnRegisterKorSeries({TChartSeriesClass::Of<TGalleryTestSeries>()});

    ReadXml(R);
    ReadWithOffice(R);
    ReadWithXlrd(R);
  }

  static void TearDownTestSuite() { Readers.reset(); }

  // Empty messages are ignored, so a successful RunProgram, which returns an empty string, adds
  // nothing.
  static void Fail(TReaderResults& R, const QString& Error) {
    if (!Error.isEmpty()) R.Errors += Error + u'\n';
  }

  static void ReadXml(TReaderResults& R) {
    const QString Path = R.Dir.filePath(QStringLiteral("data.xml"));
    R.XmlBytes = ReadBytes(Path);
    const QString Lint = FindProgram(QStringLiteral("xmllint"));
    // Without xmllint, XmlValues stays empty and only this error is recorded.
    if (Lint.isEmpty())
      return Fail(R, QStringLiteral("xmllint (package libxml2-utils) is not installed"));
    // --noout only checks that the file is well formed; the second run evaluates one XPath concat
    // of seven values joined by '|', and its trailing newline is trimmed.
    Fail(R, RunProgram(Lint, {QStringLiteral("--noout"), Path}, 60000));
    QByteArray Out;
    Fail(R, RunProgram(Lint,
                       {QStringLiteral("--xpath"),
                        QStringLiteral("concat(//series[1]/@title,'|',//series[1]/@type,'|',"
                                       "//series[1]/points/point[1]/@text,'|',"
                                       "//series[1]/points/point[2]/@text,'|',"
                                       "//series[1]/points/point[3]/@text,'|',"
                                       "//series[2]/points/@count,'|',"
                                       "//series[2]/points/point[4]/@Radius)"),
                        Path},
                       60000, &Out));
    R.XmlValues = QString::fromUtf8(Out).trimmed();
  }

  // Each kind of file needs its own import filter: one office run per kind.
  static void ReadWithOffice(TReaderResults& R) {
    const QString Office = FindProgram(QStringLiteral("soffice"));
    if (Office.isEmpty()) return Fail(R, QStringLiteral("LibreOffice (soffice) is not installed"));
    // A profile folder inside the temporary folder keeps the run away from the user's own office
    // settings.
    const QString Profile = QStringLiteral("-env:UserInstallation=file://") +
                            R.Dir.filePath(QStringLiteral("lo-profile"));
    // Converted copies go to a separate folder, so converting data.csv to CSV does not overwrite
    // its source.
    const QString OutDir = R.Dir.filePath(QStringLiteral("csv"));
    const struct {
      QString Source, InFilter;
      Grid* Cells;
    } Runs[] = {{QStringLiteral("data.csv"), QStringLiteral("CSV:44,34,76"), &R.CsvCells},
                {QStringLiteral("data.html"), QStringLiteral("HTML (StarCalc)"), &R.HtmlCells},
                {QStringLiteral("data.xls"), QString(), &R.XlsCells}};
    for (const auto& Run : Runs) {
      QStringList Arguments{Profile, QStringLiteral("--headless"), QStringLiteral("--norestore")};
      // The spreadsheet has no import filter named, and every kind is converted back to CSV with
      // the same export filter, so ParseCsv reads all three.
      if (!Run.InFilter.isEmpty()) Arguments << QStringLiteral("--infilter=") + Run.InFilter;
      Arguments << QStringLiteral("--convert-to")
                << QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76")
                << QStringLiteral("--outdir") << OutDir << R.Dir.filePath(Run.Source);
      Fail(R, RunProgram(Office, Arguments, 180000));
      // The output takes the source's base name, for example data.html becomes csv/data.csv; a
      // failed run leaves no file, and the grid is then empty.
      const QString Out =
          QDir(OutDir).filePath(QFileInfo(Run.Source).completeBaseName() + QStringLiteral(".csv"));
      *Run.Cells = ParseCsv(QString::fromUtf8(ReadBytes(Out)));
    }
  }

  static void ReadWithXlrd(TReaderResults& R) {
    const QString Python = FindProgram(QStringLiteral("python3"));
    if (Python.isEmpty()) return Fail(R, QStringLiteral("python3 is not installed"));
    // Blank cells are told from missing ones only with formatting info.
    const QString Script = QStringLiteral(
        "import sys, os, json, xlrd\n"
        "book = xlrd.open_workbook(sys.argv[1], logfile=open(os.devnull, 'w'),"
        " formatting_info=True)\n"
        "sheet = book.sheet_by_index(0)\n"
        "print(json.dumps([[[c.ctype, c.value] for c in sheet.row(r)]"
        " for r in range(sheet.nrows)]))\n");
    QByteArray Out;
    Fail(R, RunProgram(Python, {QStringLiteral("-c"), Script, R.Dir.filePath("data.xls")}, 60000,
                       &Out));
    R.XlrdRows = QJsonDocument::fromJson(Out).array();
  }

  // Shared by every test of the suite and reset in TearDownTestSuite, which removes the temporary
  // folder with it.
  static inline std::unique_ptr<TReaderResults> Readers;
};

TEST_F(TSeriesDataReadersTest, EveryReaderIsPresentAndAcceptsTheFiles) {
  EXPECT_TRUE(Readers->Errors.isEmpty()) << Readers->Errors.toStdString();
}

TEST_F(TSeriesDataReadersTest, XmlIsWellFormedInItsDeclaredEncoding) {
  const QByteArray& Bytes = Readers->XmlBytes;
  // A whole-chart export wraps the series in a chart element, and in ISO-8859-1 the euro has to be
  // a character reference.
  EXPECT_TRUE(Bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<chart>\r\n"));
  EXPECT_TRUE(Bytes.endsWith("</series>\r\n\r\n</chart>"));
  EXPECT_TRUE(Bytes.contains("Cr\xe8me &#8364;"));
  // xmllint gives the attributes back unescaped, so each entity decoded to its original character.
  EXPECT_EQ(Str(Readers->XmlValues),
            Str(QStringLiteral("Speed & <Co>|Lines & Points & More|"
                               "say \"hi\", ok|a<b & c|Cr\u00e8me \u20ac|4|2")));
}

TEST_F(TSeriesDataReadersTest, OfficeReadsTheTextAndTheTableCellByCell) {
  const QString Creme = QStringLiteral("Cr\u00e8me \u20ac");
  // Text: labels once per line (the first labelled series at each index).
  const Grid Csv = {{"Index", "Text", "X", "Speed & <Co>", "X", "Y", "Radius"},
                    {"0", "say \"hi\", ok", "10", "1.5", "1", "2", "0.5"},
                    {"1", "a<b & c", "20", "0", "2", "3", "0.25"},
                    {"2", Creme, "30", "3", "3", "4", "1"},
                    {"3", "", "", "", "4", "5", "2"}};
  EXPECT_EQ(Str(Readers->CsvCells), Str(Csv));
  // Table: labels per series.
  const Grid Html = {{"Index", "Text", "X", "Speed & <Co>", "Text", "X", "Y", "Radius"},
                     {"0", "say \"hi\", ok", "10", "1.5", "", "1", "2", "0.5"},
                     {"1", "a<b & c", "20", "0", "", "2", "3", "0.25"},
                     {"2", Creme, "30", "3", "", "3", "4", "1"},
                     {"3", "", "", "", "", "4", "5", "2"}};
  EXPECT_EQ(Str(Readers->HtmlCells), Str(Html));
}

TEST_F(TSeriesDataReadersTest, SpreadsheetCellsReadTheSameInBothReaders) {
  const QStringList& C = Readers->S2Colors;
  const QString Creme = QStringLiteral("Cr\u00e8me \u20ac");
  // The null point keeps its X; its Y is blank.
  const Grid Cells = {{"Index", "Text", "Colors", "X", "Y", "Text", "Colors", "X", "Y", "Radius"},
                      {"0", "say \"hi\", ok", "#ff0000", "10", "1.5", "", C[0], "1", "2", "0.5"},
                      {"1", "a<b & c", "#ffffff", "20", "", "", C[1], "2", "3", "0.25"},
                      {"2", Creme, "#ff0000", "30", "3", "", C[2], "3", "4", "1"},
                      {"3", "", "", "", "", "", C[3], "4", "5", "2"}};
  EXPECT_EQ(Str(Readers->XlsCells), Str(Cells));

  // xlrd tells the cell kinds apart: 1 label, 2 number, 6 blank.
  const QJsonArray& Rows = Readers->XlrdRows;
  ASSERT_EQ(Rows.size(), Cells.size());
  for (int Row = 0; Row < Cells.size(); ++Row) {
    const QJsonArray Got = Rows.at(Row).toArray();
    ASSERT_EQ(Got.size(), Cells[Row].size()) << "row " << Row;
    for (int Col = 0; Col < Got.size(); ++Col) {
      const QJsonArray Cell = Got.at(Col).toArray();
      const QString& Want = Cells[Row][Col];
      // A cell counts as blank only in a data row, in a numeric column (X and Y of the first
      // series; X, Y and Radius of the second) where the cell text is empty. The index and those
      // columns are numbers otherwise; every other cell, headers included, is a label, even when
      // it is empty.
      const bool Blank = Row > 0 && (Col == 3 || Col == 4 || Col >= 7) && Want.isEmpty();
      const bool Number = Row > 0 && (Col == 0 || Col == 3 || Col == 4 || Col >= 7) && !Blank;
      const int Type = Blank ? 6 : Number ? 2 : 1;
      EXPECT_EQ(Cell.at(0).toInt(), Type) << "row " << Row << " column " << Col;
      if (Number)
        EXPECT_DOUBLE_EQ(Cell.at(1).toDouble(), Want.toDouble())
            << "row " << Row << " column " << Col;
      else
        EXPECT_EQ(Cell.at(1).toString(), Want) << "row " << Row << " column " << Col;
    }
  }
}

}  // namespace
