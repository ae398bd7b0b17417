#pragma once

#include <QColor>
#include <QPointer>
#include <QTextCursor>
#include <QTextTable>

#include <array>
#include <vector>

// One edge of a table cell as a row definition states it.
struct TCellBorder {
  bool Present = false;
  int Width = 0;  // twips
  QTextFrameFormat::BorderStyle Style = QTextFrameFormat::BorderStyle_Solid;
  bool operator==(const TCellBorder&) const = default;
};

// The edges of a cell, in the order top, left, bottom, right.
enum TCellSide { csTop, csLeft, csBottom, csRight };
using TCellBorders = std::array<TCellBorder, 4>;

// What a row definition states of one cell besides its right edge.
struct TCellProps {
  TCellBorders Borders;
  std::array<int, 4> Padding{-1, -1, -1, -1};  // twips by TCellSide; -1: not stated
  QColor Shading;                              // invalid: none
  int VerticalMerge = 0;  // 1: first of cells merged down, 2: merged with the one above
  bool operator==(const TCellProps&) const = default;
};

// Builds the tables of a rich-text document row by row as their rows
// arrive (data role helper of the reader). The columns are the cell edges
// (twips from the row's left) of all rows so far: a row's edge near one of
// them is taken as that one, any other splits the column it falls in (the
// cells of earlier rows across it then span both parts) or adds a column at
// the right. So every cell covers the columns between its edges, and a cell
// spanning several columns stays one cell. Rows without usable edges put
// one cell in each column and the table's widths are left to the layout.
//
// A cell stated as merged with the one above becomes part of it when its
// row closes, when both cover the same columns. The table takes the
// alignment of its first row.
//
// Every change of a table's grid costs time in proportion to its cells:
// rows are added in growing batches (the rows not used go at the end), and
// once merging cells has cost MaxMergeWork cell visits, further cells are
// left unmerged, their text kept.
//
// Each cell has the borders its row definition gives it, and no border
// where it gives none: a layout table without borders stays without.
//
// A table nested in a cell states each row's definition after the row's
// cells (DefinedAfterCells): its rows get one column per cell as the cells
// come, and take their definition (borders, padding, shading, merges down,
// and for the first row the widths and alignment) when it comes
// (DefineOpenRow).
class RtfTableBuilder {
 public:
  RtfTableBuilder() = default;
  explicit RtfTableBuilder(bool DefinedAfterCells) : FDefinedAfterCells(DefinedAfterCells) {}

  static constexpr int MaxColumns = 64;
  static constexpr long long MaxMergeWork = 20'000'000;
  static constexpr int EdgeTolerance = 30;  // twips: two pixels

  // The row definition for the rows to come: "\trowd" starts one, each
  // "\cellx" adds the right edge of the next cell.
  void StartRowDefinition() {
    FEdges.clear();
    FEdgeProps.clear();
    FRowPadding = {-1, -1, -1, -1};
    FRowAlign = Qt::AlignLeft;
  }
  // False when a row would have more than MaxColumns cells.
  bool AddCellEdge(int Twips, const TCellProps& Props = {});
  void SetRowAlignment(Qt::Alignment Align) { FRowAlign = Align; }
  // A padding (twips) for the row's cells that state none of their own.
  void SetRowPadding(TCellSide Side, int Twips) { FRowPadding[Side] = Twips; }

  bool InTable() const { return FTable != nullptr; }
  bool RowOpen() const { return FRowOpen; }
  // Whether Cursor is in the table's first paragraph.
  bool AtStart(const QTextCursor& Cursor) const {
    return !FTable.isNull() && Cursor.block().position() == FTable->firstPosition();
  }
  // Opens the next row (the table itself at Cursor when there is none yet)
  // and puts Cursor into its first cell. The number of cells added, or -1
  // when the table would get too wide.
  int OpenRow(QTextCursor& Cursor);
  // Puts Cursor into the next cell of the open row; as OpenRow.
  int NextCell(QTextCursor& Cursor);
  // Gives the open row the definition stated since it opened.
  void DefineOpenRow();
  void CloseRow();
  // Puts Cursor into the paragraph after the table and forgets the table.
  void LeaveTable(QTextCursor& Cursor);
  // The document ends: the table loses its unused rows.
  void Finish();

 private:
  struct TSpan {
    int First = 0;  // column
    int Count = 1;
    int Edge = -1;  // of the row definition, whose borders the cell has; -1: none
  };

  // The cells of the row just opened; the number of cells added, or -1.
  int LayOutRow();
  int LayOutByEdges();
  // The column whose edge lies within EdgeTolerance of Edge, from column
  // First on; -1 when there is none.
  int ColumnAt(int First, int Edge) const;
  // Makes Edge a column edge right of column First; its column, or -1.
  int SplitAt(int First, int Edge);
  // Adds a column at the right, ending at Edge (0: its width is not known).
  bool AppendColumn(int Edge);
  int NewColumnEdge() const;
  void ApplyWidths();
  void Merge(int Row, int Column, int Columns);
  // Puts Cursor into the current cell, which gets its borders.
  void MoveTo(QTextCursor& Cursor);
  // Gives a cell of the open row the borders, padding and shading its
  // row definition states.
  void FormatCell(const TSpan& Span);

  std::vector<int> FEdges;  // of the row definition, twips
  std::vector<TCellProps> FEdgeProps;
  std::array<int, 4> FRowPadding{-1, -1, -1, -1};
  Qt::Alignment FRowAlign = Qt::AlignLeft;
  QPointer<QTextTable> FTable;    // owned by the document
  std::vector<int> FColumnEdges;  // twips; empty when the widths are not known
  int FRow = -1;
  bool FRowOpen = false;
  std::vector<TSpan> FCells;  // of the open row
  size_t FCell = 0;
  int FAdded = 0;  // cells added to the rows so far while laying out one
  long long FMergeWork = 0;
  bool FDefinedAfterCells = false;
};
