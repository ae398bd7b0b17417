/*
 * Implements a scrolling grid of cells. Per-column widths, per-row heights and a grid line width
 * lay out leading fixed columns and rows that never scroll, followed by the scrollable part, which
 * starts at FLeftCol and FTopRow. Every change of size or count calls UpdateScrollBars, which
 * decides which Qt scroll bars show, clamps the scroll position and keeps the bars' ranges in
 * step; the bars write back through SetTopRow and SetLeftCol. ClampCurrent and MoveTo keep the
 * current cell FCol/FRow in the non-fixed part, and a lazily created QLineEdit edits it through
 * the virtual text hooks. Paint walks the visible cells in the layout CellRect uses and hands each
 * to DrawCell.
 */
#include "platform/TCustomGrid.h"

#include "platform/QtGuard.h"
#include "platform/TCanvas.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

namespace {

// Rows (columns with Shift) one notch of the wheel scrolls.
constexpr int WheelLines = 3;

int ScrollBarExtent(const QWidget* Host) {
  // The thickness of a scroll bar in the host's style, or in the application style when there is
  // no host.
  const QStyle* Style = Host != nullptr ? Host->style() : QApplication::style();
  return Style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Host);
}

// The pixels from the start of Sizes[First] to the end of Sizes[Last]
// (without the grid line after it).
int Span(const std::vector<int>& Sizes, int First, int Last, int Line) {
  int Total = 0;
  // Each cell counts with the line after it, and the last line is taken off: sizes {20, 30, 40}
  // with a line of 1 give 21 + 31 + 41 - 1 = 92. An empty range (First > Last) gives -Line.
  for (int I = First; I <= Last; ++I) Total += Sizes[static_cast<size_t>(I)] + Line;
  return Total - Line;
}

// The smallest first index whose cells up to Last fit in Room pixels,
// not below Lowest.
int FirstToFit(const std::vector<int>& Sizes, int Lowest, int Last, int Room, int Line) {
  // Grows the range backwards from Last while the next earlier cell and its line still fit. With
  // rows of 20, lines of 1, Last 9 and Room 64, the totals 20, 41 and 62 fit and 83 does not, so 7
  // is returned. When Last alone is too big, Last is returned.
  int First = Last;
  int Used = Sizes[static_cast<size_t>(Last)];
  while (First > Lowest && Used + Sizes[static_cast<size_t>(First - 1)] + Line <= Room) {
    --First;
    Used += Sizes[static_cast<size_t>(First)] + Line;
  }
  return std::max(First, Lowest);
}

// How many cells from First on fit whole in Room pixels (at least 1).
int CountToFit(const std::vector<int>& Sizes, int First, int Room, int Line) {
  // The line after a cell counts only once a further cell is added, so the last cell need not
  // leave room for it: rows of 20, lines of 1 and Room 64 take 20, 41 and 62, stop at 83 and give
  // 3. The minimum of 1 keeps page steps moving when no cell fits whole.
  int Count = 0;
  int Used = 0;
  for (auto I = static_cast<size_t>(First); I < Sizes.size(); ++I) {
    if (Used + Sizes[I] > Room) break;
    Used += Sizes[I] + Line;
    ++Count;
  }
  return std::max(Count, 1);
}

// Passes the editor's navigation keys to the grid; the line edit itself
// ignores Escape and the vertical arrows.
class TGridEditorKeys : public QObject {
 public:
  TGridEditorKeys(QObject* Parent, std::function<bool(int)> OnKey)
      : QObject(Parent), FOnKey(std::move(OnKey)) {}

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() != QEvent::KeyPress) return QObject::eventFilter(Watched, Event);
    const int Key = static_cast<QKeyEvent*>(Event)->key();
    // Returning true swallows the key so the line edit never sees it. If the handler throws,
    // RunGuarded reports it, Used stays false and the editor gets the key.
    bool Used = false;
    RunGuarded([&] { Used = FOnKey(Key); });
    return Used;
  }

 private:
  std::function<bool(int)> FOnKey;
};

}  // namespace

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner) {
  // A new grid has five columns and five rows of the default sizes.
  FColWidths.assign(5, FDefaultColWidth);
  FRowHeights.assign(5, FDefaultRowHeight);
  // The bars are children of the host and sit over its right and lower edges; without a host the
  // grid has no bars.
  if (QWidget* Host = GetWidget()) {
    FVertBar = new QScrollBar(Qt::Vertical, Host);
    FHorzBar = new QScrollBar(Qt::Horizontal, Host);
    for (QScrollBar* Bar : {FVertBar.data(), FHorzBar.data()}) {
      // The keys belong to the grid.
      Bar->setFocusPolicy(Qt::NoFocus);
      Bar->hide();
    }
    // A bar value counts scrollable cells, so value v makes row FFixedRows + v the first one after
    // the fixed rows; the bar as context object ends the connection with the bar.
    QObject::connect(FVertBar, &QScrollBar::valueChanged, FVertBar,
                     [this](int Value) { RunGuarded([&] { SetTopRow(FFixedRows + Value); }); });
    QObject::connect(FHorzBar, &QScrollBar::valueChanged, FHorzBar,
                     [this](int Value) { RunGuarded([&] { SetLeftCol(FFixedCols + Value); }); });
  }
  // Sets sizes and ranges and clamps the starting FTopRow and FLeftCol.
  UpdateScrollBars();
}

TCustomGrid::~TCustomGrid() = default;

// ------------------------------------------------------------ dimensions

void TCustomGrid::SetColCount(int Value) {
  // At least one column is kept, and FFixedCols drops to leave one scrollable column: five columns
  // with two fixed, cut to two, keep one fixed. New columns get the default width.
  Value = std::max(Value, 1);
  FColWidths.resize(static_cast<size_t>(Value), FDefaultColWidth);
  FFixedCols = std::min(FFixedCols, Value - 1);
  ClampCurrent();
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetRowCount(int Value) {
  Value = std::max(Value, 1);
  FRowHeights.resize(static_cast<size_t>(Value), FDefaultRowHeight);
  FFixedRows = std::min(FFixedRows, Value - 1);
  ClampCurrent();
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetFixedCols(int Value) {
  // All columns but the last may be fixed, at most.
  FFixedCols = std::clamp(Value, 0, GetColCount() - 1);
  ClampCurrent();
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetFixedRows(int Value) {
  FFixedRows = std::clamp(Value, 0, GetRowCount() - 1);
  ClampCurrent();
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetColWidth(int ACol, int Value) {
  // at() throws std::out_of_range for a column that does not exist; negative widths become 0.
  FColWidths.at(static_cast<size_t>(ACol)) = std::max(Value, 0);
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetRowHeight(int ARow, int Value) {
  FRowHeights.at(static_cast<size_t>(ARow)) = std::max(Value, 0);
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetGridLineWidth(int Value) {
  FGridLineWidth = std::max(Value, 0);
  UpdateScrollBars();
  Invalidate();
}

// A shrinking grid keeps the current cell inside its non-fixed part.
void TCustomGrid::ClampCurrent() {
  FCol = std::clamp(FCol, FFixedCols, GetColCount() - 1);
  FRow = std::clamp(FRow, FFixedRows, GetRowCount() - 1);
}

// ------------------------------------------------------------ current cell

bool TCustomGrid::MoveTo(int ACol, int ARow) {
  // Fixed and out-of-range cells are refused, and SelectCell may veto the move before anything
  // changes. The editor closes and accepts its text while FCol and FRow still name the old cell,
  // so the text lands there. The cell is scrolled into view even when it is already current.
  if (ACol < FFixedCols || ACol >= GetColCount() || ARow < FFixedRows || ARow >= GetRowCount())
    return false;
  if (ACol != FCol || ARow != FRow) {
    if (!SelectCell(ACol, ARow)) return false;
    HideEditor(true);
    FCol = ACol;
    FRow = ARow;
    Invalidate();
  }
  ScrollInView(ACol, ARow);
  return true;
}

// ------------------------------------------------------------- scrolling

int TCustomGrid::FixedRowsHeight() const {
  // Includes the line after the last fixed row, so the result is the offset where the scrolled
  // rows start.
  return FFixedRows > 0 ? Span(FRowHeights, 0, FFixedRows - 1, FGridLineWidth) + FGridLineWidth : 0;
}

int TCustomGrid::FixedColsWidth() const {
  return FFixedCols > 0 ? Span(FColWidths, 0, FFixedCols - 1, FGridLineWidth) + FGridLineWidth : 0;
}

int TCustomGrid::GetCellAreaWidth() const {
  // The client width less the vertical bar while it is shown, since the bar covers that strip.
  return GetWidth() - (FVertShown ? ScrollBarExtent(GetWidget()) : 0);
}

int TCustomGrid::GetCellAreaHeight() const {
  return GetHeight() - (FHorzShown ? ScrollBarExtent(GetWidget()) : 0);
}

int TCustomGrid::MaxTopRow() const {
  // The largest top row that still fills the room below the fixed rows down to the last row;
  // scrolling further would only leave space after it.
  return FirstToFit(FRowHeights, FFixedRows, GetRowCount() - 1,
                    GetCellAreaHeight() - FixedRowsHeight(), FGridLineWidth);
}

int TCustomGrid::MaxLeftCol() const {
  return FirstToFit(FColWidths, FFixedCols, GetColCount() - 1,
                    GetCellAreaWidth() - FixedColsWidth(), FGridLineWidth);
}

int TCustomGrid::VisibleRowCount() const {
  // Rows that fit whole from FTopRow on; this is the bar's page step and the distance of Page Up
  // and Page Down.
  return CountToFit(FRowHeights, FTopRow, GetCellAreaHeight() - FixedRowsHeight(), FGridLineWidth);
}

int TCustomGrid::VisibleColCount() const {
  return CountToFit(FColWidths, FLeftCol, GetCellAreaWidth() - FixedColsWidth(), FGridLineWidth);
}

QScrollBar* TCustomGrid::GetVertScrollBar() const {
  return FVertBar.data();
}

QScrollBar* TCustomGrid::GetHorzScrollBar() const {
  return FHorzBar.data();
}

void TCustomGrid::SetTopRow(int Value) {
  // Clamped to the scrollable range. The signal blocker keeps the bar update from calling back
  // into SetTopRow, and an open editor moves with its cell or closes.
  Value = std::clamp(Value, FFixedRows, MaxTopRow());
  if (Value == FTopRow) return;
  FTopRow = Value;
  if (FVertBar != nullptr) {
    const QSignalBlocker Quiet(FVertBar);
    FVertBar->setValue(FTopRow - FFixedRows);
  }
  PlaceEditor();
  Invalidate();
}

void TCustomGrid::SetLeftCol(int Value) {
  Value = std::clamp(Value, FFixedCols, MaxLeftCol());
  if (Value == FLeftCol) return;
  FLeftCol = Value;
  if (FHorzBar != nullptr) {
    const QSignalBlocker Quiet(FHorzBar);
    FHorzBar->setValue(FLeftCol - FFixedCols);
  }
  PlaceEditor();
  Invalidate();
}

void TCustomGrid::UpdateScrollBars() {
  const int Extent = ScrollBarExtent(GetWidget());
  const int AllHeight = Span(FRowHeights, 0, GetRowCount() - 1, FGridLineWidth);
  const int AllWidth = Span(FColWidths, 0, GetColCount() - 1, FGridLineWidth);
  // Each bar takes room from the other direction.
  FVertShown = AllHeight > GetHeight();
  FHorzShown = AllWidth > GetWidth() - (FVertShown ? Extent : 0);
  // A horizontal bar takes height from the rows, so the vertical decision is taken again: rows of
  // 190 pixels in a height of 200 need no bar alone, but a 16-pixel horizontal bar leaves 184 and
  // the vertical bar shows too.
  if (FHorzShown && !FVertShown) FVertShown = AllHeight > GetHeight() - Extent;
  // Clamped after the bars are decided, since MaxTopRow and MaxLeftCol depend on the room the bars
  // leave.
  FTopRow = std::clamp(FTopRow, FFixedRows, MaxTopRow());
  FLeftCol = std::clamp(FLeftCol, FFixedCols, MaxLeftCol());
  // Signals are blocked while range and value change, so clamping here does not scroll back
  // through SetTopRow. The vertical bar ends at the cell area's bottom, leaving the corner to the
  // horizontal one.
  if (FVertBar != nullptr) {
    const QSignalBlocker Quiet(FVertBar);
    FVertBar->setGeometry(GetWidth() - Extent, 0, Extent, GetCellAreaHeight());
    FVertBar->setRange(0, MaxTopRow() - FFixedRows);
    FVertBar->setPageStep(VisibleRowCount());
    FVertBar->setValue(FTopRow - FFixedRows);
    FVertBar->setVisible(FVertShown);
  }
  if (FHorzBar != nullptr) {
    const QSignalBlocker Quiet(FHorzBar);
    FHorzBar->setGeometry(0, GetHeight() - Extent, GetCellAreaWidth(), Extent);
    FHorzBar->setRange(0, MaxLeftCol() - FFixedCols);
    FHorzBar->setPageStep(VisibleColCount());
    FHorzBar->setValue(FLeftCol - FFixedCols);
    FHorzBar->setVisible(FHorzShown);
  }
  // The cell area may have changed, so an open editor is moved or closed.
  PlaceEditor();
}

// Fixed rows and columns need no scrolling. Top starts at the row itself when it lies above the
// view, otherwise at FTopRow, and moves down while the span from Top to the row is taller than the
// room. With rows of 20, lines of 1, room 64, FTopRow 0 and row 5, the span 125 drops to 104, 83
// and 62, so Top becomes 3. A row taller than the room ends with Top at the row.
void TCustomGrid::ScrollInView(int ACol, int ARow) {
  if (ARow >= FFixedRows) {
    const int Room = GetCellAreaHeight() - FixedRowsHeight();
    int Top = std::min(FTopRow, ARow);
    for (int Bottom = Span(FRowHeights, Top, ARow, FGridLineWidth); Top < ARow && Bottom > Room;
         ++Top)
      Bottom -= GetRowHeight(Top) + FGridLineWidth;
    SetTopRow(Top);
  }
  if (ACol >= FFixedCols) {
    const int Room = GetCellAreaWidth() - FixedColsWidth();
    int Left = std::min(FLeftCol, ACol);
    for (int Right = Span(FColWidths, Left, ACol, FGridLineWidth); Left < ACol && Right > Room;
         ++Left)
      Right -= GetColWidth(Left) + FGridLineWidth;
    SetLeftCol(Left);
  }
}

void TCustomGrid::Resize() {
  // The bars come first because the room changed; then the current cell is kept in view, and
  // OnResize fires last with the layout done.
  UpdateScrollBars();
  ScrollInView(FCol, FRow);
  TCustomControl::Resize();
}

void TCustomGrid::DoMouseWheelDown(TShiftState Shift, const TPoint& MousePos) {
  TCustomControl::DoMouseWheelDown(Shift, MousePos);
  // Three rows a notch, or columns with Shift; SetTopRow and SetLeftCol clamp at the ends.
  if (Shift.Contains(ssShift))
    SetLeftCol(FLeftCol + WheelLines);
  else
    SetTopRow(FTopRow + WheelLines);
}

void TCustomGrid::DoMouseWheelUp(TShiftState Shift, const TPoint& MousePos) {
  TCustomControl::DoMouseWheelUp(Shift, MousePos);
  if (Shift.Contains(ssShift))
    SetLeftCol(FLeftCol - WheelLines);
  else
    SetTopRow(FTopRow - WheelLines);
}

// --------------------------------------------------------------- geometry

TRect TCustomGrid::CellRect(int ACol, int ARow) const {
  // A default TRect is returned for cells that do not exist or are scrolled out.
  if (ACol < 0 || ACol >= GetColCount() || ARow < 0 || ARow >= GetRowCount()) return TRect{};
  const bool ScrolledOut =
      (ACol >= FFixedCols && ACol < FLeftCol) || (ARow >= FFixedRows && ARow < FTopRow);
  if (ScrolledOut) return TRect{};
  // Left adds every fixed column before the cell, then every scrolled column from FLeftCol: widths
  // of 64, lines of 1, one fixed column, FLeftCol 3 and column 5 give 65 + 65 + 65 = 195. Cells
  // past the area's edge still get a rectangle beyond it.
  int Left = 0;
  for (int C = 0; C < std::min(ACol, FFixedCols); ++C) Left += GetColWidth(C) + FGridLineWidth;
  for (int C = FLeftCol; C < ACol; ++C) Left += GetColWidth(C) + FGridLineWidth;
  int Top = 0;
  for (int R = 0; R < std::min(ARow, FFixedRows); ++R) Top += GetRowHeight(R) + FGridLineWidth;
  for (int R = FTopRow; R < ARow; ++R) Top += GetRowHeight(R) + FGridLineWidth;
  return TRect{Left, Top, Left + GetColWidth(ACol), Top + GetRowHeight(ARow)};
}

bool TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const {
  // The cells in the order they are shown: the fixed ones, then from the
  // first one scrolled to.
  const auto Find = [this](int Pos, const std::vector<int>& Sizes, int Fixed, int First) {
    // Each cell owns the grid line after it, so a point on a line picks the cell before it; a
    // point past the last cell gives -1.
    for (int I = 0, Start = 0; I < static_cast<int>(Sizes.size()); ++I) {
      if (I >= Fixed && I < First) continue;
      const int End = Start + Sizes[static_cast<size_t>(I)] + FGridLineWidth;
      if (Pos >= Start && Pos < End) return I;
      Start = End;
    }
    return -1;
  };
  // Both outputs are written either way; the result is true only when both directions hit a cell.
  ACol = Find(X, FColWidths, FFixedCols, FLeftCol);
  ARow = Find(Y, FRowHeights, FFixedRows, FTopRow);
  return ACol >= 0 && ARow >= 0;
}

// ----------------------------------------------------------------- editor

bool TCustomGrid::GetEditorMode() const {
  // FEditor may be null before the editor is first needed, and FEditorShown tells an open editor
  // from a hidden one.
  return FEditor != nullptr && FEditorShown;
}

QLineEdit* TCustomGrid::GetEditor() const {
  return FEditor.data();
}

QLineEdit& TCustomGrid::Editor() {
  // Created on first use as a frameless, hidden child of the host. The key filter has the editor
  // as parent and goes with it. Only Escape, Return, Enter and the vertical arrows are taken from
  // the editor; other keys, such as Left and Right for the caret, stay with the line edit.
  if (FEditor == nullptr) {
    FEditor = new QLineEdit(GetWidget());
    FEditor->setFrame(false);
    FEditor->hide();
    FEditor->installEventFilter(new TGridEditorKeys(FEditor, [this](int Key) {
      if (Key != Qt::Key_Escape && Key != Qt::Key_Return && Key != Qt::Key_Enter &&
          Key != Qt::Key_Up && Key != Qt::Key_Down)
        return false;
      EditorKey(Key);
      return true;
    }));
    // textEdited fires for the user's edits and not for setText, so filling the editor does not
    // write the text back.
    QObject::connect(FEditor, &QLineEdit::textEdited, FEditor,
                     [this](const QString& Text) { RunGuarded([&] { EditorTextEdited(Text); }); });
  }
  return *FEditor;
}

void TCustomGrid::ShowEditor() {
  if (GetEditorMode() || !CanEditShow()) return;
  // Scrolls first so CellRect gives the cell's place in view; focus moves to the editor so typing
  // reaches it.
  ScrollInView(FCol, FRow);
  QLineEdit& E = Editor();
  const TRect R = CellRect(FCol, FRow);
  E.setGeometry(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
  E.setText(GetEditText(FCol, FRow));
  FEditorShown = true;
  E.show();
  E.setFocus();
}

void TCustomGrid::HideEditor(bool Accept) {
  if (!GetEditorMode()) return;
  // FEditorShown is cleared first, so calls made from SetEditText see no open editor and cannot
  // close it again; the grid is then redrawn to show the cell's text.
  FEditorShown = false;
  FEditor->hide();
  if (Accept) SetEditText(FCol, FRow, FEditor->text());
  Invalidate();
}

void TCustomGrid::PlaceEditor() {
  if (!GetEditorMode()) return;
  const TRect R = CellRect(FCol, FRow);
  // A scrolled-out cell gives an empty rectangle, and so does a zero-width column; a cell starting
  // beyond the cell area would lie under a bar or off the control. In each case the editor closes
  // and keeps its text.
  if (R.Right <= R.Left || R.Left >= GetCellAreaWidth() || R.Top >= GetCellAreaHeight()) {
    HideEditor(true);
    return;
  }
  FEditor->setGeometry(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
}

void TCustomGrid::EditorTextEdited(const QString& Text) {
  // Every edit goes to SetEditText at once, so the cell's value follows the typing.
  if (GetEditorMode()) SetEditText(FCol, FRow, Text);
}

// Keys the editor hands back: Escape drops the text, Enter accepts it and
// the arrows accept it and leave the cell as they would without an editor.
void TCustomGrid::EditorKey(int Key) {
  // Escape goes to the key handler with the editor still open, so that a
  // derived grid can undo what typing already set.
  if (Key != Qt::Key_Escape) HideEditor(true);
  // Return and Enter only close the editor; the arrows then move as KeyDown moves, and Escape
  // reaches KeyDown, which closes the editor without accepting.
  if (Key != Qt::Key_Return && Key != Qt::Key_Enter) KeyDown(Key, TShiftState{});
}

// ------------------------------------------------------------------- hooks

QString TCustomGrid::GetEditText(int, int) const {
  // By default there is no text to edit and SetEditText stores nothing.
  return QString();
}

void TCustomGrid::SetEditText(int, int, const QString&) {}

bool TCustomGrid::CanEditShow() const {
  // Editing needs FEditing set and a current cell outside the fixed part.
  return FEditing && !IsFixed(FCol, FRow);
}

void TCustomGrid::DrawCell(int, int, const TRect& ARect, int) {
  // Fills with the brush Paint chose for the cell's state.
  GetCanvas().FillRect(ARect);
}

bool TCustomGrid::SelectCell(int, int) {
  // Lets MoveTo go to any cell.
  return true;
}

// ------------------------------------------------------------ painting

void TCustomGrid::Paint() {
  TCanvas& Canvas = GetCanvas();
  Canvas.GetBrush().SetColor(GetColor());
  // The background also covers the space after the last cell.
  Canvas.FillRect(GetClientRect());
  // Only the cells in view, placed as CellRect places them; the scroll
  // bars cover what reaches under them.
  const int AreaWidth = GetCellAreaWidth();
  const int AreaHeight = GetCellAreaHeight();
  // Top advances only over shown rows. Scrolled-out rows are skipped without taking room, and
  // drawing stops at the first row that starts past the area; columns follow the same rule.
  for (int R = 0, Top = 0; R < GetRowCount() && Top < AreaHeight; ++R) {
    if (R >= FFixedRows && R < FTopRow) continue;
    for (int C = 0, Left = 0; C < GetColCount() && Left < AreaWidth; ++C) {
      if (C >= FFixedCols && C < FLeftCol) continue;
      const TRect Cell{Left, Top, Left + GetColWidth(C), Top + GetRowHeight(R)};
      Left = Cell.Right + FGridLineWidth;
      // The bit set DrawCell receives: gdFixed for fixed cells, and both gdSelected and gdFocused
      // for the current cell.
      int State = 0;
      if (IsFixed(C, R)) State |= gdFixed;
      if (C == FCol && R == FRow) State |= gdSelected | gdFocused;
      // Cells start from the grid's own colours; DrawCell may change them.
      Canvas.GetBrush().SetColor((State & gdFixed) != 0 ? clBtnFace : GetColor());
      Canvas.GetFont().SetColor(clWindowText);
      DrawCell(C, R, Cell, State);
      // The strip right of the cell runs one line lower and fills the corner where the lines
      // cross. Silver is set after DrawCell, which may leave any brush behind.
      if (FGridLineWidth > 0) {
        Canvas.GetBrush().SetColor(clSilver);
        Canvas.FillRect(
            TRect{Cell.Right, Cell.Top, Cell.Right + FGridLineWidth, Cell.Bottom + FGridLineWidth});
        Canvas.FillRect(TRect{Cell.Left, Cell.Bottom, Cell.Right, Cell.Bottom + FGridLineWidth});
      }
    }
    Top += GetRowHeight(R) + FGridLineWidth;
  }
}

// ------------------------------------------------------------ mouse and keys

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  int C = 0;
  int R = 0;
  // The handler runs first; then a left click on a cell makes it current, and MoveTo refuses fixed
  // cells. The second press of a double click usually hits the now current cell, so MoveTo only
  // scrolls and the editor that DblClick opened stays open.
  if (Button == mbLeft && MouseToCell(X, Y, C, R)) MoveTo(C, R);
}

void TCustomGrid::DblClick() {
  TCustomControl::DblClick();
  // The first press has already made the clicked cell current, so the editor opens on it.
  ShowEditor();
}

void TCustomGrid::KeyDown(int& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // Moves that leave the non-fixed part fail in MoveTo and keep the cell. Home goes to the first
  // scrollable column, and with Ctrl also to the first scrollable row; End does the same toward
  // the last. Page keys move by the rows in view, clamped to the grid.
  switch (Key) {
    case Qt::Key_Up: MoveTo(FCol, FRow - 1); break;
    case Qt::Key_Down: MoveTo(FCol, FRow + 1); break;
    case Qt::Key_Left: MoveTo(FCol - 1, FRow); break;
    case Qt::Key_Right: MoveTo(FCol + 1, FRow); break;
    case Qt::Key_Home: MoveTo(FFixedCols, Shift.Contains(ssCtrl) ? FFixedRows : FRow); break;
    case Qt::Key_End:
      MoveTo(GetColCount() - 1, Shift.Contains(ssCtrl) ? GetRowCount() - 1 : FRow);
      break;
    case Qt::Key_PageDown:
      MoveTo(FCol, std::min(FRow + VisibleRowCount(), GetRowCount() - 1));
      break;
    case Qt::Key_PageUp: MoveTo(FCol, std::max(FRow - VisibleRowCount(), FFixedRows)); break;
    case Qt::Key_F2: ShowEditor(); break;
    case Qt::Key_Escape: HideEditor(false); break;
    default: return;
  }
  // A handled key is set to 0 so callers see it used; other keys return unchanged.
  Key = 0;
}
