#pragma once

#include "platform/TCustomControl.h"

#include <QPointer>
#include <QString>

#include <vector>

class QLineEdit;
class QScrollBar;

// What a cell is when DrawCell paints it.
enum TGridDrawStateFlag { gdSelected = 1, gdFocused = 2, gdFixed = 4 };

// Interaction: a small grid of cells with fixed leading rows and columns,
// one current cell, arrow-key movement and an inline text editor. Derived
// grids supply the texts and the painting through the virtual hooks; the
// grid keeps no cell data of its own.
//
// Geometry is in client pixels: each cell is followed by a grid line of
// GridLineWidth pixels on its right and bottom. The fixed rows and columns
// stay put; the others scroll under them, by scroll bars that show when
// the cells do not fit, by the wheel (Shift for columns), and by moving
// the current cell, which is always scrolled into view. A cell scrolled
// out at the top or left has an empty CellRect.
//
// The editor is a QLineEdit child of the host widget (the Qt parent frees
// it). While it is shown, each change of its text reaches SetEditText with
// GetEditorMode() true; when it is accepted the final text reaches
// SetEditText once more with GetEditorMode() already false.
class TCustomGrid : public TCustomControl {
 public:
  explicit TCustomGrid(TComponent* AOwner);
  ~TCustomGrid() override;

  QString ClassName() const override { return QStringLiteral("TCustomGrid"); }

  int GetColCount() const { return static_cast<int>(FColWidths.size()); }
  void SetColCount(int Value);
  int GetRowCount() const { return static_cast<int>(FRowHeights.size()); }
  void SetRowCount(int Value);
  int GetFixedCols() const { return FFixedCols; }
  void SetFixedCols(int Value);
  int GetFixedRows() const { return FFixedRows; }
  void SetFixedRows(int Value);
  // Applies to columns and rows added later and to none that exist.
  int GetDefaultColWidth() const { return FDefaultColWidth; }
  void SetDefaultColWidth(int Value) { FDefaultColWidth = Value; }
  int GetDefaultRowHeight() const { return FDefaultRowHeight; }
  void SetDefaultRowHeight(int Value) { FDefaultRowHeight = Value; }
  int GetColWidth(int ACol) const { return FColWidths.at(static_cast<size_t>(ACol)); }
  void SetColWidth(int ACol, int Value);
  int GetRowHeight(int ARow) const { return FRowHeights.at(static_cast<size_t>(ARow)); }
  void SetRowHeight(int ARow, int Value);
  int GetGridLineWidth() const { return FGridLineWidth; }
  void SetGridLineWidth(int Value);
  // Whether the editor may be shown at all (CanEditShow asks this first).
  bool GetEditing() const { return FEditing; }
  void SetEditing(bool Value) { FEditing = Value; }

  // -- current cell

  int GetCol() const { return FCol; }
  void SetCol(int Value) { MoveTo(Value, FRow); }
  int GetRow() const { return FRow; }
  void SetRow(int Value) { MoveTo(FCol, Value); }
  // Makes (ACol, ARow) current when it is a non-fixed cell and SelectCell
  // agrees; an open editor is accepted first. True when it moved.
  bool MoveTo(int ACol, int ARow);

  // -- geometry (client pixels)

  // The cell without its grid lines; empty for a cell outside the grid.
  TRect CellRect(int ACol, int ARow) const;
  // The cell under (X, Y); false outside every cell.
  bool MouseToCell(int X, int Y, int& ACol, int& ARow) const;

  // -- scrolling

  // The first non-fixed row and column shown under the fixed ones.
  int GetTopRow() const { return FTopRow; }
  void SetTopRow(int Value);
  int GetLeftCol() const { return FLeftCol; }
  void SetLeftCol(int Value);
  // Non-fixed rows and columns shown whole from TopRow and LeftCol (at
  // least 1).
  int VisibleRowCount() const;
  int VisibleColCount() const;
  // The client area less the scroll bars shown.
  int GetCellAreaWidth() const;
  int GetCellAreaHeight() const;
  // Children of the host widget, shown only while needed.
  QScrollBar* GetVertScrollBar() const;
  QScrollBar* GetHorzScrollBar() const;

  // -- editor

  bool GetEditorMode() const;
  // Opens the editor over the current cell when CanEditShow allows it.
  void ShowEditor();
  // Closes the editor; with Accept its text is set on the cell.
  void HideEditor(bool Accept);
  // The editor control, or none before it was first shown.
  QLineEdit* GetEditor() const;

  // What the key handler does, callable from tests (Key is a Qt::Key).
  void KeyDown(int& Key, TShiftState Shift) override;

 protected:
  // The text the editor starts with.
  virtual QString GetEditText(int ACol, int ARow) const;
  virtual void SetEditText(int ACol, int ARow, const QString& Value);
  virtual bool CanEditShow() const;
  // State is a set of TGridDrawStateFlag. The default fills the cell.
  virtual void DrawCell(int ACol, int ARow, const TRect& ARect, int AState);
  // Whether the cell may become current.
  virtual bool SelectCell(int ACol, int ARow);

  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void DblClick() override;
  void DoMouseWheelDown(TShiftState Shift, const TPoint& MousePos) override;
  void DoMouseWheelUp(TShiftState Shift, const TPoint& MousePos) override;
  void Resize() override;

  bool IsFixed(int ACol, int ARow) const { return ACol < FFixedCols || ARow < FFixedRows; }

 private:
  void ClampCurrent();
  // Sizes, places and shows the scroll bars for the cells and the client
  // size, and keeps TopRow and LeftCol within what can scroll.
  void UpdateScrollBars();
  void ScrollInView(int ACol, int ARow);
  // The largest TopRow (LeftCol) that still fills the cell area.
  int MaxTopRow() const;
  int MaxLeftCol() const;
  // Moves an open editor with its cell; accepts and closes it when the
  // cell scrolled out.
  void PlaceEditor();
  // Pixels of the fixed rows (columns) with their grid lines.
  int FixedRowsHeight() const;
  int FixedColsWidth() const;
  void EditorTextEdited(const QString& Text);
  void EditorKey(int Key);
  QLineEdit& Editor();

  std::vector<int> FColWidths;
  std::vector<int> FRowHeights;
  int FFixedCols = 1;
  int FFixedRows = 1;
  int FDefaultColWidth = 64;
  int FDefaultRowHeight = 24;
  int FGridLineWidth = 1;
  bool FEditing = true;
  int FCol = 1;
  int FRow = 1;
  int FTopRow = 1;
  int FLeftCol = 1;
  // caches: the editor (Qt child of the host widget, made on first use)
  QPointer<QLineEdit> FEditor;
  bool FEditorShown = false;
  // caches: the scroll bars (Qt children of the host widget, made with the
  // grid) and whether they are needed (set by UpdateScrollBars)
  QPointer<QScrollBar> FVertBar;
  QPointer<QScrollBar> FHorzBar;
  bool FVertShown = false;
  bool FHorzShown = false;
};
