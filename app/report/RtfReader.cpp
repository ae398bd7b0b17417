#include "app/report/RtfReader.h"

#include "app/report/KeptGroup.h"
#include "app/report/KeptPicture.h"
#include "app/report/ReportParagraph.h"
#include "app/report/ReportPicture.h"
#include "app/report/RtfListTable.h"
#include "app/report/RtfTableBuilder.h"
#include "app/report/RtfWord.h"

#include "platform/Exception.h"
#include "platform/TJPEGImage.h"
#include "platform/Windows1252.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QImageReader>
#include <QPointer>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextList>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

using namespace RtfWord;

namespace {

// A fault of the data; the read stops with its text.
class RtfFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr double TwipsPerPixel = 15.0;  // 1440 twips per inch, 96 pixels per inch
constexpr double MaxDisplayPixels = 20'000.0;
constexpr int DefaultHalfPoints = 24;
constexpr int MaxFontNameLength = 256;
constexpr int MaxWordLength = 32;  // letters of a control word
constexpr int MaxMarkLength = 16;  // characters kept of a paragraph's written bullet or number
constexpr int MaxShapePropertyLength = 64;
constexpr int MaxTabs = 64;  // of one paragraph
constexpr int MaxFieldTextLength = 256;
constexpr qsizetype MaxStyleSheetLength = 1 << 20;  // bytes
constexpr qsizetype MaxPlainFieldLength = 4096;     // bytes of a field kept whole
constexpr int MaxSpacingTwips = 20 * 1440;          // a paragraph's spacing: no page is longer
constexpr int DefaultBorderTwips = 15;              // a pixel
constexpr int MaxBorderTwips = 1440;
constexpr int MaxTableNesting = 16;  // tables in cells of tables; deeper ones are read into these
// Characters of text gathered before they go into the document: paragraphs
// of one format go in together, far faster than one at a time, without
// holding a second copy of a long text.
constexpr qsizetype MaxRunLength = 64 * 1024;

// Where the text of a group goes.
enum class TDest {
  Text,       // the document
  NoText,     // a container whose text is not shown but whose pictures are
  Skip,       // nothing of the group is used
  Numbering,  // a paragraph's numbering or bullet definition
  Mark,       // the bullet or number written out for readers without numbering
  FontTable,
  ColorTable,
  ShapeName,  // the name of a shape's property
  Picture,
  ListTable,      // the definitions of numbered and bulleted lists
  LevelText,      // what a list level writes before its paragraphs
  ListOverrides,  // the lists' numbers as paragraphs name them
  FieldInstruction,
};

// Kept: a kind this program keeps and writes back but does not draw.
enum class TPictureKind { Unknown, Png, Jpeg, Dib, Kept };

// Bytes of the Western Windows code page; the undefined ones are no
// character.
char16_t FromCodePage(unsigned char Byte) {
  const char16_t c = Windows1252::ToUnicode(Byte);
  return c != 0 || Byte == 0 ? c : u'\uFFFD';
}

int HexValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

bool IsLetter(char C) {
  return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
}

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

// A written bullet is one character other than a digit before its tab;
// written numbers carry digits or a "." or ")".
bool IsBulletMark(const QString& Mark) {
  qsizetype shown = 0;
  QChar last;
  for (const QChar c : Mark) {
    if (c.isSpace()) continue;
    ++shown;
    last = c;
  }
  return shown == 1 && !last.isDigit();
}

// A group kept as read, in place of what it holds.
enum class TKeep { None, Note, Field, Shape, StyleSheet };

struct TGroupState {
  TDest Dest = TDest::Text;
  bool OwnsPicture = false;  // this group started the picture being read
  bool OwnsMark = false;     // this group started the written bullet or number
  qsizetype Start = 0;       // of its opening brace in the data
  TKeep Keep = TKeep::None;  // what the group is kept as, from its brace to its end
  bool InField = false;      // in a field kept whole: its text is the field's result
  int Font = -1;             // -1: the default font
  int HalfPoints = DefaultHalfPoints;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strike = false;
  int Color = 0;
  QTextCharFormat::VerticalAlignment VerticalAlign = QTextCharFormat::AlignNormal;
  int UnicodeSkip = 1;
  Qt::Alignment Align = Qt::AlignLeft;
  int SpaceBefore = 0;  // twips
  int SpaceAfter = 0;
  int LineSpacing = 0;        // twips as the file states it; 0: single
  bool LineMultiple = false;  // LineSpacing is in 240ths of a line
  bool KeepNext = false;
  bool Bullet = false;  // paragraph numbering of the bullet level, until \pard
  bool PageBreakBefore = false;
  QList<QTextOption::Tab> Tabs;
  QTextOption::TabType TabKind = QTextOption::LeftTab;  // of the next tab stop
  int ListOverride = 0;  // the list the paragraph belongs to; 0: none
  int ListLevel = 0;
  bool InTable = false;        // the paragraph belongs in a table cell, until \pard
  int NestLevel = 0;           // of that table as stated: 1 the text's, 2 one nested in its cells
  bool InShape = false;        // a drawing shape's: its pictures take the shape's size
  std::array<int, 4> Shape{};  // the shape's edges, twips, by TShapeSide
};

// What the reader sets of a paragraph's format.
struct TParagraphFormat {
  Qt::Alignment Align = Qt::AlignLeft;
  int SpaceBefore = 0;
  int SpaceAfter = 0;
  int LineSpacing = 0;
  bool LineMultiple = false;
  bool KeepNext = false;
  bool Bullet = false;
  bool PageBreakBefore = false;
  QList<QTextOption::Tab> Tabs;
  int ListOverride = 0;
  int ListLevel = 0;
  bool operator==(const TParagraphFormat&) const = default;
};

struct TFontEntry {
  QString Name;
  bool FixedPitch = false;
};

struct TPicture {
  TPictureKind Kind = TPictureKind::Unknown;
  QByteArray Words;  // its describing words, for a picture that is kept
  int Width = 0;     // as the file states it
  int Height = 0;
  int GoalWidth = 0;   // twips
  int GoalHeight = 0;  // twips
  int ScaleX = 100;    // percent
  int ScaleY = 100;
  QByteArray Bytes;
  int HighNibble = -1;
};

// Line spacing as the file states it: in 240ths of a line (Multiple), at
// least Twips, or exactly -Twips; 0 is single spacing.
void SetLineSpacing(QTextBlockFormat& Format, int Twips, bool Multiple) {
  if (Twips == 0)
    Format.setLineHeight(0, QTextBlockFormat::SingleHeight);
  else if (Twips < 0)
    Format.setLineHeight(-Twips / TwipsPerPixel, QTextBlockFormat::FixedHeight);
  else if (Multiple)
    Format.setLineHeight(Twips * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
  else
    Format.setLineHeight(Twips / TwipsPerPixel, QTextBlockFormat::MinimumHeight);
}

// A BMP file around a device-independent bitmap (header, colour table,
// pixels), so the image reader can decode it.
QByteArray BmpFromDib(const QByteArray& Dib) {
  if (Dib.size() < 40) return QByteArray();
  auto le32 = [&](int at) {
    quint32 v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(Dib[at + i]);
    return v;
  };
  const quint32 headerSize = le32(0);
  if (headerSize < 40 || headerSize > static_cast<quint32>(Dib.size())) return QByteArray();
  const quint32 bitCount = static_cast<unsigned char>(Dib[14]) |
                           (static_cast<quint32>(static_cast<unsigned char>(Dib[15])) << 8);
  const quint32 compression = le32(16);
  quint32 colours = le32(32);
  if (colours == 0 && bitCount <= 8) colours = 1u << bitCount;
  if (colours > 256) return QByteArray();
  quint32 masks = (headerSize == 40 && compression == 3) ? 12 : 0;
  const quint64 offset = 14ull + headerSize + masks + 4ull * colours;
  const quint64 total = 14ull + static_cast<quint64>(Dib.size());
  if (offset > total) return QByteArray();
  QByteArray bmp("BM");
  auto put32 = [&](quint64 v) {
    for (int i = 0; i < 4; ++i) bmp.append(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  put32(total);
  put32(0);
  put32(offset);
  bmp.append(Dib);
  return bmp;
}

class Parser {
 public:
  Parser(const QByteArray& AData, QTextCursor& ACursor, QStringList& ALost,
         KeptGroup::Tables& ATables)
      : FData(AData), FCursor(ACursor), FLost(ALost), FTables(ATables) {}

  void Run();

 private:
  TGroupState& Top() { return FStack.back(); }
  void PushGroup();
  void PopGroup();
  void Control();
  void Symbol(char C);
  void Word(std::string_view Name, bool HasParam, int Param);
  bool PictureTakes(TWordMap::const_iterator Found, bool Star);
  void Destination(TWord Word);
  void BulletLevel();
  void Formatting(TWord Word, bool HasParam, int Param);
  void PictureWord(TWord Word, int Param);
  void KeepPictureWord(std::string_view Name, bool HasParam, int Param);
  void BorderWord(TWord Word, int Param);
  void ShapeWord(TShapeSide Side, int Param);
  void Binary(int Count);
  void Character(char16_t C);
  void TakePlainText();
  void TextChar(char16_t C);
  void AppendText(char16_t C);
  void FlushSurrogate();
  void EndCell();
  void EndRow();
  void PlaceParagraph();
  void CountCells(int Cells);
  void MarkChar(char16_t C);
  void EndMark();
  void Paragraph();
  void StartContent();
  void FlushRun();
  TParagraphFormat CurrentParagraph() const;
  bool ContinuesParagraphFormat() const;
  void ApplyParagraph();
  void ApplyList(const TParagraphFormat& Paragraph);
  void LeaveOwnList();
  bool IsOwnList(const QTextList* List) const;
  bool MayJoin(const QTextList* List);
  void JoinList(const QTextListFormat& Format, int Override, int Level);
  void ListWord(TWord Word, int Param);
  void CellWord(TWord Word, char16_t Char, int Param);
  void Lose(int What);
  void ExportTables();
  // Whether the word read last opens its group (after "\\*" at most): a
  // group kept as read keeps nothing that was read before.
  bool OpensGroup() const;
  // A field of text alone, short enough to tell at once.
  bool IsPlainField(qsizetype Start) const;
  void StartSection(qsizetype At);
  void EndSection();
  void KeepGroup(const TGroupState& Closed);
  QTextCharFormat CurrentFormat() const;
  // Start: of the picture's group in the data.
  void FinishPicture(qsizetype Start);
  // In a shape kept as read: whether the picture is the one it shows (the
  // others stay in its words), and noting it as that one once inserted.
  bool ShowsInShape() const { return FShapeStart < 0 || FShapePicture < 0; }
  // In a group kept as read, or among a section's words, which are kept
  // as read too.
  bool InKeptGroup() const {
    return FShapeStart >= 0 || FSectionStart >= 0 || FStack.back().InField;
  }
  void NoteShapePicture(qsizetype Start);
  QSizeF ShapeSizeOr(QSizeF Size) const;
  void KeepPicture(const TPicture& Picture, qsizetype Start);
  QImage DecodePicture(const TPicture& Picture);
  QImage ReadImage(const QByteArray& Bytes, const char* Format);
  void CheckSize(QSize Size);
  void CommitFont();
  void CommitColor();

  const QByteArray& FData;
  QTextCursor& FCursor;
  QStringList& FLost;
  KeptGroup::Tables& FTables;
  QString FFieldInstruction;  // its first characters
  QString FFieldText;         // the result of the field kept whole
  int FNotes = 0;
  qsizetype FWordStart = 0;  // of the control word read last
  // The shape kept as read: its start, the position of its picture in the
  // document and the picture's group in the data; -1 for none.
  qsizetype FShapeStart = -1;
  int FShapePicture = -1;
  qsizetype FShapePictureStart = -1;
  qsizetype FShapePictureEnd = -1;
  qsizetype FSectionStart = -1;  // of the section formatting being read; -1: none
  qsizetype FSectionSafe = 0;    // the start of the last token at the document's level
  QByteArray FPendingSection;    // for the next paragraph or table
  QByteArray FLastSection;       // the section formatting read last
  bool FContentRead = false;     // a paragraph or table has been placed
  qsizetype FPos = 0;
  std::vector<TGroupState> FStack;
  bool FStar = false;  // "\*" seen: the next word names an optional destination
  int FSkip = 0;       // fallback characters after \u still to drop
  bool FPendingBreak = false;
  bool FBlockHasContent = false;
  // The format given to the cursor's paragraph; none for a paragraph the
  // cursor has just moved to.
  std::optional<TParagraphFormat> FApplied;
  int FParagraphs = 0;
  int FCells = 0;  // of tables
  int FPictures = 0;
  int FRuns = 0;
  long long FTotalPixels = 0;
  QString FMark;              // the current paragraph's written bullet or number
  bool FMarkBullet = false;   // the current paragraph wrote a bullet
  QPointer<QTextList> FList;  // the list of the last bulleted paragraph read
  QString FRun;
  QTextCharFormat FRunFormat;
  // Bumped whenever something the format of text depends on changes, so
  // the format is worked out once per change rather than per character.
  unsigned FStateVersion = 0;
  unsigned FRunVersion = ~0u;
  char16_t FHighSurrogate = 0;  // waiting for the low half of its pair
  // The tables being read, from the one in the text to the one nested
  // deepest: a nested table is built in the current cell of the one
  // around it.
  struct TTableLevel {
    RtfTableBuilder Builder;
    bool CellEnded = false;  // "\cell" seen: what follows goes into the next cell
  };
  std::vector<TTableLevel> FTableLevels{TTableLevel{}};
  // Level (from 1) of the table the current paragraph belongs in; 0: none.
  int ParagraphLevel() const;
  TTableLevel& TableAt(int Level);
  RtfTableBuilder& Outer() { return FTableLevels.front().Builder; }
  const RtfTableBuilder& Outer() const { return FTableLevels.front().Builder; }
  // Leaves the tables nested deeper than Level; whether there were any.
  bool LeaveTablesBelow(int Level);
  std::map<int, TFontEntry> FFonts;
  int FDefaultFont = 0;
  int FFontId = 0;
  QString FFontName;
  bool FFontFixedPitch = false;
  QString FShapeProperty;  // the name of the shape property read last
  std::vector<QColor> FColors;
  int FRed = -1, FGreen = -1, FBlue = -1;
  TPicture FPicture;
  TCellProps FCellProps;  // of the cell the row definition describes next
  int FShadingPercent = 0;
  bool FPageBreakPending = false;  // a page break: the next paragraph starts a page
  RtfListTable FListTable;
  // The lists made here, by the number paragraphs name and their level.
  std::map<std::pair<int, int>, QPointer<QTextList>> FLists;
  std::unordered_set<const QTextList*> FOwnLists;  // every list made here
  long long FListWork = 0;  // paragraphs of lists visited in adding paragraphs
  int FBorderSide = -1;     // the TCellSide the border words describe; -1: none
};

void Parser::Run() {
  const qsizetype size = FData.size();
  while (FPos < size) {
    if (FSectionStart >= 0 && FStack.size() == 1) FSectionSafe = FPos;
    const char c = FData[FPos++];
    switch (c) {
      case '{':
        PushGroup();
        Top().Start = FPos - 1;
        break;
      case '}':
        if (FStack.size() == 1) {
          FlushRun();
          if (FBlockHasContent) ApplyParagraph();
          for (TTableLevel& table : FTableLevels) table.Builder.Finish();
          PopGroup();
          ExportTables();
          return;  // what follows the document's last brace is not part of it
        }
        PopGroup();
        break;
      case '\\': Control(); break;
      case '\r':
      case '\n': break;
      default: {
        if (FStack.empty()) throw RtfFault("Text outside the document's group");
        const bool skipped = FSkip > 0;
        Character(FromCodePage(static_cast<unsigned char>(c)));
        if (!skipped) TakePlainText();
      }
    }
  }
  throw RtfFault("The file ends before its last group is closed");
}

void Parser::PushGroup() {
  if (static_cast<int>(FStack.size()) >= RtfReader::MaxDepth)
    throw RtfFault("Groups are nested too deeply");
  FStack.push_back(FStack.empty() ? TGroupState() : Top());
  Top().OwnsPicture = false;
  Top().OwnsMark = false;
  Top().Keep = TKeep::None;
  FStar = false;
  FSkip = 0;
  ++FStateVersion;
}

void Parser::PopGroup() {
  if (FStack.empty()) throw RtfFault("A group is closed that was never opened");
  const TGroupState closed = Top();
  if (closed.OwnsPicture) {
    FinishPicture(closed.Start);
  }
  if (closed.OwnsMark) EndMark();
  if (closed.Dest == TDest::FontTable && !FFontName.trimmed().isEmpty()) CommitFont();
  // A field that only carries a shape loses nothing its shape does not.
  if (closed.Dest == TDest::FieldInstruction &&
      (FStack.size() < 2 || FStack[FStack.size() - 2].Dest != TDest::FieldInstruction) &&
      !closed.InField && !FFieldInstruction.trimmed().isEmpty() &&
      !FFieldInstruction.trimmed().startsWith(QLatin1String("SHAPE")))
    Lose(lsFields);
  if (closed.Dest == TDest::LevelText && FStack.size() >= 2 &&
      FStack[FStack.size() - 2].Dest == TDest::ListTable)
    FListTable.EndLevelText();
  FStack.pop_back();
  FStar = false;
  FSkip = 0;
  ++FStateVersion;
  if (closed.Keep != TKeep::None && !FStack.empty()) KeepGroup(closed);
}

void Parser::Control() {
  FWordStart = FPos - 1;
  if (FStack.empty()) throw RtfFault("Control word outside the document's group");
  if (FPos >= FData.size()) throw RtfFault("The file ends inside a control word");
  if (!IsLetter(FData[FPos])) {
    Symbol(FData[FPos++]);
    return;
  }
  const qsizetype start = FPos;
  while (FPos < FData.size() && IsLetter(FData[FPos])) {
    if (FPos - start >= MaxWordLength) throw RtfFault("A control word is too long");
    ++FPos;
  }
  const std::string_view name(FData.constData() + start, static_cast<size_t>(FPos - start));
  bool hasParam = false;
  bool negative = false;
  long long param = 0;
  if (FPos + 1 < FData.size() && FData[FPos] == '-' && IsDigit(FData[FPos + 1])) {
    negative = true;
    ++FPos;
  }
  while (FPos < FData.size() && IsDigit(FData[FPos])) {
    hasParam = true;
    param = std::min<long long>(param * 10 + (FData[FPos++] - '0'), 1ll << 40);
  }
  if (FPos < FData.size() && FData[FPos] == ' ') ++FPos;
  param = std::clamp<long long>(negative ? -param : param, std::numeric_limits<int>::min(),
                                std::numeric_limits<int>::max());
  Word(name, hasParam, static_cast<int>(param));
}

void Parser::Symbol(char C) {
  switch (C) {
    case '\\':
    case '{':
    case '}': Character(char16_t(static_cast<unsigned char>(C))); break;
    case '~': Character(u'\u00A0'); break;
    case '_': Character(u'\u2011'); break;
    case '\r':
    case '\n':
      if (FSkip > 0) {
        --FSkip;
      } else if (Top().Dest == TDest::Text) {
        Paragraph();
      }
      break;
    case '\'': {
      const int high = FPos < FData.size() ? HexValue(FData[FPos]) : -1;
      const int low = FPos + 1 < FData.size() ? HexValue(FData[FPos + 1]) : -1;
      if (high < 0 || low < 0) throw RtfFault("A \\' escape needs two hexadecimal digits");
      FPos += 2;
      Character(FromCodePage(static_cast<unsigned char>(high * 16 + low)));
      break;
    }
    default:
      // Optional hyphens, index and formula marks show nothing, but each,
      // as every control symbol, counts as one character of a \u word's
      // fallback.
      if (FSkip > 0)
        --FSkip;
      else if (C == '*')
        FStar = true;
      break;
  }
}

void Parser::Word(std::string_view Name, bool HasParam, int Param) {
  const bool star = std::exchange(FStar, false);
  const auto found = Words().find(Name);
  if (found != Words().end() && found->second.Word == TWord::Bin) {
    Binary(HasParam ? Param : 0);
    return;
  }
  if (FSkip > 0) {
    --FSkip;
    return;
  }
  if (Top().Dest == TDest::Skip) return;
  // Only the picture's group's own words describe it: its kind and sizes
  // as well as the words kept with it, so that a kept picture is written
  // back with the kind it was kept for.
  const bool describesPicture = Top().Dest == TDest::Picture && Top().OwnsPicture && !star;
  if (describesPicture) KeepPictureWord(Name, HasParam, Param);
  // The document's own group is its text: a destination stands at the
  // start of a group of its own, and one named in the document's group
  // (as a section kept as read may hold, to be written back elsewhere in
  // that group) must not hide the text around it.
  if (FStack.size() == 1 && (star || (found != Words().end() && IsDestination(found->second.Word))))
    return;
  if (Top().Dest == TDest::Picture && !PictureTakes(found, star)) return;
  // A kept shape's words are written back with it and describe the shape:
  // the paragraph its picture stands in is the text's.
  if (FShapeStart >= 0 && Top().Dest == TDest::NoText && found != Words().end() &&
      ShapesTheText(found->second.Word))
    return;
  if (found == Words().end()) {
    // An optional destination this reader does not know: leave it out.
    if (star) {
      Top().Dest = TDest::Skip;
    } else if (Name.starts_with("brdr") && Name != "brdrcf" && Name != "brdrsp") {
      // A border style of its own still draws a border.
      BorderWord(TWord::BorderStyle, QTextFrameFormat::BorderStyle_Solid);
    }
    return;
  }
  const TWordInfo& info = found->second;
  if (IsPictureWord(info.Word)) {
    if (describesPicture) PictureWord(info.Word, Param);
    return;
  }
  switch (info.Word) {
    case TWord::ListLevel:
    case TWord::LevelFormat:
    case TWord::ListId:
    case TWord::ListOverride:
    case TWord::ListIndentLevel: ListWord(info.Word, Param); return;
    case TWord::CellShading:
    case TWord::CellShadingPercent:
    case TWord::CellPadding:
    case TWord::RowPadding:
    case TWord::RowAlign:
    case TWord::VerticalMerge: CellWord(info.Word, info.Char, Param); return;
    case TWord::LostSkip:
      Lose(info.Char);
      Destination(TWord::ToSkip);
      return;
    case TWord::Lost: Lose(info.Char); return;
    case TWord::Footnote:
      if (Top().Dest == TDest::Text && !Top().InField && OpensGroup()) {
        Top().Keep = TKeep::Note;
        Top().Dest = TDest::Skip;
      } else {
        Lose(lsNotes);
        Destination(TWord::ToSkip);
      }
      return;
    case TWord::Field:
      if (Top().Dest == TDest::Text && !Top().InField && OpensGroup() &&
          IsPlainField(Top().Start)) {
        Top().Keep = TKeep::Field;
        Top().InField = true;
        FFieldText.clear();
      }
      return;
    case TWord::HeaderFooter:
      // Kept with the section they belong to, when they stand where a
      // section's formatting does.
      // Kept as read, the group would hold the text before the word again.
      if (FStack.size() == 2 && FStack.front().Dest == TDest::Text && OpensGroup()) {
        if (FSectionStart < 0) StartSection(Top().Start);
      } else {
        Lose(lsHeaders);
      }
      Destination(TWord::ToSkip);
      return;
    case TWord::StyleSheet:
      // Kept for the groups kept as read, whose paragraphs name its styles.
      if (FStack.size() == 2) Top().Keep = TKeep::StyleSheet;
      Destination(TWord::ToSkip);
      return;
    case TWord::SectionDefaults:
      if (FStack.size() == 1 && FSectionStart < 0) StartSection(FWordStart);
      return;
    case TWord::NestLevel: Top().NestLevel = std::clamp(Param, 0, MaxTableNesting); return;
    case TWord::NestedRow:
      // In the group of the nested row's definition, which shows no text.
      if (Top().Dest != TDest::Text && Top().Dest != TDest::NoText) return;
      if (TableAt(std::max(1, ParagraphLevel())).Builder.RowOpen())
        EndRow();
      else if (Top().Dest == TDest::Text)
        Paragraph();
      return;
    case TWord::Section:
      if (Top().Dest != TDest::Text) return;
      // It ends the paragraph before it, unless a paragraph mark did.
      if (FBlockHasContent) Paragraph();
      // A break among the words of a section being read is one of them.
      if (FStack.size() != 1)
        Lose(lsSections);
      else if (FSectionStart < 0)
        StartSection(FWordStart);
      return;
    case TWord::PageBreak:
      if (Top().Dest != TDest::Text) return;
      if (FBlockHasContent) Paragraph();
      FPageBreakPending = true;
      return;
    case TWord::BulletLevel: BulletLevel(); return;
    case TWord::ShapeSide:
      if (Top().InShape) Top().Shape[info.Char] = Param;
      return;
    case TWord::CellBorder:
    case TWord::BorderStyle: BorderWord(info.Word, info.Char); return;
    case TWord::TabKind: Top().TabKind = static_cast<QTextOption::TabType>(info.Char); return;
    case TWord::OtherBorder:
    case TWord::BorderNone:
    case TWord::BorderWidth: BorderWord(info.Word, Param); return;
    case TWord::Red: FRed = std::clamp(Param, 0, 255); return;
    case TWord::Green: FGreen = std::clamp(Param, 0, 255); return;
    case TWord::Blue: FBlue = std::clamp(Param, 0, 255); return;
    case TWord::Char: TextChar(info.Char); return;
    case TWord::Tab: TextChar(u'\t'); return;
    case TWord::Cell:
    case TWord::NestedCell:
      // A cell mark of the text's table ends a paragraph of that table,
      // whatever nesting its paragraph stated; a nested one ends a cell of
      // the paragraph's table. Outside a table paragraph a cell mark only
      // separates text.
      if (info.Word == TWord::Cell) Top().NestLevel = std::min(Top().NestLevel, 1);
      if (Top().Dest == TDest::Text && Top().InTable)
        EndCell();
      else
        TextChar(u'\t');
      return;
    case TWord::Row:
      if (Top().Dest != TDest::Text) return;
      Top().NestLevel = std::min(Top().NestLevel, 1);
      if (TableAt(std::max(1, ParagraphLevel())).Builder.RowOpen())
        EndRow();
      else
        Paragraph();
      return;
    case TWord::RowDefinition:
      if (FStack.size() == 1) EndSection();
      TableAt(std::max(1, ParagraphLevel())).Builder.StartRowDefinition();
      FCellProps = TCellProps();
      FShadingPercent = 0;
      FBorderSide = -1;
      return;
    case TWord::CellEdge:
      if (!FCellProps.Shading.isValid() && FShadingPercent > 0) {
        const int grey = 255 - std::clamp(FShadingPercent, 0, 10'000) * 255 / 10'000;
        FCellProps.Shading = QColor(grey, grey, grey);
      }
      if (!TableAt(std::max(1, ParagraphLevel())).Builder.AddCellEdge(Param, FCellProps))
        throw RtfFault("A table has too many columns");
      FCellProps = TCellProps();
      FShadingPercent = 0;
      FBorderSide = -1;
      return;
    case TWord::Line: TextChar(u'\u2028'); return;
    case TWord::U: {
      // A signed 16-bit unit; anything beyond is no character at all.
      const bool unit = HasParam && Param >= -32768 && Param <= 65535;
      Character(unit ? char16_t(Param < 0 ? Param + 65536 : Param) : u'\uFFFD');
      FSkip = Top().UnicodeSkip;
      return;
    }
    case TWord::Par:
      if (Top().Dest == TDest::Text) Paragraph();
      return;
    default:
      // The groups kept as read or named as lost have their cases above.
      if (IsDestination(info.Word))
        Destination(info.Word);
      else
        Formatting(info.Word, HasParam, Param);
  }
}

// A picture's group holds the picture alone: the words of text, tables
// or sections in it are not written back with it, so they must not act on
// the text; a group of another kind in it holds nothing of the picture.
bool Parser::PictureTakes(TWordMap::const_iterator Found, bool Star) {
  if (Found == Words().end()) {
    if (Star) Top().Dest = TDest::Skip;
    return false;
  }
  const TWord word = Found->second.Word;
  if (word == TWord::Pict || IsPictureWord(word)) return true;
  if (IsDestination(word)) Top().Dest = TDest::Skip;
  return false;
}

void Parser::Destination(TWord Word) {
  TGroupState& state = Top();
  // Nothing inside a numbering definition or a written mark is shown, nor
  // text or pictures inside a table or a field's instruction: the group
  // that holds them is not written back as read.
  const bool holdsText =
      state.Dest == TDest::Text || state.Dest == TDest::NoText || state.Dest == TDest::Picture;
  const bool opensText = Word == TWord::ToText || Word == TWord::ToNoText || Word == TWord::Shape ||
                         Word == TWord::Pict;
  if (state.Dest == TDest::Numbering || state.Dest == TDest::Mark || (opensText && !holdsText)) {
    state.Dest = TDest::Skip;
    return;
  }
  switch (Word) {
    // Tables in a group kept as read are written back with it: read again,
    // they would stand for the document's own, written before them.
    case TWord::FontTbl: state.Dest = InKeptGroup() ? TDest::Skip : TDest::FontTable; break;
    case TWord::ListTable:
      state.Dest = InKeptGroup() ? TDest::Skip : TDest::ListTable;
      FListTable.StartDefinitions();
      break;
    case TWord::ListOverrideTable:
      state.Dest = InKeptGroup() ? TDest::Skip : TDest::ListOverrides;
      break;
    case TWord::ToFieldInstruction:
      state.Dest = TDest::FieldInstruction;
      FFieldInstruction.clear();
      break;
    case TWord::ToLevelText:
      state.Dest = state.Dest == TDest::ListTable ? TDest::LevelText : TDest::Skip;
      FListTable.StartLevelText();
      break;
    case TWord::ColorTbl: state.Dest = InKeptGroup() ? TDest::Skip : TDest::ColorTable; break;
    case TWord::Pict:
      if (state.Dest == TDest::Picture) break;
      state.Dest = TDest::Picture;
      state.OwnsPicture = true;
      FPicture = TPicture();
      break;
    case TWord::ToText:
      // Inside a shape kept as read, its words keep all but its picture.
      if (state.Dest != TDest::Picture) state.Dest = FShapeStart >= 0 ? TDest::NoText : TDest::Text;
      break;
    case TWord::ToNoText:
      if (state.Dest != TDest::Picture) state.Dest = TDest::NoText;
      break;
    case TWord::Shape:
      // A shape in the text is kept as read around its picture: its place
      // on the page is not one the document can show.
      // Only a group that is the shape's alone: what came before in it is
      // read already.
      if (state.Dest == TDest::Text && !state.InField && FShapeStart < 0 &&
          FWordStart == state.Start + 1) {
        state.Keep = TKeep::Shape;
        FShapeStart = state.Start;
        FShapePicture = FShapePictureStart = FShapePictureEnd = -1;
      }
      if (state.Dest != TDest::Picture) state.Dest = TDest::NoText;
      state.InShape = true;
      state.Shape = {};
      break;
    case TWord::Numbering:
      state.Dest = state.Dest == TDest::Text ? TDest::Numbering : TDest::Skip;
      break;
    case TWord::ToShapeName:
      state.Dest = TDest::ShapeName;
      FShapeProperty.clear();
      break;
    case TWord::ToShapeValue:
      // A picture shape may hold its picture again, as its fill: one is shown.
      if (state.Dest != TDest::Picture)
        state.Dest = FShapeProperty == QLatin1String("pib") ? TDest::NoText : TDest::Skip;
      break;
    case TWord::ToMark:
      if (state.Dest != TDest::Text) {
        state.Dest = TDest::Skip;
        break;
      }
      state.Dest = TDest::Mark;
      state.OwnsMark = true;
      FMark.clear();
      break;
    default: state.Dest = TDest::Skip;
  }
}

void Parser::BulletLevel() {
  if (Top().Dest != TDest::Numbering) return;
  // The definition is a group inside the paragraph's group, whose state
  // carries the paragraph's properties.
  for (auto it = FStack.rbegin(); it != FStack.rend(); ++it) {
    if (it->Dest != TDest::Numbering) {
      it->Bullet = true;
      return;
    }
  }
}

void Parser::Formatting(TWord Word, bool HasParam, int Param) {
  TGroupState& state = Top();
  const bool on = !HasParam || Param != 0;
  ++FStateVersion;
  switch (Word) {
    case TWord::Pard:
      if (FStack.size() == 1) EndSection();
      state.Align = Qt::AlignLeft;
      state.SpaceBefore = state.SpaceAfter = state.LineSpacing = 0;
      state.LineMultiple = state.KeepNext = false;
      state.Bullet = false;
      state.PageBreakBefore = false;
      state.Tabs.clear();
      state.TabKind = QTextOption::LeftTab;
      state.ListOverride = state.ListLevel = 0;
      state.InTable = false;
      state.NestLevel = 0;
      break;
    case TWord::PageBreakBefore: state.PageBreakBefore = on; break;
    case TWord::TabStop:
      if (state.Tabs.size() < MaxTabs)
        state.Tabs.append(
            QTextOption::Tab(std::clamp(Param, 0, MaxSpacingTwips) / TwipsPerPixel, state.TabKind));
      state.TabKind = QTextOption::LeftTab;
      break;
    case TWord::BarTab: state.TabKind = QTextOption::LeftTab; break;
    case TWord::Super: state.VerticalAlign = QTextCharFormat::AlignSuperScript; break;
    case TWord::Sub: state.VerticalAlign = QTextCharFormat::AlignSubScript; break;
    case TWord::NoSuperSub: state.VerticalAlign = QTextCharFormat::AlignNormal; break;
    case TWord::Up:
      state.VerticalAlign =
          Param != 0 ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal;
      break;
    case TWord::Down:
      state.VerticalAlign =
          Param != 0 ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal;
      break;
    case TWord::SpaceBefore: state.SpaceBefore = std::clamp(Param, 0, MaxSpacingTwips); break;
    case TWord::SpaceAfter: state.SpaceAfter = std::clamp(Param, 0, MaxSpacingTwips); break;
    case TWord::LineSpacing:
      state.LineSpacing = std::clamp(Param, -MaxSpacingTwips, MaxSpacingTwips);
      break;
    case TWord::LineMultiple: state.LineMultiple = on; break;
    case TWord::KeepNext: state.KeepNext = on; break;
    case TWord::InTable: state.InTable = true; break;
    case TWord::Plain: {
      const TGroupState reset;
      state.Font = reset.Font;
      state.HalfPoints = reset.HalfPoints;
      state.Bold = state.Italic = state.Underline = state.Strike = false;
      state.Color = 0;
      state.VerticalAlign = QTextCharFormat::AlignNormal;
      break;
    }
    case TWord::Ql: state.Align = Qt::AlignLeft; break;
    case TWord::Qc: state.Align = Qt::AlignHCenter; break;
    case TWord::Qr: state.Align = Qt::AlignRight; break;
    case TWord::Qj: state.Align = Qt::AlignJustify; break;
    case TWord::Bold: state.Bold = on; break;
    case TWord::Italic: state.Italic = on; break;
    case TWord::Underline: state.Underline = on; break;
    case TWord::UlNone: state.Underline = false; break;
    case TWord::Strike: state.Strike = on; break;
    case TWord::Font:
      if (state.Dest == TDest::FontTable) {
        if (!FFontName.trimmed().isEmpty()) CommitFont();
        FFontId = Param;
        FFontFixedPitch = false;
      } else {
        state.Font = Param;
      }
      break;
    case TWord::FontPitch:
      if (state.Dest == TDest::FontTable) FFontFixedPitch = Param == 1;
      break;
    case TWord::FontSize:
      state.HalfPoints = Param > 0 ? std::min(Param, 3276) : DefaultHalfPoints;
      break;
    case TWord::Color: state.Color = Param; break;
    case TWord::Deff: FDefaultFont = Param; break;
    case TWord::Uc: state.UnicodeSkip = std::max(Param, 0); break;
    default: break;
  }
}

void Parser::PictureWord(TWord Word, int Param) {
  switch (Word) {
    case TWord::PngBlip: FPicture.Kind = TPictureKind::Png; break;
    case TWord::JpegBlip: FPicture.Kind = TPictureKind::Jpeg; break;
    case TWord::DibBitmap: FPicture.Kind = TPictureKind::Dib; break;
    case TWord::KeptBlip: FPicture.Kind = TPictureKind::Kept; break;
    case TWord::PicW: FPicture.Width = Param; break;
    case TWord::PicH: FPicture.Height = Param; break;
    case TWord::PicWGoal: FPicture.GoalWidth = Param; break;
    case TWord::PicHGoal: FPicture.GoalHeight = Param; break;
    case TWord::PicScaleX: FPicture.ScaleX = Param; break;
    case TWord::PicScaleY: FPicture.ScaleY = Param; break;
    default: break;
  }
}

void Parser::KeepPictureWord(std::string_view Name, bool HasParam, int Param) {
  // The kind goes back as it came, and so do the describing words this
  // reader does not know. Words it acts on stay out: the sizes are written
  // from the picture's fields, and a destination (the picture's properties)
  // written ahead of the data would hide the data from the next reading.
  const auto found = Words().find(Name);
  const bool kind = found != Words().end() && found->second.Word == TWord::KeptBlip;
  const bool describing =
      found == Words().end() &&
      (Name.starts_with("pic") || Name.starts_with("blip") || Name.starts_with("wbm"));
  if (!kind && !describing) return;
  QByteArray word = '\\' + QByteArray(Name.data(), static_cast<qsizetype>(Name.size()));
  if (HasParam) word += QByteArray::number(Param);
  if (FPicture.Words.size() + word.size() <= KeptPicture::MaxWordsLength) FPicture.Words += word;
}

void Parser::BorderWord(TWord Word, int Param) {
  if (Word == TWord::CellBorder) {
    FBorderSide = Param;
    FCellProps.Borders[static_cast<size_t>(Param)] = TCellBorder();
    return;
  }
  if (Word == TWord::OtherBorder || FBorderSide < 0) {
    FBorderSide = -1;
    return;
  }
  TCellBorder& border = FCellProps.Borders[static_cast<size_t>(FBorderSide)];
  switch (Word) {
    case TWord::BorderStyle:
      border.Present = true;
      border.Style = static_cast<QTextFrameFormat::BorderStyle>(Param);
      // A border of no stated width is a thin line.
      if (border.Width <= 0) border.Width = DefaultBorderTwips;
      break;
    case TWord::BorderNone: border.Present = false; break;
    case TWord::BorderWidth:
      border.Width = Param > 0 ? std::min(Param, MaxBorderTwips) : DefaultBorderTwips;
      break;
    default: break;
  }
}

void Parser::Binary(int Count) {
  if (Count < 0 || Count > FData.size() - FPos) throw RtfFault("Binary data runs past the end");
  if (FSkip > 0) {
    --FSkip;
  } else if (Top().Dest == TDest::Picture) {
    FPicture.Bytes.append(FData.constData() + FPos, Count);
  }
  FPos += Count;
}

void Parser::Character(char16_t C) {
  if (FSkip > 0) {
    --FSkip;
    return;
  }
  switch (Top().Dest) {
    case TDest::Text:
    case TDest::Mark: TextChar(C); break;
    case TDest::FontTable:
      if (C == u';') {
        CommitFont();
      } else if (FFontName.size() < MaxFontNameLength) {
        FFontName.append(QChar::isSurrogate(C) ? QChar(QChar::ReplacementCharacter) : QChar(C));
      }
      break;
    case TDest::ColorTable:
      if (C == u';') CommitColor();
      break;
    case TDest::ShapeName:
      if (FShapeProperty.size() < MaxShapePropertyLength) FShapeProperty.append(QChar(C));
      break;
    case TDest::LevelText: FListTable.AppendLevelText(C); break;
    case TDest::FieldInstruction:
      if (FFieldInstruction.size() < MaxShapePropertyLength) FFieldInstruction.append(QChar(C));
      break;
    case TDest::Picture: {
      const int nibble = C < 128 ? HexValue(static_cast<char>(C)) : -1;
      if (nibble < 0) break;  // line breaks and blanks between the digits
      if (FPicture.HighNibble < 0) {
        FPicture.HighNibble = nibble;
      } else {
        FPicture.Bytes.append(static_cast<char>(FPicture.HighNibble * 16 + nibble));
        FPicture.HighNibble = -1;
      }
      break;
    }
    default: break;
  }
}

// After a character of the input that was not skipped: plain printable
// ASCII after one that went into the text goes the same way, with nothing
// to decide in between, so it is taken at once, at a fraction of the cost
// of a character at a time.
void Parser::TakePlainText() {
  auto plain = [](char c) { return c >= 0x20 && c < 0x7F && c != '\\' && c != '{' && c != '}'; };
  if (Top().Dest != TDest::Text || Top().InField || !plain(FData[FPos - 1])) return;
  const qsizetype start = FPos;
  while (FPos < FData.size() && plain(FData[FPos])) ++FPos;
  FRun.append(QLatin1StringView(FData.constData() + start, FPos - start));
}

void Parser::TextChar(char16_t C) {
  if (Top().Dest == TDest::Mark) {
    MarkChar(C);
    return;
  }
  if (Top().Dest != TDest::Text) return;
  if (Top().InField) {
    if (FFieldText.size() < MaxFieldTextLength) FFieldText.append(QChar(C));
    return;
  }
  // Control characters, paragraph separators and the characters the text
  // document keeps for objects and frames would corrupt its structure.
  if ((C < 0x20 && C != u'\t') || C == u'\u2029' || C == u'\uFFFC') return;
  StartContent();
  if (FRunVersion != FStateVersion) {
    const QTextCharFormat format = CurrentFormat();
    if (format != FRunFormat) {
      FlushRun();
      FRunFormat = format;
    }
    FRunVersion = FStateVersion;
  }
  AppendText(C);
}

void Parser::AppendText(char16_t C) {
  // A surrogate stays only as half of a pair; what is not a character
  // (a lone half, a noncharacter) becomes the replacement character.
  if (QChar::isHighSurrogate(C)) {
    FlushSurrogate();
    FHighSurrogate = C;
    return;
  }
  if (QChar::isLowSurrogate(C) && FHighSurrogate != 0) {
    FRun.append(QChar(std::exchange(FHighSurrogate, char16_t(0))));
    FRun.append(QChar(C));
    return;
  }
  FlushSurrogate();
  const bool character = !QChar::isLowSurrogate(C) && !QChar::isNonCharacter(C);
  FRun.append(character ? QChar(C) : QChar(QChar::ReplacementCharacter));
}

void Parser::FlushSurrogate() {
  if (std::exchange(FHighSurrogate, char16_t(0)) != 0)
    FRun.append(QChar(QChar::ReplacementCharacter));
}

void Parser::MarkChar(char16_t C) {
  if (FMark.size() < MaxMarkLength) FMark.append(QChar(C));
}

void Parser::EndMark() {
  // Readers that know numbering use the mark only to tell a bullet from a
  // number; its text never reaches the document.
  if (IsBulletMark(FMark)) FMarkBullet = true;
  FMark.clear();
}

void Parser::StartContent() {
  EndSection();
  PlaceParagraph();
  if (FPendingBreak) {
    FPendingBreak = false;
    if (ContinuesParagraphFormat()) {
      // The document splits the text at the separator into paragraphs of
      // the one's format; the separator takes the format of the text before
      // it, as an inserted paragraph would.
      if (FRun.size() >= MaxRunLength) FlushRun();
      AppendText(u'\u2029');
      FBlockHasContent = true;
    } else {
      FlushRun();
      // A new paragraph would join the list of the one before, at a cost
      // in proportion to the list; it joins a list when its own format
      // says so (ApplyList).
      QTextBlockFormat format = FCursor.blockFormat();
      if (IsOwnList(FCursor.currentList())) format.clearProperty(QTextFormat::ObjectIndex);
      FCursor.insertBlock(format);
      FApplied.reset();
    }
  }
  if (!FBlockHasContent) {
    FBlockHasContent = true;
    ApplyParagraph();
  }
}

void Parser::Paragraph() {
  if (++FParagraphs > RtfReader::MaxParagraphs) throw RtfFault("Too many paragraphs");
  EndSection();
  PlaceParagraph();
  if (FPendingBreak) StartContent();
  // A paragraph has the format in force at its mark.
  if (FApplied != CurrentParagraph()) {
    FlushRun();
    ApplyParagraph();
  }
  FPendingBreak = true;
  FBlockHasContent = false;
  FMarkBullet = false;
  FPageBreakPending = false;
}

void Parser::PlaceParagraph() {
  FContentRead = true;
  // A picture's group carries the paragraph's properties on.
  const int level = ParagraphLevel();
  bool moved = LeaveTablesBelow(level);
  // Into the cell of each table from the outermost in: one that has ended
  // moves on to the next, and a nested table begins in the cell around it.
  for (int at = 1; at <= level; ++at) {
    const bool open = TableAt(at).Builder.RowOpen();
    if (open && !TableAt(at).CellEnded) continue;
    LeaveTablesBelow(at);
    FlushRun();
    RtfTableBuilder& builder = TableAt(at).Builder;
    CountCells(open ? builder.NextCell(FCursor) : builder.OpenRow(FCursor));
    TableAt(at).CellEnded = false;
    moved = true;
  }
  if (!moved) return;
  // A table begins, as a cell does, without a paragraph of its own before.
  FPendingBreak = false;
  FBlockHasContent = false;
  FMarkBullet = false;
  FApplied.reset();
}

int Parser::ParagraphLevel() const {
  const TGroupState& state = FStack.back();
  return state.InTable ? std::max(1, state.NestLevel) : 0;
}

Parser::TTableLevel& Parser::TableAt(int Level) {
  while (static_cast<int>(FTableLevels.size()) < Level)
    FTableLevels.push_back(TTableLevel{RtfTableBuilder(true)});
  return FTableLevels[static_cast<size_t>(Level - 1)];
}

bool Parser::LeaveTablesBelow(int Level) {
  bool left = false;
  for (int at = static_cast<int>(FTableLevels.size()); at > Level; --at) {
    TTableLevel& table = FTableLevels[static_cast<size_t>(at - 1)];
    if (!table.Builder.InTable()) continue;
    FlushRun();
    table.Builder.LeaveTable(FCursor);
    table.CellEnded = false;
    left = true;
  }
  return left;
}

void Parser::CountCells(int Cells) {
  if (Cells < 0) throw RtfFault("A table has too many columns");
  FCells += Cells;
  if (FCells > RtfReader::MaxTableCells) throw RtfFault("The tables have too many cells");
  // Every cell is a paragraph of the document.
  FParagraphs += Cells;
  if (FParagraphs > RtfReader::MaxParagraphs) throw RtfFault("Too many paragraphs");
}

void Parser::EndCell() {
  // A cell mark is none of a section's words: the section ends before it.
  EndSection();
  PlaceParagraph();
  // The cell's last paragraph, also an empty one after a paragraph mark.
  if (FPendingBreak) StartContent();
  FlushRun();
  // It has the format in force at the cell mark, also when it is empty.
  if (FBlockHasContent || FApplied != CurrentParagraph()) ApplyParagraph();
  TableAt(std::max(1, ParagraphLevel())).CellEnded = true;
  // The cell's paragraph is complete: a section or page break after it
  // ends no paragraph of the table, and one before it was its own.
  FBlockHasContent = false;
  FPageBreakPending = false;
}

void Parser::EndRow() {
  EndSection();
  const int level = std::max(1, ParagraphLevel());
  if (!TableAt(level).CellEnded) EndCell();
  TTableLevel& table = TableAt(level);
  // A nested table's row has its definition only now.
  if (level > 1) table.Builder.DefineOpenRow();
  table.Builder.CloseRow();
  table.CellEnded = false;
}

void Parser::FlushRun() {
  FlushSurrogate();
  if (FRun.isEmpty()) return;
  // Every run is a fragment of the document; alternating formats must not
  // multiply the input into millions of them.
  if (++FRuns > RtfReader::MaxRuns) throw RtfFault("Too many changes of format");
  FCursor.insertText(FRun, FRunFormat);
  FRun.clear();
}

TParagraphFormat Parser::CurrentParagraph() const {
  const TGroupState& state = FStack.back();
  return TParagraphFormat{state.Align,
                          state.SpaceBefore,
                          state.SpaceAfter,
                          state.LineSpacing,
                          state.LineMultiple,
                          state.KeepNext,
                          state.Bullet || FMarkBullet,
                          state.PageBreakBefore || FPageBreakPending,
                          state.Tabs,
                          state.ListOverride,
                          state.ListLevel};
}

// Whether the paragraph to come has the format of the one before, which
// it then takes along with the text before it (a list's paragraphs and
// those of tables go in one by one).
bool Parser::ContinuesParagraphFormat() const {
  const TParagraphFormat format = CurrentParagraph();
  return !FRun.isEmpty() && FApplied == format && !format.Bullet && format.ListOverride == 0 &&
         !Outer().InTable() && FPendingSection.isEmpty();
}

void Parser::ApplyParagraph() {
  // A section begins with this paragraph, or with the table whose first
  // paragraph it is; one that begins inside a table waits for its end.
  const bool sectionHere =
      !FPendingSection.isEmpty() && (!Outer().InTable() || Outer().AtStart(FCursor));
  // Its paragraph starts the page the section starts, also when the break
  // came before, in the table the section began in.
  if (sectionHere && FPendingSection != FLastSection && KeptGroup::StartsPage(FPendingSection))
    FPageBreakPending = true;
  const TParagraphFormat paragraph = CurrentParagraph();
  QTextBlockFormat format;
  format.setAlignment(paragraph.Align);
  format.setTopMargin(paragraph.SpaceBefore / TwipsPerPixel);
  format.setBottomMargin(paragraph.SpaceAfter / TwipsPerPixel);
  SetLineSpacing(format, paragraph.LineSpacing, paragraph.LineMultiple);
  ReportParagraph::SetKeepWithNext(format, paragraph.KeepNext);
  format.setPageBreakPolicy(paragraph.PageBreakBefore ? QTextFormat::PageBreak_AlwaysBefore
                                                      : QTextFormat::PageBreak_Auto);
  format.setTabPositions(paragraph.Tabs);
  // A section as the one before adds nothing to it, as writing it does.
  if (sectionHere) {
    if (FPendingSection != FLastSection) KeptGroup::SetSection(format, FPendingSection);
    FLastSection = std::exchange(FPendingSection, QByteArray());
  }
  FCursor.mergeBlockFormat(format);
  // A paragraph's number is drawn in the format of the mark before it; the
  // document's first paragraph has none but this.
  if (FCursor.block().position() == 0) FCursor.setBlockCharFormat(CurrentFormat());
  ApplyList(paragraph);
  FApplied = paragraph;
}

void Parser::ApplyList(const TParagraphFormat& Paragraph) {
  // A paragraph of a numbered list joins its list; a bulleted one that
  // names no list joins the bulleted list of the one before it. Only lists
  // made here are changed, so that text read into a list of the document
  // keeps its place in that list.
  if (Paragraph.ListOverride > 0) {
    if (const std::optional<QTextListFormat> format =
            FListTable.Format(Paragraph.ListOverride, Paragraph.ListLevel)) {
      JoinList(*format, Paragraph.ListOverride, Paragraph.ListLevel);
      if (FListTable.ShowsLevelsAbove(Paragraph.ListOverride, Paragraph.ListLevel))
        Lose(lsParentNumbers);
      return;
    }
  }
  QTextList* list = FCursor.currentList();
  if (!Paragraph.Bullet) {
    LeaveOwnList();
    return;
  }
  if (list != nullptr && (list == FList || !IsOwnList(list))) return;
  LeaveOwnList();
  const QTextBlock before = FCursor.block().previous();
  const bool follows = !FList.isNull() && before.isValid() && before.textList() == FList;
  if (!MayJoin(follows ? FList.data() : nullptr)) return;
  if (follows) {
    FList->add(FCursor.block());
  } else {
    FList = FCursor.createList(QTextListFormat::ListDisc);
    FOwnLists.insert(FList);
  }
}

bool Parser::IsOwnList(const QTextList* List) const {
  return List != nullptr && FOwnLists.contains(List);
}

bool Parser::MayJoin(const QTextList* List) {
  // Adding a paragraph to a list costs the document a visit of every
  // paragraph of the list: past a bound, long lists lose their numbering.
  const long long cost = (List != nullptr ? List->count() : 0) + 1;
  if (FListWork + cost > RtfReader::MaxListWork) {
    Lose(lsLongLists);
    return false;
  }
  FListWork += cost;
  return true;
}

void Parser::LeaveOwnList() {
  QTextList* list = FCursor.currentList();
  if (!IsOwnList(list)) return;
  // Leaving a list adds the list's indent to the paragraph; a plain
  // paragraph keeps the indent it had.
  const int indent = FCursor.blockFormat().indent();
  list->remove(FCursor.block());
  QTextBlockFormat format = FCursor.blockFormat();
  format.setIndent(indent);
  FCursor.setBlockFormat(format);
}

void Parser::JoinList(const QTextListFormat& Format, int Override, int Level) {
  // An item of one level ends the lists of the deeper levels below it:
  // their numbers start anew.
  for (int deeper = Level + 1; deeper < RtfListTable::MaxLevels; ++deeper)
    FLists.erase({Override, deeper});
  QPointer<QTextList>& target = FLists[{Override, Level}];
  QTextList* current = FCursor.currentList();
  if (current != nullptr && current == target) return;
  if (current != nullptr && !IsOwnList(current)) return;
  LeaveOwnList();
  if (!MayJoin(target)) return;
  if (target.isNull()) {
    target = FCursor.createList(Format);
    FOwnLists.insert(target);
  } else {
    target->add(FCursor.block());
  }
}

void Parser::ListWord(TWord Word, int Param) {
  TGroupState& state = Top();
  const bool defining = state.Dest == TDest::ListTable;
  switch (Word) {
    case TWord::ListLevel:
      if (defining) FListTable.AddLevel();
      return;
    case TWord::LevelFormat:
      if (defining) FListTable.SetLevelFormat(Param);
      return;
    case TWord::ListId:
      if (defining)
        FListTable.EndList(Param);
      else if (state.Dest == TDest::ListOverrides)
        FListTable.SetOverrideListId(Param);
      return;
    case TWord::ListOverride:
      if (state.Dest == TDest::ListOverrides) {
        FListTable.AddOverride(Param);
      } else {
        state.ListOverride = std::max(Param, 0);
        ++FStateVersion;
      }
      return;
    case TWord::ListIndentLevel:
      state.ListLevel = std::clamp(Param, 0, RtfListTable::MaxLevels - 1);
      ++FStateVersion;
      return;
    default: return;
  }
}

bool Parser::OpensGroup() const {
  // Line ends are no text, but a space or any other character is.
  qsizetype at = FStack.back().Start + 1;
  auto skipLineEnds = [&] {
    while (at < FWordStart && (FData[at] == '\r' || FData[at] == '\n')) ++at;
  };
  skipLineEnds();
  if (FWordStart - at >= 2 && FData[at] == '\\' && FData[at + 1] == '*') at += 2;
  skipLineEnds();
  return at == FWordStart;
}

bool Parser::IsPlainField(qsizetype Start) const {
  // Its end, found as the reader would: escapes and binary data hold no
  // braces; only a short field is looked at, so that nested fields cannot
  // make the reading slow.
  const qsizetype limit = std::min(FData.size(), Start + MaxPlainFieldLength);
  int depth = 0;
  qsizetype at = Start;
  for (; at < limit; ++at) {
    const char c = FData[at];
    if (c == '\\') {
      if (FData.mid(at + 1, 3) == "bin") return false;
      // A backslash before a line end is a paragraph mark.
      if (at + 1 < limit && (FData[at + 1] == '\n' || FData[at + 1] == '\r')) return false;
      ++at;
    } else if (c == '{') {
      ++depth;
    } else if (c == '}' && --depth == 0) {
      break;
    }
  }
  if (at >= limit) return false;
  const QByteArrayView field(FData.constData() + Start, at + 1 - Start);
  for (const char* word : {"\\pict", "\\shp", "\\par", "\\cell", "\\row", "\\object", "\\sect",
                           "\\page", "\\footnote", "\\nest"}) {
    // The first "\\field" is the field's own; another is nested.
    if (field.contains(QByteArrayView(word))) return false;
  }
  // A link's text is the user's to edit; the link itself is not kept.
  if (field.contains(QByteArrayView("HYPERLINK"))) return false;
  return field.indexOf(QByteArrayView("\\field"), 2) < 0;
}

void Parser::StartSection(qsizetype At) {
  FSectionStart = At;
  FSectionSafe = At;
}

void Parser::EndSection() {
  if (FSectionStart < 0) return;
  const qsizetype start = std::exchange(FSectionStart, -1);
  // Line breaks before the paragraph are none of the section's, unless a
  // backslash makes one a control symbol.
  qsizetype end = FSectionSafe;
  auto blank = [](char C) { return C == '\n' || C == '\r' || C == ' '; };
  // Nor is a "\*" ending its words: the word it marks stands outside
  // them, and written back before the paragraph it would hide that word.
  auto trimmed = [&] {
    while (end - 1 > start && blank(FData[end - 1]) && FData[end - 2] != '\\') --end;
    return end - 2 > start && FData[end - 1] == '*' && FData[end - 2] == '\\' &&
           FData[end - 3] != '\\';
  };
  while (trimmed()) end -= 2;
  if (end > start) FPendingSection += FData.mid(start, end - start);
  // Nothing before it to end: a break would add an empty section.
  if (!FContentRead) FPendingSection = KeptGroup::WithoutBreak(FPendingSection);
  // A section starts a page unless it says it goes on on the same one.
  if (KeptGroup::StartsPage(FPendingSection)) FPageBreakPending = true;
}

void Parser::KeepGroup(const TGroupState& Closed) {
  if (Closed.Keep == TKeep::StyleSheet) {
    if (FPos - Closed.Start <= MaxStyleSheetLength)
      FTables.StyleSheet = FData.mid(Closed.Start, FPos - Closed.Start);
    return;
  }
  if (Closed.Keep == TKeep::Shape) FShapeStart = -1;
  if (Top().Dest != TDest::Text) return;
  if (Closed.Keep == TKeep::Shape && FShapePicture >= 0) {
    // A picture standing in the shape's own group leaves no words around
    // it to keep: it stays a picture in the text.
    if (FShapePictureStart <= Closed.Start || FShapePictureEnd >= FPos) return;
    // The picture is written anew between the shape's words.
    QTextCursor picture(FCursor.document());
    picture.setPosition(FShapePicture);
    picture.setPosition(FShapePicture + 1, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    KeptGroup::SetShape(format, FData.mid(Closed.Start, FShapePictureStart - Closed.Start),
                        FData.mid(FShapePictureEnd, FPos - FShapePictureEnd));
    picture.mergeCharFormat(format);
    return;
  }
  const QByteArray bytes = FData.mid(Closed.Start, FPos - Closed.Start);
  QTextCharFormat format = CurrentFormat();
  QString shown;
  QByteArray kept;
  if (Closed.Keep == TKeep::Note) {
    // The reference mark numbers the notes in order.
    shown = QString::number(++FNotes);
    format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    // Inside the mark's group, as word processors write it: the note's
    // own mark is then raised as well.
    kept = "{\\super\\chftn" + bytes + '}';
  } else if (Closed.Keep == TKeep::Field) {
    shown = std::exchange(FFieldText, QString());
    kept = bytes;
  } else {
    kept = bytes;  // a shape without a picture shows nothing
  }
  StartContent();
  FlushRun();
  if (++FRuns > RtfReader::MaxRuns) throw RtfFault("Too many changes of format");
  KeptGroup::InsertInline(FCursor, kept, shown, format);
  ++FStateVersion;
}

void Parser::ExportTables() {
  constexpr int MaxKeptFontNumber = 1'000;  // numbers beyond are not kept: no table that long
  if (!FFonts.empty() && FFonts.rbegin()->first < MaxKeptFontNumber && FFonts.begin()->first >= 0) {
    FTables.Fonts.resize(FFonts.rbegin()->first + 1);
    for (const auto& [number, font] : FFonts) FTables.Fonts[number] = font.Name;
  }
  FTables.Colors = QList<QColor>(FColors.begin(), FColors.end());
  FTables.DefaultFont = FDefaultFont;
}

void Parser::Lose(int What) {
  const QString name = QString::fromLatin1(LostName(What));
  if (!FLost.contains(name)) FLost.append(name);
}

void Parser::CellWord(TWord Word, char16_t Char, int Param) {
  switch (Word) {
    case TWord::CellShading:
      if (Param > 0 && Param < static_cast<int>(FColors.size()) && FColors[Param].isValid())
        FCellProps.Shading = FColors[Param];
      break;
    case TWord::CellShadingPercent: FShadingPercent = Param; break;
    case TWord::CellPadding: FCellProps.Padding[Char] = std::max(Param, 0); break;
    case TWord::RowPadding:
      TableAt(std::max(1, ParagraphLevel()))
          .Builder.SetRowPadding(static_cast<TCellSide>(Char), std::max(Param, 0));
      break;
    case TWord::RowAlign:
      TableAt(std::max(1, ParagraphLevel()))
          .Builder.SetRowAlignment(Char == 1   ? Qt::AlignHCenter
                                   : Char == 2 ? Qt::AlignRight
                                               : Qt::AlignLeft);
      break;
    case TWord::VerticalMerge: FCellProps.VerticalMerge = Char; break;
    default: break;
  }
}

QTextCharFormat Parser::CurrentFormat() const {
  const TGroupState& state = FStack.back();
  QTextCharFormat format;
  const auto font = FFonts.find(state.Font < 0 ? FDefaultFont : state.Font);
  if (font != FFonts.end()) {
    format.setFontFamilies(QStringList{font->second.Name});
    if (font->second.FixedPitch) format.setFontFixedPitch(true);
  }
  format.setFontPointSize(state.HalfPoints / 2.0);
  format.setFontWeight(state.Bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(state.Italic);
  format.setFontUnderline(state.Underline);
  format.setFontStrikeOut(state.Strike);
  if (state.VerticalAlign != QTextCharFormat::AlignNormal)
    format.setVerticalAlignment(state.VerticalAlign);
  if (state.Color > 0 && state.Color < static_cast<int>(FColors.size()) &&
      FColors[state.Color].isValid())
    format.setForeground(FColors[state.Color]);
  return format;
}

void Parser::CommitFont() {
  if (static_cast<int>(FFonts.size()) >= RtfReader::MaxFonts) throw RtfFault("Too many fonts");
  QString name = FFontName.trimmed();
  FFontName.clear();
  if (!name.isEmpty()) FFonts[FFontId] = TFontEntry{name, FFontFixedPitch};
  FFontFixedPitch = false;
  ++FStateVersion;
}

void Parser::CommitColor() {
  if (static_cast<int>(FColors.size()) >= RtfReader::MaxColors) throw RtfFault("Too many colours");
  // An entry without components is the automatic colour.
  if (FRed < 0 && FGreen < 0 && FBlue < 0)
    FColors.emplace_back();
  else
    FColors.emplace_back(std::max(FRed, 0), std::max(FGreen, 0), std::max(FBlue, 0));
  FRed = FGreen = FBlue = -1;
  ++FStateVersion;
}

void Parser::FinishPicture(qsizetype Start) {
  const TPicture picture = std::exchange(FPicture, TPicture());
  if (FStack.size() < 2 || FStack[FStack.size() - 2].Dest == TDest::Skip) return;
  if (++FPictures > RtfReader::MaxPictures) throw RtfFault("Too many pictures");
  if (!ShowsInShape()) return;
  if (picture.Kind == TPictureKind::Kept) {
    KeepPicture(picture, Start);
    return;
  }
  const QImage image = DecodePicture(picture);
  if (image.isNull()) return;  // a kind we cannot show, or damaged data
  auto displayed = [](int Goal, int Own, int Scale) {
    const double base = Goal > 0 ? Goal / TwipsPerPixel : Own;
    const double scaled = base * (Scale > 0 ? Scale : 100) / 100.0;
    return std::clamp(scaled, 1.0, MaxDisplayPixels);
  };
  const QSizeF size =
      ShapeSizeOr(QSizeF(displayed(picture.GoalWidth, image.width(), picture.ScaleX),
                         displayed(picture.GoalHeight, image.height(), picture.ScaleY)));
  // The picture belongs where the enclosing group's text would go.
  StartContent();
  FlushRun();
  if (InsertReportPicture(FCursor, image, size)) NoteShapePicture(Start);
}

void Parser::NoteShapePicture(qsizetype Start) {
  if (FShapeStart < 0) return;
  FShapePicture = FCursor.position() - 1;
  FShapePictureStart = Start;
  FShapePictureEnd = FPos;
}

void Parser::KeepPicture(const TPicture& Picture, qsizetype Start) {
  KeptPicture kept;
  kept.Words = Picture.Words;
  kept.Bytes = Picture.Bytes;
  kept.Width = Picture.Width;
  kept.Height = Picture.Height;
  kept.GoalWidth = Picture.GoalWidth;
  kept.GoalHeight = Picture.GoalHeight;
  kept.ScaleX = Picture.ScaleX;
  kept.ScaleY = Picture.ScaleY;
  if (kept.Bytes.isEmpty()) return;  // nothing to keep
  StartContent();
  FlushRun();
  if (InsertKeptPicture(FCursor, kept, ShapeSizeOr(kept.DisplaySize()))) NoteShapePicture(Start);
}

QSizeF Parser::ShapeSizeOr(QSizeF Size) const {
  // A floating shape's picture fills the shape, whatever size the picture
  // states for itself.
  const TGroupState& state = FStack.back();
  if (!state.InShape) return Size;
  const long long width = static_cast<long long>(state.Shape[ssRight]) - state.Shape[ssLeft];
  const long long height = static_cast<long long>(state.Shape[ssBottom]) - state.Shape[ssTop];
  if (width <= 0 || height <= 0) return Size;
  return QSizeF(std::clamp(width / TwipsPerPixel, 1.0, MaxDisplayPixels),
                std::clamp(height / TwipsPerPixel, 1.0, MaxDisplayPixels));
}

QImage Parser::DecodePicture(const TPicture& Picture) {
  switch (Picture.Kind) {
    case TPictureKind::Png: return ReadImage(Picture.Bytes, "png");
    case TPictureKind::Dib: return ReadImage(BmpFromDib(Picture.Bytes), "bmp");
    case TPictureKind::Jpeg: {
      TJPEGImage jpeg;
      try {
        jpeg.LoadFromBytes(Picture.Bytes);
      } catch (const EInvalidGraphic&) {
        return QImage();
      }
      CheckSize(QSize(jpeg.GetWidth(), jpeg.GetHeight()));
      return jpeg.ToImage();
    }
    default: return QImage();
  }
}

QImage Parser::ReadImage(const QByteArray& Bytes, const char* Format) {
  if (Bytes.isEmpty()) return QImage();
  QBuffer buffer;
  buffer.setData(Bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, Format);
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty()) return QImage();
  CheckSize(size);
  return reader.read();
}

void Parser::CheckSize(QSize Size) {
  // A side beyond what the picture formats and painting handle would read
  // but could never be written back.
  const qint64 pixels = static_cast<qint64>(Size.width()) * Size.height();
  if (pixels > RtfReader::MaxPicturePixels || Size.width() > RtfReader::MaxPictureSide ||
      Size.height() > RtfReader::MaxPictureSide)
    throw RtfFault("A picture is too large");
  FTotalPixels += pixels;
  if (FTotalPixels > RtfReader::MaxTotalPixels) throw RtfFault("The pictures are too large");
}

}  // namespace

bool RtfReader::Read(const QByteArray& Data, QTextCursor& Cursor) {
  FErrorText.clear();
  FLost.clear();
  FTables = KeptGroup::Tables();
  if (Data.size() > MaxInputSize) {
    FErrorText = QStringLiteral("The file is too large");
    return false;
  }
  if (!LooksLikeRtf(Data)) {
    FErrorText = QStringLiteral("The file is not rich text");
    return false;
  }
  Cursor.beginEditBlock();
  try {
    Parser(Data, Cursor, FLost, FTables).Run();
  } catch (const RtfFault& fault) {
    FErrorText = QString::fromUtf8(fault.what());
  } catch (const std::bad_alloc&) {
    FErrorText = QStringLiteral("Not enough memory to read the file");
  }
  Cursor.endEditBlock();
  return FErrorText.isEmpty();
}

bool RtfReader::LooksLikeRtf(const QByteArray& Data) {
  qsizetype at = 0;
  while (at < Data.size() &&
         (Data[at] == ' ' || Data[at] == '\t' || Data[at] == '\r' || Data[at] == '\n'))
    ++at;
  return Data.mid(at, 5) == "{\\rtf";
}
