#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

#include <vector>

class QTextBlock;
class QTextBlockFormat;
class QTextCharFormat;
class QTextImageFormat;
class QTextDocument;
class QTextFrame;
class QTextFormat;
class QTextFragment;
class QTextList;
class QTextTable;
class QTextTableCell;
struct KeptPicture;

// Writes a report document as rich text (render role): one paragraph per
// block with its alignment, spacing, line spacing, keeping with the next,
// list item (numbered or bulleted, with its level), page break before and
// tab stops, each stretch of text with its font (and its fixed pitch),
// size, bold, italic, underline, strikeout, super- or subscript and colour,
// tables (and tables nested in their cells) as table rows with their alignment and their cells'
// borders, padding, shading and merges, pictures as PNG, and pictures that are kept but not drawn
// as they were read, as are footnotes, fields and the formatting of sections with their headers and
// footers (KeptGroup). The output is plain ASCII; other characters are written as Unicode escapes
// with a "?" for readers that do not know them.
class RtfWriter {
 public:
  explicit RtfWriter(const QTextDocument& ADocument);

  QByteArray Write();

 private:
  void CollectTables();
  int FontIndex(const QTextCharFormat& Format);
  int ColorIndex(const QTextCharFormat& Format);
  int ColorIndex(const QColor& Color);
  // A list's number in the file (from 1); 0 for a list not collected.
  int ListNumber(const QTextList* List) const;
  void WriteLists();
  void WriteHeader();
  void WriteFrame(const QTextFrame& Frame);
  // Level: 1 for a table of the text, 2 for one nested in its cells ...
  void WriteTable(const QTextTable& Table, int Level);
  // The row's definition words; Cells gets its cells, an invalid one for
  // each covered by a cell above.
  QByteArray RowDefinition(const QTextTable& Table, int Row, std::vector<QTextTableCell>& Cells);
  void WriteCell(const QTextTableCell& Cell, int Level);
  bool HoldsKeptGroups() const;
  // The kept section formatting that begins with Format's paragraph or
  // table; true when what it wrote starts a page.
  bool WriteSection(const QTextFormat& Format);
  // End: the paragraph's closing mark (\par, or \cell for a cell's last);
  // Level: of the table it is in, 0 for none.
  void WriteBlock(const QTextBlock& Block, int Level, const char* End);
  void WriteLineSpacing(const QTextBlockFormat& Format);
  void WriteListItem(const QTextBlock& Block);
  void WriteFragment(const QTextFragment& Fragment);
  void WritePicture(const QTextFragment& Fragment);
  void WriteKeptPicture(const KeptPicture& Picture, const QTextImageFormat& Format);
  // Hex digits of a picture's bytes, and the end of its group.
  void WriteHex(const QByteArray& Hex);
  void WriteText(const QString& Text);

  const QTextDocument& FDocument;
  struct TFontEntry {
    QString Family;
    bool FixedPitch = false;
    bool operator==(const TFontEntry&) const = default;
  };

  QByteArray FOut;
  std::vector<TFontEntry> FFonts;
  std::vector<QColor> FColors;  // entry 0 is the automatic colour
  std::vector<const QTextList*> FLists;
  QByteArray FLastSection;  // the kept section formatting written last
  QByteArray FStyleSheet;   // of the file the kept groups came from
  int FDefaultFont = 0;
  bool FWroteParagraph = false;
  bool FSectionWritten = false;  // and no paragraph since
};
