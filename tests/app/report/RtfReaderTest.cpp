#include "app/report/RtfReader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include "app/report/KeptGroup.h"
#include "app/report/KeptPicture.h"
#include "app/report/ReportParagraph.h"
#include "app/report/ReportPicture.h"
#include "app/report/RtfWriter.h"
#include "tests/app/report/ReportDocs.h"
#include "tests/support/TestSupport.h"

using namespace reportdocs;

namespace {

class RtfReaderTest : public ::testing::Test {
 protected:
  bool Read(const QByteArray& Data) {
    Doc.clear();
    QTextCursor cursor(&Doc);
    return Reader.Read(Data, cursor);
  }
  QTextCharFormat FormatAt(int Block, int Offset = 0) const {
    const QTextBlock block = Doc.findBlockByNumber(Block);
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + Offset + 1);
    return cursor.charFormat();
  }
  static QByteArray PngHex(const QImage& Image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    Image.save(&buffer, "PNG");
    return png.toHex();
  }

  // Each paragraph's text, with "*" before the ones in a disc list.
  QStringList Paragraphs() const {
    QStringList paragraphs;
    for (QTextBlock block = Doc.begin(); block.isValid(); block = block.next()) {
      const QTextList* list = block.textList();
      const bool disc = list != nullptr && list->format().style() == QTextListFormat::ListDisc;
      paragraphs.append((disc ? "*" : "") + block.text());
    }
    return paragraphs;
  }

  // The document's paragraphs and tables in order: a table row as
  // "|cell|cell|", a cell's paragraphs joined by "/", "*n" after a cell
  // spanning n columns.
  static QStringList Layout(const QTextDocument& Document) {
    QStringList items;
    for (auto it = Document.rootFrame()->begin(); !it.atEnd(); ++it) {
      const auto* table = qobject_cast<QTextTable*>(it.currentFrame());
      if (table == nullptr) {
        items.append(it.currentBlock().text());
        continue;
      }
      for (int r = 0; r < table->rows(); ++r) {
        QString row = "|";
        for (int c = 0; c < table->columns(); ++c) {
          const QTextTableCell cell = table->cellAt(r, c);
          if (cell.row() != r || cell.column() != c) continue;
          QStringList text;
          for (QTextBlock b = Document.findBlock(cell.firstPosition());
               b.isValid() && b.position() <= cell.lastPosition(); b = b.next())
            text.append(b.text());
          row += text.join('/');
          if (cell.columnSpan() > 1) row += "*" + QString::number(cell.columnSpan());
          row += "|";
        }
        items.append(row);
      }
    }
    return items;
  }
  // The document read has the layout Expected, and so has the file our
  // writer makes of it when read again, which writes the same bytes; the
  // file written.
  QByteArray ExpectLayoutKeptByWriting(const QStringList& Expected) {
    EXPECT_EQ(Layout(Doc), Expected);
    const QByteArray rtf = RtfWriter(Doc).Write();
    EXPECT_TRUE(Read(rtf)) << Reader.ErrorText().toStdString();
    EXPECT_EQ(Layout(Doc), Expected);
    EXPECT_EQ(RtfWriter(Doc).Write(), rtf);
    return rtf;
  }
  QTextTable* FirstTable() const {
    for (auto it = Doc.rootFrame()->begin(); !it.atEnd(); ++it)
      if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) return table;
    return nullptr;
  }

  QTextDocument Doc;
  RtfReader Reader;
};

TEST_F(RtfReaderTest, OwnReportSurvivesWriteAndReadWithFormatsAlignmentAndPictures) {
  QTextDocument source;
  QTextCursor cursor(&source);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  cursor.setBlockFormat(centred);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  bold.setFontPointSize(14);
  bold.setFontFamilies(QStringList{"DejaVu Serif"});
  cursor.insertText("Run {7} \\ caf\u00e9 \u20ac \U0001F600", bold);
  cursor.insertBlock();
  QTextBlockFormat right;
  right.setAlignment(Qt::AlignRight);
  cursor.setBlockFormat(right);
  QTextCharFormat styled;
  styled.setFontItalic(true);
  styled.setFontUnderline(true);
  styled.setFontStrikeOut(true);
  styled.setForeground(QColor(200, 30, 40));
  cursor.insertText("a\tb\u2028c", styled);
  ASSERT_TRUE(InsertReportPicture(cursor, Solid(30, 20, Qt::blue), QSizeF(60, 40)));
  cursor.insertBlock();  // an empty last paragraph

  ASSERT_TRUE(Read(RtfWriter(source).Write())) << Reader.ErrorText().toStdString();
  EXPECT_EQ(Text(Doc), Text(source));
  ASSERT_EQ(Doc.blockCount(), 3);
  EXPECT_EQ(Doc.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
  EXPECT_EQ(Doc.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignRight);
  const QTextCharFormat first = FormatAt(0);
  EXPECT_EQ(first.fontWeight(), QFont::Bold);
  EXPECT_EQ(first.fontPointSize(), 14);
  EXPECT_EQ(first.fontFamilies().toStringList(), QStringList{"DejaVu Serif"});
  const QTextCharFormat second = FormatAt(1);
  EXPECT_TRUE(second.fontItalic() && second.fontUnderline() && second.fontStrikeOut());
  EXPECT_NE(second.fontWeight(), QFont::Bold);
  EXPECT_EQ(second.foreground().color(), QColor(200, 30, 40));
  const auto pictures = Pictures(Doc);
  ASSERT_EQ(pictures.size(), 1);
  EXPECT_EQ(pictures[0].Image.size(), QSize(30, 20));
  EXPECT_EQ(pictures[0].Image.pixelColor(5, 5), QColor(Qt::blue));
  EXPECT_EQ(pictures[0].Width, 60);
  EXPECT_EQ(pictures[0].Height, 40);
}

TEST_F(RtfReaderTest, BulletedParagraphsSurviveWriteAndReadAndPlainOnesStayPlain) {
  QTextDocument source;
  QTextCursor cursor(&source);
  cursor.insertText("Before");
  cursor.insertBlock();
  cursor.createList(QTextListFormat::ListDisc);  // as the editor's Bullets command does
  cursor.insertText("First item");
  cursor.insertBlock();
  cursor.insertText("Second item");
  cursor.insertBlock();
  cursor.currentList()->remove(cursor.block());
  QTextBlockFormat plain = cursor.blockFormat();
  plain.setIndent(0);
  plain.setAlignment(Qt::AlignHCenter);
  cursor.setBlockFormat(plain);
  cursor.insertText("After");
  ASSERT_EQ(source.findBlockByNumber(3).textList(), nullptr);

  const QByteArray rtf = RtfWriter(source).Write();
  // Bulleted paragraphs carry their list, a written bullet for readers
  // without lists and a hanging indent; plain ones carry none of these.
  EXPECT_EQ(rtf.count("\\ls1\\ilvl0"), 2) << rtf.toStdString();
  EXPECT_EQ(rtf.count("{\\listtext"), 2);
  EXPECT_EQ(rtf.count("\\ls1\\ilvl0\\fi-360\\li720"), 2);  // the first level's indent
  EXPECT_TRUE(rtf.contains("\\pard\\ql\\sb0\\sa0\\plain"));
  EXPECT_TRUE(rtf.contains("\\pard\\qc\\sb0\\sa0\\plain"));

  ASSERT_TRUE(Read(rtf)) << Reader.ErrorText().toStdString();
  EXPECT_EQ(Paragraphs(), QStringList({"Before", "*First item", "*Second item", "After"}));
  EXPECT_EQ(Doc.findBlockByNumber(1).textList(), Doc.findBlockByNumber(2).textList());
  EXPECT_FALSE(Doc.toPlainText().contains(QChar(0x2022)));
  EXPECT_EQ(Doc.findBlockByNumber(3).blockFormat().indent(), 0);
  EXPECT_EQ(Doc.findBlockByNumber(3).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
  // What was read writes the same file again.
  EXPECT_EQ(RtfWriter(Doc).Write(), rtf);
}

TEST_F(RtfReaderTest, WrittenBulletAloneMarksABulletedParagraphButANumberDoesNot) {
  ASSERT_TRUE(
      Read("{\\rtf1 plain\\par{\\pntext\\f0\\'95\\tab}item\\par"
           "{\\pntext\\f0 2.\\tab}numbered\\par{\\pntext\\bullet\\tab}{\\b bold} item\\par last}"));
  EXPECT_EQ(Paragraphs(), QStringList({"plain", "*item", "numbered", "*bold item", "last"}));
}

TEST_F(RtfReaderTest, ReadsBulletsAsWordProcessorsWriteThem) {
  // Numbering properties last until \pard, so a later paragraph may carry
  // only its written bullet; the newer list form writes \listtext before \pard.
  ASSERT_TRUE(
      Read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fcharset2 Symbol;}}\n"
           "{\\*\\pnseclvl1\\pnucrm\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}\n"
           "\\pard\\f0\\fs20 Intro\\par\n"
           "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
           "\\fi-720\\li720 one\\par\n"
           "{\\pntext\\f1\\'B7\\tab}two\\par\n"
           "\\pard{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}"
           "\\fi-360\\li360 counted\\par\n"
           "\\pard plain\\par\n"
           "{\\listtext\\pard\\plain\\f1 \\'b7\\tab}\\pard\\plain\\fi-360\\li720\\ls1\\ilvl0 "
           "three\\par\n"
           "\\pard end\\par}"));
  EXPECT_EQ(Paragraphs(),
            QStringList({"Intro", "*one", "*two", "counted", "plain", "*three", "end"}));
  EXPECT_EQ(Doc.findBlockByNumber(1).textList(), Doc.findBlockByNumber(2).textList());
}

TEST_F(RtfReaderTest, UnknownWordsAreIgnoredAndUnknownStarGroupsSkipped) {
  ASSERT_TRUE(
      Read("{\\rtf1\\ansi{\\*\\future {\\b hidden}}\\newword42 kept {\\info{\\title T}}"
           "{\\stylesheet{\\s0 Normal;}}{\\mystery shown}\\'e9\\'80\\u8364?\\uc2\\u946xy z"
           "{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}\\~\\par}"));
  EXPECT_EQ(Doc.toRawText(), QString("kept shown\u00e9\u20ac\u20ac\u03b2 zlink\u00a0"));
}

TEST_F(RtfReaderTest, TrailingParagraphMarkAddsNoEmptyParagraphButTwoMarksDo) {
  ASSERT_TRUE(Read("{\\rtf1 a\\par}"));
  EXPECT_EQ(Doc.blockCount(), 1);
  ASSERT_TRUE(Read("{\\rtf1 a\\par\\par}"));
  EXPECT_EQ(Doc.blockCount(), 2);
  ASSERT_TRUE(Read("{\\rtf1 a\\cell b\\cell\\row c}"));
  EXPECT_EQ(Doc.toPlainText(), "a\tb\t\nc");
}

TEST_F(RtfReaderTest, ParagraphsReadTogetherKeepTheirOwnTextFormatsAndAlignment) {
  // Paragraphs of one format go into the document together; each keeps the
  // alignment in force at its mark, its text and its formats.
  ASSERT_TRUE(
      Read("{\\rtf1 a\\par\\par{\\b b}\\par c\\qc\\par d\\par\\pard e\\par\\ql f\\par\\par}"));
  EXPECT_EQ(Paragraphs(), QStringList({"a", "", "b", "c", "d", "e", "f", ""}));
  const Qt::Alignment left = Qt::AlignLeft;
  const Qt::Alignment centre = Qt::AlignHCenter;
  const std::vector<Qt::Alignment> expected{left, left, left, centre, centre, left, left, left};
  for (int i = 0; i < Doc.blockCount(); ++i)
    EXPECT_EQ(Doc.findBlockByNumber(i).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              expected[static_cast<size_t>(i)])
        << i;
  EXPECT_EQ(FormatAt(2).fontWeight(), QFont::Bold);
  EXPECT_EQ(FormatAt(3).fontWeight(), QFont::Normal);

  // A long text goes in in pieces; no paragraph is lost, doubled or split.
  QByteArray many = "{\\rtf1 ";
  for (int i = 0; i < 3000; ++i)
    many += "paragraph " + QByteArray::number(i) + ' ' + QByteArray(40, 'x') + "\\par\n";
  ASSERT_TRUE(Read(many + "}"));
  ASSERT_EQ(Doc.blockCount(), 3000);
  for (const int i : {0, 1234, 2999})
    EXPECT_EQ(Doc.findBlockByNumber(i).text(),
              "paragraph " + QString::number(i) + ' ' + QString(40, u'x'));
}

TEST_F(RtfReaderTest, ReadsPicturesOfEveryKindOthersWriteAndSkipsFallbacks) {
  const QByteArray png = PngHex(Solid(4, 3, Qt::red));
  // A 2 x 1 device-independent bitmap, 24 bits, rows padded to 4 bytes.
  const QByteArray dib = QByteArray::fromHex(
      "28000000020000000100000001001800000000000800000000000000000000000000000000000000"
      "0000ff00ff000000");
  const QByteArray rtf =
      "{\\rtf1{\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn n}{\\sv v}}}"
      "\\picscalex50\\picscaley100\\picwgoal900\\pichgoal450\\pngblip " +
      png + "}}{\\nonshppict{\\pict\\wmetafile8 0100}}" + "{\\pict\\dibitmap0 " + dib.toHex() +
      "}" + "{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv {\\pict\\pngblip " + png +
      "}}}}{\\shprslt{\\pict\\pngblip " + png + "}}}" + "{\\pict\\emfblip 0102}}";
  ASSERT_TRUE(Read(rtf)) << Reader.ErrorText().toStdString();
  // The metafile is kept (see below); the fallbacks are not read.
  const auto pictures = Pictures(Doc);
  ASSERT_EQ(pictures.size(), 4);
  EXPECT_EQ(pictures[0].Image.size(), QSize(4, 3));
  EXPECT_EQ(pictures[0].Width, 30);  // 900 twips at 50 %
  EXPECT_EQ(pictures[0].Height, 30);
  ASSERT_EQ(pictures[1].Image.size(), QSize(2, 1));
  EXPECT_EQ(pictures[1].Image.pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(pictures[1].Image.pixelColor(1, 0), QColor(Qt::green));
  EXPECT_EQ(pictures[2].Image.size(), QSize(4, 3));
  EXPECT_TRUE(Text(Doc).isEmpty());
}

TEST_F(RtfReaderTest, TablesAsWriterSavesThemStayTablesAndAreWrittenAsTableRows) {
  ASSERT_TRUE(
      Read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}}\n"
           "\\pard\\plain before\\par\n"
           "\\trowd\\trql\\trpaddl0\\cellx4819\\cellx9638\\pard\\plain\\intbl\\ql{\\loch\na1}"
           "\\cell\\pard\\plain\\intbl{\\loch\nb1}\\cell\\row\\pard\n"
           "\\trowd\\trql\\cellx4819\\cellx9638\\pard\\plain\\intbl a2\\par second\\cell"
           "\\pard\\plain\\intbl\\qc b2 long\\cell\\row\\pard\\pard\\plain after\\par}"))
      << Reader.ErrorText().toStdString();
  const QTextTable* table = FirstTable();
  ASSERT_NE(table, nullptr);
  const auto widths = table->format().columnWidthConstraints();
  ASSERT_EQ(widths.size(), 2);
  EXPECT_NEAR(widths[0].rawValue(), 4819 / 15.0, 1e-9);  // pixels at 96 per inch
  EXPECT_NEAR(widths[1].rawValue(), (9638 - 4819) / 15.0, 1e-9);
  const QTextBlock b2 = Doc.findBlock(table->cellAt(1, 1).firstPosition());
  EXPECT_EQ(b2.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

  const QByteArray rtf =
      ExpectLayoutKeptByWriting({"before", "|a1|b1|", "|a2/second|b2 long|", "after"});
  EXPECT_EQ(rtf.count("\\trowd"), 2) << rtf.toStdString();
  EXPECT_EQ(rtf.count("\\cellx4819"), 2);
  EXPECT_EQ(rtf.count("\\cellx9638"), 2);
  EXPECT_EQ(rtf.count("\\intbl"), 5);
  EXPECT_EQ(rtf.count("\\cell\n"), 4);
  EXPECT_EQ(rtf.count("\\row"), 2);
}

TEST_F(RtfReaderTest, CellsCoverTheColumnsBetweenTheirEdges) {
  ASSERT_TRUE(
      Read("{\\rtf1 \\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl a\\cell b\\cell c\\cell\\row"
           "\\trowd\\cellx2010\\cellx3000\\intbl d\\cell e\\cell\\row"
           "\\trowd\\cellx3000\\intbl f\\cell\\row"
           "\\trowd\\cellx1000\\cellx2000\\cellx3000\\cellx4000\\intbl g\\cell h\\cell i\\cell "
           "j\\cell\\row"
           "\\intbl k\\cell\\row\\pard end}"))
      << Reader.ErrorText().toStdString();
  const QByteArray rtf = ExpectLayoutKeptByWriting(
      {"", "|a|b|c||", "|d*2|e||", "|f*3||", "|g|h|i|j|", "|k||||", "end"});
  // The paragraph the document keeps before a table at its start is none
  // of the report's.
  EXPECT_FALSE(rtf.left(rtf.indexOf("\\trowd")).contains("\\pard")) << rtf.toStdString();

  // An edge inside a column splits it; the cells of earlier rows across it
  // span both parts and keep their text.
  ASSERT_TRUE(
      Read("{\\rtf1 \\trowd\\cellx1000\\cellx3000\\intbl a\\cell b\\par b2\\cell\\row"
           "\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl c\\cell d\\cell e\\cell\\row"
           "\\trowd\\cellx500\\cellx3000\\intbl f\\cell g\\cell\\row\\pard}"));
  ExpectLayoutKeptByWriting({"", "|a*2|b/b2*2|", "|c*2|d|e|", "|f|g*3|", ""});

  // Two tables stay two with the paragraph between them; a cell mark
  // outside a table paragraph is still a tab.
  ASSERT_TRUE(
      Read("{\\rtf1 \\trowd\\cellx1000\\intbl x\\cell\\row\\pard\\par"
           "\\trowd\\cellx1000\\intbl y\\cell\\row\\pard a\\cell b}"));
  ExpectLayoutKeptByWriting({"", "|x|", "", "|y|", "a\tb"});
}

TEST_F(RtfReaderTest, ARowWithMoreCellsThanItsEdgesKeepsItsGridWhenWrittenBack) {
  // Found by fuzzing: the cells after the row's last edge added columns,
  // and the file written lost one of them when read again.
  ASSERT_TRUE(Read(
      "{\\rtf1{\\fonttbl{\\f0\\fnil\\fprq1 "
      "Mono;}}\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl\\f0 "
      "a\\cell b\\cell c\\cell\\row\\trowd\\cellx2010\\cellx3000\\intbl d\\par e\\cell c\\cell\\row"
      "\\trowd\\cellx2010\\cellx3000\\intbl d\\par e\\cell f\\cell\\g\\cell h\\cell i\\cell "
      "j\\cell\\row"
      "\\pard end\\par}"));
  ExpectLayoutKeptByWriting({"", "|a|b|c|||||", "|d/e*2|c|||||", "|d/e*2|f||h|i|j|", "end"});
}

TEST_F(RtfReaderTest, FixedPitchOfAFontIsKeptAndWrittenBack) {
  ASSERT_TRUE(
      Read("{\\rtf1{\\fonttbl{\\f0\\fnil\\fprq1\\fcharset0 DejaVu Sans Mono;}"
           "{\\f1\\fswiss\\fprq2 DejaVu Sans;}}\\f0 mono\\f1 prop}"));
  EXPECT_TRUE(FormatAt(0, 0).fontFixedPitch());
  EXPECT_EQ(FormatAt(0, 0).fontFamilies().toStringList(), QStringList{"DejaVu Sans Mono"});
  EXPECT_FALSE(FormatAt(0, 5).fontFixedPitch());
  const QByteArray rtf = RtfWriter(Doc).Write();
  EXPECT_TRUE(rtf.contains("\\fnil\\fprq1\\fcharset0 DejaVu Sans Mono;}")) << rtf.toStdString();
  EXPECT_FALSE(rtf.contains("\\fprq1\\fcharset0 DejaVu Sans;}"));
  ASSERT_TRUE(Read(rtf));
  EXPECT_TRUE(FormatAt(0, 0).fontFixedPitch());
  EXPECT_FALSE(FormatAt(0, 5).fontFixedPitch());
}

TEST_F(RtfReaderTest, WhatIsNotACharacterBecomesTheReplacementAndUcSkipsExactly) {
  ASSERT_TRUE(
      Read("{\\rtf1 a\\u-10179?\\u-8704?b\\u55357?c\\u56832?d\\u-32769?e\\u65536?f"
           "\\u-1?g\\uc3\\u946xyzh{\\uc1000\\u946 12345}i\\uc0\\u8364 j}"));
  const QString expected = "a\U0001F600b\uFFFDc\uFFFDd\uFFFDe\uFFFDf\uFFFDg\u03b2h\u03b2i\u20acj";
  EXPECT_EQ(Doc.toPlainText(), expected);
  // Written and read again, only whole characters come back.
  ASSERT_TRUE(Read(RtfWriter(Doc).Write()));
  EXPECT_EQ(Doc.toPlainText(), expected);
  // Every control symbol is one character of a fallback, the optional
  // hyphen included.
  ASSERT_TRUE(Read("{\\rtf1 \\u946\\-x\\uc2\\u947\\'e9\\~y\\u948\\*\\|z}"));
  EXPECT_EQ(Doc.toPlainText(), "\u03b2x\u03b3y\u03b4z");
}

TEST_F(RtfReaderTest, APictureStoredTwiceIsReadOnce) {
  // As Writer saves them: a floating picture as a shape whose fill is the
  // picture again, an inline one with a fallback for older readers.
  const QByteArray red = PngHex(Solid(4, 3, Qt::red));
  const QByteArray blue = PngHex(Solid(2, 2, Qt::blue));
  const QByteArray rtf =
      "{\\rtf1 a{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn pib}{\\sv "
      "{\\pict\\pngblip " +
      red + "}}}{\\sp{\\sn fillBlip}{\\sv {\\pict\\pngblip " + red +
      "}}}{\\sp{\\sn wzName}{\\sv frame1}}}}b{\\*\\shppict{\\pict\\pngblip " + blue +
      "}}{\\nonshppict{\\pict\\pngblip " + blue + "}}c}";
  ASSERT_TRUE(Read(rtf)) << Reader.ErrorText().toStdString();
  auto pictures = Pictures(Doc);
  ASSERT_EQ(pictures.size(), 2);
  EXPECT_EQ(pictures[0].Image.pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(pictures[1].Image.pixelColor(0, 0), QColor(Qt::blue));
  EXPECT_EQ(Text(Doc), "abc");
  // Saving keeps the two.
  ASSERT_TRUE(Read(RtfWriter(Doc).Write()));
  EXPECT_EQ(Pictures(Doc).size(), 2);
}

TEST_F(RtfReaderTest, HostileInputFailsWithAReasonInsteadOfCrashingOrGrowing) {
  const struct {
    QByteArray Data;
    const char* Reason;
  } cases[] = {
      {"plain text", "not rich text"},
      {"{\\rtf1 never closed", "ends before"},
      {"{\\rtf1 \\'4", "hexadecimal"},
      {"{\\rtf1 {\\pict\\pngblip\\bin99999 ab}}", "past the end"},
      {"{\\rtf1 " + QByteArray(RtfReader::MaxDepth + 1, '{'), "nested too deeply"},
      {"{\\rtf1 \\" + QByteArray(40, 'a') + "}", "too long"},
      {"{\\rtf1 " + QByteArray("\\par ").repeated(RtfReader::MaxParagraphs + 1) + "}",
       "Too many paragraphs"},
      {"{\\rtf1 " + QByteArray("{\\b a}{\\i b}").repeated(RtfReader::MaxRuns / 2 + 1) + "}",
       "Too many changes"},
      {"{\\rtf1 \\trowd" + QByteArray("\\cellx1").repeated(65) + "\\intbl a\\cell\\row}",
       "too many columns"},
      {"{\\rtf1 \\intbl" + QByteArray(" a\\cell").repeated(65) + "\\row}", "too many columns"},
      {"{\\rtf1 \\trowd" + QByteArray("\\cellx9").repeated(64) + " " +
           QByteArray("\\intbl a\\cell\\row").repeated(RtfReader::MaxTableCells / 64 + 1) + "}",
       "too many cells"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Read(c.Data)) << c.Reason;
    EXPECT_TRUE(Reader.ErrorText().contains(QLatin1String(c.Reason), Qt::CaseInsensitive))
        << c.Reason << ": " << Reader.ErrorText().toStdString();
  }
}

TEST_F(RtfReaderTest, PictureClaimingHugeSizeIsRefusedBeforeDecoding) {
  // A valid PNG header claiming 100000 x 100000 pixels, with one byte of data.
  const QByteArray png = QByteArray::fromHex(
      "89504e470d0a1a0a0000000d49484452000186a0000186a0080200000027309c9f"
      "0000000949444154789c630000000100015eff7df90000000049454e44ae426082");
  EXPECT_FALSE(Read("{\\rtf1{\\pict\\pngblip " + png.toHex() + "}}"));
  EXPECT_TRUE(Reader.ErrorText().contains("too large"));
  // Damaged pictures are left out; the text stays.
  ASSERT_TRUE(Read("{\\rtf1 a{\\pict\\pngblip 0102zz}{\\pict\\jpegblip ffd8ff}b}"));
  EXPECT_EQ(Doc.toPlainText(), "ab");
}

TEST_F(RtfReaderTest, PictureTooTallToWriteBackIsRefused) {
  // Found by fuzzing: a 2 x 1048576 picture was read, but no PNG of it can
  // be written, so the saved report silently lost it.
  EXPECT_FALSE(Read("{\\rtf1{\\pict\\pngblip " +
                    PngHex(Solid(2, RtfReader::MaxPictureSide + 1, Qt::red)) + "}}"));
  EXPECT_TRUE(Reader.ErrorText().contains("too large"));
  ASSERT_TRUE(Read("{\\rtf1{\\pict\\pngblip " +
                   PngHex(Solid(2, RtfReader::MaxPictureSide, Qt::red)) + "}}"));
  EXPECT_EQ(Pictures(Doc).size(), 1);
}

}  // namespace

TEST_F(RtfReaderTest, MetafilePicturesAreKeptAsReadAndWrittenBackUnchanged) {
  // Each kind this program does not draw, with the words that describe it,
  // and an enhanced metafile that is a shape's only picture.
  const QByteArray bytes = QByteArray::fromHex("0100000070000000deadbeef00ff10");
  const QByteArray hex = bytes.toHex();
  const QByteArray rtf =
      "{\\rtf1 a{\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn wzName}{\\sv }}}\\picscalex105"
      "\\picscaley112\\piccropl0\\picw143\\pich67\\picwgoal2143\\pichgoal1009\\emfblip\n" +
      hex + "}}{\\nonshppict{\\pict\\wmetafile8 0100}}b{\\pict\\wmetafile8\\picw1000\\pich500 " +
      hex + "}{\\pict\\wbitmap0\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes2\\picw16\\pich1 " + hex +
      "}{\\pict\\macpict\\picw20\\pich10 " + hex + "}{\\pict\\pmmetafile0 " + hex +
      "}{\\pict\\emfblip}c}";
  ASSERT_TRUE(Read(rtf)) << Reader.ErrorText().toStdString();
  // The one without bytes holds nothing to keep.
  EXPECT_EQ(Text(Doc), "abc");
  const std::vector<KeptPicture> read = KeptPictures(Doc);
  ASSERT_EQ(read.size(), 5u);
  for (const KeptPicture& picture : read) EXPECT_EQ(picture.Bytes, bytes);
  EXPECT_EQ(read[0].Words, "\\piccropl0\\emfblip");
  EXPECT_EQ(read[0].KindName(), "EMF metafile");
  EXPECT_EQ(read[1].KindName(), "WMF metafile");
  EXPECT_EQ(read[2].Words, "\\wbitmap0\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes2");
  EXPECT_EQ(read[3].KindName(), "QuickDraw metafile");
  EXPECT_EQ(read[4].KindName(), "OS/2 metafile");
  // Shown at the size the file asks for: the goal at its scale, or for a
  // metafile without goal its own size in hundredths of a millimetre.
  const auto pictures = Pictures(Doc);
  EXPECT_NEAR(pictures[0].Width, 2143 / 15.0 * 1.05, 1e-9);
  EXPECT_NEAR(pictures[0].Height, 1009 / 15.0 * 1.12, 1e-9);
  EXPECT_NEAR(pictures[1].Width, 1000 / 2540.0 * 96, 1e-9);
  EXPECT_NEAR(pictures[2].Width, 16, 1e-9);
  // The editor's frame of the picture says what it is.
  EXPECT_FALSE(pictures[0].Image.isNull());

  const QByteArray written = RtfWriter(Doc).Write();
  EXPECT_TRUE(
      written.contains("{\\pict\\piccropl0\\emfblip\\picw143\\pich67\\picwgoal2143"
                       "\\pichgoal1009\\picscalex105\\picscaley112\n" +
                       hex + "\n}"))
      << written.toStdString();
  EXPECT_TRUE(
      written.contains("{\\pict\\wbitmap0\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes2"
                       "\\picw16\\pich1\n" +
                       hex + "\n}"));
  ASSERT_TRUE(Read(written));
  EXPECT_EQ(KeptPictures(Doc), read);
}

// A kind word in a group inside a picture does not describe the picture:
// otherwise it would be kept without a kind and written back as a picture
// no reader knows, which the next reading drops with its place in the text.
TEST_F(RtfReaderTest, APicturesKindIsTakenFromItsOwnGroupOnly) {
  ASSERT_TRUE(
      Read("{\\rtf1 a{\\pict{\\pict\\wbitmap0\\picw16\\pich1 ffff}{\\pict\\macpict 0011}}b"
           "{\\pict\\emfblip{\\pict\\pngblip}\\picw2\\pich2 0102}c}"));
  EXPECT_EQ(Text(Doc), "abc");
  EXPECT_EQ(Pictures(Doc).size(), 1);
  const QByteArray written = RtfWriter(Doc).Write();
  EXPECT_TRUE(written.contains("{\\pict\\emfblip\\picw2\\pich2\n0102\n}")) << written.toStdString();
  ASSERT_TRUE(Read(written));
  EXPECT_EQ(Pictures(Doc).size(), 1);
}

// Of the words in a kept picture's group, only its kind and the words this
// reader does not act on go back with it: a properties destination written
// ahead of the data would hide the data from the next reading.
TEST_F(RtfReaderTest, AKeptPicturesWordsDoNotHideItsDataWhenWrittenBack) {
  ASSERT_TRUE(Read("{\\rtf1 a{\\pict\\pict\\wbitmap0\\wbmplanes1\\pichgoal30 0102\\picprop 03}b}"));
  ASSERT_EQ(Pictures(Doc).size(), 1);
  const QByteArray written = RtfWriter(Doc).Write();
  EXPECT_TRUE(written.contains("{\\pict\\wbitmap0\\wbmplanes1\\picw0\\pich0\\pichgoal30\n0102\n}"))
      << written.toStdString();
  ASSERT_TRUE(Read(written));
  EXPECT_EQ(Pictures(Doc).size(), 1);
}

TEST_F(RtfReaderTest, AKeptPictureNarrowedByThePageIsWrittenAtTheScaleShown) {
  // A metafile twice as wide as the text of a Letter page (6.5 inches).
  ASSERT_TRUE(Read("{\\rtf1{\\pict\\emfblip\\picw1\\pich1\\picwgoal18720\\pichgoal1440 0102}}"));
  const auto pictures = Pictures(Doc);
  ASSERT_EQ(pictures.size(), 1);
  EXPECT_NEAR(pictures[0].Width, 624, 1e-9);
  const QByteArray written = RtfWriter(Doc).Write();
  EXPECT_TRUE(written.contains("\\picwgoal18720\\pichgoal1440\\picscalex50\\picscaley50"))
      << written.toStdString();
}

TEST_F(RtfReaderTest, AFloatingShapesPictureTakesTheShapesSize) {
  // A 20 x 10 pixel picture in a shape of 2 x 1 centimetres.
  const QByteArray png = PngHex(Solid(20, 10, Qt::red));
  ASSERT_TRUE(
      Read("{\\rtf1 a{\\shp{\\*\\shpinst\\shpleft567\\shptop0\\shpright1701"
           "\\shpbottom567{\\sp{\\sn pib}{\\sv {\\pict\\picscalex100\\picw20\\pich10"
           "\\picwgoal300\\pichgoal150\\pngblip " +
           png + "}}}}{\\shprslt{\\pict\\pngblip " + png + "}}}b{\\pict\\pngblip " + png + "}}"))
      << Reader.ErrorText().toStdString();
  auto pictures = Pictures(Doc);
  ASSERT_EQ(pictures.size(), 2);
  EXPECT_NEAR(pictures[0].Width, 1134 / 15.0, 1e-9);
  EXPECT_NEAR(pictures[0].Height, 567 / 15.0, 1e-9);
  EXPECT_EQ(pictures[0].Image.size(), QSize(20, 10));
  // A picture outside the shape keeps its own size.
  EXPECT_NEAR(pictures[1].Width, 20, 1e-9);
  // Saved, it keeps the size it was shown at.
  ASSERT_TRUE(Read(RtfWriter(Doc).Write()));
  pictures = Pictures(Doc);
  EXPECT_NEAR(pictures[0].Width, 1134 / 15.0, 1e-9);
  EXPECT_NEAR(pictures[0].Height, 567 / 15.0, 1e-9);
}

TEST_F(RtfReaderTest, ParagraphsKeepTheirSpacingLineSpacingAndKeepingWithTheNext) {
  ASSERT_TRUE(
      Read("{\\rtf1 \\sb240\\sa120\\sl360\\slmult1\\keepn a\\par"
           "\\pard\\sa170\\sl-300\\slmult0 b\\par\\pard\\sl280 c\\par\\pard d\\par}"));
  ASSERT_EQ(Doc.blockCount(), 4);
  const QTextBlockFormat a = Doc.findBlockByNumber(0).blockFormat();
  EXPECT_DOUBLE_EQ(a.topMargin(), 16);  // 240 twips at 15 per pixel
  EXPECT_DOUBLE_EQ(a.bottomMargin(), 8);
  EXPECT_EQ(a.lineHeightType(), QTextBlockFormat::ProportionalHeight);
  EXPECT_DOUBLE_EQ(a.lineHeight(), 150);
  EXPECT_TRUE(ReportParagraph::KeepsWithNext(a));
  const QTextBlockFormat b = Doc.findBlockByNumber(1).blockFormat();
  EXPECT_DOUBLE_EQ(b.topMargin(), 0);
  EXPECT_DOUBLE_EQ(b.bottomMargin(), 170 / 15.0);
  EXPECT_EQ(b.lineHeightType(), QTextBlockFormat::FixedHeight);
  EXPECT_DOUBLE_EQ(b.lineHeight(), 20);
  EXPECT_FALSE(ReportParagraph::KeepsWithNext(b));
  EXPECT_EQ(Doc.findBlockByNumber(2).blockFormat().lineHeightType(),
            QTextBlockFormat::MinimumHeight);
  EXPECT_EQ(Doc.findBlockByNumber(3).blockFormat().lineHeightType(),
            QTextBlockFormat::SingleHeight);

  const QByteArray written = RtfWriter(Doc).Write();
  EXPECT_TRUE(written.contains("\\sb240\\sa120\\sl360\\slmult1\\keepn")) << written.toStdString();
  EXPECT_TRUE(written.contains("\\sb0\\sa170\\sl-300\\slmult0"));
  EXPECT_TRUE(written.contains("\\sl280\\slmult0"));
  ASSERT_TRUE(Read(written));
  EXPECT_EQ(Doc.findBlockByNumber(0).blockFormat(), a);
  EXPECT_EQ(Doc.findBlockByNumber(1).blockFormat(), b);
}

// An empty cell's paragraph has the format in force at its cell mark, as
// one with text does: written back, it is read with the same format.
TEST_F(RtfReaderTest, AnEmptyCellKeepsItsParagraphsFormat) {
  ASSERT_TRUE(
      Read("{\\rtf1\\trowd\\cellx1000\\cellx2000\\pard\\intbl\\qc\\sa170 a\\cell"
           "\\pard\\intbl\\qr\\sa170\\sl-300\\slmult0\\cell\\row}"));
  auto emptyCell = [this] {
    QTextTable* table = FirstTable();
    return table != nullptr ? table->cellAt(0, 1).firstCursorPosition().blockFormat()
                            : QTextBlockFormat();
  };
  const QTextBlockFormat read = emptyCell();
  EXPECT_EQ(read.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_DOUBLE_EQ(read.bottomMargin(), 170 / 15.0);
  EXPECT_EQ(read.lineHeightType(), QTextBlockFormat::FixedHeight);
  ASSERT_TRUE(Read(RtfWriter(Doc).Write()));
  EXPECT_EQ(emptyCell(), read);
}

TEST_F(RtfReaderTest, CellsHaveTheBordersTheirRowDefinitionGivesAndNoOthers) {
  // A layout table without borders, and a row whose first cell has a thick
  // top and a dotted right border; row and paragraph borders are not the
  // cells'.
  ASSERT_TRUE(
      Read("{\\rtf1 \\trowd\\trbrdrt\\brdrs\\brdrw10\\cellx2000\\cellx4000"
           "\\pard\\intbl a\\cell b\\cell\\row"
           "\\trowd\\clbrdrt\\brdrs\\brdrw30\\clbrdrr\\brdrw15\\brdrdot\\clbrdrb\\brdrnone"
           "\\cellx2000\\clbrdrl\\brdrs\\cellx4000\\pard\\intbl\\brdrb\\brdrs c\\cell d"
           "\\cell\\row\\pard e\\par}"))
      << Reader.ErrorText().toStdString();
  const QTextTable* table = FirstTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->format().border(), 0);
  const auto side = [&](int Row, int Column, QTextFormat::Property Width,
                        QTextFormat::Property Style) {
    const QTextTableCellFormat format = table->cellAt(Row, Column).format().toTableCellFormat();
    const auto style = static_cast<QTextFrameFormat::BorderStyle>(format.intProperty(Style));
    return style == QTextFrameFormat::BorderStyle_None ? 0.0 : format.doubleProperty(Width);
  };
  using F = QTextFormat;
  for (int column = 0; column < 2; ++column) {
    EXPECT_EQ(side(0, column, F::TableCellTopBorder, F::TableCellTopBorderStyle), 0);
    EXPECT_EQ(side(0, column, F::TableCellLeftBorder, F::TableCellLeftBorderStyle), 0);
  }
  EXPECT_DOUBLE_EQ(side(1, 0, F::TableCellTopBorder, F::TableCellTopBorderStyle), 2);
  EXPECT_DOUBLE_EQ(side(1, 0, F::TableCellRightBorder, F::TableCellRightBorderStyle), 1);
  EXPECT_EQ(table->cellAt(1, 0).format().intProperty(F::TableCellRightBorderStyle),
            QTextFrameFormat::BorderStyle_Dotted);
  EXPECT_EQ(side(1, 0, F::TableCellBottomBorder, F::TableCellBottomBorderStyle), 0);
  EXPECT_EQ(side(1, 0, F::TableCellLeftBorder, F::TableCellLeftBorderStyle), 0);
  EXPECT_DOUBLE_EQ(side(1, 1, F::TableCellLeftBorder, F::TableCellLeftBorderStyle), 1);

  const QByteArray written = RtfWriter(Doc).Write();
  EXPECT_TRUE(written.contains("\\trowd\\cellx2000\\cellx4000")) << written.toStdString();
  EXPECT_TRUE(
      written.contains("\\trowd\\clbrdrt\\brdrs\\brdrw30\\clbrdrr\\brdrdot\\brdrw15\\cellx2000"
                       "\\clbrdrl\\brdrs\\brdrw15\\cellx4000"));
  ASSERT_TRUE(Read(written));
  table = FirstTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(side(0, 0, F::TableCellTopBorder, F::TableCellTopBorderStyle), 0);
  EXPECT_DOUBLE_EQ(side(1, 0, F::TableCellTopBorder, F::TableCellTopBorderStyle), 2);
}

// What a document holds of the formats word processors write, one line a
// paragraph: "^(..)" and "_(..)" around super- and subscript, "<page>"
// before a paragraph that starts a page, its tab stops as kind and twips,
// a list item's style, level and number; a table line per cell with its
// place, spans, shading, padding (twips), the table's alignment and how
// deep it is nested in other tables.
QByteArray PngHexOf(const QImage& Image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  Image.save(&buffer, "PNG");
  return png.toHex();
}

QStringList Describe(const QTextDocument& Document) {
  QStringList lines;
  for (QTextBlock block = Document.begin(); block.isValid(); block = block.next()) {
    QString line;
    const QTextBlockFormat format = block.blockFormat();
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) line += "<page>";
    if (const QTextList* list = block.textList())
      line += QStringLiteral("{%1:%2:%3}")
                  .arg(list->format().style())
                  .arg(list->format().indent())
                  .arg(list->itemText(block));
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QString text = it.fragment().text();
      if (KeptGroup::HasShape(it.fragment().charFormat())) line += "<shape>";
      switch (it.fragment().charFormat().verticalAlignment()) {
        case QTextCharFormat::AlignSuperScript: line += "^(" + text + ")"; break;
        case QTextCharFormat::AlignSubScript: line += "_(" + text + ")"; break;
        default: line += text;
      }
    }
    for (const QTextOption::Tab& tab : format.tabPositions())
      line += QStringLiteral(" [%1 %2]").arg(tab.type).arg(qRound(tab.position * 15));
    if (format.topMargin() > 0)
      line += QStringLiteral(" sb=%1").arg(qRound(format.topMargin() * 15));
    if (const QTextTable* table = QTextCursor(block).currentTable()) {
      const QTextTableCell cell = table->cellAt(block.position());
      const QTextTableCellFormat cf = cell.format().toTableCellFormat();
      line += QStringLiteral(" @%1,%2 %3x%4")
                  .arg(cell.row())
                  .arg(cell.column())
                  .arg(cell.rowSpan())
                  .arg(cell.columnSpan());
      if (cf.background().style() != Qt::NoBrush) line += " bg=" + cf.background().color().name();
      if (cf.hasProperty(QTextFormat::TableCellLeftPadding))
        line += QStringLiteral(" pad=%1,%2,%3,%4")
                    .arg(qRound(cf.topPadding() * 15))
                    .arg(qRound(cf.leftPadding() * 15))
                    .arg(qRound(cf.bottomPadding() * 15))
                    .arg(qRound(cf.rightPadding() * 15));
      if (table->format().alignment() & Qt::AlignHCenter) line += " centred";
      int nesting = 0;
      for (const QTextFrame* frame = table->parentFrame(); frame != nullptr;
           frame = frame->parentFrame())
        nesting += qobject_cast<const QTextTable*>(frame) != nullptr ? 1 : 0;
      if (nesting > 0) line += QStringLiteral(" nested %1").arg(nesting);
    }
    lines.append(line);
  }
  return lines;
}

struct FormatCase {
  const char* Name;
  QByteArray Rtf;
  QStringList Expected;
};

// Lists as word processors define them: a numbered list with lettered
// second level, and a bulleted one with circles on its second.
const QByteArray ListTables =
    "{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext \\'02\\'00.;}{\\levelnumbers\\'01;}}"
    "{\\listlevel\\levelnfc4{\\leveltext \\'02\\'01);}{\\levelnumbers\\'01;}}\\listid7}"
    "{\\list{\\listlevel\\levelnfc23{\\leveltext \\'01\\u8226 ?;}{\\levelnumbers;}}"
    "{\\listlevel\\levelnfc23{\\leveltext \\'01\\u9702 ?;}{\\levelnumbers;}}\\listid9}}"
    "{\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}"
    "{\\listoverride\\listid9\\listoverridecount0\\ls2}}";

// The number of a list that opens the document is drawn in the size of
// its text, as those of the paragraphs after it are.
TEST(RtfListNumberTest, OfTheFirstParagraphTakesItsTextsFormat) {
  QTextDocument doc;
  QTextCursor cursor(&doc);
  RtfReader reader;
  ASSERT_TRUE(reader.Read(
      "{\\rtf1" + ListTables + "\\pard\\ls1\\fs40 one\\par\\pard\\ls1\\fs40 two\\par}", cursor));
  ASSERT_NE(doc.firstBlock().textList(), nullptr);
  EXPECT_EQ(doc.firstBlock().charFormat().fontPointSize(), 20);
  EXPECT_EQ(doc.lastBlock().charFormat().fontPointSize(), 20);
}

class RtfFormatTest : public ::testing::TestWithParam<FormatCase> {};

// Each is read as word processors write it, and our own file of what was
// read is read back the same.
TEST_P(RtfFormatTest, IsReadAndWrittenBack) {
  QTextDocument doc;
  QTextCursor cursor(&doc);
  RtfReader reader;
  ASSERT_TRUE(reader.Read(GetParam().Rtf, cursor)) << reader.ErrorText().toStdString();
  EXPECT_EQ(Describe(doc), GetParam().Expected);
  const QByteArray written = RtfWriter(doc).Write();
  QTextDocument again;
  QTextCursor againCursor(&again);
  ASSERT_TRUE(reader.Read(written, againCursor)) << written.toStdString();
  EXPECT_EQ(Describe(again), GetParam().Expected) << written.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Formats, RtfFormatTest,
    ::testing::Values(
        FormatCase{"SuperAndSubscript",
                   "{\\rtf1 cm{\\super 2} s{\\up6 -1}, H{\\sub 2}O{\\super\\nosupersub .}\\par}",
                   {"cm^(2) s^(-1), H_(2)O."}},
        FormatCase{
            "PageBreaks",
            "{\\rtf1 a\\par\\pard\\pagebb b\\par\\pard c\\page d\\par\\pard e\\par\\page f\\par}",
            {"a", "<page>b", "c", "<page>d", "e", "<page>f"}},
        FormatCase{"TabStops",
                   "{\\rtf1\\pard\\tx2268\\tqc\\tx4535\\tqr\\tx7937\\tqdec\\tx9000 "
                   "a\\tab b\\tab c\\par\\pard d\\par}",
                   {"a\tb\tc [0 2268] [2 4535] [1 7937] [3 9000]", "d"}},
        FormatCase{"NumberedAndBulletedListsWithLevels",
                   "{\\rtf1" + ListTables +
                       "\\pard\\ls1\\ilvl0 {\\listtext 1.\\tab}one\\par"
                       "\\pard\\ls1\\ilvl1 {\\listtext a)\\tab}sub a\\par"
                       "\\pard\\ls1\\ilvl1 sub b\\par"
                       "\\pard\\ls1\\ilvl0 two\\par"
                       "\\pard\\ls1\\ilvl1 sub again\\par"
                       "\\pard plain\\par"
                       "\\pard\\ls2\\ilvl0 {\\listtext \\u8226\\'95\\tab}dot\\par"
                       "\\pard\\ls2\\ilvl1 circle\\par}",
                   {"{-4:1:1.}one", "{-5:2:a)}sub a", "{-5:2:b)}sub b", "{-4:1:2.}two",
                    "{-5:2:a)}sub again", "plain", "{-1:1:.}dot", "{-2:2:.}circle"}},
        FormatCase{"TableAlignmentPaddingShadingAndMergesDown",
                   "{\\rtf1{\\colortbl;\\red255\\green255\\blue0;}"
                   "\\trowd\\trqc\\clpadfl3\\clpadl113\\clpadft3\\clpadt57\\cellx2000"
                   "\\clvmgf\\clcbpat1\\cellx4000\\pard\\intbl a\\cell tall\\cell\\row"
                   "\\trowd\\trqc\\cellx2000\\clvmrg\\clcbpat1\\cellx4000"
                   "\\pard\\intbl b\\cell\\cell\\row\\pard after\\par}",
                   {"", "a @0,0 1x1 pad=113,57,0,0 centred", "tall @0,1 2x1 bg=#ffff00 centred",
                    "b @1,0 1x1 centred", "after"}},
        FormatCase{
            "ListLevelTextCountingPastItsEnd",
            "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext \\'09\\'00);}}"
            "\\listid7}}{\\listoverridetable{\\listoverride\\listid7\\ls1}}\\pard\\ls1 one\\par}",
            {"{-4:1:1)}one"}},
        // The level's text holds as many characters as its count can name.
        FormatCase{"LongListLevelText",
                   "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext \\'f0\\'00" +
                       QByteArray(239, 'x') +
                       ";}}\\listid7}}{\\listoverridetable{\\listoverride\\listid7\\ls1}}"
                       "\\pard\\ls1 one\\par}",
                   {"{-4:1:1" + QString(239, u'x') + "}one"}},
        // An empty paragraph of its own format before a table that opens
        // the document was read, and is written back.
        // A table holds no text or pictures of the document's, also where a
        // result or a shape is opened in it.
        FormatCase{
            "ShapeAndResultInAFontTable",
            "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\fldrslt x{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv "
            "{\\pict\\wmetafile8 0100}}}}}}}\\pard a\\par}",
            {"a"}},
        FormatCase{"EmptyParagraphWithSpacingBeforeATable",
                   "{\\rtf1\\pard\\sb240\\par\\trowd\\cellx1000\\pard\\intbl a\\cell\\row}",
                   {" sb=240", "a @0,0 1x1", ""}},
        FormatCase{
            "ListLevelTextWithControlCharacters",
            "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext "
            "\\'04\\'0b\\'00\\'1f.;}}"
            "\\listid7}}{\\listoverridetable{\\listoverride\\listid7\\ls1}}\\pard\\ls1 one\\par}",
            {"{-4:1:1.}one"}},
        // Once named as lost: the nested table is kept in its cell.
        FormatCase{
            "NestedTable",
            "{\\rtf1\\trowd\\cellx3000\\pard\\intbl body\\par\\pard\\intbl\\itap2 i1\\nestcell"
            "{\\*\\nesttableprops\\trowd\\cellx1000\\nestrow}\\cell\\row}",
            {"", "body @0,0 1x1", "i1 @0,0 1x1 nested 1", " @0,0 1x1", ""}},
        // As word processors write them: rows of a nested table state their
        // definition after their cells; text after it stays in the cell
        // around it, and a row's cells after it take their places.
        FormatCase{
            "NestedTableOfRowsDefinedAfterTheirCells",
            "{\\rtf1{\\colortbl;\\red255\\green255\\blue0;}\\trowd\\cellx2000\\cellx6000"
            "\\pard\\intbl a\\cell\\pard\\intbl\\itap2 i1\\nestcell\\pard\\intbl\\itap2 "
            "i2\\nestcell"
            "{\\*\\nesttableprops\\trowd\\trqc\\clcbpat1\\cellx1000\\cellx3000\\nestrow}"
            "{\\nonesttables\\par}\\pard\\intbl\\itap2 j1\\nestcell\\pard\\intbl\\itap2 "
            "j2\\nestcell"
            "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx3000\\nestrow}{\\nonesttables\\par}"
            "\\pard\\intbl under\\cell\\row\\trowd\\cellx2000\\cellx6000\\pard\\intbl b\\cell "
            "c\\cell\\row"
            "\\pard after\\par}",
            {"", "a @0,0 1x1", " @0,1 1x1", "i1 @0,0 1x1 bg=#ffff00 centred nested 1",
             "i2 @0,1 1x1 centred nested 1", "j1 @1,0 1x1 centred nested 1",
             "j2 @1,1 1x1 centred nested 1", "under @0,1 1x1", "b @1,0 1x1", "c @1,1 1x1",
             "after"}}),
    [](const ::testing::TestParamInfo<FormatCase>& Info) { return std::string(Info.param.Name); });

struct LostCase {
  const char* Name;
  QByteArray Body;
  const char* Lost;  // the start of what opening names
};

class RtfLostTest : public ::testing::TestWithParam<LostCase> {};

// What the document cannot hold is named; its text stays where it can.
TEST_P(RtfLostTest, IsNamed) {
  QTextDocument doc;
  QTextCursor cursor(&doc);
  RtfReader reader;
  ASSERT_TRUE(reader.Read("{\\rtf1 " + GetParam().Body + "}", cursor))
      << reader.ErrorText().toStdString();
  ASSERT_EQ(reader.LostItems().size(), 1) << reader.LostItems().join('|').toStdString();
  EXPECT_TRUE(reader.LostItems()[0].startsWith(GetParam().Lost))
      << reader.LostItems()[0].toStdString();
  EXPECT_TRUE(doc.toPlainText().contains("body")) << doc.toPlainText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Items, RtfLostTest,
    ::testing::Values(
        LostCase{"HeaderWithinAParagraph", "{body{\\header\\pard head\\par}}\\par",
                 "headers and footers"},
        LostCase{"Comment", "body{\\*\\annotation\\pard remark\\par}\\par", "comments"},
        LostCase{"ListNumberWithTheNumberAbove",
                 "{\\*\\listtable{\\list{\\listlevel{\\leveltext \\'02\\'00.;}}"
                 "{\\listlevel{\\leveltext \\'04\\'00.\\'01.;}}\\listid7}}"
                 "{\\listoverridetable{\\listoverride\\listid7\\ls1}}\\pard\\ls1\\ilvl1 body\\par",
                 "the numbers of the levels above"},
        LostCase{"FieldOfParagraphs", "body {\\field{\\*\\fldinst TOC}{\\fldrslt a\\par b}}\\par",
                 "fields"},
        LostCase{"FieldOfParagraphsEndedByLineEnds",
                 "body {\\field{\\*\\fldinst PAGE}{\\fldrslt a\\\n b}}\\par", "fields"},
        LostCase{"SectionWithinAGroup", "{body\\sect more}\\par", "section"},
        // Kept as read, the group would hold the text before the note again.
        LostCase{"FootnoteAfterTextInItsGroup", "{body{\\pict\\png}\\*\\footnote note\\par}\\par",
                 "footnotes"},
        // A space after a brace is text as any other.
        LostCase{"FootnoteAfterASpaceInItsGroup", "body{ \\footnote note}\\par", "footnotes"},
        LostCase{"FooterAfterASpaceInItsGroup", "body{ \\footer\\pard foot\\par}\\par",
                 "headers and footers"}),
    [](const ::testing::TestParamInfo<LostCase>& Info) { return std::string(Info.param.Name); });

struct KeptCase {
  const char* Name;
  QByteArray Body;
  QByteArray Kept;  // written back as read
  QStringList Shown;
};

class RtfKeptTest : public ::testing::TestWithParam<KeptCase> {};

// What the document cannot show is kept as read, shown where it can be,
// and written back in its place, also after our own file is read again.
TEST_P(RtfKeptTest, IsWrittenBackAsRead) {
  RtfReader reader;
  QTextDocument doc;
  QTextCursor cursor(&doc);
  ASSERT_TRUE(reader.Read("{\\rtf1 " + GetParam().Body + "}", cursor));
  EXPECT_TRUE(reader.LostItems().isEmpty()) << reader.LostItems().join('|').toStdString();
  EXPECT_EQ(Describe(doc), GetParam().Shown);
  const QByteArray written = RtfWriter(doc).Write();
  EXPECT_EQ(written.count(GetParam().Kept), 1) << written.toStdString();
  QTextDocument again;
  QTextCursor againCursor(&again);
  ASSERT_TRUE(reader.Read(written, againCursor));
  EXPECT_EQ(Describe(again), GetParam().Shown);
  EXPECT_EQ(RtfWriter(again).Write(), written);
}

INSTANTIATE_TEST_SUITE_P(
    Items, RtfKeptTest,
    ::testing::Values(
        KeptCase{"HeadersAndFootersOfTheSection",
                 "\\sectd\\pgwsxn11906{\\header\\pard Head\\par}{\\footer\\pard Foot\\par}"
                 "\\pard body\\par",
                 "\\sectd\\pgwsxn11906{\\header\\pard Head\\par}{\\footer\\pard Foot\\par}",
                 {"body"}},
        KeptCase{
            "LandscapeSection",
            "\\pard body\\par\\sect\\sectd\\lndscpsxn\\pgwsxn16838\\pghsxn11906\\pard wide\\par",
            "\\sect\\sectd\\lndscpsxn\\pgwsxn16838\\pghsxn11906",
            {"body", "<page>wide"}},
        KeptCase{
            "SectionOpenedByATable",
            "\\sectd\\lndscpsxn\\pard\\trowd\\cellx1000\\pard\\intbl a\\cell\\row\\pard b\\par",
            "\\sectd\\lndscpsxn",
            {"", "a @0,0 1x1", "b"}},
        KeptCase{
            "SectionAfterATable",
            "\\trowd\\cellx1000\\pard\\intbl a\\cell\\row\\sect\\sectd\\lndscpsxn\\pard b\\par",
            "\\sect\\sectd\\lndscpsxn",
            {"", "a @0,0 1x1", "<page>b"}},
        KeptCase{"SectionBeginningInATable",
                 "\\trowd\\cellx1000\\pard\\intbl a\\par\\sect\\sectd\\lndscpsxn\\pard\\intbl "
                 "b\\cell\\row"
                 "\\pard c\\par",
                 "\\sect\\sectd\\lndscpsxn",
                 {"", "a @0,0 1x1", "<page>b @0,0 1x1", "<page>c"}},
        KeptCase{
            "SectionWordsBeforeACellMark",
            "\\trowd\\cellx1000\\pard\\intbl a\\cell\\sectd\\pgwsxn11906\\cell\\row\\pard b\\par",
            "\\sectd\\pgwsxn11906",
            {"", "a @0,0 1x1", " @0,1 1x1", "b"}},
        KeptCase{"Footnote",
                 "\\pard body{\\super\\chftn}{\\footnote\\pard\\plain note\\par} more\\par",
                 "{\\super\\chftn{\\footnote\\pard\\plain note\\par}}",
                 {"body^(\uFFFC) more"}},
        KeptCase{"Field",
                 "\\pard page {\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}\\par",
                 "{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}",
                 {"page \uFFFC"}},
        KeptCase{"FloatingPicture",
                 "\\pard body{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright300\\shpbottom150"
                 "{\\sp{\\sn posh}{\\sv 2}}{\\sp{\\sn pib}{\\sv {\\pict\\pngblip " +
                     PngHexOf(Solid(2, 1, Qt::red)) + "}}}}}\\par",
                 "{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright300\\shpbottom150"
                 "{\\sp{\\sn posh}{\\sv 2}}{\\sp{\\sn pib}{\\sv {\\pict\\pngblip",
                 {"body<shape>\uFFFC"}},
        // With no group of its own, the picture leaves no shape words
        // around it: it is kept as a picture in the text.
        KeptCase{"PictureInTheShapesOwnGroup",
                 "\\pard a{\\shp\\pict\\wbitmap0 ae}b\\par",
                 "{\\pict\\wbitmap0",
                 {"a\uFFFCb"}},
        // Words of the text in a picture's group or a kept shape's are not
        // written back as the text's: they must not place the picture.
        KeptCase{"TextWordsInAPicture",
                 "\\trowd\\cellx1000\\pard\\intbl a{\\pict\\wmetafile8\\pard\\sect\\page 0100}b"
                 "\\cell\\row\\pard c\\par",
                 "{\\pict\\wmetafile8",
                 {"", "a\uFFFCb @0,0 1x1", "c"}},
        KeptCase{"TableWordsInAKeptShape",
                 "\\pard a\\par{\\shp\\intbl\\trowd\\cellx500{\\pict\\wmetafile8 0100}}b\\par",
                 "{\\shp\\intbl\\trowd\\cellx500{\\pict\\wmetafile8",
                 {"a", "<shape>\uFFFCb"}},
        // A break with nothing before it to end is left out; the words
        // after it still begin a section when read again.
        KeptCase{"SectionBreakOpeningTheDocument",
                 "\\sect\\sbknone\\pgwsxn16838 d\\par",
                 "\\sectd\\sbknone\\pgwsxn16838",
                 {"d"}},
        // An optional mark ending a section's words marks the word after
        // them, none of the section's: written back, it would hide the
        // paragraph's first word.
        KeptCase{"SectionEndingInAnOptionalMark",
                 "\\sect\\sbknone\\pgwsxn16838\\* d\\par",
                 "\\sectd\\sbknone\\pgwsxn16838\n",
                 {" d"}},
        // Shape words among a section's words stand in the document's
        // group, where they name no destination: the paragraph they end
        // in, written after the section, keeps its text.
        KeptCase{"SectionHoldingShapeWords",
                 "\\pard c\\sectd\\sbknone\\sp{\\sn pib}{\\sv {\\pict\\pngblip " +
                     PngHexOf(Solid(2, 1, Qt::red)) + "}} d",
                 "\\sectd\\sbknone\\sp{\\sn pib}",
                 {"c\uFFFC d"}},
        // The empty paragraph before a table that opens the document is
        // written when a section begins on it or breaks from it.
        KeptCase{"SectionOnAnEmptyParagraphBeforeATable",
                 "\\sectd\\lndscpsxn\\par\\trowd\\cellx1000\\pard\\intbl a\\cell\\row",
                 "\\sectd\\lndscpsxn",
                 {"", "a @0,0 1x1", ""}},
        KeptCase{"SectionBreakingFromAnEmptyParagraphBeforeATable",
                 "\\par\\sect\\trowd\\cellx1000\\pard\\intbl a\\cell\\row\\pard b\\par",
                 "\\sect\n",
                 {"", "<page>a @0,0 1x1", "b"}},
        // Lists a kept shape holds are the shape's: read again, they do not
        // stand for the document's own.
        KeptCase{"ShapeHoldingAListTable",
                 "\\pard{\\listtext \\'95\\tab}{\\shp\\listtable{\\listlevel\\listid1}} a\\par",
                 "{\\shp\\listtable{\\listlevel\\listid1}}",
                 {"{-1:1:.}\uFFFC a"}},
        KeptCase{"SectionHoldingAListTable",
                 "\\sect{\\listtable{\\listlevel}\\listid1}{\\pn\\pnlvlblt}a",
                 "{\\listtable{\\listlevel}\\listid1}",
                 {"{-1:1:.}a"}}),
    [](const ::testing::TestParamInfo<KeptCase>& Info) { return std::string(Info.param.Name); });

class RtfKeptTablesTest : public ::testing::TestWithParam<const char*> {};

// A font or colour table in a group kept as read is the group's: the
// text after it keeps the document's font and colour, also read again.
TEST_P(RtfKeptTablesTest, AreNotTheDocuments) {
  const QByteArray tables = "{\\fonttbl{\\f0 Courier;}}{\\colortbl;\\red0\\green0\\blue255;}";
  QByteArray rtf =
      "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\pard\\f0\\cf1 a" +
      QByteArray(GetParam()).replace("%", tables) + "b\\par}";
  for (int round = 0; round < 2; ++round) {
    QTextDocument doc;
    QTextCursor cursor(&doc);
    RtfReader reader;
    ASSERT_TRUE(reader.Read(rtf, cursor)) << reader.ErrorText().toStdString();
    cursor.movePosition(QTextCursor::End);
    EXPECT_EQ(cursor.charFormat().fontFamilies().toStringList(), QStringList{"Arial"}) << round;
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(Qt::red)) << round;
    rtf = RtfWriter(doc).Write();
  }
}

INSTANTIATE_TEST_SUITE_P(Groups, RtfKeptTablesTest,
                         ::testing::Values("{\\shp%{\\pict\\wmetafile8 0100}}",
                                           "{\\field{\\*\\fldinst PAGE}{\\fldrslt %3}}"));

TEST(RtfLostTest, AShapeFieldAndADocumentOfPlainFormatsLoseNothing) {
  QTextDocument doc;
  QTextCursor cursor(&doc);
  RtfReader reader;
  ASSERT_TRUE(
      reader.Read("{\\rtf1" + ListTables +
                      "\\pard\\ls1 a{\\super 2}\\tab{\\field{\\*\\fldinst SHAPE }{\\fldrslt "
                      "b}}\\par\\trowd\\clcbpat1\\cellx100\\pard\\intbl c\\cell\\row}",
                  cursor));
  EXPECT_TRUE(reader.LostItems().isEmpty()) << reader.LostItems().join('|').toStdString();
}

// Each paragraph added to a list costs a visit of the whole list: past a
// bound the paragraphs stay plain, and opening says so, so that a long
// file is read (or refused) in time in proportion to its length.
TEST_F(RtfReaderTest, AVeryLongListLosesItsBulletsPastABoundAndSaysSo) {
  QByteArray rtf = "{\\rtf1 ";
  constexpr int Items = 4'000;
  for (int i = 0; i < Items; ++i) rtf += "\\pard{\\pntext\\'95\\tab}{\\*\\pn\\pnlvlblt}x\\par\n";
  ASSERT_TRUE(Read(rtf + "}"));
  ASSERT_EQ(Doc.blockCount(), Items);
  const QTextList* list = Doc.firstBlock().textList();
  ASSERT_NE(list, nullptr);
  // n items cost n (n + 1) / 2 visits.
  const int listed = list->count();
  EXPECT_LE(static_cast<long long>(listed) * (listed + 1) / 2, RtfReader::MaxListWork);
  EXPECT_GT(listed, 3'000);
  EXPECT_EQ(Doc.lastBlock().textList(), nullptr);
  ASSERT_EQ(Reader.LostItems().size(), 1);
  EXPECT_TRUE(Reader.LostItems()[0].contains("very long lists"));
}
