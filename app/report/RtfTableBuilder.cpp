/*
 * Turns the row definitions and cell marks of a rich-text table into a QTextTable, growing its
 * grid as rows arrive. StartRowDefinition and AddCellEdge gather a definition. OpenRow then
 * inserts the table or its next row, and LayOutRow maps the row's cell edges onto the column edges
 * shared by all rows, by matching, splitting or appending columns. MoveTo formats each cell and
 * puts the cursor into it, and NextCell goes on through the row. CloseRow merges cells down, and
 * LeaveTable or Finish drop the rows added ahead; cells added are counted in FAdded for the
 * caller, and merges in FMergeWork against the budget.
 */
#include "app/report/RtfTableBuilder.h"

#include <QBrush>
#include <QTextLength>
#include <QTextTableFormat>

#include <algorithm>
#include <cstdlib>

namespace {

// So a cell 1500 twips wide gets a fixed width of 100 pixels.
constexpr double TwipsPerPixel = 15.0;  // 1440 twips per inch, 96 pixels per inch
// The widest single column AreWidths accepts: 300,000 twips, which is 20,000 pixels.
constexpr int MaxColumnTwips = 20'000 * 15;
// Padding above one inch is cut to one inch, 96 pixels.
constexpr int MaxPaddingTwips = 1440;

// Edges that can be widths: each further right than the one before.
bool AreWidths(const std::vector<int>& Edges) {
  // Widths run from 0, so the first edge must lie above 0: {1000, 3000} are widths of 1000 and
  // 2000 twips, while {1000, 1000} and {0, 500} are not; no edges at all give no widths either.
  int left = 0;
  for (const int edge : Edges) {
    if (edge <= left || edge - left > MaxColumnTwips) return false;
    left = edge;
  }
  return !Edges.empty();
}

// The cells draw the borders: the table has none of its own.
QTextTableFormat TableFormat() {
  QTextTableFormat format;
  format.setBorder(0);
  format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
  format.setBorderCollapse(true);
  format.setCellSpacing(0);
  // Cells whose definition states no padding keep these 4 pixels; SetPadding overrides them side
  // by side.
  format.setCellPadding(4);
  return format;
}

// Each side takes the cell's own padding, else the row's; when both are -1 the side is left alone
// and the table's 4 pixels apply. An own top of -1 with a row top of 120 gives 8 pixels, and 3000
// twips are cut to 1440, 96 pixels.
void SetPadding(QTextTableCellFormat& Format, const std::array<int, 4>& Own,
                const std::array<int, 4>& Row) {
  // In TCellSide order, so one index names the same edge in Own, Row and here.
  static constexpr QTextFormat::Property sides[] = {
      QTextFormat::TableCellTopPadding, QTextFormat::TableCellLeftPadding,
      QTextFormat::TableCellBottomPadding, QTextFormat::TableCellRightPadding};
  for (size_t side = 0; side < Own.size(); ++side) {
    const int twips = Own[side] >= 0 ? Own[side] : Row[side];
    if (twips >= 0)
      Format.setProperty(sides[side], std::min(twips, MaxPaddingTwips) / TwipsPerPixel);
  }
}

// Every side is set, present or not: an absent side gets width 0 and style None, so a cell shows
// no border where its definition gives none, whatever its format held before.
void SetBorders(QTextTableCellFormat& Format, const TCellBorders& Borders) {
  struct TSide {
    QTextFormat::Property Width, Style, Brush;
  };
  static constexpr TSide sides[] = {
      {QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle,
       QTextFormat::TableCellTopBorderBrush},
      {QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle,
       QTextFormat::TableCellLeftBorderBrush},
      {QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
       QTextFormat::TableCellBottomBorderBrush},
      {QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
       QTextFormat::TableCellRightBorderBrush}};
  for (size_t side = 0; side < Borders.size(); ++side) {
    const TCellBorder& border = Borders[side];
    Format.setProperty(sides[side].Width, border.Present ? border.Width / TwipsPerPixel : 0.0);
    Format.setProperty(
        sides[side].Style,
        static_cast<int>(border.Present ? border.Style : QTextFrameFormat::BorderStyle_None));
    // Border colours are not read; each border is drawn black.
    Format.setProperty(sides[side].Brush, QBrush(Qt::black));
  }
}

}  // namespace

// Props go in at the same index as the edge, which is the index a TSpan's Edge refers to. Edges
// out of order are kept; AreWidths decides later whether they can serve as widths.
bool RtfTableBuilder::AddCellEdge(int Twips, const TCellProps& Props) {
  if (static_cast<int>(FEdges.size()) >= MaxColumns) return false;
  FEdges.push_back(Twips);
  FEdgeProps.push_back(Props);
  return true;
}

void RtfTableBuilder::CloseRow() {
  FRowOpen = false;
  if (FTable.isNull()) return;
  for (const TSpan& span : FCells) {
    // Only cells marked as merged with the one above are merged, and never in the first row.
    if (span.Edge < 0 || FEdgeProps[static_cast<size_t>(span.Edge)].VerticalMerge != 2 || FRow == 0)
      continue;
    // The cell above may already be merged down; its row() is then the top of that block. With
    // rows 0 and 1 merged in column 0, closing row 2 merges rows 0 to 2. A cell above covering
    // other columns is left alone.
    const QTextTableCell above = FTable->cellAt(FRow - 1, span.First);
    if (above.column() != span.First || above.columnSpan() != span.Count) continue;
    const int top = above.row();
    const long long cells = static_cast<long long>(FTable->rows()) * FTable->columns();
    // Once the budget is spent, the rest of the row stays unmerged too.
    if (FMergeWork + cells > MaxMergeWork) return;
    FMergeWork += cells;
    FTable->mergeCells(top, span.First, FRow - top + 1, span.Count);
  }
}

int RtfTableBuilder::OpenRow(QTextCursor& Cursor) {
  FAdded = 0;
  // The definition of the row before is not this row's.
  if (FDefinedAfterCells) StartRowDefinition();
  if (FTable.isNull()) {
    // A table with no edges still gets one column.
    const int columns = std::max(1, static_cast<int>(FEdges.size()));
    QTextTableFormat format = TableFormat();
    format.setAlignment(FRowAlign);
    FTable = Cursor.insertTable(1, columns, format);
    // Widths are known only when the first row's edges rise strictly.
    FColumnEdges = AreWidths(FEdges) ? FEdges : std::vector<int>();
    ApplyWidths();
    FRow = 0;
  } else {
    ++FRow;
    // Rows run out: the row count doubles, from 4 to 8 for example, so few grid changes serve many
    // rows; Finish drops the unused ones.
    if (FRow >= FTable->rows()) FTable->appendRows(FTable->rows());
  }
  // The row's own cells count as added, one per column, even when they came in an earlier batch.
  FAdded += FTable->columns();
  FRowOpen = true;
  // On -1 the row stays open and the cursor is not moved.
  if (LayOutRow() < 0) return -1;
  FCell = 0;
  MoveTo(Cursor);
  return FAdded;
}

int RtfTableBuilder::NextCell(QTextCursor& Cursor) {
  FAdded = 0;
  // Past the last cell laid out, the next one takes the column after it, appended when the table
  // has none there.
  if (FCell + 1 >= FCells.size()) {
    const TSpan& last = FCells[FCell];
    const int column = last.First + last.Count;
    if (column >= FTable->columns() && !AppendColumn(NewColumnEdge())) return -1;
    // The new cell has no edge of the definition (Edge -1), so FormatCell gives it no borders and
    // only the row's padding.
    FCells.push_back(TSpan{column, 1});
  }
  ++FCell;
  MoveTo(Cursor);
  return FAdded;
}

void RtfTableBuilder::LeaveTable(QTextCursor& Cursor) {
  Finish();
  // A table is always followed by a paragraph of its own.
  Cursor.setPosition(FTable->lastPosition() + 1);
  // With no table, the next OpenRow inserts a new one; the merge budget starts again for it.
  FTable = nullptr;
  FRowOpen = false;
  FColumnEdges.clear();
  FMergeWork = 0;
}

// Rows after FRow are the unused part of the last batch: 8 rows with FRow 4 lose rows 5 to 7.
void RtfTableBuilder::Finish() {
  if (!FTable.isNull() && FRow + 1 < FTable->rows())
    FTable->removeRows(FRow + 1, FTable->rows() - FRow - 1);
}

int RtfTableBuilder::LayOutRow() {
  FCells.clear();
  // Edges are matched to columns only while the table's widths are known and this row's edges are
  // widths.
  if (!FColumnEdges.empty() && AreWidths(FEdges)) return LayOutByEdges();
  const int cells = std::max(1, static_cast<int>(FEdges.size()));
  // Otherwise each cell takes one column in turn, missing columns are appended, and cells past the
  // row's edges get no definition.
  while (FTable->columns() < cells)
    if (!AppendColumn(NewColumnEdge())) return -1;
  for (int i = 0; i < cells; ++i)
    FCells.push_back(TSpan{i, 1, i < static_cast<int>(FEdges.size()) ? i : -1});
  return 0;
}

// Each edge ends a cell at a matching, split or appended column, the cell starting where the one
// before ended. With column edges {2000, 4000, 6000} and row edges {4010, 6000}, the first cell
// matches column 1 within 30 twips and spans columns 0 and 1, merged; the second takes column 2.
int RtfTableBuilder::LayOutByEdges() {
  int first = 0;
  for (size_t i = 0; i < FEdges.size(); ++i) {
    const int edge = FEdges[i];
    int end = ColumnAt(first, edge);
    if (end < 0) end = SplitAt(first, edge);
    if (end < 0) return -1;
    FCells.push_back(TSpan{first, end - first + 1, static_cast<int>(i)});
    if (end > first) Merge(FRow, first, end - first + 1);
    first = end + 1;
  }
  return 0;
}

// Of several columns within tolerance the nearest wins, and on a tie the leftmost, as the
// comparison is strict.
int RtfTableBuilder::ColumnAt(int First, int Edge) const {
  int found = -1;
  for (int j = First; j < static_cast<int>(FColumnEdges.size()); ++j) {
    const int distance = std::abs(FColumnEdges[j] - Edge);
    if (distance <= EdgeTolerance && (found < 0 || distance < std::abs(FColumnEdges[found] - Edge)))
      found = j;
  }
  return found;
}

int RtfTableBuilder::SplitAt(int First, int Edge) {
  // An edge left of where the cell starts still makes the cell a column.
  Edge = std::max(Edge, (First > 0 ? FColumnEdges[First - 1] : 0) + 1);
  // The first column edge right of Edge names the column Edge falls in; with none, Edge lies past
  // the last column and the new column's index is the old count.
  const auto right = std::upper_bound(FColumnEdges.begin() + First, FColumnEdges.end(), Edge);
  const int column = static_cast<int>(right - FColumnEdges.begin());
  if (right == FColumnEdges.end()) return AppendColumn(Edge) ? column : -1;
  if (FTable->columns() >= MaxColumns) return -1;
  // The new column is the right part of the one split, so that a cell of an
  // earlier row keeps its text first when it is merged across both parts.
  FTable->insertColumns(column + 1, 1);
  FColumnEdges.insert(FColumnEdges.begin() + column, Edge);
  // One new cell in each row up to the open one.
  FAdded += FRow + 1;
  for (int row = 0; row < FRow; ++row) {
    const QTextTableCell cell = FTable->cellAt(row, column);
    // Earlier cells that ended at the split column are widened over the new part; checking row()
    // merges a cell merged down only once, at its top.
    if (cell.row() == row && cell.column() + cell.columnSpan() == column + 1)
      Merge(row, cell.column(), cell.columnSpan() + 1);
  }
  ApplyWidths();
  return column;
}

int RtfTableBuilder::NewColumnEdge() const {
  // A cell no edge was given for gets a column of the average width.
  if (FColumnEdges.empty()) return 0;
  // Last edge plus the average width: edges {2000, 6000} give 9000. With no known edges, 0 tells
  // AppendColumn the width is unknown.
  return FColumnEdges.back() + FColumnEdges.back() / static_cast<int>(FColumnEdges.size());
}

bool RtfTableBuilder::AppendColumn(int Edge) {
  if (FTable->columns() >= MaxColumns) return false;
  FTable->appendColumns(1);
  // An edge that does not extend the known ones (0, not right of the last, or no widths known)
  // leaves every width unknown.
  if (Edge > 0 && !FColumnEdges.empty() && Edge > FColumnEdges.back())
    FColumnEdges.push_back(Edge);
  else
    FColumnEdges.clear();
  FAdded += FRow + 1;
  ApplyWidths();
  return true;
}

void RtfTableBuilder::ApplyWidths() {
  QTextTableFormat format = FTable->format();
  QList<QTextLength> widths;
  // Widths are fixed only when every column has an edge; otherwise the constraints are cleared and
  // the layout shares out the width. Edges {1500, 4500} give 100 and 200 pixels.
  if (static_cast<int>(FColumnEdges.size()) == FTable->columns()) {
    int left = 0;
    for (const int edge : FColumnEdges) {
      widths.append(QTextLength(QTextLength::FixedLength, (edge - left) / TwipsPerPixel));
      left = edge;
    }
  }
  format.setColumnWidthConstraints(widths);
  FTable->setFormat(format);
}

// Each merge is charged the table's whole cell count, 1000 for 100 rows of 10 columns; past
// MaxMergeWork the cells stay apart, with their text.
void RtfTableBuilder::Merge(int Row, int Column, int Columns) {
  const long long cells = static_cast<long long>(FTable->rows()) * FTable->columns();
  if (FMergeWork + cells > MaxMergeWork) return;
  FMergeWork += cells;
  FTable->mergeCells(Row, Column, 1, Columns);
}

void RtfTableBuilder::DefineOpenRow() {
  if (FTable.isNull() || !FRowOpen) return;
  // Only the first row sets alignment and widths, and widths only when its edges are widths, one
  // per column.
  if (FRow == 0) {
    QTextTableFormat format = FTable->format();
    format.setAlignment(FRowAlign);
    FTable->setFormat(format);
    if (AreWidths(FEdges) && static_cast<int>(FEdges.size()) == FTable->columns()) {
      FColumnEdges = FEdges;
      ApplyWidths();
    }
  }
  // Cells pair with edges by position; cells beyond the edges keep Edge -1. Setting Edge here is
  // what lets CloseRow merge a cell down, so this must come before CloseRow.
  for (size_t i = 0; i < FCells.size() && i < FEdges.size(); ++i) {
    FCells[i].Edge = static_cast<int>(i);
    FormatCell(FCells[i]);
  }
}

// A cell is formatted as the cursor enters it.
void RtfTableBuilder::MoveTo(QTextCursor& Cursor) {
  FormatCell(FCells[FCell]);
  Cursor = FTable->cellAt(FRow, FCells[FCell].First).firstCursorPosition();
}

// A cell merged across columns is found at its first column. Without an edge the props are the
// defaults: no borders and padding -1, so only the row's padding applies.
void RtfTableBuilder::FormatCell(const TSpan& Span) {
  QTextTableCell cell = FTable->cellAt(FRow, Span.First);
  QTextTableCellFormat format = cell.format().toTableCellFormat();
  const TCellProps props =
      Span.Edge >= 0 ? FEdgeProps[static_cast<size_t>(Span.Edge)] : TCellProps();
  SetBorders(format, props.Borders);
  SetPadding(format, props.Padding, FRowPadding);
  if (props.Shading.isValid()) format.setBackground(props.Shading);
  cell.setFormat(format);
}
