#include "app/report/RtfWriter.h"

#include "app/report/KeptGroup.h"
#include "app/report/KeptPicture.h"
#include "app/report/ReportPage.h"
#include "app/report/ReportParagraph.h"
#include "app/report/ReportPicture.h"
#include "app/report/RtfListTable.h"

#include <QBuffer>
#include <QFont>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

constexpr double TwipsPerPixel = 15.0;  // 1440 twips per inch, 96 pixels per inch
constexpr int HexPerLine = 128;
constexpr int MaxListLevel = 8;  // levels of a list definition: 0 to 8
constexpr int ListHangTwips = 360;
constexpr int TableTwips = 9360;  // what a table without fixed widths spans: 6.5 inches
// A cell's edges, drawn as thin single lines, for a table that has borders
// but whose cells do not state their own.
constexpr char CellBorders[] =
    "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
    "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
// The bullet as a Unicode escape with the Western code page's bullet byte as
// its fallback, so readers without Unicode still show a bullet.
constexpr char BulletText[] = "\\u8226\\'95";

QString FamilyOf(const QTextCharFormat& Format, const QTextDocument& Document) {
  const QStringList families = Format.fontFamilies().toStringList();
  if (!families.isEmpty() && !families.front().isEmpty()) return families.front();
  return Document.defaultFont().family();
}

int HalfPointsOf(const QTextCharFormat& Format, const QTextDocument& Document) {
  double points = Format.fontPointSize();
  if (points <= 0) points = Document.defaultFont().pointSizeF();
  if (points <= 0) points = 12;
  return std::clamp(static_cast<int>(std::lround(points * 2)), 2, 3276);
}

// Pixels of the editor's measure as twips; negative spacing counts as none.
long Twips(double Pixels) {
  return std::lround(std::clamp(Pixels, 0.0, 1e6) * TwipsPerPixel);
}

bool HasColor(const QTextCharFormat& Format) {
  return Format.hasProperty(QTextFormat::ForegroundBrush) &&
         Format.foreground().style() != Qt::NoBrush;
}

const char* AlignmentWord(Qt::Alignment Align) {
  if (Align & Qt::AlignHCenter) return "\\qc";
  if (Align & Qt::AlignRight) return "\\qr";
  if (Align & Qt::AlignJustify) return "\\qj";
  return "\\ql";
}

bool IsBulletStyle(QTextListFormat::Style Style) {
  return Style == QTextListFormat::ListDisc || Style == QTextListFormat::ListCircle ||
         Style == QTextListFormat::ListSquare;
}

// The number format of a list level as the file format counts them.
int LevelNumberFormat(QTextListFormat::Style Style) {
  switch (Style) {
    case QTextListFormat::ListUpperRoman: return 1;
    case QTextListFormat::ListLowerRoman: return 2;
    case QTextListFormat::ListUpperAlpha: return 3;
    case QTextListFormat::ListLowerAlpha: return 4;
    default: return IsBulletStyle(Style) ? 23 : 0;
  }
}

const char* BulletOf(QTextListFormat::Style Style) {
  switch (Style) {
    case QTextListFormat::ListCircle: return "\\u9702 ?";
    case QTextListFormat::ListSquare: return "\\u9642 ?";
    default: return "\\u8226 ?";
  }
}

int ListLevelOf(const QTextList& List) {
  return std::clamp(List.format().indent() - 1, 0, MaxListLevel);
}

const char* TabKindWord(QTextOption::TabType Type) {
  switch (Type) {
    case QTextOption::RightTab: return "\\tqr";
    case QTextOption::CenterTab: return "\\tqc";
    case QTextOption::DelimiterTab: return "\\tqdec";
    default: return "";
  }
}

const char* BorderStyleWord(QTextFrameFormat::BorderStyle Style) {
  switch (Style) {
    case QTextFrameFormat::BorderStyle_Dotted: return "\\brdrdot";
    case QTextFrameFormat::BorderStyle_Dashed: return "\\brdrdash";
    case QTextFrameFormat::BorderStyle_DotDash: return "\\brdrdashd";
    case QTextFrameFormat::BorderStyle_DotDotDash: return "\\brdrdashdd";
    case QTextFrameFormat::BorderStyle_Double: return "\\brdrdb";
    default: return "\\brdrs";
  }
}

// Right edge of every column in twips, from the table's width constraints.
std::vector<int> ColumnEdges(const QTextTable& Table) {
  const QList<QTextLength> widths = Table.format().columnWidthConstraints();
  const int columns = Table.columns();
  std::vector<int> edges;
  int edge = 0;
  for (int c = 0; c < columns; ++c) {
    const QTextLength width = c < widths.size() ? widths[c] : QTextLength();
    double twips = static_cast<double>(TableTwips) / columns;
    if (width.type() == QTextLength::FixedLength)
      twips = width.rawValue() * TwipsPerPixel;
    else if (width.type() == QTextLength::PercentageLength)
      twips = TableTwips * width.rawValue() / 100.0;
    edge += std::max(1, static_cast<int>(std::lround(std::min(twips, 1e6))));
    edges.push_back(edge);
  }
  return edges;
}

// The borders a cell states of its own, as row-definition words; nothing
// when it states none.
QByteArray OwnCellBorders(const QTextTableCellFormat& Format) {
  struct TSide {
    const char* Word;
    QTextFormat::Property Width;
    QTextFormat::Property Style;
  };
  static constexpr TSide sides[] = {
      {"\\clbrdrt", QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle},
      {"\\clbrdrl", QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle},
      {"\\clbrdrb", QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle},
      {"\\clbrdrr", QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle}};
  QByteArray words;
  for (const TSide& side : sides) {
    const double width = Format.doubleProperty(side.Width);
    const auto style = static_cast<QTextFrameFormat::BorderStyle>(Format.intProperty(side.Style));
    if (width <= 0 || style == QTextFrameFormat::BorderStyle_None) continue;
    words += side.Word;
    words += BorderStyleWord(style);
    words += "\\brdrw" + QByteArray::number(std::max(1L, Twips(width)));
  }
  return words;
}

// The paddings a cell states of its own. Word processors write a cell's
// top padding as its "left" and its left padding as its "top".
QByteArray OwnCellPadding(const QTextTableCellFormat& Format) {
  struct TSide {
    const char* Words;
    QTextFormat::Property Padding;
  };
  static constexpr TSide sides[] = {{"\\clpadfl3\\clpadl", QTextFormat::TableCellTopPadding},
                                    {"\\clpadft3\\clpadt", QTextFormat::TableCellLeftPadding},
                                    {"\\clpadfb3\\clpadb", QTextFormat::TableCellBottomPadding},
                                    {"\\clpadfr3\\clpadr", QTextFormat::TableCellRightPadding}};
  QByteArray words;
  for (const TSide& side : sides)
    if (Format.hasProperty(side.Padding))
      words += side.Words + QByteArray::number(Twips(Format.doubleProperty(side.Padding)));
  return words;
}

// The nesting level of a table paragraph, stated for those of nested
// tables only.
QByteArray NestingWord(int Level) {
  return Level > 1 ? "\\itap" + QByteArray::number(Level) : QByteArray();
}

// The empty paragraph the document keeps before a table that opens it is
// no paragraph of the report's, unless it has a format of its own or a
// section kept as read breaks from it at the table: that paragraph was read.
bool IsPlaceBeforeTable(const QTextBlock& Block, const QTextFrame::iterator& Next) {
  if (Block.position() != 0 || Block.length() != 1 || Next.atEnd()) return false;
  const auto* table = qobject_cast<QTextTable*>(Next.currentFrame());
  if (table == nullptr || !Block.blockFormat().properties().isEmpty()) return false;
  const QTextBlock first = Block.document()->findBlock(table->firstPosition());
  return !KeptGroup::StartsWithBreak(KeptGroup::Section(first.blockFormat()));
}

}  // namespace

RtfWriter::RtfWriter(const QTextDocument& ADocument) : FDocument(ADocument) {
  FColors.emplace_back();
}

QByteArray RtfWriter::Write() {
  CollectTables();
  WriteHeader();
  WriteFrame(*FDocument.rootFrame());
  FOut += "}\n";
  return FOut;
}

bool RtfWriter::HoldsKeptGroups() const {
  for (QTextBlock block = FDocument.begin(); block.isValid(); block = block.next()) {
    if (!KeptGroup::Section(block.blockFormat()).isEmpty()) return true;
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (KeptGroup::IsInline(it.fragment().charFormat()) ||
          KeptGroup::HasShape(it.fragment().charFormat()))
        return true;
  }
  return false;
}

void RtfWriter::CollectTables() {
  // Kept groups name fonts and colours by the numbers of the file they
  // came from: those numbers stay the same.
  if (const KeptGroup::Tables source = KeptGroup::TablesOf(FDocument);
      !source.IsEmpty() && HoldsKeptGroups()) {
    FStyleSheet = source.StyleSheet;
    // The default font of the groups kept: every run of text names its own.
    if (source.DefaultFont > 0 && source.DefaultFont < source.Fonts.size())
      FDefaultFont = static_cast<int>(source.DefaultFont);
    for (const QString& name : source.Fonts)
      FFonts.push_back(TFontEntry{name.isEmpty() ? FDocument.defaultFont().family() : name, false});
    for (qsizetype i = 1; i < source.Colors.size(); ++i)
      FColors.push_back(source.Colors[i].isValid() ? source.Colors[i] : QColor(Qt::black));
  }
  FontIndex(QTextCharFormat());
  for (QTextBlock block = FDocument.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      FontIndex(it.fragment().charFormat());
      ColorIndex(it.fragment().charFormat());
    }
    if (const QTextList* list = block.textList(); list != nullptr && ListNumber(list) == 0)
      FLists.push_back(list);
    if (const QTextTable* table = QTextCursor(block).currentTable()) {
      const QBrush shading = table->cellAt(block.position()).format().background();
      if (shading.style() != Qt::NoBrush) ColorIndex(shading.color());
    }
  }
}

int RtfWriter::ListNumber(const QTextList* List) const {
  const auto found = std::find(FLists.begin(), FLists.end(), List);
  return found == FLists.end() ? 0 : static_cast<int>(found - FLists.begin()) + 1;
}

int RtfWriter::FontIndex(const QTextCharFormat& Format) {
  const TFontEntry font{FamilyOf(Format, FDocument), Format.fontFixedPitch()};
  const auto found = std::find(FFonts.begin(), FFonts.end(), font);
  if (found != FFonts.end()) return static_cast<int>(found - FFonts.begin());
  FFonts.push_back(font);
  return static_cast<int>(FFonts.size()) - 1;
}

int RtfWriter::ColorIndex(const QTextCharFormat& Format) {
  if (!HasColor(Format)) return 0;
  return ColorIndex(Format.foreground().color());
}

int RtfWriter::ColorIndex(const QColor& Color) {
  const QColor color = Color.toRgb();
  const QColor opaque(color.red(), color.green(), color.blue());
  const auto found = std::find(FColors.begin() + 1, FColors.end(), opaque);
  if (found != FColors.end()) return static_cast<int>(found - FColors.begin());
  FColors.push_back(opaque);
  return static_cast<int>(FColors.size()) - 1;
}

void RtfWriter::WriteHeader() {
  FOut +=
      "{\\rtf1\\ansi\\ansicpg1252\\deff" + QByteArray::number(FDefaultFont) + "\\uc1\n{\\fonttbl";
  for (size_t i = 0; i < FFonts.size(); ++i) {
    FOut += "{\\f" + QByteArray::number(static_cast<qulonglong>(i)) + "\\fnil";
    // A monospaced font says so, so a reader without it picks another one.
    if (FFonts[i].FixedPitch) FOut += "\\fprq1";
    FOut += "\\fcharset0 ";
    // A ";" would end the font's entry early.
    WriteText(QString(FFonts[i].Family).remove(u';'));
    FOut += ";}";
  }
  FOut += "}\n{\\colortbl;";
  for (size_t i = 1; i < FColors.size(); ++i) {
    FOut += "\\red" + QByteArray::number(FColors[i].red()) + "\\green" +
            QByteArray::number(FColors[i].green()) + "\\blue" +
            QByteArray::number(FColors[i].blue()) + ';';
  }
  FOut += "}\n";
  if (!FStyleSheet.isEmpty()) FOut += FStyleSheet + '\n';
  WriteLists();
  // The page it was laid out on, so other readers lay it out the same.
  FOut += ReportPage::Of(FDocument).RtfWords() + '\n';
}

void RtfWriter::WriteLists() {
  if (FLists.empty()) return;
  // One definition per list, numbered from 1: the list's own level has its
  // style, the others are plain numbers.
  FOut += "{\\*\\listtable";
  for (size_t i = 0; i < FLists.size(); ++i) {
    const QTextListFormat format = FLists[i]->format();
    const int own = ListLevelOf(*FLists[i]);
    const QByteArray id = QByteArray::number(static_cast<qulonglong>(i + 1));
    FOut += "\n{\\list\\listtemplateid" + id;
    for (int level = 0; level <= MaxListLevel; ++level) {
      const QTextListFormat::Style style =
          level == own ? format.style() : QTextListFormat::ListDecimal;
      FOut += "{\\listlevel\\levelnfc" + QByteArray::number(LevelNumberFormat(style)) +
              "\\leveljc0\\levelstartat1\\levelfollow0{\\leveltext ";
      if (IsBulletStyle(style)) {
        FOut += QByteArray("\\'01") + BulletOf(style) + ";}{\\levelnumbers;}";
      } else {
        // A ";" would end the level's text early.
        const QString prefix = (level == own ? format.numberPrefix() : QString())
                                   .remove(u';')
                                   .left(RtfListTable::MaxMarkText);
        const QString suffix = (level == own ? format.numberSuffix() : QStringLiteral("."))
                                   .remove(u';')
                                   .left(RtfListTable::MaxMarkText - prefix.size());
        FOut += "\\'" +
                QByteArray::number(prefix.size() + 1 + suffix.size(), 16).rightJustified(2, '0');
        WriteText(prefix);
        FOut += "\\'" + QByteArray::number(level, 16).rightJustified(2, '0');
        WriteText(suffix);
        FOut += ";}{\\levelnumbers\\'" +
                QByteArray::number(prefix.size() + 1, 16).rightJustified(2, '0') + ";}";
      }
      FOut += "\\fi-" + QByteArray::number(ListHangTwips) + "\\li" +
              QByteArray::number(2 * ListHangTwips + level * ListHangTwips) + '}';
    }
    FOut += "\\listid" + id + '}';
  }
  FOut += "}\n{\\*\\listoverridetable";
  for (size_t i = 0; i < FLists.size(); ++i) {
    const QByteArray id = QByteArray::number(static_cast<qulonglong>(i + 1));
    FOut += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + '}';
  }
  FOut += "}\n";
}

void RtfWriter::WriteFrame(const QTextFrame& Frame) {
  for (auto it = Frame.begin(); !it.atEnd(); ++it) {
    if (const QTextFrame* child = it.currentFrame()) {
      if (const auto* table = qobject_cast<const QTextTable*>(child))
        WriteTable(*table, 1);
      else
        WriteFrame(*child);
      continue;
    }
    auto next = it;
    if (IsPlaceBeforeTable(it.currentBlock(), ++next)) continue;
    // Every paragraph ends with its mark, so an empty last paragraph survives.
    WriteBlock(it.currentBlock(), 0, "\\par\n");
  }
}

bool RtfWriter::WriteSection(const QTextFormat& Format) {
  QByteArray section = KeptGroup::Section(Format);
  // Written once where paragraphs after its first took its format along.
  if (section.isEmpty() || section == FLastSection) return false;
  FLastSection = section;
  // Nothing before it to end: a break would add an empty section.
  if (!FWroteParagraph) section = KeptGroup::WithoutBreak(section);
  if (section.isEmpty()) return false;
  FOut += section + '\n';
  FSectionWritten = true;
  return KeptGroup::StartsPage(section);
}

void RtfWriter::WriteTable(const QTextTable& Table, int Level) {
  // A section that begins with the table is on its first paragraph.
  if (Level == 1) WriteSection(FDocument.findBlock(Table.firstPosition()).blockFormat());
  for (int row = 0; row < Table.rows(); ++row) {
    // A cell spanning columns is one cell up to its last column's edge; one
    // covered by a cell above is written empty and merged with it.
    std::vector<QTextTableCell> cells;
    const QByteArray definition = RowDefinition(Table, row, cells);
    // A nested table's row states its definition after its cells, where
    // readers that know no nested tables skip it.
    if (Level == 1) FOut += definition + '\n';
    const QByteArray cellEnd = Level == 1 ? "\\cell\n" : "\\nestcell\n";
    for (const QTextTableCell& cell : cells) {
      if (cell.isValid()) {
        WriteCell(cell, Level);
        continue;
      }
      FOut += "\\pard\\intbl" + NestingWord(Level) + cellEnd;
    }
    if (Level == 1)
      FOut += "\\row\n";
    else
      FOut += "{\\*\\nesttableprops" + definition + "\\nestrow}{\\nonesttables\\par}\n";
  }
}

QByteArray RtfWriter::RowDefinition(const QTextTable& Table, int Row,
                                    std::vector<QTextTableCell>& Cells) {
  const std::vector<int> edges = ColumnEdges(Table);
  const bool borders = Table.format().border() > 0;
  QByteArray words = "\\trowd";
  const Qt::Alignment align = Table.format().alignment();
  if (align & Qt::AlignHCenter)
    words += "\\trqc";
  else if (align & Qt::AlignRight)
    words += "\\trqr";
  for (int column = 0; column < Table.columns();) {
    const QTextTableCell cell = Table.cellAt(Row, column);
    if (cell.rowSpan() > 1) words += cell.row() == Row ? "\\clvmgf" : "\\clvmrg";
    const QTextTableCellFormat format = cell.format().toTableCellFormat();
    if (format.hasProperty(QTextFormat::TableCellTopBorder))
      words += OwnCellBorders(format);
    else if (borders)
      words += CellBorders;
    words += OwnCellPadding(format);
    if (const QBrush shading = format.background(); shading.style() != Qt::NoBrush)
      words += "\\clcbpat" + QByteArray::number(ColorIndex(shading.color()));
    column = cell.column() + std::max(1, cell.columnSpan());
    words += "\\cellx" + QByteArray::number(edges[static_cast<size_t>(column - 1)]);
    Cells.push_back(cell.row() == Row ? cell : QTextTableCell());
  }
  return words;
}

void RtfWriter::WriteCell(const QTextTableCell& Cell, int Level) {
  // A cell's paragraphs and the tables nested in it; a table is always
  // followed by a paragraph, so the cell ends with one.
  for (auto it = Cell.begin(); !it.atEnd();) {
    if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame())) {
      WriteTable(*table, Level + 1);
      ++it;
      continue;
    }
    const QTextBlock block = it.currentBlock();
    const bool first = block.position() == Cell.firstPosition();
    ++it;
    if (!block.isValid()) continue;
    // As before a table that opens the text, the empty paragraph the
    // document keeps before a table that opens a cell is not the report's.
    if (first && block.length() == 1 && !it.atEnd() &&
        qobject_cast<const QTextTable*>(it.currentFrame()) != nullptr)
      continue;
    const char* end = !it.atEnd() ? "\\par\n" : Level == 1 ? "\\cell\n" : "\\nestcell\n";
    WriteBlock(block, Level, end);
  }
}

void RtfWriter::WriteBlock(const QTextBlock& Block, int Level, const char* End) {
  const bool sectionBreaks = Level == 0 && WriteSection(Block.blockFormat());
  FWroteParagraph = true;
  FOut += "\\pard";
  // A section's words are in no group of their own: the count of fallback
  // characters the text is written with is stated again after them.
  if (std::exchange(FSectionWritten, false)) FOut += "\\uc1";
  if (Level > 0) FOut += "\\intbl" + NestingWord(Level);
  FOut += AlignmentWord(Block.blockFormat().alignment());
  // The spacing is stated even when there is none: readers differ in what
  // they assume.
  const QTextBlockFormat format = Block.blockFormat();
  FOut += "\\sb" + QByteArray::number(Twips(format.topMargin())) + "\\sa" +
          QByteArray::number(Twips(format.bottomMargin()));
  WriteLineSpacing(format);
  if (ReportParagraph::KeepsWithNext(format)) FOut += "\\keepn";
  // A section that starts a page needs no break of its own.
  if (!sectionBreaks && (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
    FOut += "\\pagebb";
  for (const QTextOption::Tab& tab : format.tabPositions())
    FOut += TabKindWord(tab.type) + QByteArray("\\tx") + QByteArray::number(Twips(tab.position));
  if (Block.textList() != nullptr) WriteListItem(Block);
  for (auto it = Block.begin(); !it.atEnd(); ++it) WriteFragment(it.fragment());
  FOut += End;
}

void RtfWriter::WriteLineSpacing(const QTextBlockFormat& Format) {
  const double height = Format.lineHeight();
  if (height <= 0) return;
  switch (Format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
      // Bounded only against pasted extremes: every height read from a file
      // (a whole number of twips) lies below the bound.
      FOut +=
          "\\sl" + QByteArray::number(std::lround(std::min(height, 1e9) * 240 / 100)) + "\\slmult1";
      break;
    case QTextBlockFormat::FixedHeight:
      FOut += "\\sl-" + QByteArray::number(std::max(1L, Twips(height))) + "\\slmult0";
      break;
    case QTextBlockFormat::MinimumHeight:
      FOut += "\\sl" + QByteArray::number(std::max(1L, Twips(height))) + "\\slmult0";
      break;
    default: break;
  }
}

void RtfWriter::WriteListItem(const QTextBlock& Block) {
  const QTextList& list = *Block.textList();
  const int level = ListLevelOf(list);
  FOut += "\\ls" + QByteArray::number(ListNumber(&list)) + "\\ilvl" + QByteArray::number(level) +
          "\\fi-" + QByteArray::number(ListHangTwips) + "\\li" +
          QByteArray::number(2 * ListHangTwips + level * ListHangTwips);
  // The bullet or number and tab for readers that do not know lists, in
  // the default font so that the previous paragraph's formatting does not
  // carry over to it.
  FOut += "{\\listtext\\plain\\f0\\fs" +
          QByteArray::number(HalfPointsOf(QTextCharFormat(), FDocument)) + ' ';
  if (IsBulletStyle(list.format().style()))
    FOut += BulletText;
  else
    WriteText(list.itemText(Block));
  FOut += "\\tab}";
}

void RtfWriter::WriteFragment(const QTextFragment& Fragment) {
  const QTextCharFormat format = Fragment.charFormat();
  if (format.isImageFormat()) {
    WritePicture(Fragment);
    return;
  }
  if (KeptGroup::IsInline(format)) {
    // Its own object characters only: text typed beside it may carry its
    // format along.
    const QByteArray kept = KeptGroup::InlineBytes(format);
    QString typed;
    for (const QChar c : Fragment.text()) {
      if (c == QChar::ObjectReplacementCharacter)
        FOut += kept;
      else
        typed += c;
    }
    if (typed.isEmpty()) return;
    FOut += "\\plain ";
    WriteText(typed);
    return;
  }
  // Raised or lowered text goes in a group of its own: a reader may take
  // a reset of the formats after it for the end of its line.
  const bool raised = format.verticalAlignment() == QTextCharFormat::AlignSuperScript ||
                      format.verticalAlignment() == QTextCharFormat::AlignSubScript;
  if (raised) FOut += '{';
  FOut += "\\plain\\f" + QByteArray::number(FontIndex(format)) + "\\fs" +
          QByteArray::number(HalfPointsOf(format, FDocument));
  if (format.fontWeight() >= QFont::DemiBold) FOut += "\\b";
  if (format.fontItalic()) FOut += "\\i";
  if (format.fontUnderline()) FOut += "\\ul";
  if (format.fontStrikeOut()) FOut += "\\strike";
  if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript) FOut += "\\super";
  if (format.verticalAlignment() == QTextCharFormat::AlignSubScript) FOut += "\\sub";
  if (const int color = ColorIndex(format); color > 0) FOut += "\\cf" + QByteArray::number(color);
  FOut += ' ';
  WriteText(Fragment.text());
  if (raised) FOut += '}';
}

void RtfWriter::WritePicture(const QTextFragment& Fragment) {
  const QTextImageFormat format = Fragment.charFormat().toImageFormat();
  const bool shape = KeptGroup::HasShape(format);
  if (const std::optional<KeptPicture> kept = KeptPictureOf(FDocument, format)) {
    for (qsizetype n = 0; n < Fragment.text().size(); ++n) {
      if (shape) FOut += KeptGroup::ShapeBefore(format);
      WriteKeptPicture(*kept, format);
      if (shape) FOut += KeptGroup::ShapeAfter(format);
    }
    return;
  }
  const QImage image = ReportPictureImage(FDocument, format);
  if (image.isNull()) return;  // a picture the document cannot show is not written
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG") || png.isEmpty()) return;  // cannot be stored
  const QSizeF shown =
      FitToWidth(ReportPictureSize(format, image), ReportPage::Of(FDocument).TextWidthPixels());
  const QByteArray hex = png.toHex();
  // One picture per object character of the fragment, in its kept shape.
  for (qsizetype n = 0; n < Fragment.text().size(); ++n) {
    if (shape) FOut += KeptGroup::ShapeBefore(format);
    FOut += "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" +
            QByteArray::number(image.height()) + "\\picwgoal" +
            QByteArray::number(Twips(shown.width())) + "\\pichgoal" +
            QByteArray::number(Twips(shown.height())) + '\n';
    WriteHex(hex);
    if (shape) FOut += KeptGroup::ShapeAfter(format);
  }
}

void RtfWriter::WriteKeptPicture(const KeptPicture& Picture, const QTextImageFormat& Format) {
  // As it was read: its words, sizes and bytes; only a size the page made
  // smaller changes its scale.
  const QSizeF shown =
      FitToWidth(ReportPictureSize(Format, QImage()), ReportPage::Of(FDocument).TextWidthPixels());
  const auto [scaleX, scaleY] = Picture.ScalesFor(shown);
  FOut += "{\\pict" + Picture.Words + "\\picw" + QByteArray::number(Picture.Width) + "\\pich" +
          QByteArray::number(Picture.Height);
  if (Picture.GoalWidth != 0) FOut += "\\picwgoal" + QByteArray::number(Picture.GoalWidth);
  if (Picture.GoalHeight != 0) FOut += "\\pichgoal" + QByteArray::number(Picture.GoalHeight);
  if (scaleX != 100) FOut += "\\picscalex" + QByteArray::number(scaleX);
  if (scaleY != 100) FOut += "\\picscaley" + QByteArray::number(scaleY);
  FOut += '\n';
  WriteHex(Picture.Bytes.toHex());
}

void RtfWriter::WriteHex(const QByteArray& Hex) {
  for (qsizetype at = 0; at < Hex.size(); at += HexPerLine) FOut += Hex.mid(at, HexPerLine) + '\n';
  FOut += '}';
}

void RtfWriter::WriteText(const QString& Text) {
  for (const QChar c : Text) {
    const char16_t u = c.unicode();
    if (u == u'\\' || u == u'{' || u == u'}') {
      FOut += '\\';
      FOut += static_cast<char>(u);
    } else if (u == u'\t') {
      FOut += "\\tab ";
    } else if (u == u'\u2028') {
      FOut += "\\line ";
    } else if (u == u'\u00A0') {
      FOut += "\\~";
    } else if (u >= 0x20 && u < 0x80) {
      FOut += static_cast<char>(u);
    } else if (u >= 0x80) {
      // Signed 16-bit, as the format stores it; "?" for readers without Unicode.
      FOut += "\\u" + QByteArray::number(static_cast<qint16>(u)) + '?';
    }
  }
}
