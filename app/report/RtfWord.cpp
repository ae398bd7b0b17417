/*
 * Holds the rich-text reader's word tables: the texts naming what a read document loses, the map
 * from each control word, without its backslash, to the kind the reader acts on, and three tests
 * that sort kinds into groups. Beside its kind, an entry of the map may carry a value: an
 * alignment, tab kind, cell or shape side, border style, merge mark, lost-item number or
 * character. Several words of one meaning share a kind, so those words read alike.
 */
#include "app/report/RtfWord.h"

#include "app/report/RtfTableBuilder.h"

#include <QTextFrameFormat>
#include <QTextOption>

namespace RtfWord {

namespace {

// Texts for the user, one per kind of lost content; LostName picks one by position, so their order
// is that of the lost-item numbers, such as lsComments below.
const char* const LostNames[] = {
    "headers and footers",
    "footnotes and endnotes",
    "comments",
    "fields such as page numbers (their text is kept)",
    "the placement of floating pictures (the pictures are kept in the text)",
    "section formatting such as landscape pages or columns",
    "the numbers and bullets of very long lists (their paragraphs are kept)",
    "the numbers of the levels above in list numbers such as 1.1 (each item keeps its own)"};

}  // namespace

// What must lie from 0 to 7, one position per text in LostNames.
const char* LostName(int What) {
  return LostNames[What];
}

// Built on the first call and shared by all later ones; C++ runs that initialization once even
// when threads call together.
const TWordMap& Words() {
  // Variants share a kind: every underline style reads as Underline and double strike as Strike;
  // thick, shadowed and hairline borders read as solid, triple as double, small dashes as dashed;
  // metafile, Windows bitmap and Mac picture data share KeptBlip. Row padding words keep their
  // sides, unlike the cell ones. RowAlign values 0, 1 and 2 are left, centre and right;
  // VerticalMerge values 1 and 2 are those of TCellProps. Named characters map to their code
  // points, and u gives one by number, uc the count of fallback characters after it.
  static const TWordMap words = {
      {"par", {TWord::Par}},
      {"row", {TWord::Row}},
      // A nested table's row: its definition and its end, after its cells.
      {"nesttableprops", {TWord::ToNoText}},
      {"nestrow", {TWord::NestedRow}},
      {"sect", {TWord::Section}},
      {"sectd", {TWord::SectionDefaults}},
      {"field", {TWord::Field}},
      {"itap", {TWord::NestLevel}},
      {"page", {TWord::PageBreak}},
      {"pagebb", {TWord::PageBreakBefore}},
      {"super", {TWord::Super}},
      {"sub", {TWord::Sub}},
      {"nosupersub", {TWord::NoSuperSub}},
      {"up", {TWord::Up}},
      {"dn", {TWord::Down}},
      {"tx", {TWord::TabStop}},
      {"tb", {TWord::BarTab}},
      {"tqr", {TWord::TabKind, QTextOption::RightTab}},
      {"tqc", {TWord::TabKind, QTextOption::CenterTab}},
      {"tqdec", {TWord::TabKind, QTextOption::DelimiterTab}},
      {"listtable", {TWord::ListTable}},
      {"listoverridetable", {TWord::ListOverrideTable}},
      {"listlevel", {TWord::ListLevel}},
      {"levelnfc", {TWord::LevelFormat}},
      {"leveltext", {TWord::ToLevelText}},
      {"levelnumbers", {TWord::ToSkip}},
      {"listname", {TWord::ToSkip}},
      {"listid", {TWord::ListId}},
      {"ls", {TWord::ListOverride}},
      {"ilvl", {TWord::ListIndentLevel}},
      {"clcbpat", {TWord::CellShading}},
      {"clshdng", {TWord::CellShadingPercent}},
      // Word processors write a cell's top padding as its "left" and its
      // left padding as its "top"; readers swap them back.
      {"clpadl", {TWord::CellPadding, csTop}},
      {"clpadt", {TWord::CellPadding, csLeft}},
      {"clpadb", {TWord::CellPadding, csBottom}},
      {"clpadr", {TWord::CellPadding, csRight}},
      {"trpaddl", {TWord::RowPadding, csLeft}},
      {"trpaddt", {TWord::RowPadding, csTop}},
      {"trpaddb", {TWord::RowPadding, csBottom}},
      {"trpaddr", {TWord::RowPadding, csRight}},
      {"trql", {TWord::RowAlign, 0}},
      {"trqc", {TWord::RowAlign, 1}},
      {"trqr", {TWord::RowAlign, 2}},
      {"clvmgf", {TWord::VerticalMerge, 1}},
      {"clvmrg", {TWord::VerticalMerge, 2}},
      {"line", {TWord::Line}},
      {"tab", {TWord::Tab}},
      {"cell", {TWord::Cell}},
      {"nestcell", {TWord::NestedCell}},
      {"intbl", {TWord::InTable}},
      {"trowd", {TWord::RowDefinition}},
      {"cellx", {TWord::CellEdge}},
      {"pard", {TWord::Pard}},
      {"sb", {TWord::SpaceBefore}},
      {"sa", {TWord::SpaceAfter}},
      {"sl", {TWord::LineSpacing}},
      {"slmult", {TWord::LineMultiple}},
      {"keepn", {TWord::KeepNext}},
      {"plain", {TWord::Plain}},
      {"ql", {TWord::Ql}},
      {"qc", {TWord::Qc}},
      {"qr", {TWord::Qr}},
      {"qj", {TWord::Qj}},
      {"b", {TWord::Bold}},
      {"i", {TWord::Italic}},
      {"ul", {TWord::Underline}},
      {"uld", {TWord::Underline}},
      {"uldb", {TWord::Underline}},
      {"ulw", {TWord::Underline}},
      {"ulth", {TWord::Underline}},
      {"uldash", {TWord::Underline}},
      {"ulwave", {TWord::Underline}},
      {"ulnone", {TWord::UlNone}},
      {"strike", {TWord::Strike}},
      {"striked", {TWord::Strike}},
      {"f", {TWord::Font}},
      {"fprq", {TWord::FontPitch}},
      {"fs", {TWord::FontSize}},
      {"cf", {TWord::Color}},
      {"deff", {TWord::Deff}},
      {"uc", {TWord::Uc}},
      {"u", {TWord::U}},
      {"bin", {TWord::Bin}},
      {"red", {TWord::Red}},
      {"green", {TWord::Green}},
      {"blue", {TWord::Blue}},
      {"pngblip", {TWord::PngBlip}},
      {"jpegblip", {TWord::JpegBlip}},
      {"dibitmap", {TWord::DibBitmap}},
      {"wmetafile", {TWord::KeptBlip}},
      {"emfblip", {TWord::KeptBlip}},
      {"wbitmap", {TWord::KeptBlip}},
      {"macpict", {TWord::KeptBlip}},
      {"pmmetafile", {TWord::KeptBlip}},
      {"picw", {TWord::PicW}},
      {"pich", {TWord::PicH}},
      {"picwgoal", {TWord::PicWGoal}},
      {"pichgoal", {TWord::PicHGoal}},
      {"picscalex", {TWord::PicScaleX}},
      {"picscaley", {TWord::PicScaleY}},
      {"fonttbl", {TWord::FontTbl}},
      {"colortbl", {TWord::ColorTbl}},
      {"pict", {TWord::Pict}},
      {"pn", {TWord::Numbering}},
      {"pnlvlblt", {TWord::BulletLevel}},
      {"pntext", {TWord::ToMark}},
      {"listtext", {TWord::ToMark}},
      // Containers: pictures of shapes and objects are shown, their
      // fallbacks and the fields' instructions are not. Of a shape's
      // properties only its picture is.
      {"shppict", {TWord::ToText}},
      {"fldrslt", {TWord::ToText}},
      {"result", {TWord::ToText}},
      {"shp", {TWord::Shape}},
      {"shpleft", {TWord::ShapeSide, ssLeft}},
      {"shptop", {TWord::ShapeSide, ssTop}},
      {"shpright", {TWord::ShapeSide, ssRight}},
      {"shpbottom", {TWord::ShapeSide, ssBottom}},
      // A cell's borders; those of rows, paragraphs and pages are not read,
      // but their words must not change a cell's.
      {"clbrdrt", {TWord::CellBorder, csTop}},
      {"clbrdrl", {TWord::CellBorder, csLeft}},
      {"clbrdrb", {TWord::CellBorder, csBottom}},
      {"clbrdrr", {TWord::CellBorder, csRight}},
      {"trbrdrt", {TWord::OtherBorder}},
      {"trbrdrl", {TWord::OtherBorder}},
      {"trbrdrb", {TWord::OtherBorder}},
      {"trbrdrr", {TWord::OtherBorder}},
      {"trbrdrh", {TWord::OtherBorder}},
      {"trbrdrv", {TWord::OtherBorder}},
      {"brdrt", {TWord::OtherBorder}},
      {"brdrl", {TWord::OtherBorder}},
      {"brdrb", {TWord::OtherBorder}},
      {"brdrr", {TWord::OtherBorder}},
      {"brdrbtw", {TWord::OtherBorder}},
      {"brdrbar", {TWord::OtherBorder}},
      {"box", {TWord::OtherBorder}},
      {"chbrdr", {TWord::OtherBorder}},
      {"pgbrdrt", {TWord::OtherBorder}},
      {"pgbrdrl", {TWord::OtherBorder}},
      {"pgbrdrb", {TWord::OtherBorder}},
      {"pgbrdrr", {TWord::OtherBorder}},
      {"brdrs", {TWord::BorderStyle, QTextFrameFormat::BorderStyle_Solid}},
      {"brdrth", {TWord::BorderStyle, QTextFrameFormat::BorderStyle_Solid}},
      {"brdrsh", {TWord::BorderStyle, QTextFrameFormat::BorderStyle_Solid}},
      {"brdrhair", {TWord::BorderStyle, QTextFrameFormat::BorderStyle_Solid}},
      {"brdrdb", {TWord::BorderStyle, QTextFrameFormat::BorderStyle_Double}},
      {"brdrtriple", {TWord::BorderStyle, QTextFrameFormat::BorderStyle_Double}},
      {"brdrdot", {TWord::BorderStyle, QTextFrameFormat::BorderStyle_Dotted}},
      {"brdrdash", {TWord::BorderStyle, QTextFrameFormat::BorderStyle_Dashed}},
      {"brdrdashsm", {TWord::BorderStyle, QTextFrameFormat::BorderStyle_Dashed}},
      {"brdrdashd", {TWord::BorderStyle, QTextFrameFormat::BorderStyle_DotDash}},
      {"brdrdashdd", {TWord::BorderStyle, QTextFrameFormat::BorderStyle_DotDotDash}},
      {"brdrnone", {TWord::BorderNone}},
      {"brdrnil", {TWord::BorderNone}},
      {"brdrtbl", {TWord::BorderNone}},
      {"brdrw", {TWord::BorderWidth}},
      {"shpinst", {TWord::ToNoText}},
      {"sp", {TWord::ToNoText}},
      {"sv", {TWord::ToShapeValue}},
      {"object", {TWord::ToNoText}},
      {"nonshppict", {TWord::ToSkip}},
      {"shprslt", {TWord::ToSkip}},
      {"shptxt", {TWord::ToSkip}},
      {"sn", {TWord::ToShapeName}},
      {"fldinst", {TWord::ToFieldInstruction}},
      {"stylesheet", {TWord::StyleSheet}},
      {"info", {TWord::ToSkip}},
      {"header", {TWord::HeaderFooter}},
      {"headerl", {TWord::HeaderFooter}},
      {"headerr", {TWord::HeaderFooter}},
      {"headerf", {TWord::HeaderFooter}},
      {"footer", {TWord::HeaderFooter}},
      {"footerl", {TWord::HeaderFooter}},
      {"footerr", {TWord::HeaderFooter}},
      {"footerf", {TWord::HeaderFooter}},
      {"footnote", {TWord::Footnote}},
      {"annotation", {TWord::LostSkip, lsComments}},
      {"pntxta", {TWord::ToSkip}},
      {"pntxtb", {TWord::ToSkip}},
      {"xe", {TWord::ToSkip}},
      {"tc", {TWord::ToSkip}},
      {"template", {TWord::ToSkip}},
      {"revtbl", {TWord::ToSkip}},
      {"ftnsep", {TWord::ToSkip}},
      {"ftnsepc", {TWord::ToSkip}},
      {"ftncn", {TWord::ToSkip}},
      {"aftnsep", {TWord::ToSkip}},
      {"aftnsepc", {TWord::ToSkip}},
      {"aftncn", {TWord::ToSkip}},
      {"private", {TWord::ToSkip}},
      {"objdata", {TWord::ToSkip}},
      {"nonesttables", {TWord::ToSkip}},
      {"picprop", {TWord::ToSkip}},
      {"emdash", {TWord::Char, u'\u2014'}},
      {"endash", {TWord::Char, u'\u2013'}},
      {"bullet", {TWord::Char, u'\u2022'}},
      {"lquote", {TWord::Char, u'\u2018'}},
      {"rquote", {TWord::Char, u'\u2019'}},
      {"ldblquote", {TWord::Char, u'\u201C'}},
      {"rdblquote", {TWord::Char, u'\u201D'}},
      {"emspace", {TWord::Char, u'\u2003'}},
      {"enspace", {TWord::Char, u'\u2002'}},
      {"qmspace", {TWord::Char, u'\u2005'}},
      {"zwj", {TWord::Char, u'\u200D'}},
      {"zwnj", {TWord::Char, u'\u200C'}},
  };
  // Groups mapped to ToSkip are not shown: document information, list names, index and contents
  // entries, footnote separators and object data, and the fallbacks nonshppict, shprslt and
  // nonesttables, which repeat what the shape, its picture or the nested tables already give.
  return words;
}

// Whether the word gives its group a destination of its own (or makes it
// a group kept as read).
bool IsDestination(TWord Word) {
  // Only the kinds listed open a group of their own: the font and colour tables, picture, list and
  // numbering groups, text containers, groups skipped or named as lost, and the field, shape and
  // style-sheet groups. Formatting kinds such as Bold or Pard answer false.
  switch (Word) {
    case TWord::FontTbl:
    case TWord::ColorTbl:
    case TWord::Pict:
    case TWord::ToText:
    case TWord::ToNoText:
    case TWord::ToSkip:
    case TWord::Numbering:
    // Numbering and ToMark cover the older paragraph numbering and the number or bullet text
    // written before a list paragraph.
    case TWord::ToMark:
    case TWord::ToShapeName:
    case TWord::ToShapeValue:
    case TWord::ListTable:
    case TWord::ListOverrideTable:
    case TWord::ToLevelText:
    // Inside a shape, shpinst and sp read as ToNoText, and sn and sv as the shape's names and
    // values.
    case TWord::Shape:
    // LostSkip carries a lost-item number, lsComments for annotation, of the kind LostName takes.
    case TWord::LostSkip:
    case TWord::Footnote:
    // A field is a group of its own; its instruction and its stored result come in the groups of
    // ToFieldInstruction and ToText.
    case TWord::Field:
    case TWord::HeaderFooter:
    case TWord::StyleSheet:
    case TWord::ToFieldInstruction: return true;
    default: return false;
  }
}

// Whether the word describes a picture: its kind, sizes and scales.
bool IsPictureWord(TWord Word) {
  // True for the kinds that give a picture's data format (PNG, JPEG, device-independent bitmap, or
  // one of those grouped as KeptBlip) and its sizes, goal sizes and scales. Pict, which opens the
  // picture group, is not among them.
  switch (Word) {
    case TWord::PngBlip:
    case TWord::JpegBlip:
    case TWord::DibBitmap:
    case TWord::KeptBlip:
    case TWord::PicW:
    case TWord::PicH:
    case TWord::PicWGoal:
    case TWord::PicHGoal:
    case TWord::PicScaleX:
    case TWord::PicScaleY: return true;
    default: return false;
  }
}

// Whether the word places or formats a paragraph, a table or a section.
bool ShapesTheText(TWord Word) {
  // True for the kinds that act on paragraphs, tables, sections, borders, tab stops and list
  // membership. Character formats (Bold, Font, Super ...), inserted characters and the paragraph
  // mark Par answer false.
  switch (Word) {
    case TWord::Cell:
    case TWord::Row:
    case TWord::InTable:
    case TWord::RowDefinition:
    case TWord::CellEdge:
    case TWord::Pard:
    case TWord::SpaceBefore:
    case TWord::SpaceAfter:
    case TWord::LineSpacing:
    case TWord::LineMultiple:
    case TWord::KeepNext:
    case TWord::Ql:
    case TWord::Qc:
    case TWord::Qr:
    case TWord::Qj:
    case TWord::CellBorder:
    case TWord::OtherBorder:
    case TWord::BorderStyle:
    case TWord::BorderNone:
    case TWord::BorderWidth:
    case TWord::PageBreak:
    case TWord::PageBreakBefore:
    case TWord::TabKind:
    case TWord::TabStop:
    case TWord::BarTab:
    case TWord::ListOverride:
    case TWord::ListIndentLevel:
    case TWord::CellShading:
    case TWord::CellShadingPercent:
    case TWord::CellPadding:
    case TWord::RowPadding:
    case TWord::RowAlign:
    case TWord::VerticalMerge:
    // The nested table's cell, row and nesting level count as the outer table's Cell and Row do.
    case TWord::NestedCell:
    case TWord::NestedRow:
    case TWord::NestLevel:
    case TWord::Section:
    case TWord::SectionDefaults: return true;
    default: return false;
  }
}

}  // namespace RtfWord
