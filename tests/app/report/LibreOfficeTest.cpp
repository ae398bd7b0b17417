// Reports must open in LibreOffice Writer with their text and pictures, and
// documents Writer saves as RTF must open here. These tests convert with
// Writer itself; they are skipped only where Writer is not installed.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/Configuration.h"
#include "app/FolderBrowserDialog.h"
#include "app/KorvaleUnit.h"
#include "app/UnitKorvaleCompare.h"
#include "app/UnitSedDataView.h"
#include "app/report/FileReporter.h"
#include "app/report/KeptPicture.h"
#include "app/report/ReportFile.h"
#include "app/report/ReportParagraph.h"
#include "app/report/ReportPicture.h"
#include "app/report/ReportPrintJob.h"
#include "app/report/ReportTextEdit.h"
#include "app/report/TextEditor.h"
#include "chart/series/RegisterSeriesTypes.h"
#include "platform/TPrinter.h"
#include "tests/app/SimulatedChannel.h"
#include "tests/app/report/ReportDocs.h"
#include "tests/support/ModalScript.h"
#include "tests/support/OutsideProgram.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using namespace reportdocs;

namespace {

constexpr int ConversionTimeout = 180'000;  // ms; a first start of Writer is slow

QString Q(const fs::path& Path) {
  return QString::fromStdString(Path.string());
}

class LibreOfficeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SavedDirectory = QDir::currentPath();
    Soffice = QStandardPaths::findExecutable("soffice");
    if (Soffice.isEmpty()) GTEST_SKIP() << "LibreOffice Writer (soffice) is not installed";
    Dir = FreshTestDir("libreoffice");
  }
  // Choosing a run folder in the main window makes it the working folder.
  void TearDown() override { QDir::setCurrent(SavedDirectory); }

  // Converts Source into Dir/out with Writer; the converted file's path.
  fs::path Convert(const fs::path& Source, const QString& Format) {
    const fs::path out = Dir / "out";
    fs::create_directories(out);
    // A private profile: no interference with a user's Writer or with
    // other tests converting at the same time.
    const QString profile = QStringLiteral("-env:UserInstallation=file://") + Q(Dir / "profile");
    QProcess process;
    process.start(Soffice, {profile, "--headless", "--norestore", "--convert-to", Format,
                            "--outdir", Q(out), Q(Source)});
    const bool finished = process.waitForFinished(ConversionTimeout);
    if (!finished) process.kill();
    EXPECT_TRUE(finished) << "soffice did not finish converting " << Source;
    const QString extension = Format.section(u':', 0, 0);
    const fs::path result = out / (Source.stem().string() + "." + extension.toStdString());
    EXPECT_TRUE(fs::exists(result)) << process.readAllStandardError().toStdString();
    return result;
  }

  // A report as the builder writes it: centred bold title, coloured text,
  // a chart picture with a known colour.
  fs::path WriteOwnReport(const std::string& Name) {
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(16);
    cursor.insertText("Sedimentation report \u00e9\u20ac", bold);
    cursor.insertBlock();
    QTextCharFormat red;
    red.setForeground(QColor(200, 0, 0));
    red.setFontItalic(true);
    cursor.insertText("Data from run7 containing 2 files.", red);
    cursor.insertBlock();
    InsertReportPicture(cursor, Solid(120, 80, QColor(0, 0, 255)));
    cursor.insertBlock();
    cursor.insertText("End of report");
    ReportFile file;
    const fs::path path = Dir / Name;
    EXPECT_TRUE(file.Save(Q(path), doc)) << file.ErrorText().toStdString();
    return path;
  }

  void ExpectOwnReport(const fs::path& Rtf) {
    QTextDocument doc;
    ReportFile file;
    ASSERT_TRUE(file.Load(Q(Rtf), doc)) << file.ErrorText().toStdString();
    const QString text = Text(doc);
    EXPECT_TRUE(text.contains("Sedimentation report \u00e9\u20ac")) << text.toStdString();
    EXPECT_TRUE(text.contains("Data from run7 containing 2 files.")) << text.toStdString();
    EXPECT_TRUE(text.contains("End of report")) << text.toStdString();
    const auto pictures = Pictures(doc);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0].Image.size(), QSize(120, 80));
    EXPECT_EQ(pictures[0].Image.pixelColor(60, 40), QColor(0, 0, 255));
    EXPECT_NEAR(pictures[0].Width, 120, 1);
    EXPECT_NEAR(pictures[0].Height, 80, 1);
  }

  // A Writer document with a picture anchored to its paragraph (a drawing
  // shape), one placed as a character, a 2 x 2 table and a paragraph in a
  // monospaced font.
  fs::path WriteWriterDocument(const std::string& Name) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    Solid(20, 10, QColor(255, 0, 0)).save(&buffer, "PNG");
    const QByteArray picture =
        "<draw:image><office:binary-data>" + png.toBase64() + "</office:binary-data></draw:image>";
    const QByteArray cell = "<table:table-cell><text:p>%1</text:p></table:table-cell>";
    auto row = [&cell](const char* A, const char* B) {
      return "<table:table-row>" + QByteArray(cell).replace("%1", A) +
             QByteArray(cell).replace("%1", B) + "</table:table-row>";
    };
    const QByteArray styles =
        "<style:style style:name=\"fr1\" style:family=\"graphic\"><style:graphic-properties "
        "style:wrap=\"parallel\" style:vertical-pos=\"top\" style:horizontal-pos=\"center\"/>"
        "</style:style>"
        "<style:style style:name=\"P1\" style:family=\"paragraph\"><style:text-properties "
        "style:font-name=\"DejaVu Sans Mono\"/></style:style>";
    const QByteArray body =
        "<text:p>Floating<draw:frame draw:style-name=\"fr1\" draw:name=\"f1\" "
        "text:anchor-type=\"paragraph\" "
        "svg:width=\"2cm\" svg:height=\"1cm\">" +
        picture +
        "</draw:frame></text:p>"
        "<text:p>Inline<draw:frame draw:name=\"f2\" text:anchor-type=\"as-char\" "
        "svg:width=\"2cm\" svg:height=\"1cm\">" +
        picture +
        "</draw:frame></text:p>"
        "<table:table table:name=\"T\"><table:table-column table:number-columns-repeated=\"2\"/>" +
        row("a1", "b1") + row("a2", "b2 long") +
        "</table:table><text:p text:style-name=\"P1\">mono text</text:p>";
    return WriteFlatDocument(Name, styles, body);
  }

  // A Writer document in the flat file form: Styles are its automatic
  // styles, Body its text.
  fs::path WriteFlatDocument(const std::string& Name, const QByteArray& Styles,
                             const QByteArray& Body) {
    const QByteArray document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
        "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
        "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
        "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
        "office:version=\"1.2\" office:mimetype=\"application/vnd.oasis.opendocument.text\">"
        "<office:font-face-decls><style:font-face style:name=\"DejaVu Sans Mono\" "
        "svg:font-family=\"'DejaVu Sans Mono'\" style:font-pitch=\"fixed\"/>"
        "</office:font-face-decls><office:automatic-styles>" +
        Styles + "</office:automatic-styles><office:body><office:text>" + Body +
        "</office:text></office:body></office:document>";
    const fs::path path = Dir / Name;
    QFile file(Q(path));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(document);
    return path;
  }

  // The tables of Document as "|cell|cell|" rows.
  static QStringList TableRows(const QTextDocument& Document) {
    QStringList rows;
    for (auto it = Document.rootFrame()->begin(); !it.atEnd(); ++it) {
      const auto* table = qobject_cast<QTextTable*>(it.currentFrame());
      if (table == nullptr) continue;
      for (int r = 0; r < table->rows(); ++r) {
        QString row = "|";
        for (int c = 0; c < table->columns(); ++c) {
          const QTextTableCell cell = table->cellAt(r, c);
          QTextCursor cursor = cell.firstCursorPosition();
          cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
          row += cursor.selectedText() + "|";
        }
        rows.append(row);
      }
    }
    return rows;
  }

  // Opens Source in the report editor and saves it as Target, as a user
  // does with File > Open and File > Save As.
  void OpenAndSaveAs(TRTFfrm& Editor, const fs::path& Source, const fs::path& Target) {
    ModalScript script;
    script.AnswerFile(true, Q(Source));
    Editor.Open1Click();
    script.AnswerFile(true, Q(Target));
    EXPECT_TRUE(Editor.SaveAs1Click());
    EXPECT_EQ(script.Pending(), 0);
    EXPECT_TRUE(fs::exists(Target));
  }

  // Writer's flat-file form of a file: what Writer read of it.
  QByteArray WriterReading(const fs::path& Rtf) {
    const fs::path copy = Dir / ("read-" + Rtf.filename().string());
    fs::copy_file(Rtf, copy, fs::copy_options::overwrite_existing);
    return ReadAll(Convert(copy, "fodt"));
  }

  static QByteArray ReadAll(const fs::path& Path) {
    QFile file(Q(Path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // The bytes of every picture of kind Kind ("emfblip", "wmetafile8") of a
  // rich-text file, read from its hexadecimal digits.
  static QList<QByteArray> RtfPictureBytes(const QByteArray& Rtf, const QByteArray& Kind) {
    QList<QByteArray> pictures;
    const QByteArray word = '\\' + Kind;
    for (qsizetype at = Rtf.indexOf(word); at >= 0; at = Rtf.indexOf(word, at + 1)) {
      qsizetype i = at + word.size();
      if (i < Rtf.size() && std::isalnum(static_cast<unsigned char>(Rtf[i]))) continue;
      static const QRegularExpression words(QStringLiteral("\\G(?:\\\\[a-z]+-?[0-9]*|\\s+)+"));
      const QRegularExpressionMatch skipped = words.match(QString::fromLatin1(Rtf), i);
      if (skipped.hasMatch()) i = skipped.capturedEnd();
      const qsizetype end = Rtf.indexOf('}', i);
      pictures.append(QByteArray::fromHex(Rtf.mid(i, end - i).simplified().replace(' ', "")));
    }
    return pictures;
  }

  // The pictures a flat Writer document embeds.
  static QList<QByteArray> FlatDocumentPictures(const QByteArray& Fodt) {
    QList<QByteArray> pictures;
    static const QRegularExpression data(
        QStringLiteral("<office:binary-data>([^<]*)</office:binary-data>"));
    for (const QRegularExpressionMatch& match : data.globalMatch(QString::fromLatin1(Fodt)))
      pictures.append(QByteArray::fromBase64(match.captured(1).toLatin1()));
    return pictures;
  }

  // A length of Writer's, in centimetres or inches as its locale has it.
  static double Centimetres(const QString& Length) {
    const double value = Length.chopped(2).toDouble();
    return Length.endsWith("in") ? value * 2.54 : value;
  }

  // The sizes of the frames in Writer's flat form of a document, in
  // centimetres, in the order Writer lists them.
  static std::vector<std::pair<double, double>> FrameSizes(const QString& Fodt) {
    static const QRegularExpression frames(
        QStringLiteral("<draw:frame[^>]*svg:width=\"([0-9.]+(?:cm|in))\"[^>]*"
                       "svg:height=\"([0-9.]+(?:cm|in))\""));
    std::vector<std::pair<double, double>> sizes;
    for (const QRegularExpressionMatch& match : frames.globalMatch(Fodt))
      sizes.emplace_back(Centimetres(match.captured(1)), Centimetres(match.captured(2)));
    return sizes;
  }

  // The border of each table cell in Writer's flat form of a document, in
  // order: "none" or Writer's text of it ("0.5pt solid #000000").
  static QStringList WriterCellBorders(const QString& Fodt) {
    const QString read = Fodt.simplified();
    QMap<QString, QString> styleBorders;
    static const QRegularExpression style(
        QStringLiteral("<style:style style:name=\"([^\"]+)\" style:family=\"table-cell\">\\s*"
                       "<style:table-cell-properties[^>]*fo:border=\"([^\"]+)\""));
    for (const QRegularExpressionMatch& match : style.globalMatch(read))
      styleBorders[match.captured(1)] = match.captured(2);
    QStringList cellBorders;
    static const QRegularExpression cellStyle(
        QStringLiteral("<table:table-cell table:style-name=\"([^\"]+)\""));
    for (const QRegularExpressionMatch& match : cellStyle.globalMatch(read))
      cellBorders.append(styleBorders.value(match.captured(1), "?"));
    return cellBorders;
  }

  // The borders of each table's cells as Korvale holds them: the four
  // sides' widths in pixels, cells joined by "|", one entry a table.
  static QStringList CellBorders(const QTextDocument& Document) {
    QStringList tables;
    for (auto it = Document.rootFrame()->begin(); !it.atEnd(); ++it) {
      const auto* table = qobject_cast<QTextTable*>(it.currentFrame());
      if (table == nullptr) continue;
      QStringList cells;
      for (int r = 0; r < table->rows(); ++r)
        for (int c = 0; c < table->columns(); ++c) {
          const QTextTableCellFormat format = table->cellAt(r, c).format().toTableCellFormat();
          QString sides;
          for (const auto& [width, style] :
               {std::pair{QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle},
                {QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle},
                {QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle},
                {QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle}}) {
            const bool drawn = format.intProperty(style) != QTextFrameFormat::BorderStyle_None;
            sides += QString::number(drawn ? format.doubleProperty(width) : 0, 'f', 2) + ' ';
          }
          cells.append(sides.trimmed());
        }
      tables.append(cells.join(u'|'));
    }
    return tables;
  }

  QString Soffice;
  QString SavedDirectory;
  fs::path Dir;
};

TEST_F(LibreOfficeTest, OwnReportOpensInWriterAndComesBackWithTextAndPicture) {
  const fs::path ours = WriteOwnReport("report.rtf");
  ExpectOwnReport(ours);
  // Writer reads our file and writes its own RTF of it.
  const fs::path odt = Convert(ours, "odt");
  ASSERT_TRUE(fs::exists(odt));
  fs::rename(odt, Dir / "fromwriter.odt");
  const fs::path writers = Convert(Dir / "fromwriter.odt", "rtf");
  ASSERT_TRUE(fs::exists(writers));
  ExpectOwnReport(writers);
}

TEST_F(LibreOfficeTest, WriterShowsTheReportsTextAndPictureOnThePage) {
  const fs::path pdf = Convert(WriteOwnReport("printed.rtf"), "pdf");
  ASSERT_TRUE(fs::exists(pdf));
  const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
  if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
  QProcess process;
  process.start(pdftoppm,
                {"-png", "-r", "96", "-f", "1", "-l", "1", "-singlefile", Q(pdf), Q(Dir / "page")});
  ASSERT_TRUE(process.waitForFinished(60'000));
  const QImage page(Q(Dir / "page.png"));
  ASSERT_FALSE(page.isNull());
  // At 96 dpi the 120 x 80 pixel picture covers about 120 x 80 pixels of
  // pure blue (scaling may blur one row or column at each edge); the red
  // line's letters show too.
  int blue = 0;
  int red = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      if (c.blue() > 200 && c.red() < 40 && c.green() < 40) ++blue;
      if (c.red() > 150 && c.green() < 80 && c.blue() < 80) ++red;
    }
  }
  EXPECT_GT(blue, 116 * 76);
  EXPECT_LT(blue, 124 * 84);
  EXPECT_GT(red, 10);
}

TEST_F(LibreOfficeTest, WriterSeesTheBulletedParagraphsAsAList) {
  QTextDocument doc;
  QTextCursor cursor(&doc);
  cursor.insertText("Intro line");
  cursor.insertBlock();
  cursor.createList(QTextListFormat::ListDisc);
  cursor.insertText("Alpha item");
  cursor.insertBlock();
  cursor.insertText("Beta item");
  cursor.insertBlock();
  cursor.currentList()->remove(cursor.block());
  QTextBlockFormat plain = cursor.blockFormat();
  plain.setIndent(0);
  cursor.setBlockFormat(plain);
  cursor.insertText("Closing line");
  const fs::path rtf = Dir / "bullets.rtf";
  ReportFile file;
  ASSERT_TRUE(file.Save(Q(rtf), doc)) << file.ErrorText().toStdString();

  const QString error = OfficeConvert({Q(rtf)}, "html", Q(Dir / "html"));
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  QFile html(Q(Dir / "html" / "bullets.html"));
  ASSERT_TRUE(html.open(QIODevice::ReadOnly));
  const QString page = QString::fromUtf8(html.readAll()).simplified();
  // Writer made exactly the two bulleted paragraphs one list, with no
  // bullet character of its own in their text.
  const QRegularExpression list(QStringLiteral("<ul[^>]*>(.*?)</ul>"));
  const QRegularExpressionMatch found = list.match(page);
  ASSERT_TRUE(found.hasMatch()) << page.toStdString();
  const QString items = found.captured(1);
  EXPECT_EQ(items.count(QStringLiteral("<li")), 2) << items.toStdString();
  EXPECT_EQ(QString(items).remove(QRegularExpression("<[^>]*>")).simplified(),
            "Alpha item Beta item");
  EXPECT_TRUE(page.contains("Intro line") && page.contains("Closing line"));
  EXPECT_FALSE(items.contains("Intro") || items.contains("Closing"));

  // Writer's own RTF of the report (its newer list form) brings the bullets back.
  const fs::path odt = Convert(rtf, "odt");
  fs::rename(odt, Dir / "bulletsfromwriter.odt");
  const fs::path writers = Convert(Dir / "bulletsfromwriter.odt", "rtf");
  QTextDocument again;
  ASSERT_TRUE(file.Load(Q(writers), again)) << file.ErrorText().toStdString();
  QStringList bulleted;
  for (QTextBlock block = again.begin(); block.isValid(); block = block.next()) {
    if (block.textList() != nullptr) bulleted.append(block.text());
  }
  EXPECT_EQ(bulleted, QStringList({"Alpha item", "Beta item"}));
  EXPECT_EQ(Text(again), Text(doc));
}

// A report as a user builds it: two viewers of two runs copy each of
// their four charts into it, the comparison copies its overlay. Writer must
// print every picture inside the page's margins, and Korvale must read the
// saved report back with every picture.
TEST_F(LibreOfficeTest, EveryChartCopiedIntoTheReportLiesInsideThePagesMargins) {
  RegisterSeriesTypes();
  const fs::path root = Dir / "runs";
  const SimulatedChannel& channel = SimulatedChannel::Absorbance(10);
  for (const char* run : {"run1", "run2"}) {
    fs::create_directories(root / run);
    channel.WriteRange(root / run, 0, channel.Files.size());
  }
  Configuration config(nullptr, "korvale", Q(Dir));
  {
    ModalScript script;
    script.AnswerFile(false);  // the report asks for its logo when first shown
    script.AnswerForm([&](QDialog& dialog) {
      auto& chooser = dynamic_cast<FolderBrowserDialog&>(dialog);
      EXPECT_TRUE(chooser.SelectFolder(Q(root)));
      chooser.ButtonOKClick();
      return chooser.result();
    });
    TKorvaleForm form;
    form.resize(1366, 740);
    form.show();
    QCoreApplication::processEvents();
    form.btnSetInputDirClick();
    ASSERT_EQ(form.ListBoxDataDirs->count(), 2);
    for (int row = 0; row < 2; ++row) {
      form.ListBoxDataDirs->setCurrentRow(row);
      form.ListBoxDataDirsClick();
      form.ButtonLaunchClick();
    }
    ASSERT_EQ(form.OpenViewers().size(), 2u);
    // The viewers take the scans once they have seen them rest.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const auto loaded = [&] {
      const std::vector<TSedDataView*> viewers = form.OpenViewers();
      return std::all_of(viewers.begin(), viewers.end(),
                         [](const TSedDataView* v) { return v->GetDataLoaded(); });
    };
    while (!loaded() && std::chrono::steady_clock::now() < deadline) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(loaded());
    for (TSedDataView* viewer : form.OpenViewers())
      for (int chart = 0; chart < 4; ++chart) viewer->CopyRawBtnClick(chart);
    KorvaleCompare->ListBoxOpenWindows->selectAll();
    form.PC->setCurrentWidget(form.CompareSheet);
    QCoreApplication::processEvents();
    KorvaleCompare->BitBtn2Click();
    const QTextDocument& report = *FileRptFrm->Editor()->RichEdit1->document();
    const auto pictures = Pictures(report);
    ASSERT_EQ(pictures.size(), 9);
    for (const auto& picture : pictures) EXPECT_LE(picture.Width, 624.0);
    EXPECT_EQ(pictures[0].Image.size(), QSize(800, 400));
    ASSERT_TRUE(FileRptFrm->Editor()->SaveRtfFile(Q(Dir / "charts.rtf")));
    // The report was just saved: closing the main window asks nothing.
    form.close();
    EXPECT_EQ(script.Pending(), 0);
  }
  UnRegisterSeriesTypes();

  const fs::path pdf = Convert(Dir / "charts.rtf", "pdf");
  ASSERT_TRUE(fs::exists(pdf));
  const QVector<PdfPicture> printed = PdfPictures(Q(pdf));
  ASSERT_EQ(printed.size(), 9);
  for (const PdfPicture& picture : printed)
    EXPECT_LE(picture.Width / picture.XPpi, 6.5 + 0.02)
        << picture.Width << " pixels on page " << picture.Page;
  // Nothing of any page lies in its inch-wide margins (Letter paper).
  constexpr int Dpi = 40;
  const int pages = PdfPageCount(Q(pdf));
  ASSERT_GE(pages, 3);
  for (int page = 1; page <= pages; ++page) {
    QString why;
    const QImage image = RenderPdfPage(Q(pdf), page, Dpi, Q(Dir / "render"), &why);
    ASSERT_FALSE(image.isNull()) << why.toStdString();
    EXPECT_EQ(image.width(), 340);  // 8.5 inches
    const QRect ink = InkBounds(image);
    EXPECT_GE(ink.left(), Dpi - 1) << "page " << page;
    EXPECT_LE(ink.right(), image.width() - Dpi) << "page " << page;
    EXPECT_GE(ink.top(), Dpi - 1) << "page " << page;
    EXPECT_LE(ink.bottom(), image.height() - Dpi) << "page " << page;
  }

  // Reopened in Korvale, the report has every picture with its pixels.
  QTextDocument again;
  ReportFile file;
  ASSERT_TRUE(file.Load(Q(Dir / "charts.rtf"), again)) << file.ErrorText().toStdString();
  const auto pictures = Pictures(again);
  ASSERT_EQ(pictures.size(), 9);
  EXPECT_EQ(pictures[0].Image.size(), QSize(800, 400));
  EXPECT_DOUBLE_EQ(pictures[0].Width, 624.0);
}

// A report laid out on A4 with a wide left margin: Writer takes the paper
// and margins the file states, not its own, and the chart lies between them.
TEST_F(LibreOfficeTest, AChartOnAnA4PageWithAWideMarginLiesBetweenItsMargins) {
  ReportPage a4;
  a4.PaperWidth = 11906;
  a4.PaperHeight = 16838;
  a4.MarginLeft = 2160;  // 1.5 inches
  QTextDocument doc;
  a4.SetOn(doc);
  QTextCursor cursor(&doc);
  cursor.insertText("Chart on A4");
  cursor.insertBlock();
  ASSERT_TRUE(InsertReportPicture(cursor, Solid(800, 400, QColor(0, 0, 255))));
  const fs::path rtf = Dir / "a4.rtf";
  ReportFile file;
  ASSERT_TRUE(file.Save(Q(rtf), doc)) << file.ErrorText().toStdString();

  const fs::path pdf = Convert(rtf, "pdf");
  ASSERT_TRUE(fs::exists(pdf));
  const QVector<PdfPicture> printed = PdfPictures(Q(pdf));
  ASSERT_EQ(printed.size(), 1);
  EXPECT_EQ(printed[0].Width, 800);  // every pixel kept, shown as wide as the text
  EXPECT_NEAR(printed[0].Width / printed[0].XPpi, a4.TextWidth() / 1440.0, 0.02);
  constexpr int Dpi = 40;
  QString why;
  const QImage page = RenderPdfPage(Q(pdf), 1, Dpi, Q(Dir / "render"), &why);
  ASSERT_FALSE(page.isNull()) << why.toStdString();
  EXPECT_NEAR(page.width(), 8.27 * Dpi, 1);
  EXPECT_NEAR(page.height(), 11.69 * Dpi, 1);
  QRect blue;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      if (c.blue() > 200 && c.red() < 60 && c.green() < 60) blue |= QRect(x, y, 1, 1);
    }
  // Its edges at the margins, to within the pixel each edge blurs.
  EXPECT_NEAR(blue.left(), 1.5 * Dpi, 2);
  EXPECT_NEAR(blue.right(), 8.27 * Dpi - Dpi, 2);
  EXPECT_GE(InkBounds(page).left(), 1.5 * Dpi - 1);
}

TEST_F(LibreOfficeTest, WritersPicturesTableAndMonospacedFontComeInOnceAndGoBackAsTheyWere) {
  const fs::path writers = Convert(WriteWriterDocument("writer.fodt"), "rtf");
  QTextDocument doc;
  ReportFile file;
  ASSERT_TRUE(file.Load(Q(writers), doc)) << file.ErrorText().toStdString();
  // Each picture once, though Writer stores the inline one twice (as a
  // picture and as its fallback for older readers) and the floating one
  // twice (as the shape's picture and as its fill).
  const auto pictures = Pictures(doc);
  ASSERT_EQ(pictures.size(), 2);
  for (const auto& picture : pictures) {
    EXPECT_EQ(picture.Image.size(), QSize(20, 10));
    EXPECT_EQ(picture.Image.pixelColor(5, 5), QColor(255, 0, 0));
  }
  EXPECT_EQ(TableRows(doc), QStringList({"|a1|b1|", "|a2|b2 long|"}));
  const QTextBlock mono = doc.findBlockByNumber(doc.blockCount() - 1);
  ASSERT_EQ(mono.text(), "mono text");
  QTextCursor cursor(mono);
  cursor.movePosition(QTextCursor::NextCharacter);
  EXPECT_TRUE(cursor.charFormat().fontFixedPitch());

  // Saved by us, Writer sees the table and the pictures, and its own RTF
  // of our file brings the table back once more.
  const fs::path ours = Dir / "ours.rtf";
  ASSERT_TRUE(file.Save(Q(ours), doc)) << file.ErrorText().toStdString();
  const QString error = OfficeConvert({Q(ours)}, "html", Q(Dir / "html"));
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  QFile html(Q(Dir / "html" / "ours.html"));
  ASSERT_TRUE(html.open(QIODevice::ReadOnly));
  const QString page = QString::fromUtf8(html.readAll()).simplified();
  EXPECT_EQ(page.count(QStringLiteral("<table")), 1) << page.toStdString();
  EXPECT_EQ(page.count(QStringLiteral("<tr")), 2) << page.toStdString();
  EXPECT_EQ(page.count(QStringLiteral("<td")), 4) << page.toStdString();
  EXPECT_EQ(page.count(QStringLiteral("<img")), 2) << page.toStdString();
  EXPECT_TRUE(page.contains("DejaVu Sans Mono")) << page.toStdString();
  const fs::path odt = Convert(ours, "odt");
  fs::rename(odt, Dir / "oursinwriter.odt");
  QTextDocument again;
  ASSERT_TRUE(file.Load(Q(Convert(Dir / "oursinwriter.odt", "rtf")), again))
      << file.ErrorText().toStdString();
  EXPECT_EQ(TableRows(again), QStringList({"|a1|b1|", "|a2|b2 long|"}));
  EXPECT_EQ(Pictures(again).size(), 2);
}

// A colleague's report made in Writer with two figures that LibreOffice Draw
// saved as an enhanced and a Windows metafile: opened and saved again, the
// report holds both figures byte for byte, which Writer reads and prints.
TEST_F(LibreOfficeTest, WritersMetafileFiguresAreKeptByteForByteThroughSaveAs) {
  // A red picture with a blue middle, 4 x 2 centimetres.
  QFile svg(Q(Dir / "figure.svg"));
  ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
  svg.write(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4cm\" height=\"2cm\" "
      "viewBox=\"0 0 400 200\"><rect width=\"400\" height=\"200\" fill=\"#ff0000\"/>"
      "<rect x=\"100\" y=\"50\" width=\"200\" height=\"100\" fill=\"#0000ff\"/></svg>");
  svg.close();
  for (const char* format : {"emf", "wmf"}) {
    const QString error = OfficeConvert({Q(Dir / "figure.svg")}, format, Q(Dir / "draw"));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  }
  const QByteArray emf = ReadAll(Dir / "draw" / "figure.emf");
  const QByteArray placeable = ReadAll(Dir / "draw" / "figure.wmf");
  ASSERT_EQ(emf.mid(40, 4), " EMF");
  // The rich-text form of a Windows metafile has no placeable header.
  ASSERT_EQ(placeable.left(4), QByteArray::fromHex("d7cdc69a"));
  const QByteArray wmf = placeable.mid(22);
  auto frame = [](const QByteArray& Bytes) {
    return "<draw:frame text:anchor-type=\"as-char\" svg:width=\"4cm\" svg:height=\"2cm\">"
           "<draw:image><office:binary-data>" +
           Bytes.toBase64() + "</office:binary-data></draw:image></draw:frame>";
  };
  const fs::path writers =
      Convert(WriteFlatDocument("figures.fodt", "",
                                "<text:p>Figure 1 " + frame(emf) + "</text:p><text:p>Figure 2 " +
                                    frame(placeable) + "</text:p><text:p>End of report</text:p>"),
              "rtf");
  const QByteArray writersRtf = ReadAll(writers);
  ASSERT_EQ(RtfPictureBytes(writersRtf, "emfblip"), QList<QByteArray>{emf});
  ASSERT_TRUE(RtfPictureBytes(writersRtf, "wmetafile8").contains(wmf));

  Configuration config(nullptr, "korvale", Q(Dir));
  TRTFfrm editor(nullptr);
  OpenAndSaveAs(editor, writers, Dir / "saved.rtf");
  // Shown as frames of the figures' size, 4 x 2 centimetres.
  const auto shown = Pictures(*editor.RichEdit1->document());
  ASSERT_EQ(shown.size(), 2);
  for (const auto& picture : shown) {
    EXPECT_NEAR(picture.Width, 4 / 2.54 * 96, 2);
    EXPECT_NEAR(picture.Height, 2 / 2.54 * 96, 2);
  }

  // The saved file holds the two figures as Writer gave them, and nothing else.
  const QByteArray saved = ReadAll(Dir / "saved.rtf");
  EXPECT_EQ(RtfPictureBytes(saved, "emfblip"), QList<QByteArray>{emf});
  EXPECT_EQ(RtfPictureBytes(saved, "wmetafile8"), QList<QByteArray>{wmf});
  EXPECT_FALSE(saved.contains("pngblip"));

  // Opened again in Korvale: the same pictures.
  const std::vector<KeptPicture> kept = KeptPictures(*editor.RichEdit1->document());
  TRTFfrm again(nullptr);
  ASSERT_TRUE(again.LoadRtfFile(Q(Dir / "saved.rtf")));
  EXPECT_EQ(KeptPictures(*again.RichEdit1->document()), kept);

  // Writer reads both, byte for byte, and prints them at their size.
  const QList<QByteArray> read = FlatDocumentPictures(WriterReading(Dir / "saved.rtf"));
  EXPECT_TRUE(read.contains(emf));
  EXPECT_TRUE(read.contains(wmf));
  const fs::path pdf = Convert(Dir / "saved.rtf", "pdf");
  QString why;
  const QImage page = RenderPdfPage(Q(pdf), 1, 96, Q(Dir / "render"), &why);
  ASSERT_FALSE(page.isNull()) << why.toStdString();
  int red = 0;
  int blue = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
      if (c.blue() > 200 && c.red() < 60 && c.green() < 60) ++blue;
    }
  // Each figure is about 151 x 76 pixels at 96 dots per inch, a quarter of
  // it blue; edges blur.
  EXPECT_NEAR(red, 2 * 151 * 76 * 3 / 4, 2 * 151 * 76 / 8);
  EXPECT_NEAR(blue, 2 * 151 * 76 / 4, 2 * 151 * 76 / 16);
}

// A Writer document's layout table has no borders and its grid table thin
// ones: opened and saved again, each keeps what it had, in Korvale and in
// Writer.
TEST_F(LibreOfficeTest, WritersTablesKeepTheirBordersThroughSaveAs) {
  const QByteArray cell = "<table:table-cell%1><text:p>%2</text:p></table:table-cell>";
  auto row = [&](const char* Style, const char* A, const char* B) {
    const QByteArray style = *Style ? QByteArray(" table:style-name=\"") + Style + "\"" : "";
    return "<table:table-row>" + QByteArray(cell).replace("%1", style).replace("%2", A) +
           QByteArray(cell).replace("%1", style).replace("%2", B) + "</table:table-row>";
  };
  const QByteArray columns = "<table:table-column table:number-columns-repeated=\"2\"/>";
  const fs::path writers =
      Convert(WriteFlatDocument(
                  "tables.fodt",
                  "<style:style style:name=\"Grid.A1\" style:family=\"table-cell\">"
                  "<style:table-cell-properties fo:border=\"0.5pt solid #000000\"/></style:style>",
                  "<table:table table:name=\"Layout\">" + columns + row("", "logo", "address") +
                      "</table:table><text:p>between</text:p><table:table table:name=\"Grid\">" +
                      columns + row("Grid.A1", "s*", "g(s*)") + row("Grid.A1", "4.1", "0.37") +
                      "</table:table><text:p>end</text:p>"),
              "rtf");
  Configuration config(nullptr, "korvale", Q(Dir));
  TRTFfrm editor(nullptr);
  OpenAndSaveAs(editor, writers, Dir / "saved.rtf");

  const QString thin = "0.67 0.67 0.67 0.67";  // Writer's half point: 10 twips
  const QStringList expected{"0.00 0.00 0.00 0.00|0.00 0.00 0.00 0.00",
                             QStringList(4, thin).join(u'|')};
  EXPECT_EQ(CellBorders(*editor.RichEdit1->document()), expected);
  TRTFfrm again(nullptr);
  ASSERT_TRUE(again.LoadRtfFile(Q(Dir / "saved.rtf")));
  EXPECT_EQ(CellBorders(*again.RichEdit1->document()), expected);

  // Writer reads no border around the layout table's cells and one on
  // every side of the grid's: each cell's style, in order.
  const QString read = QString::fromUtf8(WriterReading(Dir / "saved.rtf"));
  const QStringList cellBorders = WriterCellBorders(read);
  EXPECT_EQ(cellBorders, QStringList({"none", "none", "0.5pt solid #000000", "0.5pt solid #000000",
                                      "0.5pt solid #000000", "0.5pt solid #000000"}))
      << read.toStdString();
  // Writer's own RTF of that reading: the layout table still has none.
  fs::rename(Convert(Dir / "saved.rtf", "odt"), Dir / "savedinwriter.odt");
  const QByteArray writersAgain = ReadAll(Convert(Dir / "savedinwriter.odt", "rtf"));
  const qsizetype grid = writersAgain.indexOf("s*");
  ASSERT_GT(grid, 0);
  EXPECT_FALSE(writersAgain.left(writersAgain.indexOf("between")).contains("\\clbrdr"));
  EXPECT_TRUE(writersAgain.mid(writersAgain.indexOf("between")).contains("\\clbrdrt"));
}

// Paragraph spacing, line spacing and keeping with the next paragraph, as
// Writer states them, go through Korvale's Save As to Writer again.
TEST_F(LibreOfficeTest, WritersParagraphSpacingIsKeptThroughSaveAs) {
  const fs::path writers = Convert(
      WriteFlatDocument("spacing.fodt",
                        "<style:style style:name=\"P2\" style:family=\"paragraph\">"
                        "<style:paragraph-properties fo:margin-top=\"0.5cm\" "
                        "fo:margin-bottom=\"0.3cm\" fo:line-height=\"150%\" "
                        "fo:keep-with-next=\"always\"/></style:style>",
                        "<text:p>Plain before</text:p><text:p text:style-name=\"P2\">Spaced "
                        "heading</text:p><text:p>Plain after</text:p>"),
      "rtf");
  Configuration config(nullptr, "korvale", Q(Dir));
  TRTFfrm editor(nullptr);
  OpenAndSaveAs(editor, writers, Dir / "saved.rtf");
  auto spaced = [](const QTextDocument& Document) {
    for (QTextBlock block = Document.begin(); block.isValid(); block = block.next())
      if (block.text() == "Spaced heading") return block.blockFormat();
    return QTextBlockFormat();
  };
  TRTFfrm again(nullptr);
  ASSERT_TRUE(again.LoadRtfFile(Q(Dir / "saved.rtf")));
  for (const TRTFfrm* form : {&editor, &again}) {
    const QTextBlockFormat format = spaced(*form->RichEdit1->document());
    EXPECT_NEAR(format.topMargin(), 0.5 / 2.54 * 96, 0.1);
    EXPECT_NEAR(format.bottomMargin(), 0.3 / 2.54 * 96, 0.1);
    EXPECT_EQ(format.lineHeightType(), QTextBlockFormat::ProportionalHeight);
    EXPECT_DOUBLE_EQ(format.lineHeight(), 150);
    EXPECT_TRUE(ReportParagraph::KeepsWithNext(format));
  }
  const QString read = QString::fromUtf8(WriterReading(Dir / "saved.rtf"));
  static const QRegularExpression properties(
      QStringLiteral("<style:paragraph-properties fo:margin-top=\"([0-9.]+(?:cm|in))\" "
                     "fo:margin-bottom=\"([0-9.]+(?:cm|in))\"[^>]*fo:line-height=\"150%\"[^>]*>"));
  const QRegularExpressionMatch found = properties.match(read);
  ASSERT_TRUE(found.hasMatch()) << read.toStdString();
  EXPECT_NEAR(Centimetres(found.captured(1)), 0.5, 0.01);
  EXPECT_NEAR(Centimetres(found.captured(2)), 0.3, 0.01);
  EXPECT_TRUE(found.captured(0).contains("fo:keep-with-next=\"always\""))
      << found.captured(0).toStdString();
}

// A picture anchored as a floating shape of 2 x 1 centimetres keeps that
// size, though its bitmap is 20 x 10 pixels.
TEST_F(LibreOfficeTest, AFloatingPictureKeepsItsShapesSizeThroughSaveAs) {
  const fs::path writers = Convert(WriteWriterDocument("floating.fodt"), "rtf");
  Configuration config(nullptr, "korvale", Q(Dir));
  TRTFfrm editor(nullptr);
  OpenAndSaveAs(editor, writers, Dir / "saved.rtf");
  TRTFfrm again(nullptr);
  ASSERT_TRUE(again.LoadRtfFile(Q(Dir / "saved.rtf")));
  for (const TRTFfrm* form : {&editor, &again}) {
    const auto pictures = Pictures(*form->RichEdit1->document());
    ASSERT_EQ(pictures.size(), 2);
    for (const auto& picture : pictures) {
      EXPECT_EQ(picture.Image.size(), QSize(20, 10));
      EXPECT_NEAR(picture.Width, 2 / 2.54 * 96, 1);
      EXPECT_NEAR(picture.Height, 1 / 2.54 * 96, 1);
    }
  }
  const QString read = QString::fromUtf8(WriterReading(Dir / "saved.rtf"));
  const auto sizes = FrameSizes(read);
  EXPECT_EQ(sizes.size(), 2u) << read.toStdString();
  for (const auto& [width, height] : sizes) {
    EXPECT_NEAR(width, 2, 0.02);
    EXPECT_NEAR(height, 1, 0.02);
  }
}

// A chart whose heading would end one page while its picture starts the
// next is printed with its heading on the picture's page, by Korvale and by
// Writer.
TEST_F(LibreOfficeTest, AChartsHeadingIsPrintedOnThePageOfItsPicture) {
  Configuration config(nullptr, "korvale", Q(Dir));
  ModalScript script;
  script.AnswerFile(false);  // no logo
  TFileRptFrm builder(nullptr);
  builder.show();
  ASSERT_TRUE(builder.GetEditorReady());
  TRTFfrm& editor = *builder.Editor();
  // Two thirds of a Letter page of notes, then a chart a third of a page high.
  for (int line = 0; line < 42; ++line)
    editor.AppendStyledText(QString("Note %1 on the run.").arg(line), false, false, false, false);
  QGuiApplication::clipboard()->setImage(Solid(800, 400, QColor(0, 0, 255)));
  ASSERT_TRUE(builder.AppendChartPicture("Run 7: Extrapolated dc/dt"));
  script.AnswerFile(true, Q(Dir / "charts.rtf"));
  ASSERT_TRUE(editor.SaveAs1Click());

  const QString ours = Q(Dir / "ours.pdf");
  Printer().SetPdfOutput(ours, QSizeF(215.9, 279.4), 96);
  ReportPrintJob(*editor.RichEdit1->document()).Print(Printer());
  Printer().SetPdfPrinters({});
  for (const QString& pdf : {ours, Q(Convert(Dir / "charts.rtf", "pdf"))}) {
    ASSERT_EQ(PdfPageCount(pdf), 2) << pdf.toStdString();
    QString first;
    QString second;
    ASSERT_TRUE(PdfPageText(pdf, 1, first).isEmpty());
    ASSERT_TRUE(PdfPageText(pdf, 2, second).isEmpty());
    EXPECT_TRUE(first.contains("Note 41")) << pdf.toStdString();
    EXPECT_FALSE(first.contains("Extrapolated")) << pdf.toStdString();
    EXPECT_TRUE(second.contains("Run 7: Extrapolated dc/dt")) << pdf.toStdString();
    const QVector<PdfPicture> pictures = PdfPictures(pdf);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0].Page, 2);
  }
}

// A report written in Writer with pictures of every kind (a floating one,
// PNG and JPEG in the text, an enhanced and a Windows metafile), a layout
// table without borders and a grid, and two pages of text: opened and saved
// with Save As, it comes back with the same pictures at the same sizes, the
// same tables and borders, and as many pages in Writer.
TEST_F(LibreOfficeTest, AWriterReportComesBackFromOpenAndSaveAsAsItWas) {
  QFile svg(Q(Dir / "figure.svg"));
  ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
  svg.write(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4cm\" height=\"2cm\" "
      "viewBox=\"0 0 400 200\"><rect width=\"400\" height=\"200\" fill=\"#00a000\"/></svg>");
  svg.close();
  for (const char* format : {"emf", "wmf"})
    ASSERT_TRUE(OfficeConvert({Q(Dir / "figure.svg")}, format, Q(Dir / "draw")).isEmpty());
  auto encoded = [](const QImage& Image, const char* Format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Image.save(&buffer, Format);
    return bytes;
  };
  const QByteArray emf = ReadAll(Dir / "draw" / "figure.emf");
  const QByteArray wmf = ReadAll(Dir / "draw" / "figure.wmf");
  // Only the floating picture takes the graphic style: Writer would store
  // every styled picture as a shape, and a shape's picture as PNG.
  auto frame = [](const char* Anchor, const char* Size, const QByteArray& Bytes) {
    const QByteArray style = QByteArray(Anchor) == "paragraph" ? "draw:style-name=\"fr1\" " : "";
    return "<draw:frame " + style + "text:anchor-type=\"" + Anchor + "\" " + Size +
           "><draw:image><office:binary-data>" + Bytes.toBase64() +
           "</office:binary-data></draw:image></draw:frame>";
  };
  const char* small = "svg:width=\"2cm\" svg:height=\"1cm\"";
  const char* middle = "svg:width=\"3cm\" svg:height=\"1.5cm\"";
  const char* large = "svg:width=\"4cm\" svg:height=\"2cm\"";
  const QByteArray cell = "<table:table-cell%1><text:p>%2</text:p></table:table-cell>";
  auto row = [&cell](const char* Style, const char* A, const char* B) {
    const QByteArray style = *Style != 0 ? QByteArray(" table:style-name=\"") + Style + "\"" : "";
    return "<table:table-row>" + QByteArray(cell).replace("%1", style).replace("%2", A) +
           QByteArray(cell).replace("%1", style).replace("%2", B) + "</table:table-row>";
  };
  const QByteArray columns = "<table:table-column table:number-columns-repeated=\"2\"/>";
  QByteArray notes;
  for (int line = 0; line < 40; ++line)
    notes +=
        "<text:p text:style-name=\"P2\">Note " + QByteArray::number(line) + " on the run.</text:p>";
  const fs::path writers = Convert(
      WriteFlatDocument(
          "report.fodt",
          "<style:style style:name=\"fr1\" style:family=\"graphic\"><style:graphic-properties "
          "style:wrap=\"parallel\" style:vertical-pos=\"top\" style:horizontal-pos=\"center\"/>"
          "</style:style>"
          "<style:style style:name=\"Grid.A1\" style:family=\"table-cell\">"
          "<style:table-cell-properties fo:border=\"0.5pt solid #000000\"/></style:style>"
          "<style:style style:name=\"P2\" style:family=\"paragraph\">"
          "<style:paragraph-properties fo:margin-top=\"0.2cm\" fo:margin-bottom=\"0.1cm\" "
          "fo:line-height=\"115%\"/></style:style>",
          "<text:p>Floating" + frame("paragraph", small, encoded(Solid(20, 10, Qt::red), "PNG")) +
              "</text:p><text:p>In the text " +
              frame("as-char", middle, encoded(Solid(30, 15, Qt::blue), "PNG")) + " " +
              frame("as-char", middle, encoded(Solid(30, 15, Qt::yellow), "JPG")) +
              "</text:p><text:p>Figures " + frame("as-char", large, emf) + " " +
              frame("as-char", large, wmf) + "</text:p><table:table table:name=\"Layout\">" +
              columns + row("", "logo", "address") +
              "</table:table><text:p>between</text:p><table:table table:name=\"Grid\">" + columns +
              row("Grid.A1", "s*", "g(s*)") + row("Grid.A1", "4.1", "0.37") + "</table:table>" +
              notes),
      "rtf");
  Configuration config(nullptr, "korvale", Q(Dir));
  TRTFfrm editor(nullptr);
  OpenAndSaveAs(editor, writers, Dir / "saved.rtf");

  // Korvale reads its saved file as it read Writer's.
  TRTFfrm again(nullptr);
  ASSERT_TRUE(again.LoadRtfFile(Q(Dir / "saved.rtf")));
  const QTextDocument& opened = *editor.RichEdit1->document();
  const QTextDocument& reopened = *again.RichEdit1->document();
  // Each picture's size in whole pixels at 96 dots per inch.
  auto sizes = [](const QTextDocument& Document) {
    QStringList shown;
    for (const auto& picture : Pictures(Document))
      shown.append(QStringLiteral("%1x%2").arg(qRound(picture.Width)).arg(qRound(picture.Height)));
    return shown;
  };
  // Writer states scales in whole per cent: sizes are off by up to 1 %.
  const auto shown = Pictures(opened);
  const double centimetres[][2] = {{2, 1}, {3, 1.5}, {3, 1.5}, {4, 2}, {4, 2}};
  ASSERT_EQ(shown.size(), static_cast<qsizetype>(std::size(centimetres)));
  for (qsizetype i = 0; i < shown.size(); ++i) {
    EXPECT_NEAR(shown[i].Width, centimetres[i][0] / 2.54 * 96, 2) << i;
    EXPECT_NEAR(shown[i].Height, centimetres[i][1] / 2.54 * 96, 2) << i;
  }
  EXPECT_EQ(sizes(reopened), sizes(opened));
  EXPECT_EQ(KeptPictures(reopened), KeptPictures(opened));
  EXPECT_EQ(KeptPictures(opened).size(), 2u);
  EXPECT_EQ(TableRows(reopened), TableRows(opened));
  EXPECT_EQ(CellBorders(reopened), CellBorders(opened));

  // Writer reads the saved file as it read its own.
  const QString before = QString::fromUtf8(WriterReading(writers));
  const QString after = QString::fromUtf8(WriterReading(Dir / "saved.rtf"));
  auto sorted = [](std::vector<std::pair<double, double>> Sizes) {
    std::sort(Sizes.begin(), Sizes.end());
    return Sizes;
  };
  const auto framesBefore = sorted(FrameSizes(before));
  const auto framesAfter = sorted(FrameSizes(after));
  ASSERT_EQ(framesAfter.size(), framesBefore.size()) << after.toStdString();
  for (std::size_t i = 0; i < framesBefore.size(); ++i) {
    EXPECT_NEAR(framesAfter[i].first, framesBefore[i].first, 0.02);
    EXPECT_NEAR(framesAfter[i].second, framesBefore[i].second, 0.02);
  }
  EXPECT_EQ(WriterCellBorders(after), WriterCellBorders(before));
  const QList<QByteArray> pictures = FlatDocumentPictures(after.toUtf8());
  EXPECT_TRUE(pictures.contains(emf));
  EXPECT_EQ(pictures.size(), FlatDocumentPictures(before.toUtf8()).size());
  const int pages = PdfPageCount(Q(Convert(writers, "pdf")));
  EXPECT_GE(pages, 2);
  EXPECT_EQ(PdfPageCount(Q(Convert(Dir / "saved.rtf", "pdf"))), pages);
}

}  // namespace

namespace {

// The tables of a flat document that stand in a cell of another table.
int NestedTables(const QString& Fodt) {
  int nested = 0;
  int depth = 0;
  static const QRegularExpression tag(QStringLiteral("<(/?)table:table[ >]"));
  for (const QRegularExpressionMatch& match : tag.globalMatch(Fodt)) {
    if (!match.captured(1).isEmpty()) {
      --depth;
    } else if (++depth > 1) {
      ++nested;
    }
  }
  return nested;
}

// A Writer document of the test data and what opening it must name as lost.
struct WriterItem {
  const char* Name;
  QStringList Lost;
  // Writer reads its own file of a nested table otherwise than the one it
  // wrote: its tables are compared with the source document's.
  bool NestedTables = false;
};

const WriterItem WriterItems[] = {
    {"superscript-subscript", {}},
    {"page-breaks", {}},
    {"tab-stops", {}},
    {"lists", {}},
    {"merged-cells", {}},
    {"cell-shading", {}},
    {"table-alignment-padding", {}},
    {"floating-picture", {}},
    {"headers-footers", {}},
    {"footnotes", {}},
    {"landscape-section", {}},
    {"fields", {}},
    {"nested-table", {}, true},
    {"all-items", {}, true},
};

// What Writer shows of a document that matters to a report, each as one
// text to compare: pages with their orientation and text, pictures' sizes
// and placement, tables with their borders, merges, shading, padding and
// alignment, super- and subscript, and tab stops.
class WriterFacts {
 public:
  static QStringList Of(const QString& Pdf, const QString& Fodt, bool TablesKept) {
    QStringList facts;
    const int pages = PdfPageCount(Pdf);
    facts.append(QStringLiteral("pages %1").arg(pages));
    for (int page = 1; page <= pages; ++page) {
      QString text;
      PdfPageText(Pdf, page, text);
      // A table read as text keeps its words but not their order, nor the
      // lines and so the hyphens of the text around it.
      QStringList words = text.simplified().split(u' ');
      if (!TablesKept) {
        words.replaceInStrings(QStringLiteral("-"), QString());
        words.sort();
      }
      facts.append(QStringLiteral("page %1 %2: %3")
                       .arg(page)
                       .arg(Orientation(Pdf, page))
                       .arg(words.join(u' ')));
    }
    const QString read = Fodt.simplified();
    facts.append(Frames(read));
    if (TablesKept) {
      facts.append("tables " + QString::number(read.count(QStringLiteral("<table:table "))));
      facts.append("borders " + CellProperty(read, "fo:border").join(u'|'));
      facts.append("shading " + CellProperty(read, "fo:background-color").join(u'|'));
      facts.append("padding " + CellProperty(read, "fo:padding").join(u'|'));
      facts.append("alignment " + Matches(read, "table:align=\"([a-z]+)\"").join(u'|'));
      facts.append("spans " +
                   Matches(read, "table:number-((?:columns|rows)-spanned=\"[0-9]+)\"").join(u'|'));
    }
    facts.append("raised " + Raised(read).join(u'|'));
    // Styles that are not the paragraphs' own may repeat their tab stops.
    QStringList tabs = Matches(read, "<style:tab-stop ([^/]*)/>");
    tabs.sort();
    tabs.removeDuplicates();
    facts.append("tabs " + tabs.join(u'|'));
    return facts;
  }

 private:
  static QString Orientation(const QString& Pdf, int Page) {
    QProcess info;
    info.start("pdfinfo", {"-f", QString::number(Page), "-l", QString::number(Page), Pdf});
    info.waitForFinished(60'000);
    static const QRegularExpression size(QStringLiteral("size: +([0-9.]+) x ([0-9.]+)"));
    const QRegularExpressionMatch found = size.match(QString::fromUtf8(info.readAll()));
    if (!found.hasMatch()) return "?";
    return found.captured(1).toDouble() > found.captured(2).toDouble() ? "landscape" : "portrait";
  }
  static QStringList Matches(const QString& Text, const char* Pattern) {
    QStringList found;
    for (const QRegularExpressionMatch& match :
         QRegularExpression(QString::fromLatin1(Pattern)).globalMatch(Text))
      found.append(match.captured(1));
    return found;
  }
  // Each frame's size and where it is placed, in the order Writer lists them.
  static QStringList Frames(const QString& Read) {
    QMap<QString, QString> placement;
    static const QRegularExpression style(
        QStringLiteral("<style:style style:name=\"([^\"]+)\" style:family=\"graphic\"[^>]*>\\s*"
                       "<style:graphic-properties[^>]*style:horizontal-pos=\"([a-z-]+)\""));
    for (const QRegularExpressionMatch& match : style.globalMatch(Read))
      placement[match.captured(1)] = match.captured(2);
    static const QRegularExpression frame(
        QStringLiteral("<draw:frame draw:style-name=\"([^\"]+)\"[^>]*text:anchor-type=\"([a-z-]+)\""
                       "[^>]*svg:width=\"([0-9.]+)(cm|in)\"[^>]*svg:height=\"([0-9.]+)(cm|in)\""));
    QStringList frames;
    for (const QRegularExpressionMatch& match : frame.globalMatch(Read)) {
      auto cm = [&](int Value, int Unit) {
        const double value = match.captured(Value).toDouble();
        return QString::number(match.captured(Unit) == "in" ? value * 2.54 : value, 'f', 1);
      };
      frames.append(
          QStringLiteral("frame %1 %2 %3 x %4")
              .arg(match.captured(2), placement.value(match.captured(1), "?"), cm(3, 4), cm(5, 6)));
    }
    return frames;
  }
  // One property of each table cell's style, in the order of the cells.
  static QStringList CellProperty(const QString& Read, const char* Property) {
    QMap<QString, QString> values;
    static const QRegularExpression style(
        QStringLiteral("<style:style style:name=\"([^\"]+)\" style:family=\"table-cell\">\\s*"
                       "<style:table-cell-properties([^>]*)>"));
    const QRegularExpression property(QString::fromLatin1(Property) + "[a-z-]*=\"([^\"]+)\"");
    for (const QRegularExpressionMatch& match : style.globalMatch(Read)) {
      QStringList found;
      for (const QRegularExpressionMatch& value : property.globalMatch(match.captured(2)))
        found.append(value.captured(0));
      values[match.captured(1)] = found.join(u' ');
    }
    QStringList cells;
    static const QRegularExpression cell(
        QStringLiteral("<table:table-cell table:style-name=\"([^\"]+)\""));
    for (const QRegularExpressionMatch& match : cell.globalMatch(Read))
      cells.append(values.value(match.captured(1), "?"));
    return cells;
  }
  // The text of each stretch raised or lowered, as "^2" or "_2".
  static QStringList Raised(const QString& Read) {
    QMap<QString, QString> position;
    static const QRegularExpression style(
        QStringLiteral("<style:style style:name=\"([^\"]+)\" style:family=\"text\">\\s*"
                       "<style:text-properties[^>]*style:text-position=\"(-?[a-z0-9]+)"));
    for (const QRegularExpressionMatch& match : style.globalMatch(Read))
      position[match.captured(1)] =
          match.captured(2).startsWith("sub") || match.captured(2).startsWith('-') ? "_" : "^";
    QStringList raised;
    static const QRegularExpression span(
        QStringLiteral("<text:span text:style-name=\"([^\"]+)\">([^<]*)</text:span>"));
    for (const QRegularExpressionMatch& match : span.globalMatch(Read))
      if (position.contains(match.captured(1)))
        raised.append(position[match.captured(1)] + match.captured(2));
    return raised;
  }
};

// Each Writer document of the test data, one per thing a colleague's
// report holds, and one with all of them: opened and saved with Save As,
// Writer shows the saved file as it shows the original, and opening names
// what the editor cannot keep.
TEST_F(LibreOfficeTest, WriterDocumentsComeBackFromOpenAndSaveAsAsWriterShowsThem) {
  QStringList sources;
  for (const WriterItem& item : WriterItems) {
    const fs::path source = fs::path(KORVALE_WRITER_DOCUMENTS) / (std::string(item.Name) + ".fodt");
    ASSERT_TRUE(fs::exists(source)) << source;
    fs::copy_file(source, Dir / source.filename());
    sources.append(Q(Dir / source.filename()));
  }
  ASSERT_EQ(OfficeConvert(sources, "rtf", Q(Dir / "writer")), QString());
  Configuration config(nullptr, "korvale", Q(Dir));
  QStringList written;
  fs::create_directories(Dir / "saved");
  for (const WriterItem& item : WriterItems) {
    SCOPED_TRACE(item.Name);
    MessageRecorder messages;
    TRTFfrm editor(nullptr);
    ModalScript script;
    script.AnswerFile(true, Q(Dir / "writer" / (std::string(item.Name) + ".rtf")));
    editor.Open1Click();
    EXPECT_EQ(editor.LostOnSave().size(), item.Lost.size())
        << editor.LostOnSave().join('|').toStdString();
    for (const QString& lost : item.Lost) {
      ASSERT_EQ(messages.Messages().size(), 1u);
      EXPECT_NE(messages.Messages()[0].find("\n- " + lost.toStdString()), std::string::npos)
          << messages.Messages()[0];
    }
    if (item.Lost.isEmpty()) {
      EXPECT_TRUE(messages.Messages().empty());
    }
    script.AnswerFile(true, Q(Dir / "saved" / (std::string(item.Name) + ".rtf")));
    if (!item.Lost.isEmpty()) script.AnswerMessage(mrYes);  // leave it out
    EXPECT_TRUE(editor.SaveAs1Click());
    EXPECT_EQ(script.Pending(), 0);
    written.append(Q(Dir / "saved" / (std::string(item.Name) + ".rtf")));
  }
  QStringList originals;
  for (const WriterItem& item : WriterItems)
    originals.append(Q(Dir / "writer" / (std::string(item.Name) + ".rtf")));
  for (const auto& [files, out] : {std::pair{originals, "before"}, {written, "after"}}) {
    ASSERT_EQ(OfficeConvert(files, "pdf", Q(Dir / out)), QString());
    ASSERT_EQ(OfficeConvert(files, "fodt", Q(Dir / out)), QString());
  }
  for (const WriterItem& item : WriterItems) {
    SCOPED_TRACE(item.Name);
    auto facts = [&](const char* Out) {
      const fs::path base = Dir / Out / item.Name;
      return WriterFacts::Of(Q(base) + ".pdf", QString::fromUtf8(ReadAll(base.string() + ".fodt")),
                             item.Lost.isEmpty() && !item.NestedTables);
    };
    if (item.NestedTables) {
      // The saved file holds the source's tables, nested as they were.
      const QString source = QString::fromUtf8(
          ReadAll((fs::path(KORVALE_WRITER_DOCUMENTS) / item.Name).string() + ".fodt"));
      const QString saved =
          QString::fromUtf8(ReadAll((Dir / "after" / item.Name).string() + ".fodt"));
      EXPECT_EQ(NestedTables(saved), NestedTables(source));
      EXPECT_EQ(saved.count(QStringLiteral("<table:table ")),
                source.count(QStringLiteral("<table:table ")));
    }
    // Writer reads no nested table of its own files when a table opens
    // the document: the saved file must show the text.
    if (facts("before")[1].endsWith(": ")) {
      const QString after = facts("after")[1];
      for (const char* words : {"outer", "inner", "After"})
        EXPECT_TRUE(after.contains(words)) << after.toStdString();
      continue;
    }
    const QStringList before = facts("before");
    const QStringList after = facts("after");
    if (item.Lost.isEmpty() && !item.NestedTables) {
      EXPECT_EQ(after, before);
      continue;
    }
    // What is named as lost may lose its form but none of its words, of
    // which Writer, reading its own file, may miss some.
    ASSERT_EQ(after.size(), before.size()) << after.join('\n').toStdString();
    for (qsizetype i = 0; i < before.size(); ++i) {
      if (!before[i].startsWith("page ")) {
        EXPECT_EQ(after[i], before[i]);
        continue;
      }
      QStringList words = after[i].split(u' ');
      for (const QString& word : before[i].split(u' '))
        EXPECT_TRUE(words.removeOne(word))
            << word.toStdString() << " in " << after[i].toStdString();
    }
  }
}

}  // namespace
