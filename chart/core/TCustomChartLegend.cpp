/*
 * Lays out and paints a chart legend. DrawLegend drives each pass: it resolves the effective
 * style, counts the entries (paging or scrolling moves FFirstValue) and measures the item height
 * and the title. LayoutVertical or LayoutHorizontal then chooses rows, columns and FLastValue and
 * gathers the column texts, and PlaceVertical or PlaceHorizontal fixes the bounds and the x
 * positions of symbols and text. After that the items and the more-marks are drawn and the plot
 * rectangle is shrunk. The layout fields filled in that pass are read later by Clicked,
 * DoMouseDown and the scrolling helpers, so these answer for the last drawn layout.
 * PaintSeriesLegend draws one series' symbol onto any canvas.
 */
#include "chart/core/TCustomChartLegend.h"

#include "chart/core/KorCanvas.h"
#include "chart/core/KorEngine.h"
#include "chart/core/KorException.h"
#include "chart/core/KorProcs.h"
#include "chart/core/Korconst.h"
#include "chart/core/Korhtml.h"
#include "chart/core/TCanvas3D.h"
#include "chart/core/TChart.h"
#include "chart/core/TChartHiddenPen.h"
#include "chart/core/TChartLegend.h"
#include "chart/core/TChartLegendGradient.h"
#include "chart/core/TKorFont.h"
#include "chart/core/TKorShadow.h"
#include "chart/core/TLegendItem.h"
#include "chart/core/TLegendItems.h"
#include "chart/core/TLegendSymbol.h"
#include "chart/core/TLegendTitle.h"

#include "platform/Rounding.h"
#include "platform/TBrush.h"
#include "platform/TCanvas.h"
#include "platform/TFont.h"
#include "platform/TPen.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Runs a function however the scope is left.
template <class F>
class TScopeExit {
 public:
  explicit TScopeExit(F AFunction) : FFunction(std::move(AFunction)) {}
  // The object cannot be copied, so the function runs exactly once, when the scope is left.
  ~TScopeExit() { FFunction(); }
  TScopeExit(const TScopeExit&) = delete;
  TScopeExit& operator=(const TScopeExit&) = delete;

 private:
  F FFunction;
};

// Pixels of the check-box column and its gaps.
constexpr int CheckBoxIndent = 4;
// CheckBoxSize is the width of the box after its indent. CheckBoxItemHeight is the smallest row
// height allowed whenever check boxes are shown (see CalcItemHeight).
constexpr int CheckBoxSize = 11;
constexpr int CheckBoxItemHeight = 17;

// Text before the first column separator, and between the first and the
// second; anything after a second separator is not shown.
std::array<QString, 2> SplitColumns(const QString& Text) {
  // Without a separator the whole text goes to column 0. With one, value() gives an empty string
  // for a missing part, so "A<sep>" gives {"A", ""}, and "A<sep>B<sep>C" gives {"A", "B"}.
  if (!Text.contains(KorColumnSeparator)) return {Text, QString()};
  const QStringList Parts = Text.split(KorColumnSeparator);
  return {Parts.value(0), Parts.value(1)};
}

}  // namespace

// The dividing-lines pen repaints the legend directly when it changes. The symbol and the items
// are given the legend, while the title is given the chart.
TCustomChartLegend::TCustomChartLegend(TCustomChart* AChart)
    : TKorCustomShapePosition(AChart),
      FChart(AChart),
      FDividingLines(std::make_unique<TChartHiddenPen>([this](TPersistent*) { Repaint(); })),
      FSymbol(std::make_unique<TLegendSymbol>(this)),
      FTitle(std::make_unique<TLegendTitle>(AChart)),
      FItems(std::make_unique<TLegendItems>(this)) {}

TCustomChartLegend::~TCustomChartLegend() = default;

namespace {

// A legend bound to one series (a pie's legend of its grouped slices)
// starts hidden, listing values and taking no room from the chart, which are
// not the class's defaults: it writes these properties whatever their value,
// so a value equal to the class's default is not lost on the next load.
TPublishedProperty WrittenWhenBoundToASeries(const TPropertyList& List, const char* Name) {
  // The named property is expected to be in the list and to have a default; both are dereferenced
  // as they are.
  TPublishedProperty P = *List.Find(QLatin1String(Name));
  // Stored is true while a series is bound or while the value differs from its default. For
  // example, Visible left at its default is still written for a legend bound to a pie.
  P.Stored = [Get = P.Get, Default = *P.Default](const TPersistent& I) {
    return PublishedProperty::As<TCustomChartLegend>(I).GetSeries() != nullptr || Get(I) != Default;
  };
  return P;
}

}  // namespace

const TPropertyList& TCustomChartLegend::Properties() const {
  // This is a function-local static built on the first call from any legend. The captured this
  // serves only to reach OwnProperties.
  static const TPropertyList List = [this] {
    const TPropertyList Own = OwnProperties();
    // Combines Own with the series-aware copies of Visible, LegendStyle and ResizeChart.
    return TPropertyList(Own, {WrittenWhenBoundToASeries(Own, "Visible"),
                               WrittenWhenBoundToASeries(Own, "LegendStyle"),
                               WrittenWhenBoundToASeries(Own, "ResizeChart")});
  }();
  return List;
}

TPropertyList TCustomChartLegend::OwnProperties() const {
  namespace PP = PublishedProperty;
  using C = TCustomChartLegend;
  // Starts from the shape's properties and adds the legend's own. The last argument of each entry
  // is the default that the Stored test compares against.
  return TPropertyList(
      TKorCustomShapePosition::Properties(),
      {
          PP::Enum<C, TLegendAlignment>(QStringLiteral("Alignment"), &C::GetAlignment,
                                        &C::SetAlignment,
                                        {"laLeft", "laRight", "laTop", "laBottom"}, laRight),
          PP::Boolean<C>(QStringLiteral("CheckBoxes"), &C::GetCheckBoxes, &C::SetCheckBoxes, false),
          PP::Enum<C, TCheckBoxesStyle>(QStringLiteral("CheckBoxesStyle"), &C::GetCheckBoxesStyle,
                                        &C::SetCheckBoxesStyle, {"cbsCheck", "cbsRadio"}, cbsCheck),
          PP::Integer<C>(QStringLiteral("ColorWidth"), &C::GetColorWidth, &C::SetColorWidth, 20),
          PP::Boolean<C>(QStringLiteral("CurrentPage"), &C::GetCurrentPage, &C::SetCurrentPage,
                         true),
          PP::Object<C, TChartHiddenPen>(QStringLiteral("DividingLines"), &C::DividingLinesObject),
          PP::Integer<C>(QStringLiteral("FirstValue"), &C::GetFirstValue, &C::SetFirstValue, 0),
          PP::Boolean<C>(QStringLiteral("FontSeriesColor"), &C::GetFontSeriesColor,
                         &C::SetFontSeriesColor, false),
          PP::Integer<C>(QStringLiteral("HorizMargin"), &C::GetHorizMargin, &C::SetHorizMargin, 0),
          PP::Integer<C>(QStringLiteral("VertMargin"), &C::GetVertMargin, &C::SetVertMargin, 0),
          PP::Boolean<C>(QStringLiteral("Inverted"), &C::GetInverted, &C::SetInverted, false),
          PP::Integer<C>(QStringLiteral("LeftPercent"), &C::GetLeftPercent, &C::SetLeftPercent, 0),
          PP::Integer<C>(QStringLiteral("TopPercent"), &C::GetTopPercent, &C::SetTopPercent, 0),
          PP::Enum<C, TLegendStyle>(QStringLiteral("LegendStyle"), &C::GetLegendStyle,
                                    &C::SetLegendStyle,
                                    {"lsAuto", "lsSeries", "lsValues", "lsLastValues"}, lsAuto),
          PP::Integer<C>(QStringLiteral("MaxNumRows"), &C::GetMaxNumRows, &C::SetMaxNumRows, 10),
          PP::Enum<C, TKorUnits>(QStringLiteral("PositionUnits"), &C::GetPositionUnits,
                                 &C::SetPositionUnits, {"muPercent", "muPixels"}, muPixels),
          PP::Boolean<C>(QStringLiteral("ResizeChart"), &C::GetResizeChart, &C::SetResizeChart,
                         true),
          PP::Object<C, TLegendSymbol>(QStringLiteral("Symbol"), &C::SymbolObject),
          PP::Enum<C, TLegendTextStyle>(
              QStringLiteral("TextStyle"), &C::GetTextStyle, &C::SetTextStyle,
              {"ltsPlain", "ltsLeftValue", "ltsRightValue", "ltsLeftPercent", "ltsRightPercent",
               "ltsXValue", "ltsValue", "ltsPercent", "ltsXAndValue", "ltsXAndPercent"},
              ltsLeftValue),
          PP::Object<C, TLegendTitle>(QStringLiteral("Title"), &C::TitleObject),
          PP::Integer<C>(QStringLiteral("TopPos"), &C::GetTopPos, &C::SetTopPos, 10),
          PP::Integer<C>(QStringLiteral("VertSpacing"), &C::GetVertSpacing, &C::SetVertSpacing, 0),
      });
}

// Copies the legend's own fields through their setters, each of which may repaint. The source is
// then always passed to the shape base, which copies the inherited fields.
void TCustomChartLegend::Assign(const TPersistent& Source) {
  if (const auto* Other = dynamic_cast<const TCustomChartLegend*>(&Source);
      Other != nullptr && Other != this) {
    SetAlignment(Other->FAlignment);
    SetCheckBoxes(Other->FCheckBoxes);
    // Copying the style must not switch the series of this chart.
    SetShapeField(FCheckBoxesStyle, Other->FCheckBoxesStyle);
    SetCurrentPage(Other->FCurrentPage);
    FDividingLines->Assign(*Other->FDividingLines);
    // Besides storing the value, SetFirstValue clears this legend's scrolled flag.
    SetFirstValue(Other->FFirstValue);
    SetFontSeriesColor(Other->FFontSeriesColor);
    SetHorizMargin(Other->FHorizMargin);
    SetVertMargin(Other->FVertMargin);
    SetInverted(Other->FInverted);
    SetLeftPercent(Other->FLeftPercent);
    SetTopPercent(Other->FTopPercent);
    // SetLegendStyle recomputes the effective style straight away.
    SetLegendStyle(Other->FLegendStyle);
    SetMaxNumRows(Other->FMaxNumRows);
    SetPositionUnits(Other->FPositionUnits);
    SetResizeChart(Other->FResizeChart);
    FSymbol->Assign(*Other->FSymbol);
    SetTextStyle(Other->FTextStyle);
    FTitle->Assign(*Other->FTitle);
    SetTopPos(Other->FTopPos);
    SetVertSpacing(Other->FVertSpacing);
  }
  TKorCustomShapePosition::Assign(Source);
}

TKorGradientClass TCustomChartLegend::GetGradientClass() const {
  // Returns a factory, so that the shape base makes a TChartLegendGradient wired to the change
  // handler it supplies.
  return [](TNotifyEvent ChangeHandler) -> std::unique_ptr<TKorGradient> {
    return std::make_unique<TChartLegendGradient>(std::move(ChangeHandler));
  };
}

// -- properties

void TCustomChartLegend::SetCheckBoxesStyle(TCheckBoxesStyle Value) {
  // Switching to radio buttons keeps only the first active legend series active and turns the rest
  // off. For example, with series that are active, inactive, active, active, the last two are
  // switched off. The loop ends when SeriesLegend returns null.
  if (Value == cbsRadio) {
    bool Found = false;
    for (int I = 0; TChartSeries* S = FChart->SeriesLegend(I, false); ++I) {
      if (!S->GetActive()) continue;
      if (Found)
        S->SetActive(false);
      else
        Found = true;
    }
  }
  SetShapeField(FCheckBoxesStyle, Value);
}

int TCustomChartLegend::GetColorWidth() const {
  // ColorWidth is stored on the symbol, not on the legend.
  return FSymbol->GetWidth();
}

void TCustomChartLegend::SetColorWidth(int Value) {
  FSymbol->SetWidth(Value);
}

void TCustomChartLegend::SetDividingLines(const TChartPen& Value) {
  FDividingLines->Assign(Value);
}

void TCustomChartLegend::SetFirstValue(int Value) {
  // A negative start throws. Clearing FScrolled marks the start as set rather than scrolled, so
  // CalcTotalItems does not clamp it and PullBackScrolled leaves it alone.
  if (Value < 0) throw LegendException(Korconst::KorMsg_LegendFirstValue);
  FScrolled = false;
  SetShapeField(FFirstValue, Value);
}

void TCustomChartLegend::SetLegendStyle(TLegendStyle Value) {
  SetShapeField(FLegendStyle, Value);
  // This runs after the store, so the effective style follows the new value.
  CalcLegendStyle();
}

void TCustomChartLegend::SetSymbol(const TLegendSymbol& Value) {
  FSymbol->Assign(Value);
}

void TCustomChartLegend::SetTitle(const TLegendTitle& Value) {
  FTitle->Assign(Value);
}

void TCustomChartLegend::SetSeries(TChartSeries* Value) {
  SetShapeField(FSeries, Value);
}

int TCustomChartLegend::GetColumnWidth(int Column) const {
  // The column is checked against the two that exist before the array is indexed.
  KorCheckListIndex(Column, 2);
  return FColumnWidths[static_cast<size_t>(Column)];
}

void TCustomChartLegend::SetColumnWidth(int Column, int Value) {
  KorCheckListIndex(Column, 2);
  FColumnWidths[static_cast<size_t>(Column)] = Value;
  // A width set here turns off automatic measuring, so from then on CalcColumnWidths keeps both
  // stored widths.
  FColumnWidthAuto = false;
  Repaint();
}

TCustomChart& TCustomChartLegend::GetChart() const {
  return *FChart;
}

QString TCustomChartLegend::GetColumnText(int Position, int Column) const {
  // A position or column out of range gives an empty string. Positions count the drawn slots of
  // the last layout, not value indexes.
  if (Position < 0 || Position >= static_cast<int>(FColumnTexts.size()) || Column < 0 || Column > 1)
    return QString();
  return FColumnTexts[static_cast<size_t>(Position)][static_cast<size_t>(Column)];
}

// -- queries

bool TCustomChartLegend::ShouldDraw() const {
  // With check boxes the legend still shows when every series is inactive.
  return GetVisible() && (FCheckBoxes || FChart->CountActiveSeries() > 0);
}

void TCustomChartLegend::CalcLegendStyle() {
  if (FLegendStyle != lsAuto) {
    FInternalLegendStyle = FLegendStyle;
    return;
  }
  // A single series shows its values; several series show one row each.
  FInternalLegendStyle = FCheckBoxes || FChart->CountActiveSeries() > 1 ? lsSeries : lsValues;
}

bool TCustomChartLegend::HasCheckBoxes() const {
  // In value style each row is a point of one series, so there is no series for a check box to
  // toggle.
  return FCheckBoxes && FInternalLegendStyle != lsValues;
}

TChartSeries* TCustomChartLegend::GetLegendSeries() const {
  // A bound series counts only while the chart still holds it. Failing that, the order is: the
  // first series if it is shown in the legend, then ActiveSeriesLegend(0), and finally the first
  // series even when hidden, or null when the chart has none.
  if (FSeries != nullptr && FChart->IndexOfSeries(FSeries) >= 0) return FSeries;
  TChartSeries* First = FChart->GetASeries();
  if (First != nullptr && First->GetShowInLegend()) return First;
  if (TChartSeries* Shown = FChart->ActiveSeriesLegend(0)) return Shown;
  return First;
}

TChartSeries* TCustomChartLegend::LegendSeriesAt(int Index) const {
  // Without check boxes only active series get a row, so Index skips inactive ones. With check
  // boxes every legend series keeps its row.
  return FChart->SeriesLegend(Index, !FCheckBoxes);
}

QString TCustomChartLegend::FormattedLegend(int Index) {
  QString Text;
  // After CalcLegendStyle the effective style is never lsAuto; lsAuto would give empty text.
  switch (FInternalLegendStyle) {
    case lsSeries: Text = FChart->SeriesTitleLegend(Index, !FCheckBoxes); break;
    case lsValues: Text = FChart->FormattedValueLegend(GetLegendSeries(), Index); break;
    case lsLastValues:
      // In last-values style each series row shows the series' final legend item.
      if (TChartSeries* S = LegendSeriesAt(Index))
        Text = FChart->FormattedValueLegend(S, S->CountLegendItems() - 1);
      break;
    case lsAuto: break;
  }
  // The chart's handler receives the effective style and may rewrite the text in place.
  if (FChart->OnGetLegendText) FChart->OnGetLegendText(FChart, FInternalLegendStyle, Index, Text);
  return Text;
}

QString TCustomChartLegend::FormattedValue(TChartSeries* ASeries, int ValueIndex) {
  // A value index of -1 gives empty text. Line separators become spaces, so the entry stays on one
  // row.
  if (ASeries == nullptr || ValueIndex == -1) return QString();
  QString Text = ASeries->LegendString(ValueIndex, FTextStyle);
  Text.replace(KorLineSeparator, QChar(u' '));
  return Text;
}

int TCustomChartLegend::CalcItemHeight() const {
  TCanvas3D& C = FChart->GetPanelCanvas();
  C.AssignFont(GetFont());
  int Result = C.GetFontHeight();
  // Check boxes need 17 pixels, so a smaller font does not make the rows shorter. Example: font
  // height 13, check boxes, VertSpacing 2, vertical with 1-pixel dividing lines gives max(13, 17)
  // + 2 + 1 = 20.
  if (HasCheckBoxes()) Result = std::max(Result, CheckBoxItemHeight);
  Result += FVertSpacing;
  if (GetVertical() && FDividingLines->GetVisible()) Result += FDividingLines->GetWidth();
  // Rows are found by dividing by the item height: a negative spacing must
  // not bring it to zero or below.
  return std::max(1, Result);
}

int TCustomChartLegend::TitleExtraHeight() const {
  if (!FTitleDrawn) return 0;
  // Two pixels of gap go under the title, plus the shadow depth when the title is opaque. The
  // result is zero when the last DrawLegend found no title to draw.
  int Result = FTitleHeight + 2;
  if (!FTitle->GetTransparent()) Result += std::abs(FTitle->GetShadow().GetVertSize());
  return Result;
}

int TCustomChartLegend::FirstItemTop() const {
  return GetShapeBounds().Top + TitleExtraHeight();
}

int TCustomChartLegend::Clicked(int X, int Y) const {
  TRect R = GetShapeBounds();
  // The strip given by SizeHook and the more-marks strip are left out, so a click on the arrows
  // hits no item.
  R.Right -= SizeHook(0) + FMoreMarkWidth;
  if (!PtInRect(R, TPoint(X, Y))) return -1;
  const int ItemHeight = CalcItemHeight();
  const int Top = FirstItemTop();
  int Row = -1;
  // Rows are bands of ItemHeight starting one pixel below the first item top. Both ends are
  // inclusive, so a Y on the shared boundary matches the upper row.
  for (int I = 0; I < FRows; ++I) {
    const int RowTop = Top + I * ItemHeight + 1;
    if (Y >= RowTop && Y <= RowTop + ItemHeight) {
      Row = FInverted ? FRows - I - 1 : I;
      break;
    }
  }
  if (Row < 0) return -1;
  // A vertical legend has one column, so the row is simply the offset from the first shown value.
  if (GetVertical()) return Row + FFirstValue;
  if (FColumns <= 0) return -1;
  // Example: width 200, no more-marks and 3 columns give 66 pixels per column.
  const int ColumnWidth = (GetWidth() - FMoreMarkWidth) / FColumns;
  const int Shown = FLastValue - FFirstValue + 1;
  for (int Column = 0; Column < FColumns; ++Column) {
    const int Left = R.Left + Column * ColumnWidth + 1;
    if (X < Left || X > Left + ColumnWidth) continue;
    int Index = Row * FColumns + Column;
    // Inverted horizontal legends fill from the end, right to left, and when the shown count is
    // not a multiple of the columns the indexes shift back by the missing cells. Example: 7 shown
    // in 3 columns gives Gap 1. Row 0, column 0 becomes 2 - 2 = 0, and row 0, column 2 becomes 0 -
    // 2 = -2, which is an empty cell.
    if (FInverted) {
      Index = Row * FColumns + FColumns - Column - 1;
      const int Gap = Shown % FColumns;
      if (Gap > 0) Index += Gap - FColumns;
    }
    // The empty cells of a short last row hold no item.
    if (Index < 0 || Index > FTotalLegendItems - 1) return -1;
    return Index + FFirstValue;
  }
  return -1;
}

bool TCustomChartLegend::DoMouseDown(int, int, int Index) {
  // The click counts only when check boxes are in use and a row was hit; the return value tells
  // the caller that the click was taken.
  if (!HasCheckBoxes() || Index == -1) return false;
  if (FCheckBoxesStyle == cbsRadio) {
    // Radio style activates the clicked series and deactivates all others in one pass. Index
    // counts the full legend series list, inactive series included, which matches SeriesLegend(…,
    // false).
    for (int I = 0; TChartSeries* S = FChart->SeriesLegend(I, false); ++I) S->SetActive(I == Index);
  } else if (TChartSeries* S = FChart->SeriesLegend(Index, false)) {
    S->SetActive(!S->GetActive());
  }
  return true;
}

// -- entries out of sight

bool TCustomChartLegend::HasEntriesBefore() const {
  // Paging sets FFirstValue itself, so a paged legend does not report earlier entries.
  return !FPaged && FFirstValue > 0 && FLastValue >= FFirstValue;
}

bool TCustomChartLegend::HasEntriesAfter() const {
  // Example: first value 5, 10 items remaining and last shown 9. Since 9 < 5 + 10 - 1 = 14, more
  // entries follow.
  return FLastValue >= FFirstValue && FLastValue < FFirstValue + FTotalLegendItems - 1;
}

bool TCustomChartLegend::ShowsAllEntries() const {
  return !HasEntriesBefore() && !HasEntriesAfter();
}

bool TCustomChartLegend::ScrollRows(int Rows) {
  if (FPaged || FLastValue < FFirstValue || Rows == 0) return false;
  // A step is one row: one entry when vertical, a full row of columns when horizontal. For
  // example, 3 columns and Rows -1 give a step of -3.
  const int Step = Rows * std::max(1, GetVertical() ? 1 : FColumns);
  const int Shown = FLastValue - FFirstValue + 1;
  // The last entries fill the legend when scrolled to the end.
  const int Last = std::max(0, FFirstValue + FTotalLegendItems - Shown);
  // Last is at least 0, so the upper bound is never below the lower bound of 0. The bound is also
  // at least the current start, so a start left beyond Last can still scroll back.
  const int Value = std::clamp(FFirstValue + Step, 0, std::max(FFirstValue, Last));
  if (Value == FFirstValue) return false;
  // SetShapeField repaints. FScrolled then lets the next layouts clamp this position and pull it
  // back.
  SetShapeField(FFirstValue, Value);
  FScrolled = true;
  return true;
}

bool TCustomChartLegend::WheelScroll(const TPoint& P, bool Down) {
  if (!GetVisible() || ShowsAllEntries() || FLastValue < FFirstValue) return false;
  if (!PtInRect(GetShapeBounds(), P)) return false;
  // Inverted, the later entries are the ones above.
  const bool Later = Down != FInverted;
  ScrollRows(Later ? WheelRows : -WheelRows);
  return true;  // at an end the notch still belongs to the legend
}

void TCustomChartLegend::PullBackScrolled(int Capacity) {
  // Only a position the user scrolled to is pulled back; a first value that was set or paged is
  // kept as it is.
  if (!FScrolled || FPaged || FFirstValue == 0) return;
  const int Count = FFirstValue + FTotalLegendItems;
  // When the room now holds more entries than remain after FFirstValue, the start moves back so
  // that the last entry ends the view. Example: first 10, 5 remaining and capacity 8 give Count 15
  // and First 7, and the remaining count becomes 8.
  const int First = std::clamp(Count - Capacity, 0, FFirstValue);
  FTotalLegendItems += FFirstValue - First;
  FFirstValue = First;
}

int TCustomChartLegend::MoreMarkHalf() const {
  // A third of the item height, at least 3 pixels; for example, height 18 gives 6.
  return std::max(3, FItemHeight / 3);
}

void TCustomChartLegend::DrawMoreMarks() {
  if (FMoreMarkWidth == 0) return;
  TCanvas3D& C = FChart->GetPanelCanvas();
  const TRect& R = GetShapeBounds();
  const int Half = MoreMarkHalf();
  // The arrows sit in the strip that DrawLegend reserves as 2 * Half + 4, inside the frame.
  const int X = R.Right - FFrameWidth - 2 - Half;
  const int Top = FirstItemTop() + Round(FItemHeight * 0.1) + 2;
  const int Bottom = R.Bottom - FFrameWidth - 3;
  const TColor Color = GetFont().GetColor();
  C.GetPen().SetStyle(psSolid);
  C.GetPen().SetWidth(1);
  C.GetPen().SetColor(Color);
  C.GetBrush().SetStyle(bsSolid);
  C.GetBrush().SetColor(Color);
  // Pointing the way the hidden entries lie.
  if (FInverted ? HasEntriesAfter() : HasEntriesBefore()) {
    const TPoint Up[3] = {{X, Top}, {X + Half, Top + Half}, {X - Half, Top + Half}};
    C.Polygon(Up, 2);
  }
  if (FInverted ? HasEntriesBefore() : HasEntriesAfter()) {
    const TPoint Down[3] = {{X, Bottom}, {X - Half, Bottom - Half}, {X + Half, Bottom - Half}};
    C.Polygon(Down, 2);
  }
}

int TCustomChartLegend::SizeHook(int ASize) const {
  // The handler takes a non-const legend, while this hook is also used from const queries such as
  // Clicked.
  if (OnCalcSize) OnCalcSize(const_cast<TCustomChartLegend*>(this), ASize);
  return ASize;
}

// -- layout

int TCustomChartLegend::FrameWidth() const {
  // A bevel's width takes precedence over the border pen, and an invisible pen adds no frame.
  if (GetBevel() != bvNone) return GetBevelWidth();
  return GetPen().GetVisible() ? GetPen().GetWidth() : 0;
}

void TCustomChartLegend::ApplyPercentPosition() {
  const TRect Old = GetShapeBounds();
  // Percent positions are measured against the whole chart, so 25 percent of a 400-pixel chart
  // gives left 100. The size of the legend is kept.
  const int Left = Round(FLeftPercent * FChart->GetWidth() * 0.01);
  const int Top = Round(FTopPercent * FChart->GetHeight() * 0.01);
  SetShapeBounds(TRect(Left, Top, Left + Old.Width(), Top + Old.Height()));
}

int TCustomChartLegend::CountLegendEntries() const {
  if (FInternalLegendStyle != lsValues) {
    // The series LegendSeriesAt finds, counted in one pass over the list
    // (asking for each index in turn walks the list once per series).
    int Count = 0;
    for (int I = 0; I < FChart->SeriesCount(); ++I) {
      const TChartSeries* S = FChart->GetSeries(I);
      if (S->GetShowInLegend() && (FCheckBoxes || S->GetActive())) ++Count;
    }
    return Count;
  }
  const TChartSeries* S = GetLegendSeries();
  // Value style counts the points of the one legend series. The count is zero when that series is
  // hidden from the legend or absent.
  return S != nullptr && S->GetShowInLegend() ? S->CountLegendItems() : 0;
}

void TCustomChartLegend::CalcTotalItems() {
  const int PerPage = FChart->GetMaxPointsPerPage();
  // Paging applies only to value style, with CurrentPage set and a page size; the legend then
  // lists only the current page's points. For example, 10 per page on page 3 gives first value 20
  // and at most 10 items.
  const bool Paged = FInternalLegendStyle == lsValues && FCurrentPage && PerPage > 0;
  FPaged = Paged;
  // Paging moves the first value without a repaint: this is layout state.
  if (Paged)
    FFirstValue = std::max(0, (FChart->GetPage() - 1) * PerPage);
  else if (PerPage > 0 && FInternalLegendStyle != lsValues)
    FFirstValue = 0;
  const int Count = CountLegendEntries();
  // Scrolled past what is left after the entries became fewer: the last
  // entry stays in sight.
  if (FScrolled && !Paged) FFirstValue = std::clamp(FFirstValue, 0, std::max(0, Count - 1));
  // Counts the items from the first value on, and gives zero when that value lies past the end.
  FTotalLegendItems = std::max(0, Count - FFirstValue);
  if (Paged) FTotalLegendItems = std::min(FTotalLegendItems, PerPage);
}

void TCustomChartLegend::GatherTexts() {
  FColumnTexts.assign(static_cast<size_t>(std::max(0, FLastValue - FFirstValue + 1)), {});
  for (int Value = FFirstValue; Value <= FLastValue; ++Value) {
    // Texts are stored by drawn slot, so when inverted slot 0 holds the last value. For example,
    // values 3 to 5 inverted put value 5 in slot 0.
    const int Position = FInverted ? FLastValue - Value : Value - FFirstValue;
    FColumnTexts[static_cast<size_t>(Position)] = SplitColumns(FormattedLegend(Value));
  }
}

int TCustomChartLegend::CalcColumnWidths() {
  // Measuring happens only while the widths are automatic; widths set through SetColumnWidth are
  // kept.
  if (FColumnWidthAuto) {
    TCanvas3D& C = FChart->GetPanelCanvas();
    const bool Html = GetTextFormat() == ttfHtml;
    auto WidthOf = [&](const QString& Text) {
      if (!Html) return C.TextWidth(Text);
      const int Width = HtmlTextExtent(C, Text).cx;
      C.AssignFont(GetFont());  // the tags may have changed it
      return Width;
    };
    FColumnWidths = {0, 0};
    for (size_t P = 0; P < FColumnTexts.size(); ++P) {
      // With custom item texts, column 0 is measured from the items, indexed by slot just like
      // FColumnTexts.
      const QString& First = FItems->GetCustomTexts() ? FItems->Get(static_cast<int>(P)).GetText()
                                                      : FColumnTexts[P][0];
      FColumnWidths[0] = std::max(FColumnWidths[0], WidthOf(First));
      FColumnWidths[1] = std::max(FColumnWidths[1], WidthOf(FColumnTexts[P][1]));
    }
  }
  // Example: a space width of 4 and columns of 60 and 30 give 2*4 - 1 + 60 + 30 = 97.
  FTextWidth = 2 * FSpaceWidth - 1 + FColumnWidths[0] + FColumnWidths[1];
  return FTextWidth;
}

void TCustomChartLegend::LayoutVertical(TRect& R) {
  // TopPos is a percent of the draw height; for example, 10 on 300 pixels puts the top 30 pixels
  // down.
  if (!GetCustomPosition()) {
    const TRect& Bounds = FChart->GetDrawBounds();
    R.Top = Bounds.Top + Round(FTopPos * Bounds.Height() * 0.01);
  }
  FColumns = 1;
  const TRect& Plot = FChart->GetPlotRect();
  const int ItemsTop = R.Top + TitleExtraHeight();
  FRows = 0;
  // An item top at or below the plot bottom leaves no rows.
  if (ItemsTop < Plot.Bottom) {
    // The room runs from the item top to the plot bottom, less both frames, and the rows that fit
    // are capped by the items left. Example: plot top 20, plot height 300, frame 1, items at 60
    // and item height 20 give a room of 258, which is 12 rows.
    const int Room = FChart->GetPlotHeight() + Plot.Top - 2 * FFrameWidth - ItemsTop;
    // The pull-back comes before the rows are counted, because it can raise FTotalLegendItems.
    PullBackScrolled(Room / FItemHeight);
    FRows = std::clamp(Room / FItemHeight, 0, FTotalLegendItems);
  }
  // When no rows fit, the last value falls below the first and the legend is empty.
  FLastValue = FFirstValue + std::min(FTotalLegendItems, FRows) - 1;
  GatherTexts();
}

void TCustomChartLegend::LayoutHorizontal(TRect& R) {
  // Texts are gathered for every remaining item first, because the column widths decide how many
  // columns fit. FLastValue is cut down to what fits afterwards.
  FLastValue = FFirstValue + FTotalLegendItems - 1;
  GatherTexts();
  CalcColumnWidths();
  FSymbolWidth = FSymbol->CalcWidth(FTextWidth);
  const TRect& Plot = FChart->GetPlotRect();
  if (!GetCustomPosition()) {
    if (FAlignment == laBottom)
      R.Bottom = Plot.Bottom - SizeHook(FChart->GetShadow().GetVertSize() + FFrameWidth + 1);
    else
      R.Top = Plot.Top + FFrameWidth + 1;
  }
  // A symbol of negative pixel width must not bring the divisor to zero.
  const int ItemWidth = std::max(1, FSymbolWidth + FTextWidth + 8 + (HasCheckBoxes() ? 27 : 0));
  FColumns = 0;
  if (8 < Plot.Right) {
    // A frame wider than the chart leaves a negative room: no columns.
    const int Room = FChart->GetPlotWidth() - 2 * FFrameWidth - 8;
    // Example: a room of 400 and an item width of 90 give 4 columns, or fewer when there are fewer
    // items.
    FColumns = std::clamp(Room / ItemWidth, 0, FTotalLegendItems);
  }
  FRows = 0;
  if (FColumns > 0) {
    // Rows round up and are capped by MaxNumRows; for example, 10 items in 4 columns make 3 rows.
    FRows = FTotalLegendItems / FColumns + (FTotalLegendItems % FColumns > 0 ? 1 : 0);
    FRows = std::clamp(FRows, 0, std::max(0, FMaxNumRows));
  }
  // Only the cells of the capped rows are shown; for example, MaxNumRows 2 with 4 columns shows 8
  // of 10 items.
  FLastValue = FFirstValue + std::min(FTotalLegendItems, FColumns * FRows) - 1;
}

void TCustomChartLegend::PlaceSymbolAndText(int X) {
  // With the symbol on the right, the text comes first and the symbol follows the text width.
  // Otherwise the symbol leads and the text starts 4 pixels after it.
  if (FSymbol->GetPosition() == spRight) {
    FTextX = X + 6;
    FSymbolX = X + FTextWidth + 6;
  } else {
    FSymbolX = X + 6;
    FTextX = X + FSymbolWidth + 10;
  }
}

void TCustomChartLegend::PlaceVertical(TRect& R) {
  CalcColumnWidths();
  FSymbolWidth = FSymbol->CalcWidth(FTextWidth + 10);
  int TotalWidth = SizeHook(FTextWidth + 10 + FSymbolWidth) + FMoreMarkWidth;
  if (FTitleDrawn) TotalWidth = std::max(TotalWidth, FTitle->CalcTotalWidth());
  const bool CheckBoxes = HasCheckBoxes();
  const TRect& Plot = FChart->GetPlotRect();
  // The legend takes this branch when placed by hand or aligned left; otherwise its right edge
  // sits inside the plot's right side, less the shadow and frame, and its left edge follows from
  // the total width.
  if (GetCustomPosition() || FAlignment == laLeft) {
    if (!GetCustomPosition()) R.Left = Plot.Left + FFrameWidth + 1;
  } else {
    const int Right = Plot.Right - GetShadow().GetHorizSize() - FFrameWidth - 1;
    R.Left = Right - TotalWidth - (CheckBoxes ? 15 : 0);
  }
  int X = R.Left;
  if (CheckBoxes) {
    FCheckBoxX = R.Left + CheckBoxIndent;
    X = FCheckBoxX + CheckBoxSize;
  }
  // The right edge is the item start plus the total width, so the check-box column widens the
  // legend rather than taking room from the text.
  R.Right = X + TotalWidth;
  PlaceSymbolAndText(X);
}

void TCustomChartLegend::PlaceHorizontal(TRect& R) {
  const bool CheckBoxes = HasCheckBoxes();
  int TotalWidth = FColumns * (FTextWidth + FSymbolWidth + 6) + 10;
  if (CheckBoxes) TotalWidth += FColumns * 13 + 8;
  TotalWidth += FMoreMarkWidth;
  if (FTitleDrawn) TotalWidth = std::max(TotalWidth, FTitle->CalcTotalWidth());
  // The width is capped by the plot width. TopPos shifts the legend away from the plot centre
  // across the free width: draw width 600, total 200 and TopPos 10 give 40 + centre - 100.
  const int HalfWidth = std::min(FChart->GetPlotWidth(), TotalWidth) / 2;
  if (!GetCustomPosition())
    R.Left = Round(FTopPos * (FChart->GetDrawBounds().Width() - 2 * HalfWidth) * 0.01) +
             FChart->GetPlotCenterX() - HalfWidth;
  R.Right = R.Left + 2 * HalfWidth;
  int X = R.Left;
  if (CheckBoxes) {
    FCheckBoxX = R.Left + CheckBoxIndent;
    X = R.Left + 15;
  }
  PlaceSymbolAndText(X);
}

void TCustomChartLegend::DrawLegend() {
  TCanvas3D& C = FChart->GetPanelCanvas();
  // The order matters here: the style decides what CalcTotalItems counts, and the layouts read the
  // frame width.
  CalcLegendStyle();
  FFrameWidth = FrameWidth();
  // Percent custom positions are converted to pixels before the bounds are read.
  if (GetCustomPosition() && FPositionUnits == muPercent) ApplyPercentPosition();
  CalcTotalItems();
  FChart->SetLegendBackColor(GetColor());
  FItemHeight = CalcItemHeight();  // leaves the legend font on the canvas
  FSpaceWidth = C.TextWidth(QStringLiteral(" "));
  // A title counts only when it is visible and its text is not empty.
  FTitleDrawn = FTitle->GetVisible() && !FTitle->GetText().isEmpty();
  FTitleHeight = FTitleDrawn ? FTitle->CalcHeight() : 0;
  // Reassigned so that the text widths measured during the layout use the legend font.
  C.AssignFont(GetFont());
  TRect R = GetShapeBounds();
  if (GetVertical())
    LayoutVertical(R);
  else
    LayoutHorizontal(R);
  FMoreMarkWidth = 0;
  // When no entries fit, nothing is drawn, the plot keeps its size and FMoreMarkWidth stays zero.
  if (FLastValue < FFirstValue) return;
  // The arrow strip is reserved before placement, because PlaceVertical and PlaceHorizontal add it
  // to the width.
  if (!ShowsAllEntries()) FMoreMarkWidth = 2 * MoreMarkHalf() + 4;
  // Example: item height 20, 5 rows and no title give 100 + 2 + 2*2 = 106.
  const int Height = FItemHeight * FRows + 2 + 2 * Round(FItemHeight * 0.1) + TitleExtraHeight();
  if (FAlignment == laBottom && !GetCustomPosition())
    R.Top = R.Bottom - Height;
  else
    R.Bottom = R.Top + Height;
  if (GetVertical())
    PlaceVertical(R);
  else
    PlaceHorizontal(R);
  C.AssignFont(GetFont());
  // The chart's handler may move or resize the final rectangle before it is stored.
  if (FChart->OnGetLegendRect) FChart->OnGetLegendRect(FChart, R);
  SetShapeBounds(R);
  Draw();
  if (FTitleDrawn) {
    FTitle->DrawTitle(R);
    C.AssignFont(GetFont());
  }
  DrawItems();
  DrawMoreMarks();
  // The plot shrinks after drawing, and the chart then recalculates its sizes from the new plot.
  ResizeChartRect();
  FChart->ReCalcWidthHeight();
}

// -- drawing the items

int TCustomChartLegend::ItemPitch() const {
  // The horizontal distance from one column's item to the next.
  return FTextWidth + FSymbolWidth + 6 + (HasCheckBoxes() ? 15 : 0);
}

void TCustomChartLegend::DrawItems() {
  const int Shown = FLastValue - FFirstValue + 1;
  // P is the drawn slot; when inverted, slot 0 shows the last value.
  for (int P = 0; P < Shown; ++P) DrawItem(FInverted ? FLastValue - P : FFirstValue + P, P);
}

TColor TCustomChartLegend::ItemSeriesColor(int ValueIndex) const {
  // Value style takes the colour of each point of the single series, and series style takes each
  // series' colour. When there is no series, the font colour is used.
  if (FInternalLegendStyle == lsValues) {
    const TChartSeries* S = GetLegendSeries();
    return S != nullptr ? S->LegendItemColor(ValueIndex) : GetFont().GetColor();
  }
  const TChartSeries* S = LegendSeriesAt(ValueIndex);
  return S != nullptr ? S->GetSeriesColor() : GetFont().GetColor();
}

bool TCustomChartLegend::RightAligned(int Column) const {
  // Series rows are always left-aligned. For example, ltsRightValue right-aligns only column 1,
  // while ltsXAndValue right-aligns both columns.
  if (FInternalLegendStyle == lsSeries) return false;
  if (Column == 0)
    return FTextStyle == ltsLeftValue || FTextStyle == ltsLeftPercent || FTextStyle == ltsXValue ||
           FTextStyle == ltsValue || FTextStyle == ltsPercent || FTextStyle == ltsXAndValue ||
           FTextStyle == ltsXAndPercent;
  return FTextStyle == ltsRightValue || FTextStyle == ltsRightPercent ||
         FTextStyle == ltsXAndValue || FTextStyle == ltsXAndPercent;
}

void TCustomChartLegend::DrawItem(int ValueIndex, int Position) {
  TCanvas3D& C = FChart->GetPanelCanvas();
  C.GetBrush().SetColor(GetColor());
  C.GetBrush().SetStyle(bsClear);
  // The pen passed is null when the symbol keeps its default pen, and the symbol's own pen
  // otherwise.
  FChart->SetLegendSymbolPen(FSymbol->GetDefaultPen() ? nullptr : &FSymbol->GetPen());
  const bool Vertical = GetVertical();
  // Slots fill each row left to right; with 3 columns, for example, slot 7 is row 2, column 1.
  const int Row = Vertical ? Position : Position / FColumns;
  const int Column = Vertical ? 0 : Position % FColumns;
  const int Offset = Column * ItemPitch();
  int TextX = FTextX + Offset;
  int SymbolX = FSymbolX + Offset;
  // Half of the vertical spacing goes above the text.
  int Y = FirstItemTop() + Round(FItemHeight * 0.1) + 1 + Row * FItemHeight + FVertSpacing / 2;
  // The chart's handler may change the text x, the y and the symbol x for this value.
  if (FChart->OnGetLegendPos) FChart->OnGetLegendPos(FChart, ValueIndex, TextX, Y, SymbolX);
  if (FFontSeriesColor) C.GetFont().SetColor(ItemSeriesColor(ValueIndex));
  DrawItemTexts(Position, TextX, Y);
  TLegendItem& Item = FItems->Get(Position);
  TRect SymbolRect = Item.GetSymbolRect();
  // With custom texts the symbol rectangle stored on the item is used; otherwise it is recomputed
  // here and stored.
  if (!FItems->GetCustomTexts()) {
    const int Shown = FLastValue - FFirstValue + 1;
    const int LastRow = Vertical ? Shown - 1 : (Shown - 1) / FColumns;
    // Continuous symbols join into one band: only its ends keep the gaps.
    const bool Continuous = FSymbol->GetContinuous();
    // Example: a non-continuous symbol at Y 40, with item height 18 and spacing 2, gets top 42 and
    // bottom 40 + 19 - 5 = 54.
    SymbolRect = TRect(SymbolX, Y, SymbolX + FSymbolWidth, Y + FItemHeight + 1);
    if (!Continuous || Row == 0) SymbolRect.Top += 2;
    if (!Continuous || Row == LastRow) SymbolRect.Bottom -= FVertSpacing + 3;
    Item.SetSymbolRect(SymbolRect);
  }
  DrawItemSymbol(ValueIndex, SymbolRect, FCheckBoxX + Offset, Y);
  DrawDividingLine(Row, Column, Offset, Y);
}

void TCustomChartLegend::DrawItemTexts(int Position, int X, int Y) {
  TCanvas3D& C = FChart->GetPanelCanvas();
  C.SetBackMode(cbmTransparent);
  // The text is shifted one pixel down when check boxes are shown.
  const int TextY = Y + (HasCheckBoxes() ? 1 : 0);
  for (int Column = 0; Column < 2; ++Column) {
    const bool Right = RightAligned(Column);
    const int Width = FColumnWidths[static_cast<size_t>(Column)];
    // A right-aligned column is drawn from its right edge, so X moves across the width before
    // drawing and not after.
    if (Right) X += Width;
    QString Text = FColumnTexts[static_cast<size_t>(Position)][static_cast<size_t>(Column)];
    int TextX = X;
    int ItemY = TextY;
    TAlignment Align = Right ? taRightJustify : taLeftJustify;
    if (Column == 0) {
      TLegendItem& Item = FItems->Get(Position);
      if (FItems->GetCustomTexts()) {
        Text = Item.GetText();
        TextX = Item.GetLeft();
        ItemY = Item.GetTop();
        Align = Item.GetAlign();
      } else {
        // Without custom texts, the item records the text, position and alignment used here.
        Item.Remember(Text, TextX, ItemY, Align);
      }
    }
    if (!Text.isEmpty()) DrawColumnText(TextX, ItemY, Text, Align);
    if (!Right) X += Width;
    // Each column is followed by one space width.
    X += FSpaceWidth;
  }
}

void TCustomChartLegend::DrawColumnText(int X, int Y, const QString& Text, TAlignment Align) {
  TCanvas3D& C = FChart->GetPanelCanvas();
  if (GetTextFormat() != ttfHtml) {
    // The alignment is reset to left afterwards, so later text output is not affected.
    C.SetTextAlign(Align == taRightJustify ? TA_RIGHT : Align == taCenter ? TA_CENTER : TA_LEFT);
    C.TextOut(X, Y, Text);
    C.SetTextAlign(TA_LEFT);
    return;
  }
  // The HTML writer places every token itself, so it starts from the left
  // edge the alignment asks for; its tags may change the font, which the
  // next text must not inherit.
  const TColor Color = C.GetFont().GetColor();
  int Left = X;
  if (Align != taLeftJustify) {
    const int Width = HtmlTextExtent(C, Text).cx;
    // Example: right-aligned at X 200 with a width of 50 starts at 150, and centred it starts at
    // 175.
    Left = Align == taRightJustify ? X - Width : X - Width / 2;
    C.AssignFont(GetFont());
    C.GetFont().SetColor(Color);
  }
  HtmlTextOut(C, Left, Y, Text);
  C.AssignFont(GetFont());
  C.GetFont().SetColor(Color);
}

void TCustomChartLegend::DrawItemSymbol(int ValueIndex, const TRect& R, int CheckBoxX, int Y) {
  TCanvas3D& C = FChart->GetPanelCanvas();
  TChartSeries* Series = nullptr;
  if (FInternalLegendStyle == lsValues) {
    Series = GetLegendSeries();
    // A symbol width of zero hides the symbols. Without a series, the symbol is drawn in white.
    if (FSymbolWidth != 0) {
      if (Series != nullptr)
        Series->DrawLegend(Series->LegendToValueIndex(ValueIndex), R);
      else
        FSymbol->Draw(clWhite, R);
    }
  } else {
    Series = LegendSeriesAt(ValueIndex);
    if (HasCheckBoxes()) {
      // The 11-pixel box is centred vertically in the row without its spacing. It is checked while
      // the series is active, and the last argument chooses check style rather than radio.
      KorDrawCheckBox(CheckBoxX, Y - 1 + (FItemHeight - FVertSpacing - 11) / 2,
                      C.GetReferenceCanvas(), Series != nullptr && Series->GetActive(), GetColor(),
                      FCheckBoxesStyle == cbsCheck);
    }
    if (Series != nullptr && FSymbolWidth != 0) Series->DrawLegend(-1, R);
  }
  // OnDraw runs after the built-in symbol, with the series found here, which may be null.
  if (FSymbol->OnDraw) FSymbol->OnDraw(FSymbol.get(), Series, ValueIndex, R);
}

void TCustomChartLegend::DrawDividingLine(int Row, int Column, int ColumnOffset, int Y) {
  if (!FDividingLines->GetVisible()) return;
  TCanvas3D& C = FChart->GetPanelCanvas();
  const TRect& R = GetShapeBounds();
  if (GetVertical()) {
    // In a vertical legend, lines sit above every row except the first, in the middle of the
    // spacing.
    if (Row == 0) return;
    C.AssignVisiblePen(*FDividingLines);
    C.DoHorizLine(R.Left, R.Right, Y - FVertSpacing / 2);
    return;
  }
  // Between columns: every column but the first has a line on its left.
  if (Column == 0) return;
  C.AssignVisiblePen(*FDividingLines);
  C.DoVertLine(R.Left + ColumnOffset + 2, R.Top, R.Bottom);
}

void TCustomChartLegend::ResizeChartRect() {
  // Nothing changes when resizing is off, when the legend is placed by hand, or when the chart
  // uses a rectangle set by the user.
  if (!FResizeChart || GetCustomPosition() || FChart->GetUserChartRect()) return;
  TRect Plot = FChart->GetPlotRect();
  const TRect& R = GetShapeBounds();
  switch (FAlignment) {
    case laLeft: Plot.Left = R.Right; break;
    case laRight: Plot.Right = R.Left; break;
    // At the top, the chart shadow is cleared as well.
    case laTop: Plot.Top = R.Bottom + FChart->GetShadow().GetVertSize(); break;
    case laBottom: Plot.Bottom = R.Top; break;
  }
  if (GetVertical()) {
    // The default margin is 3 percent of the plot width for a vertical legend and 4 percent of the
    // plot height for a horizontal one; for example, a plot width of 500 gives 15.
    const int Margin = FHorizMargin != 0 ? FHorizMargin : 3 * FChart->GetPlotWidth() / 100;
    if (FAlignment == laLeft)
      Plot.Left += Margin;
    else
      Plot.Right -= Margin;
  } else {
    const int Margin = FVertMargin != 0 ? FVertMargin : 4 * FChart->GetPlotHeight() / 100;
    if (FAlignment == laTop)
      Plot.Top += Margin;
    else
      Plot.Bottom -= Margin;
  }
  FChart->SetPlotRect(Plot);
}

// -- painting a series' symbol anywhere

void PaintSeriesLegend(TChartSeries* ASeries, TCanvas& Canvas, const TRect& R,
                       TCustomChart* AChart) {
  // A series without a chart is attached to the given chart, or to a temporary one made here when
  // none is given.
  if (ASeries == nullptr) return;
  std::unique_ptr<TChart> Temporary;
  if (ASeries->GetParentChart() == nullptr) {
    if (AChart == nullptr) {
      Temporary = std::make_unique<TChart>(nullptr);
      AChart = Temporary.get();
    }
    // A chart supplied by the caller stays the series' parent afterwards; only the temporary
    // attachment is undone.
    ASeries->SetParentChart(AChart);
  }
  // The temporary chart would free its series: the caller's series leaves
  // it first, whatever happens while drawing.
  TScopeExit Detach([&] {
    if (Temporary) ASeries->SetParentChart(nullptr);
  });
  TCustomAxisPanel* Panel = ASeries->GetParentChart();
  TCanvas3D& C = Panel->GetPanelCanvas();
  // When the panel canvas supports full rotation, nothing is painted.
  if (C.GetSupportsFullRotation()) return;
  auto* Chart = dynamic_cast<TCustomChart*>(Panel);
  TCanvas& Target = C.GetReferenceCanvas();
  // Drawing is redirected to the caller's canvas.
  C.SetCanvas(Canvas);
  // Declared after Detach, so it runs first: the canvas is restored while the series still has its
  // chart.
  TScopeExit Restore([&] { C.SetCanvas(Target); });
  C.GetBrush().SetStyle(bsSolid);
  // A full chart supplies its legend colour and symbol pen, while any other panel supplies its
  // legend background colour.
  if (Chart != nullptr) {
    const TCustomChartLegend& Legend = Chart->GetLegend();
    C.GetBrush().SetColor(Legend.GetColor());
    Chart->SetLegendSymbolPen(Legend.GetSymbol().GetDefaultPen() ? nullptr
                                                                 : &Legend.GetSymbol().GetPen());
  } else {
    C.GetBrush().SetColor(Panel->GetLegendBackColor());
  }
  ASeries->DrawLegend(-1, R);
}
