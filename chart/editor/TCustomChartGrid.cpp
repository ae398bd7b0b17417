/*
 * Shows the points of one series, or of every series of a chart, as an editable grid and writes
 * edits straight back into the series' value lists, labels, null flags and colours. Column 0
 * numbers the points, optional colours and labels columns follow, then one column per value list
 * of each shown series, cached in FColumns and FXShown by RecalcDimensions. That method must run
 * again whenever the shown series, their point counts or the Show flags change. Chart events
 * either repaint or rebuild the layout, and free notifications clear the chart, series, panel and
 * navigator pointers.
 */
#include "chart/editor/TCustomChartGrid.h"

#include "chart/core/KorEngine.h"
#include "chart/core/KorProcs.h"
#include "chart/core/TChartSeries.h"
#include "chart/core/TChartValueList.h"
#include "chart/core/TCustomChart.h"
#include "chart/core/TCustomChartLegend.h"
#include "chart/core/TKorEvent.h"
#include "chart/core/TLabelsList.h"
#include "chart/editor/TChartGridNavigator.h"

#include "platform/Cursors.h"
#include "platform/FormatSettings.h"
#include "platform/ModalHooks.h"
#include "platform/TCanvas.h"
#include "platform/TDateTime.h"

#include <QLineEdit>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int NumberColumnWidth = 30;  // pixels
constexpr int ColorsColumnWidth = 40;
constexpr int HeaderRowHeight = 20;
constexpr int RowHeight = 16;
constexpr int SymbolInset = 4;  // pixels from the header cell's corner
constexpr int SymbolSize = 12;
constexpr int TextInset = 2;

// Whether a series' X values are anything but 0, 1, 2, ...
bool HasOwnXValues(const TChartSeries& ASeries) {
  // Compares each X value with its index: X = 0, 1, 2 gives false, X = 0, 2, 4 gives true at index
  // 1, and an empty list gives false.
  const TChartValueList& X = ASeries.GetXValues();
  for (int I = 0; I < X.Count(); ++I)
    if (X.Data()[I] != I) return true;
  return false;
}

QString ValueText(const TChartSeries& ASeries, const TChartValueList& List, int Index) {
  const double Value = List.GetValue(Index);
  // A value of 1 or more is shown as date and time; a smaller one, such as 0.5, holds only a time
  // of day and is shown as a time.
  if (List.GetDateTime()) return Value >= 1 ? DateTimeToStr(Value) : TimeToStr(Value);
  return FormatFloat(ASeries.GetValueFormat(), Value);
}

// A text as a value of List; false when it is neither a number nor (for
// a date-time list) a date or time.
bool ReadValue(const TChartValueList& List, const QString& Text, double& Value) {
  if (List.GetDateTime()) {
    TDateTime D = 0;
    // Full date-time, then date only, then time only are tried in that order; only the number
    // fallback below trims the text.
    if (TryStrToDateTime(Text, D) || TryStrToDate(Text, D) || TryStrToTime(Text, D)) {
      Value = D;
      return true;
    }
  }
  return TryStrToFloat(Text.trimmed(), Value);
}

// Appends null points (X = their index) until ASeries has point Index.
void FillUpTo(TChartSeries& ASeries, int Index) {
  while (ASeries.Count() <= Index) ASeries.AddNullXY(ASeries.Count(), 0);
}

}  // namespace

TCustomChartGrid::TCustomChartGrid(TComponent* AOwner) : TCustomGrid(AOwner) {
  // Set before RecalcDimensions, which gives every data row the default row height.
  SetDefaultRowHeight(RowHeight);
  // The hand cursor is the one MouseMove shows over colour cells.
  KorRegisterHandCursor();
  RecalcDimensions();
}

TCustomChartGrid::~TCustomChartGrid() {
  Destroying();
  // Takes the grid off the listened panel's listener list so no chart event reaches it later.
  ListenTo(nullptr);
}

// ------------------------------------------------------------ properties

void TCustomChartGrid::SetChart(TCustomChart* Value) {
  // Chart and series are exclusive: setting one clears the other, so leaving series mode for the
  // same chart still rebuilds.
  if (Value == FChart && FSeries == nullptr) return;
  if (FSeries != nullptr) RemoveFreeNotification(FSeries);
  FSeries = nullptr;
  if (FChart != nullptr) RemoveFreeNotification(FChart);
  FChart = Value;
  if (FChart != nullptr) FChart->FreeNotification(this);
  ListenTo(FChart);
  Regenerate();
}

void TCustomChartGrid::SetSeries(TChartSeries* Value) {
  // Like SetChart, this returns early only when nothing would change, i.e. the same series and no
  // chart set.
  if (Value == FSeries && FChart == nullptr) return;
  if (FChart != nullptr) RemoveFreeNotification(FChart);
  FChart = nullptr;
  if (FSeries != nullptr) RemoveFreeNotification(FSeries);
  FSeries = Value;
  if (FSeries != nullptr) FSeries->FreeNotification(this);
  // A series is followed through its parent chart, since that panel sends the series events.
  ListenTo(FSeries != nullptr ? FSeries->GetParentChart() : nullptr);
  Regenerate();
}

void TCustomChartGrid::SetShowColors(bool Value) {
  if (SetIfChanged(FShowColors, Value)) RecalcDimensions();
}

void TCustomChartGrid::SetShowLabels(bool Value) {
  if (SetIfChanged(FShowLabels, Value)) RecalcDimensions();
}

void TCustomChartGrid::SetShowXValues(TChartGridShow Value) {
  if (SetIfChanged(FShowXValues, Value)) RecalcDimensions();
}

void TCustomChartGrid::SetShowFields(bool Value) {
  if (SetIfChanged(FShowFields, Value)) RecalcDimensions();
}

void TCustomChartGrid::ListenTo(TCustomAxisPanel* Panel) {
  if (Panel == FListened) {
    // The chart's own link may have been dropped by SetChart or SetSeries.
    if (Panel != nullptr) Panel->FreeNotification(this);
    return;
  }
  if (FListened != nullptr) {
    FListened->RemoveListener(this);
    // The free link stays when the old panel is the chart still shown, which needs it in its own
    // right.
    if (FListened != FChart) RemoveFreeNotification(FListened);
  }
  FListened = Panel;
  if (FListened != nullptr) {
    FListened->FreeNotification(this);
    FListened->GetListeners().Add(this);
  }
}

// ---------------------------------------------------------------- layout

int TCustomChartGrid::LabelsColumn() const {
  // The labels column follows the colours column when that is shown.
  if (!FShowLabels) return -1;
  return FShowColors ? 2 : 1;
}

int TCustomChartGrid::FirstValueColumn() const {
  // Number column, then colours and labels when shown: with both shown the values start at column
  // 3, with neither at column 1.
  return 1 + (FShowColors ? 1 : 0) + (FShowLabels ? 1 : 0);
}

std::vector<TChartSeries*> TCustomChartGrid::ShownSeries() const {
  // In series mode only that series is shown; with neither a chart nor a series the list is empty.
  if (FSeries != nullptr) return {FSeries};
  std::vector<TChartSeries*> Result;
  if (FChart != nullptr)
    for (int I = 0; I < FChart->SeriesCount(); ++I) Result.push_back(FChart->GetSeries(I));
  return Result;
}

bool TCustomChartGrid::XColumnShown(const TChartSeries& ASeries) const {
  return std::find(FXShown.begin(), FXShown.end(), &ASeries) != FXShown.end();
}

const TCustomChartGrid::TValueColumn* TCustomChartGrid::ValueColumn(int ACol) const {
  // Maps a grid column to FColumns: with values starting at column 3, column 5 is FColumns[2];
  // number, colours, labels and out-of-range columns give nullptr.
  const int Index = ACol - FirstValueColumn();
  if (Index < 0 || Index >= static_cast<int>(FColumns.size())) return nullptr;
  return &FColumns[static_cast<size_t>(Index)];
}

TChartSeries* TCustomChartGrid::SeriesOfColumn(int ACol) const {
  const TValueColumn* Column = ValueColumn(ACol);
  return Column != nullptr ? Column->Series : nullptr;
}

TChartValueList* TCustomChartGrid::ValueListOfColumn(int ACol) const {
  const TValueColumn* Column = ValueColumn(ACol);
  return Column != nullptr ? Column->List : nullptr;
}

TChartSeries* TCustomChartGrid::ColorsSeries() const {
  const std::vector<TChartSeries*> Shown = ShownSeries();
  // The colours column always belongs to the first shown series.
  return Shown.empty() ? nullptr : Shown.front();
}

TChartSeries* TCustomChartGrid::CurrentSeries() const {
  TChartSeries* S = SeriesOfColumn(GetCol());
  // Off the value columns the first shown series stands in.
  return S != nullptr ? S : ColorsSeries();
}

void TCustomChartGrid::RecalcDimensions() {
  FColumns.clear();
  FXShown.clear();
  int MaxCount = 0;
  for (TChartSeries* S : ShownSeries()) {
    // A series freed later must let the grid know, whoever owns it.
    S->FreeNotification(this);
    MaxCount = std::max(MaxCount, S->Count());
    // With cgsAuto a series gets an X column only when its X values differ from their indexes.
    const bool ShowX = FShowXValues == cgsYes || (FShowXValues == cgsAuto && HasOwnXValues(*S));
    bool First = true;
    if (ShowX) {
      FXShown.push_back(S);
      // FirstOfSeries marks the series' first column, where the title with its symbol is drawn;
      // e.g. a series with X 0, 2, 4 and one extra list gets X (first), Y, extra.
      FColumns.push_back({S, &S->GetXValues(), First});
      First = false;
    }
    FColumns.push_back({S, &S->GetYValues(), First});
    const TChartValueLists& Lists = S->GetValuesList();
    for (int I = 0; I < Lists.Count(); ++I) {
      TChartValueList* L = Lists[I];
      // X and Y also sit in the series' value-list collection, so they are skipped here to avoid
      // twice-listed columns.
      if (L != &S->GetXValues() && L != &S->GetYValues()) FColumns.push_back({S, L, false});
    }
  }
  const int Cols = FirstValueColumn() + static_cast<int>(FColumns.size());
  // At least two columns and one data row are kept so the fixed column 0 has a cell beside it even
  // with no series or no points.
  SetColCount(std::max(Cols, 2));
  SetFixedCols(1);
  SetRowCount(FirstDataRow() + std::max(MaxCount, 1));
  SetFixedRows(FirstDataRow());
  SetColWidth(0, NumberColumnWidth);
  for (int C = 1; C < GetColCount(); ++C)
    SetColWidth(C, C == ColorsColumn() ? ColorsColumnWidth : GetDefaultColWidth());
  for (int R = 0; R < GetRowCount(); ++R)
    SetRowHeight(R, R == 0 ? HeaderRowHeight : GetDefaultRowHeight());
  // Runs after the widths are reset, so titles can only widen the default width.
  FitTitleColumns();
  Invalidate();
  UpdateNavigator();
}

void TCustomChartGrid::FitTitleColumns() {
  for (int C = FirstValueColumn(); C < GetColCount(); ++C)
    if (!HeaderTitle(C).isEmpty()) SetColWidth(C, std::max(GetColWidth(C), TitleWidth(C)));
  Invalidate();
}

int TCustomChartGrid::TitleWidth(int ACol) {
  return TitleOffset + GetCanvas().TextWidth(HeaderTitle(ACol)) + TextInset;
}

void TCustomChartGrid::Regenerate() {
  // Passing false discards an open edit, as StopEditing does on cancel, before the layout changes
  // under it.
  HideEditor(false);
  RecalcDimensions();
  MoveTo(1, FirstDataRow());
  UpdateNavigator();
}

// ------------------------------------------------------------- cell texts

QString TCustomChartGrid::CellText(int ACol, int ARow) const {
  const int Index = ARow - FirstDataRow();
  // Column 0 shows "#" in the title row, the point index on data rows and nothing in the
  // field-names row.
  if (ACol == 0) return Index >= 0 ? QString::number(Index) : (ARow == 0 ? "#" : QString());
  if (ARow == 1 && FShowFields) {
    if (ACol == LabelsColumn()) return QStringLiteral("Text");
    if (ACol == ColorsColumn()) return QStringLiteral("Colors");
    const TChartValueList* L = ValueListOfColumn(ACol);
    return L != nullptr ? L->GetName() : QString();
  }
  if (ARow == 0) {
    // Titles are drawn with the series symbol; only the field names are
    // plain text.
    const TChartValueList* L = ValueListOfColumn(ACol);
    // In series mode without a field-names row the title row shows the list names as plain text;
    // every other title comes from DrawHeaderCell.
    return FSeries != nullptr && !FShowFields && L != nullptr ? L->GetName() : QString();
  }
  if (Index < 0 || ACol == ColorsColumn()) return QString();
  if (ACol == LabelsColumn()) {
    for (TChartSeries* S : ShownSeries())
      if (S->GetLabels().Count() > Index) return S->GetXLabel(Index);
    return QString();
  }
  const TValueColumn* Column = ValueColumn(ACol);
  // Rows beyond a series' own point count stay empty for its columns.
  if (Column == nullptr || Column->Series->Count() <= Index) return QString();
  return ValueText(*Column->Series, *Column->List, Index);
}

QString TCustomChartGrid::GetEditText(int ACol, int ARow) const {
  return CellText(ACol, ARow);
}

void TCustomChartGrid::SetEditText(int ACol, int ARow, const QString& Value) {
  const std::vector<TChartSeries*> Shown = ShownSeries();
  const int Index = ARow - FirstDataRow();
  if (Shown.empty() || Index < 0 || ACol == ColorsColumn()) return;
  // Every shown series is marked as holding manual data, even for a value edit of one column.
  for (TChartSeries* S : Shown) S->SetManualData(true);
  if (ACol == LabelsColumn()) {
    for (TChartSeries* S : Shown) {
      // A label goes to every shown series, each filled up first: editing row 4 of a two-point
      // series adds three null points.
      FillUpTo(*S, Index);
      S->SetXLabel(Index, Value);
    }
  } else if (const TValueColumn* Column = ValueColumn(ACol)) {
    SetValueText(*Column, Index, Value);
  } else {
    return;
  }
  // The handler is reached only for label and value columns; other columns left earlier.
  if (OnSetEditText) OnSetEditText(this, ACol, ARow, Value);
  UpdateNavigator();
}

void TCustomChartGrid::SetValueText(const TValueColumn& Column, int Index, const QString& Value) {
  TChartSeries& S = *Column.Series;
  FillUpTo(S, Index);
  // An empty text nulls the point only once the editor is closed; while typing, an emptied cell
  // keeps the old value.
  if (!Value.trimmed().isEmpty()) {
    double V = 0;
    // A text that is no value leaves the value as it was.
    if (!ReadValue(*Column.List, Value, V)) return;
    const bool WasNull = S.IsNull(Index);
    // Storing a value clears the null flag of a point that was null, such as one just added by
    // FillUpTo.
    Column.List->SetValue(Index, V);
    if (WasNull) S.SetNull(Index, false);
  } else if (!GetEditorMode()) {
    S.SetNull(Index);
  }
  S.RefreshSeries();
  S.Repaint();
  Invalidate();
}

// --------------------------------------------------------------- editing

bool TCustomChartGrid::CanEditShow() const {
  if (!TCustomGrid::CanEditShow() || GetCol() == ColorsColumn()) return false;
  bool CanEdit = true;
  if (OnEditingCell)
    OnEditingCell(const_cast<TCustomChartGrid*>(this), GetCol(), GetRow(), CanEdit);
  return CanEdit;
}

void TCustomChartGrid::StartEditing() {
  if (GetEditorMode()) return;
  // Kept so that StopEditing(true) can write the old text back.
  FOldText = GetEditText(GetCol(), GetRow());
  ShowEditor();
  UpdateNavigator();
}

void TCustomChartGrid::StopEditing(bool Cancel) {
  if (!GetEditorMode()) return;
  if (!Cancel) {
    HideEditor(true);
  } else {
    HideEditor(false);
    // Typing already reached the series; the kept text puts it back.
    SetEditText(GetCol(), GetRow(), FOldText);
  }
  UpdateNavigator();
}

// ------------------------------------------------------------ operations

void TCustomChartGrid::Insert() {
  const std::vector<TChartSeries*> Shown = ShownSeries();
  if (Shown.empty()) return;
  StopEditing(false);
  for (TChartSeries* S : Shown) {
    S->SetManualData(true);
    // Insert appends a null point to every shown series, with X equal to its index, rather than
    // inserting at the current row.
    S->AddNullXY(S->Count(), 0);
  }
  RecalcDimensions();
  // The new point is the last row, which the cursor moves to.
  MoveTo(GetCol(), GetRowCount() - 1);
  UpdateNavigator();
}

void TCustomChartGrid::Delete() {
  const int Index = GetRow() - FirstDataRow();
  if (Index < 0) return;
  // An open edit is cancelled first so it cannot write into the row being removed.
  StopEditing(true);
  for (TChartSeries* S : ShownSeries()) {
    if (S->Count() <= Index) continue;
    S->Delete(Index);
    // Without their own column the X values are point numbers.
    if (!XColumnShown(*S)) {
      // For example, X = 0, 1, 2, 3 with point 1 deleted becomes 0, 2, 3 and is renumbered to 0,
      // 1, 2.
      S->GetXValues().FillSequence();
      S->RefreshSeries();
    }
  }
  RecalcDimensions();
}

void TCustomChartGrid::AppendRow() {
  TChartSeries* S = CurrentSeries();
  if (S == nullptr) return;
  StopEditing(false);
  S->SetManualData(true);
  // A series shorter than the grid is filled up to the new row, so that
  // the row has its point.
  FillUpTo(*S, GetRowCount() - FirstDataRow());
  SetRowCount(GetRowCount() + 1);
  SetRowHeight(GetRowCount() - 1, GetDefaultRowHeight());
  MoveTo(GetCol(), GetRowCount() - 1);
  UpdateNavigator();
}

// Up from the last row drops a point that was only just appended and left
// empty.
bool TCustomChartGrid::DeleteLastNullRow() {
  TChartSeries* S = CurrentSeries();
  const int Index = GetRow() - FirstDataRow();
  // Only the current series is trimmed, only at its last point, and never its point 0, so at least
  // one data row stays.
  if (S == nullptr || Index <= 0 || Index != S->Count() - 1) return false;
  // A point with a value or a label is kept.
  if (!S->IsNull(Index) || !S->GetXLabel(Index).isEmpty()) return false;
  S->Delete(Index);
  // The current cell moves up with the shrinking grid.
  SetRowCount(GetRowCount() - 1);
  return true;
}

void TCustomChartGrid::ChangeColor() {
  TChartSeries* S = ColorsSeries();
  const int Index = GetRow() - FirstDataRow();
  // Rows beyond the colours series' points have no colour to change.
  if (S == nullptr || Index < 0 || Index >= S->Count()) return;
  TColorDialogRequest Request;
  Request.Color = S->GetValueColor(Index);
  Request.Parent = GetWidget();
  const TColorDialogAnswer Answer = ExecuteColorDialog(Request);
  if (!Answer.Accepted) return;
  // Nothing changes when the dialog is dismissed.
  S->SetValueColor(Index, Answer.Color);
  S->SetManualData(true);
  Invalidate();
  if (OnChangeColor) OnChangeColor(this);
}

// ------------------------------------------------------------ keys and mouse

void TCustomChartGrid::KeyDown(int& Key, TShiftState Shift) {
  const bool OnColors = GetCol() == ColorsColumn();
  const bool LastRow = GetRow() == GetRowCount() - 1;
  // On the colours column these keys open the colour dialog; this test comes before the plain F2
  // branch so F2 does not start editing there.
  if (OnColors && (Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Space ||
                   Key == Qt::Key_F2)) {
    ChangeColor();
  } else if (Key == Qt::Key_Insert) {
    Insert();
  } else if (Key == Qt::Key_Delete && Shift.Contains(ssCtrl)) {
    Delete();
  } else if (Key == Qt::Key_Down && LastRow && GetEditing()) {
    AppendRow();
  } else if (Key == Qt::Key_Up && LastRow && DeleteLastNullRow()) {
    Invalidate();
  } else if (Key == Qt::Key_F2) {
    StartEditing();
  } else if (Key == Qt::Key_Escape) {
    StopEditing(true);
  } else {
    TCustomGrid::KeyDown(Key, Shift);
    UpdateNavigator();
    return;
  }
  // A handled key is cleared so the caller does not act on it again.
  Key = 0;
  UpdateNavigator();
}

void TCustomChartGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomGrid::MouseDown(Button, Shift, X, Y);
  UpdateNavigator();
}

void TCustomChartGrid::UpdateNavigator() {
  // Skipped while the grid is destroying.
  if (FNavigator != nullptr && !InState(csDestroying)) FNavigator->EnableButtons();
}

void TCustomChartGrid::DblClick() {
  TCustomControl::DblClick();
  // A double click on the colours column opens the colour dialog; elsewhere it starts editing.
  if (GetCol() == ColorsColumn())
    ChangeColor();
  else
    StartEditing();
}

void TCustomChartGrid::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomGrid::MouseMove(Shift, X, Y);
  int C = 0;
  int R = 0;
  const bool InCell = MouseToCell(X, Y, C, R);
  // The hand cursor appears only over colour cells of data rows.
  const bool OverColor = InCell && C == ColorsColumn() && R >= FirstDataRow();
  SetCursor(OverColor ? crHandPoint : crDefault);
  // A title cut short shows whole as the cell's tool tip.
  QString Tip;
  if (InCell && R == 0) {
    const QString Title = HeaderTitle(C);
    if (!Title.isEmpty() && ShownHeaderTitle(C) != Title) Tip = Title;
  }
  // The tool tip is set only when it differs from the present one.
  if (QWidget* Host = GetWidget(); Host != nullptr && Host->toolTip() != Tip) Host->setToolTip(Tip);
}

// ----------------------------------------------------------------- drawing

QString TCustomChartGrid::HeaderTitle(int ACol) const {
  const TValueColumn* Column = ValueColumn(ACol);
  const bool Titled =
      Column != nullptr && (FSeries != nullptr ? FShowFields : Column->FirstOfSeries);
  if (!Titled) return QString();
  QString Title = SeriesTitleOrName(Column->Series);
  // Line breaks become spaces so the title stays on one line.
  return Title.replace('\n', ' ').replace('\r', ' ');
}

QString TCustomChartGrid::ShownHeaderTitle(int ACol) {
  const QString Title = HeaderTitle(ACol);
  const TRect Cell = CellRect(ACol, 0);
  // Columns are as wide as their titles; only the edge of the cells in
  // view (until scrolled) or a title wider than the grid leaves too little
  // room.
  const int Room = std::min(Cell.Right, GetCellAreaWidth()) - Cell.Left - TitleOffset - TextInset;
  const TCanvas& Canvas = GetCanvas();
  if (Canvas.TextWidth(Title) <= Room) return Title;
  const QString Ellipsis(QChar(0x2026));
  // The longest start of the title that fits with the ellipsis.
  qsizetype Fits = 0;
  // Invariant: Fits characters plus the ellipsis fit and Beyond characters do not; with a
  // 10-character title the first probe is 5, and the search stops when Beyond is Fits + 1.
  qsizetype Beyond = Title.size();
  while (Beyond - Fits > 1) {
    const qsizetype Middle = (Fits + Beyond) / 2;
    if (Canvas.TextWidth(Title.left(Middle) + Ellipsis) <= Room)
      Fits = Middle;
    else
      Beyond = Middle;
  }
  return Title.left(Fits) + Ellipsis;
}

void TCustomChartGrid::DrawHeaderCell(int ACol, const TRect& ARect) {
  TCanvas& Canvas = GetCanvas();
  if (HeaderTitle(ACol).isEmpty()) {
    Canvas.TextRect(ARect, ARect.Left + TextInset, ARect.Top + TextInset, CellText(ACol, 0));
    return;
  }
  // A non-empty title implies a value column, so the series lookup below is never null.
  Canvas.FillRect(ARect);
  const TRect Symbol{ARect.Left + SymbolInset, ARect.Top + SymbolInset,
                     ARect.Left + SymbolInset + SymbolSize, ARect.Top + SymbolInset + SymbolSize};
  PaintSeriesLegend(ValueColumn(ACol)->Series, Canvas, Symbol);
  // A clear brush keeps the text from painting over the symbol; the solid brush is restored for
  // later cells.
  Canvas.GetBrush().SetStyle(bsClear);
  Canvas.TextRect(ARect, ARect.Left + TitleOffset, ARect.Top + TextInset, ShownHeaderTitle(ACol));
  Canvas.GetBrush().SetStyle(bsSolid);
}

void TCustomChartGrid::DrawCell(int ACol, int ARow, const TRect& ARect, int AState) {
  TCanvas& Canvas = GetCanvas();
  if (ARow == 0 && ACol > 0) {
    DrawHeaderCell(ACol, ARect);
    return;
  }
  const int Index = ARow - FirstDataRow();
  if (ACol == ColorsColumn() && Index >= 0) {
    TChartSeries* S = ColorsSeries();
    // Points without a colour of their own show the grid's colour.
    if (S != nullptr && Index < S->Count() && !S->IsNull(Index))
      Canvas.GetBrush().SetColor(S->GetValueColor(Index));
    Canvas.FillRect(ARect);
    return;
  }
  // Only selected non-fixed cells get the highlight colours.
  if ((AState & gdSelected) != 0 && (AState & gdFixed) == 0) {
    Canvas.GetBrush().SetColor(clHighlight);
    Canvas.GetFont().SetColor(clHighlightText);
  }
  Canvas.TextRect(ARect, ARect.Left + TextInset, ARect.Top + TextInset / 2, CellText(ACol, ARow));
}

// ------------------------------------------------------------ notifications

void TCustomChartGrid::KorEvent(TKorEvent& Event) {
  if (InState(csDestroying)) return;
  auto* E = dynamic_cast<TKorSeriesEvent*>(&Event);
  if (E == nullptr) return;
  // Colour and data changes keep the columns and only repaint; any other series event can change
  // series or lists, so the layout is rebuilt.
  if (E->Event == seChangeColor || E->Event == seDataChanged)
    Invalidate();
  else
    RecalcDimensions();
}

void TCustomChartGrid::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomGrid::Notification(AComponent, Operation);
  if (Operation != TOperation::opRemove) return;
  // A freed panel takes its listeners with it.
  if (AComponent == FListened) FListened = nullptr;
  if (AComponent == FNavigator) FNavigator = nullptr;
  if (AComponent == FChart) FChart = nullptr;
  if (AComponent == FSeries) {
    FSeries = nullptr;
    // ListenTo(nullptr) here also drops the series' parent chart as listened panel.
    ListenTo(nullptr);
  }
  const bool Shown = std::any_of(FColumns.begin(), FColumns.end(),
                                 [&](const TValueColumn& C) { return C.Series == AComponent; });
  if (Shown) {
    // A freed series has left its chart by now; the columns are rebuilt
    // without it.
    std::erase_if(FColumns, [&](const TValueColumn& C) { return C.Series == AComponent; });
    std::erase(FXShown, AComponent);
    if (!InState(csDestroying)) {
      HideEditor(false);
      RecalcDimensions();
    }
  }
}
