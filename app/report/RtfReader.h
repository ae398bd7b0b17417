#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "app/report/KeptGroup.h"

class QTextCursor;

// Reads the rich text of a report (data role): paragraphs and their
// alignment, spacing, tab stops and page breaks, fonts (with their fixed
// pitch), sizes, bold, italic, underline, strikeout, super- and subscript,
// colours, tables (alignment, cells' borders, padding, shading, merges
// across columns and rows), and pictures (PNG, JPEG, device-independent
// bitmaps), inserted at a cursor. Paragraphs of a defined list become
// items of a numbered or bulleted list of their level; bulleted paragraphs
// of the older form, by their numbering definition or by the bullet written
// before them, become disc lists. Of a picture stored twice (a shape's
// picture and its fallback), one is read. Unknown control words are ignored
// and unknown "\*" groups skipped, as every reader of the format must;
// tables nested in table cells are read as tables in those cells;
// embedded objects and fields keep only their text or their stored result,
// and what is lost so is named (LostItems). What is not a character (a lone surrogate half, a
// noncharacter) arrives as the replacement character.
//
// The data comes from outside: nesting, paragraphs, table columns and
// pictures are bounded, and any fault ends the read with an error text
// instead of a crash or unbounded memory. A failed read may have inserted
// part of the document, all within one edit block the caller can undo.
class RtfReader {
 public:
  static constexpr qsizetype MaxInputSize = 64 << 20;  // bytes
  static constexpr int MaxDepth = 200;                 // nested groups
  static constexpr int MaxParagraphs = 200'000;
  static constexpr int MaxTableCells = 50'000;  // all tables: each cell is costly
  static constexpr int MaxPictures = 2'000;
  static constexpr int MaxRuns = 500'000;                    // stretches of text in one format
  static constexpr long long MaxPicturePixels = 25'000'000;  // one picture
  static constexpr int MaxPictureSide = 16'384;              // pixels
  static constexpr long long MaxTotalPixels = 100'000'000;   // all pictures
  static constexpr int MaxFonts = 4'096;
  static constexpr int MaxColors = 4'096;
  // Paragraphs of lists visited in adding paragraphs to lists: the document
  // visits a whole list for each paragraph added to it.
  static constexpr long long MaxListWork = 5'000'000;

  // True when Data has been read completely; false with ErrorText set.
  bool Read(const QByteArray& Data, QTextCursor& Cursor);
  const QString& ErrorText() const { return FErrorText; }
  // What the document held that the document read cannot keep (headers,
  // footnotes, fields ...), each named once, in the order first met.
  const QStringList& LostItems() const { return FLost; }
  // The file's font and colour tables, which the groups it keeps as read
  // refer to.
  const KeptGroup::Tables& SourceTables() const { return FTables; }

  // Whether Data starts like a rich-text file ("{\rtf" after white space).
  static bool LooksLikeRtf(const QByteArray& Data);

 private:
  QString FErrorText;
  QStringList FLost;
  KeptGroup::Tables FTables;
};
