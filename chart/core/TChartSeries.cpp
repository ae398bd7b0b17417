/*
 * Keeps a chart series' points in parallel value lists (X, Y and any extra lists), with an
 * optional per-point colour list, labels and mark items, and keeps all of them the same length and
 * order through every add, delete, swap and clear. Changes go out through NotifyValue to the
 * series that use this one as a data source; an update bracket (BeginUpdate/EndUpdate) holds them
 * back and ends with one refresh. The axes a series draws on are resolved into
 * FGetHorizAxis/FGetVertAxis by RecalcGetAxis, and every position, text and visible-range
 * calculation goes through those pointers. While a chart is read, the "Data" points and the source
 * names are held back and applied in Loaded, after all other properties are set.
 */
#include "chart/core/TChartSeries.h"

#include "chart/core/KorEngine.h"
#include "chart/core/KorException.h"
#include "chart/core/KorProcs.h"
#include "chart/core/KorRandom.h"
#include "chart/core/KorSeriesData.h"
#include "chart/core/Korconst.h"
#include "chart/core/Korhtml.h"
#include "chart/core/TCanvas3D.h"
#include "chart/core/TChartAxis.h"
#include "chart/core/TChartBrush.h"
#include "chart/core/TChartCustomAxes.h"
#include "chart/core/TChartPen.h"
#include "chart/core/TCustomAxisPanel.h"
#include "chart/core/TCustomSeriesList.h"
#include "chart/core/TDataSourcesList.h"
#include "chart/core/TKorFont.h"
#include "chart/core/TKorFunction.h"
#include "chart/core/TKorSeriesSource.h"
#include "chart/core/TLabelsList.h"
#include "chart/core/TMarksCallout.h"
#include "chart/core/TMarksItem.h"
#include "chart/core/TMarksItems.h"
#include "chart/core/TSeriesMarkPosition.h"
#include "chart/core/TSeriesMarks.h"
#include "chart/core/TSeriesMarksPositions.h"
#include "chart/core/TSeriesMarksSymbol.h"
#include "chart/core/TView3DOptions.h"

#include "platform/FormatSettings.h"
#include "platform/Rounding.h"
#include "platform/ScopeGuard.h"
#include "platform/TDateTime.h"
#include "platform/TFont.h"
#include "platform/TStream.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// The lines of a custom mark text, joined with CR LF (no CR LF after the
// last line).
QString JoinMarkLines(const QStringList& Lines) {
  // For example {"a", "b"} gives "a\r\nb", and an empty list gives an empty string.
  return Lines.join(QStringLiteral("\r\n"));
}

}  // namespace

// -- construction

TChartSeries::TChartSeries(TComponent* AOwner)
    : TCustomChartSeries(AOwner),
      FDataSources(std::make_unique<TDataSourcesList>(this)),
      FLinkedSeries(std::make_unique<TCustomSeriesList>()),
      FPercentFormat(Korconst::KorMsg_DefPercentFormat),
      FValueFormat(Korconst::KorMsg_DefValueFormat),
      FValuesList(std::make_unique<TChartValueLists>()),
      FLabels(std::make_unique<TLabelsList>(this)) {
  // Code below that walks FValuesList from index 2 treats the first two entries as X and Y, so
  // these two lists are created before any other list is added.
  FX = new TChartValueList(this, Korconst::KorMsg_ValuesX);  // owned by FValuesList
  // AddXY inserts into every other list at the index that FX->AddChartValue returns, so the order
  // of the X list decides where each new point goes.
  FX->SetOrder(loAscending);
  FY = new TChartValueList(this, Korconst::KorMsg_ValuesY);
  // Y is the mandatory list and X the other one until SetHorizontal swaps the roles. Mark values
  // and percent totals come from the mandatory list; the other list is the one CheckOrder sorts
  // and Delete can renumber.
  FMandatory = FY;
  FNotMandatory = FX;
  FMarks = std::make_unique<TSeriesMarks>(this);
}

TChartSeries::~TChartSeries() {
  // Sets the destroying state first, so InternalRemoveDataSource returns at once during the
  // teardown below.
  Destroying();
  // FFunction is set to null before the function is deleted, so anything that runs during the
  // deletion finds no function on this series.
  if (FFunction != nullptr) {
    TKorFunction* Function = FFunction;
    FFunction = nullptr;
    delete Function;
  }
  // Takes this series out of the linked lists of its series sources, so they no longer pass
  // changes on to it.
  RemoveAllLinkedSeries();
  // Series that take this one as their source forget it.
  const std::vector<TChartSeries*> Linked(FLinkedSeries->begin(), FLinkedSeries->end());
  // Iterates a copy, so the loop does not depend on FLinkedSeries staying the same while each
  // series drops this one.
  for (TChartSeries* S : Linked) S->FDataSources->Remove(this);
  FLinkedSeries->Clear();
  // ClearRaw empties the source list without the chart calls that SetDataSource(nullptr) would
  // make.
  FDataSources->ClearRaw();
  if (GetParentChart() != nullptr) GetParentChart()->RemoveSeries(this);
  ClearLists();
}

// The list is built once, on the first call, and shared by every TChartSeries; each accessor takes
// the persistent it works on, so it fits any instance. A property's Stored predicate decides
// whether a stream writes it.
const TPropertyList& TChartSeries::Properties() const {
  namespace PP = PublishedProperty;
  using C = TChartSeries;
  static const TPropertyList List = [this] {
    // Uses the raw colour, so an automatic colour (clDefault, with the real one in FInternalColor)
    // counts as unset and is not written.
    TPublishedProperty SeriesColor =
        PP::Color<C>(QStringLiteral("SeriesColor"), &C::GetRawSeriesColor, &C::SetSeriesColor);
    SeriesColor.Stored = [](const TPersistent& P) {
      return PP::As<C>(P).GetRawSeriesColor() != clDefault;
    };
    TPublishedProperty ColorSource = PP::String<C>(
        QStringLiteral("ColorSource"), &C::ColorSourceText, &C::SetColorSource, QString());
    TPublishedProperty LabelsSource = PP::String<C>(
        QStringLiteral("XLabelsSource"), &C::LabelsSourceText, &C::SetLabelsSource, QString());
    // Both formats are written only when they differ from the default constants that the
    // constructor sets.
    TPublishedProperty PercentFormat =
        PP::String<C>(QStringLiteral("PercentFormat"), &C::PercentFormatText, &C::SetPercentFormat);
    PercentFormat.Stored = [](const TPersistent& P) {
      return PP::As<C>(P).GetPercentFormat() != Korconst::KorMsg_DefPercentFormat;
    };
    TPublishedProperty ValueFormat =
        PP::String<C>(QStringLiteral("ValueFormat"), &C::ValueFormatText, &C::SetValueFormat);
    ValueFormat.Stored = [](const TPersistent& P) {
      return PP::As<C>(P).GetValueFormat() != Korconst::KorMsg_DefValueFormat;
    };
    // With one source the "DataSource" property is enough; the list is written only for two or
    // more.
    TPublishedProperty DataSources = PP::StringArray<C>(
        QStringLiteral("DataSources"), &C::DataSourceNames, &C::SetDataSourceNames);
    DataSources.Stored = [](const TPersistent& P) {
      return PP::As<C>(P).GetDataSources().Count() > 1;
    };
    // A custom axis is streamed as its index among the chart's custom axes and is written only
    // when one is set; reading an index with no axis leaves the series unchanged.
    TPublishedProperty CustomHorizAxis = PP::Integer<C>(
        QStringLiteral("CustomHorizAxis"), &C::CustomHorizAxisIndex, &C::SetCustomHorizAxisIndex);
    CustomHorizAxis.Stored = [](const TPersistent& P) {
      return PP::As<C>(P).GetCustomHorizAxis() != nullptr;
    };
    TPublishedProperty CustomVertAxis = PP::Integer<C>(
        QStringLiteral("CustomVertAxis"), &C::CustomVertAxisIndex, &C::SetCustomVertAxisIndex);
    CustomVertAxis.Stored = [](const TPersistent& P) {
      return PP::As<C>(P).GetCustomVertAxis() != nullptr;
    };
    // The points themselves, as the bytes that WriteData produces; IsDataStored decides whether
    // they are written.
    TPublishedProperty Data;
    Data.Name = QStringLiteral("Data");
    Data.Kind = TPropertyKind::pkBinary;
    Data.Get = [](const TPersistent& P) { return TPropertyValue(PP::As<C>(P).DataBytes()); };
    Data.Set = [](TPersistent& P, const TPropertyValue& V) {
      PP::As<C>(P).SetDataBytes(std::get<QByteArray>(V));
    };
    Data.Stored = [](const TPersistent& P) { return PP::As<C>(P).IsDataStored(); };
    TPublishedProperty RecalcOptions = PP::Set<C, TSeriesRecalcOptions>(
        QStringLiteral("RecalcOptions"), &C::GetRecalcOptions, &C::SetRecalcOptions,
        {"rOnDelete", "rOnModify", "rOnInsert", "rOnClear"}, AllRecalcOptions);
    return TPropertyList(
        TCustomChartSeries::Properties(),
        {
            SeriesColor,
            PP::Boolean<C>(QStringLiteral("ColorEachPoint"), &C::GetColorEachPoint,
                           &C::SetColorEachPoint, false),
            ColorSource,
            PP::Cursor<C>(QStringLiteral("Cursor"), &C::CursorValue, &C::SetCursorValue, crDefault),
            PP::Component<C>(QStringLiteral("DataSource"), &C::DataSourceName,
                             &C::SetDataSourceName),
            PP::Integer<C>(QStringLiteral("Depth"), &C::GetDepth, &C::SetDepth, -1),
            LabelsSource,
            PP::Object<C, TSeriesMarks>(QStringLiteral("Marks"), &C::MarksObject),
            PercentFormat,
            ValueFormat,
            PP::Object<C, TChartValueList>(QStringLiteral("XValues"), &C::XValuesObject),
            PP::Object<C, TChartValueList>(QStringLiteral("YValues"), &C::YValuesObject),
            PP::Enum<C, THorizAxis>(
                QStringLiteral("HorizAxis"), &C::GetHorizAxis, &C::SetHorizAxis,
                {"aTopAxis", "aBottomAxis", "aBothHorizAxis", "aCustomHorizAxis"}, aBottomAxis),
            PP::Integer<C>(QStringLiteral("ZOrder"), &C::GetRawZOrder, &C::SetZOrder, -1),
            PP::Enum<C, TVertAxis>(QStringLiteral("VertAxis"), &C::GetVertAxis, &C::SetVertAxis,
                                   {"aLeftAxis", "aRightAxis", "aBothVertAxis", "aCustomVertAxis"},
                                   aLeftAxis),
            RecalcOptions,
            DataSources,
            CustomHorizAxis,
            CustomVertAxis,
            Data,
        });
  }();
  return List;
}

// -- the "Data" stream and the other stream-only properties

bool TChartSeries::IsDataStored() const {
  // Points filled from a data source have FManualData false (InternalAddDataSource clears it), so
  // they are written only when FForceSaveData is set.
  return FForceSaveData || (FManualData && !FDontSaveData);
}

void TChartSeries::WriteData(TStream& Stream) const {
  WriteSeriesData(*this, Stream);
}

void TChartSeries::ReadData(TStream& Stream) {
  ReadSeriesData(*this, Stream);
}

// Serialises the points into a memory stream and returns its bytes, the value of the "Data"
// property.
QByteArray TChartSeries::DataBytes() const {
  TMemoryStream Stream;
  WriteData(Stream);
  return Stream.Bytes();
}

void TChartSeries::SetDataBytes(const QByteArray& Value) {
  TMemoryStream Stream(Value);
  // Outside a read, the points are applied at once.
  if (!InState(csReading)) {
    ReadData(Stream);
    return;
  }
  // While the series is read, its points wait for all its properties: the
  // order of its value lists decides where each point goes, whether a file
  // sets it before the points or after them. A damaged stream is reported
  // now, as the property is read.
  FPendingData = Value;
  CheckSeriesData(*this, Stream);
}

void TChartSeries::ReadPendingData() {
  if (!FPendingData) return;
  // Takes the bytes out before reading, so nothing is read a second time, even when the read
  // throws.
  TMemoryStream Stream(*std::exchange(FPendingData, std::nullopt));
  try {
    ReadData(Stream);
  } catch (const Exception&) {
    // The points read so far stay; the damage was reported with the property.
  }
}

// The first source's name, or, before Loaded has resolved them, the first pending name.
QString TChartSeries::DataSourceName() const {
  if (const TComponent* Source = GetDataSource()) return QString::fromStdString(Source->GetName());
  // Read but not resolved yet: the reference is kept, not lost.
  return FTempDataSources.isEmpty() ? QString() : FTempDataSources.first();
}

void TChartSeries::SetDataSourceName(const QString& Value) {
  if (InState(csLoading) || InState(csReading)) {
    // Resolved in Loaded, together with the other sources ("DataSources"
    // names this one first when both are read).
    if (!Value.isEmpty() && !FTempDataSources.contains(Value)) FTempDataSources.prepend(Value);
    return;
  }
  // A name set directly drops any pending names, so a later Loaded does not bring back older
  // sources.
  FTempDataSources.clear();
  if (Value.isEmpty()) {
    SetDataSource(nullptr);
    return;
  }
  TComponent* Owner = GetOwner();
  // Names are looked up among the owner's components only; with no owner nothing is found and the
  // name stays pending.
  TComponent* Found = Owner != nullptr ? Owner->FindComponent(Value.toStdString()) : nullptr;
  if (Found != nullptr)
    SetDataSource(Found);
  else
    FTempDataSources = QStringList{Value};  // not there yet: Loaded looks again
}

// Names in list order; the first is the source that GetDataSource returns.
QStringList TChartSeries::DataSourceNames() const {
  QStringList Names;
  for (int I = 0; I < FDataSources->Count(); ++I)
    Names << QString::fromStdString(FDataSources->Get(I)->GetName());
  return Names;
}

TChartAxis* TChartSeries::CustomAxisAt(int Index) const {
  const TCustomAxisPanel* Chart = GetParentChart();
  // No chart, or an index outside [0, Count) of the custom axes, gives nullptr.
  if (Chart == nullptr || Index < 0 || Index >= Chart->GetCustomAxes().Count()) return nullptr;
  return Chart->GetCustomAxes().Get(Index);
}

int TChartSeries::CustomHorizAxisIndex() const {
  const TCustomAxisPanel* Chart = GetParentChart();
  // Without a chart the index is -1.
  return Chart != nullptr ? Chart->GetCustomAxes().IndexOf(FCustomHorizAxis) : -1;
}

void TChartSeries::SetCustomHorizAxisIndex(int Value) {
  // An index with no axis behind it leaves the current custom axis as it is.
  if (TChartAxis* Axis = CustomAxisAt(Value)) SetCustomHorizAxis(Axis);
}

int TChartSeries::CustomVertAxisIndex() const {
  const TCustomAxisPanel* Chart = GetParentChart();
  return Chart != nullptr ? Chart->GetCustomAxes().IndexOf(FCustomVertAxis) : -1;
}

void TChartSeries::SetCustomVertAxisIndex(int Value) {
  if (TChartAxis* Axis = CustomAxisAt(Value)) SetCustomVertAxis(Axis);
}

// -- copying

void TChartSeries::Assign(const TPersistent& Source) {
  // A non-const pointer to the source is needed for calls below that take a non-const series or
  // component.
  auto* S = const_cast<TChartSeries*>(dynamic_cast<const TChartSeries*>(&Source));
  if (S == nullptr) {
    // A source that is not a series is left to the base class.
    TCustomChartSeries::Assign(Source);
    return;
  }
  if (S == this) return;
  TCustomChartSeries::Assign(Source);
  // AssignFormat also clears this series' data sources, so any copied sources below are added to
  // an empty list.
  AssignFormat(*S);
  // The source's function is given this series as its parent only when this series has no function
  // of its own.
  if (S->FFunction != nullptr && FFunction == nullptr) S->FFunction->SetParentSeries(this);
  FManualData = S->FManualData;
  // Values are copied when the source has no data source or holds manual data; a source that
  // follows a data source is linked instead. A design-time source with no data source and no
  // manual data gives no values.
  if (S->GetDataSource() == nullptr || S->FManualData) {
    if (S->FManualData || !S->InState(csDesigning)) {
      AssignValues(S);
      // A series computed by a function keeps its own colours and labels.
      if (FFunction == nullptr) {
        // Copied whole, so that the lists have the source's exact lengths.
        FColors = S->FColors ? std::make_unique<std::vector<TColor>>(*S->FColors) : nullptr;
        FLabels->Assign(*S->FLabels);
      }
    }
  } else {
    // The copy follows the same sources, in the same order, and gets its points from them instead
    // of copying them.
    for (int I = 0; I < S->FDataSources->Count(); ++I)
      InternalAddDataSource(S->FDataSources->Get(I));
  }
  CheckDataSource();
}

void TChartSeries::AssignFormat(const TChartSeries& Source) {
  SetDataSource(nullptr);
  // Lists are matched by role: when one series is horizontal and the other vertical, X takes the
  // settings of the source's Y list and Y those of its X list.
  if (Source.FYMandatory == FYMandatory) {
    FX->Assign(*Source.FX);
    FY->Assign(*Source.FY);
  } else {
    FX->Assign(*Source.FY);
    FY->Assign(*Source.FX);
  }
  FLabelsSource = Source.FLabelsSource;
  FColorSource = Source.FColorSource;
  // Extra lists are copied pairwise only up to the shorter of the two list counts.
  const int Lists = std::min(FValuesList->Count(), Source.FValuesList->Count());
  for (int I = 2; I < Lists; ++I) FValuesList->Get(I)->Assign(*Source.FValuesList->Get(I));
  FMarks->Assign(*Source.FMarks);
  // SetSeriesColor, called through ChangeInternalColor, may overwrite FColor, so FColor is set
  // again afterwards. Example: source FColor blue with internal green: SetSeriesColor(green) sets
  // FColor to green and tells the chart, then FColor becomes blue again while the internal colour
  // stays green.
  FColor = Source.FColor;
  ChangeInternalColor(Source.FInternalColor);
  FColor = Source.FColor;
  SetColorEachPoint(Source.FColorEachPoint);
  FValueFormat = Source.FValueFormat;
  FPercentFormat = Source.FPercentFormat;
  FCustomHorizAxis = Source.FCustomHorizAxis;
  FCustomVertAxis = Source.FCustomVertAxis;
  FHorizAxis = Source.FHorizAxis;
  FVertAxis = Source.FVertAxis;
  FRecalcOptions = Source.FRecalcOptions;
  FCursor = Source.FCursor;
  FDepth = Source.FDepth;
  // The axis settings are all copied first, so the resolved axis pointers match them.
  RecalcGetAxis();
}

void TChartSeries::Loaded() {
  TCustomChartSeries::Loaded();
  // Runs after the base class's Loaded, when the value lists' order is set, so each pending point
  // is placed with the final order.
  ReadPendingData();
  // Custom mark items were kept through the "Data" read's Clear; from now
  // on clearing the series drops them again.
  FMarks->SetLoadingItems(false);
  if (!FTempDataSources.isEmpty()) {
    // Any sources set during the read are dropped, so the list holds the resolved names in the
    // order they were collected; names with no matching component are skipped.
    FDataSources->ClearRaw();
    TComponent* Owner = GetOwner();
    for (const QString& Name : std::as_const(FTempDataSources)) {
      TComponent* Found = Owner != nullptr ? Owner->FindComponent(Name.toStdString()) : nullptr;
      if (Found != nullptr) InternalAddDataSource(Found);
    }
    FTempDataSources.clear();
  }
  CheckDataSource();
}

void TChartSeries::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomChartSeries::Notification(AComponent, Operation);
  // Only removals matter here.
  if (Operation != TOperation::opRemove) return;
  // The function is being deleted elsewhere, so only the pointer is dropped.
  if (AComponent == FFunction) FFunction = nullptr;
  if (AComponent == FPendingSource) FPendingSource = nullptr;
  // Removing the first source empties the whole source list through InternalRemoveDataSource.
  if (AComponent == GetDataSource()) InternalRemoveDataSource(AComponent);
  // A data source that is not the first is only forgotten.
  if (FDataSources->IndexOf(AComponent) >= 0) FDataSources->Remove(AComponent);
  // A destroyed series that followed this one stops receiving its changes.
  if (auto* S = dynamic_cast<TChartSeries*>(AComponent)) FLinkedSeries->Remove(S);
}

// -- the points

int TChartSeries::Count() const {
  // All value lists, colours and labels are kept in step with the X list, so its length is the
  // point count.
  return FX->Count();
}

void TChartSeries::SetXValues(const TChartValueList& Value) {
  // Copies the list's content and repaints; linked series are not told.
  FX->Assign(Value);
  Repaint();
}

void TChartSeries::SetYValues(const TChartValueList& Value) {
  FY->Assign(Value);
  Repaint();
}

TChartValueList& TChartSeries::GetYValueList(const QString& AListName) const {
  // Searches the extra lists only, ignoring case; any name not found, including X or Y, gives the
  // Y list.
  for (int I = 2; I < FValuesList->Count(); ++I) {
    TChartValueList* List = FValuesList->Get(I);
    if (List->GetName().compare(AListName, Qt::CaseInsensitive) == 0) return *List;
  }
  return *FY;
}

void TChartSeries::AddValueList(TChartValueList* List) {
  // FValuesList takes ownership of List, so the caller must not delete it.
  FValuesList->Add(std::unique_ptr<TChartValueList>(List));
}

void TChartSeries::ReplaceList(TChartValueList* OldList, TChartValueList* NewList) {
  // Null, equal lists or the same list: nothing to do.
  if (OldList == nullptr || NewList == nullptr || OldList == NewList) return;
  // NewList is taken out of the lists if it is there already, or adopted otherwise; either way
  // this function now owns it.
  std::unique_ptr<TChartValueList> New = FValuesList->Extract(NewList);
  if (!New) New.reset(NewList);
  const int Index = FValuesList->IndexOf(OldList);
  if (Index < 0) {
    FValuesList->Add(std::move(New));  // nothing to replace: keep it
    return;
  }
  // The new list takes the old one's name, so name lookups such as GetYValueList keep finding it.
  NewList->SetName(OldList->GetName());
  // Every role pointer that named the old list is moved to the new one.
  if (OldList == FX) FX = NewList;
  if (OldList == FY) FY = NewList;
  if (OldList == FMandatory) FMandatory = NewList;
  if (OldList == FNotMandatory) FNotMandatory = NewList;
  // Old is deleted when it goes out of scope at the end, after the new list has taken its index,
  // so X stays at index 0 and Y at index 1.
  std::unique_ptr<TChartValueList> Old = FValuesList->Extract(OldList);
  FValuesList->Insert(Index, std::move(New));
}

void TChartSeries::CheckIndex(int Index) const {
  // Valid indices are 0 to Count() - 1.
  TChartValueList::CheckValueIndex(Index, Count());
}

double TChartSeries::GetxValue(int ValueIndex) const {
  return FX->GetValue(ValueIndex);
}

double TChartSeries::GetyValue(int ValueIndex) const {
  return FY->GetValue(ValueIndex);
}

// Direct writes: linked series are not told (only a repaint).
void TChartSeries::SetXValue(int Index, double Value) {
  CheckIndex(Index);
  // The value is written into the storage directly: nothing re-sorts the list when its order is
  // ascending.
  FX->FValues[static_cast<size_t>(Index)] = Value;
  // Marks the list as changed, as every path that writes values does.
  FX->SetModified(true);
  Repaint();
}

void TChartSeries::SetYValue(int Index, double Value) {
  CheckIndex(Index);
  FY->FValues[static_cast<size_t>(Index)] = Value;
  FY->SetModified(true);
  Repaint();
}

QString TChartSeries::GetXLabel(int Index) const {
  return FLabels->GetLabel(Index);
}

void TChartSeries::SetXLabel(int Index, const QString& Value) {
  // The index is checked against the point count, not against the label list, which may be
  // shorter.
  CheckIndex(Index);
  FLabels->SetLabel(Index, Value);
}

double TChartSeries::GetMarkValue(int ValueIndex) const {
  // The mandatory list: Y for a vertical series, X after SetHorizontal.
  return FMandatory->GetValue(ValueIndex);
}

double TChartSeries::GetOriginValue(int ValueIndex) const {
  return GetMarkValue(ValueIndex);
}

double TChartSeries::MaxXValue() const {
  return FX->MaxValue();
}

double TChartSeries::MaxYValue() const {
  return FY->MaxValue();
}

double TChartSeries::MinXValue() const {
  return FX->MinValue();
}

double TChartSeries::MinYValue() const {
  return FY->MinValue();
}

double TChartSeries::MaxZValue() const {
  // The Z range is the single ZOrder value, e.g. ZOrder 2 gives 2 for both the minimum and the
  // maximum.
  return GetZOrder();
}

double TChartSeries::MinZValue() const {
  return GetZOrder();
}

// -- adding

int TChartSeries::AddXY(double AXValue, double AYValue, const QString& ALabel, TColor AColor) {
  // X and Y are staged as temporary values first, so OnBeforeAdd sees them; the Y that is inserted
  // is read back from the temporary value after the handler.
  FX->SetTempValue(AXValue);
  FY->SetTempValue(AYValue);
  // A handler that returns false cancels the point: nothing is added and the result is -1.
  if (OnBeforeAdd && !OnBeforeAdd(this)) return -1;
  const int Index = FX->AddChartValue();
  FY->InsertChartValue(Index, FY->GetTempValue());
  // Extra lists insert their own temporary values, set before this call.
  for (int I = 2; I < FValuesList->Count(); ++I) {
    TChartValueList* List = FValuesList->Get(I);
    List->InsertChartValue(Index, List->GetTempValue());
  }
  if (FColors) {
    // An existing colour list gets the new colour at the same index, clamped to its end when the
    // list is shorter.
    FColors->insert(FColors->begin() + std::min<size_t>(Index, FColors->size()), AColor);
  } else if (AColor != clDefault) {
    // The first non-default colour creates the list: EnsureColorList fills it with clDefault up to
    // Count(), which includes the new point, and the colour is set at its index.
    EnsureColorList();
    (*FColors)[static_cast<size_t>(Index)] = AColor;
  }
  // The label list stays empty until a point brings a non-empty label; from then on every point
  // inserts one, so labels follow point indices.
  if (!ALabel.isEmpty() || FLabels->Count() > 0) FLabels->InsertLabel(Index, ALabel);
  // Inside an update bracket no OnAfterAdd, notification or repaint happens; EndUpdate refreshes
  // once.
  if (FUpdateCount == 0) NotifyNewValue(this, Index);
  return Index;
}

int TChartSeries::Add(double AValue, const QString& ALabel, TColor AColor) {
  // A vertical series places the value on Y with X equal to the current count, e.g. the fourth
  // point gets X = 3; a horizontal one puts the value on X and the Y count on Y.
  if (FYMandatory) return AddXY(Count(), AValue, ALabel, AColor);
  return AddXY(AValue, FY->Count(), ALabel, AColor);
}

int TChartSeries::AddX(double AXValue, const QString& ALabel, TColor AColor) {
  return AddXY(AXValue, Count(), ALabel, AColor);
}

int TChartSeries::AddY(double AYValue, const QString& ALabel, TColor AColor) {
  return AddXY(Count(), AYValue, ALabel, AColor);
}

int TChartSeries::AddNull(double Value) {
  // clNone as a point's own colour is what IsNull tests, so the point exists but counts as null.
  return Add(Value, QString(), clNone);
}

int TChartSeries::AddNull(const QString& ALabel) {
  return Add(0, ALabel, clNone);
}

int TChartSeries::AddNullXY(double X, double Y, const QString& ALabel) {
  return AddXY(X, Y, ALabel, clNone);
}

int TChartSeries::AddArray(const std::vector<double>& Values, int HighIndex) {
  // HighIndex is clamped to the last index: with five values and HighIndex 10, five points are
  // added and 5 is returned; an empty vector adds nothing and returns 0.
  HighIndex = std::min(HighIndex, static_cast<int>(Values.size()) - 1);
  BeginUpdate();
  // The guard ends the bracket even when an add throws, and the linked series are refreshed once,
  // not once per value.
  TScopeGuard End([this] { EndUpdate(); });
  for (int I = 0; I <= HighIndex; ++I) Add(Values[static_cast<size_t>(I)], QString(), clDefault);
  return HighIndex + 1;
}

// -- removing

void TChartSeries::Delete(int ValueIndex) {
  if (ValueIndex < 0 || ValueIndex >= Count())
    throw ChartException(Format(Korconst::KorMsg_SeriesDelete, {ValueIndex, Count() - 1}));
  // Every value list, including X and Y, loses the point.
  for (const auto& List : *FValuesList) List->Delete(ValueIndex, 1);
  // The colour and label lists may be shorter than the points, so each is cut only when it reaches
  // the index.
  if (FColors && ValueIndex < static_cast<int>(FColors->size()))
    FColors->erase(FColors->begin() + ValueIndex);
  if (ValueIndex < FLabels->Count()) FLabels->DeleteLabel(ValueIndex);
  // Mark positions and items are removed too, so the ones after the index move down with their
  // points.
  FMarks->GetPositions().Delete(ValueIndex);
  FMarks->GetItems().Delete(ValueIndex);
  // Linked series get the index, so a plain linked series can delete the same point.
  NotifyValue(veDelete, ValueIndex);
  if (GetActive()) Repaint();
}

void TChartSeries::Delete(int Start, int Quantity, bool RemoveGap) {
  // A bad start or a quantity below 1 is ignored without an error.
  if (Start < 0 || Start >= Count() || Quantity < 1) return;
  // The quantity is cut to the points that exist: with 10 points, Start 8 and Quantity 5 remove 2.
  Quantity = std::min(Quantity, Count() - Start);
  for (const auto& List : *FValuesList) List->Delete(Start, Quantity);
  if (FColors && Start < static_cast<int>(FColors->size())) {
    const int Cut = std::min<int>(Quantity, static_cast<int>(FColors->size()) - Start);
    FColors->erase(FColors->begin() + Start, FColors->begin() + Start + Cut);
    // An empty colour list is dropped, as if no point had a colour.
    if (FColors->empty()) FColors.reset();
  }
  FLabels->Delete(Start, Quantity);
  FMarks->GetPositions().Delete(Start, Quantity);
  FMarks->GetItems().Delete(Start, Quantity);
  // A range is reported with index -1.
  NotifyValue(veDelete, -1);
  if (GetActive()) Repaint();
  // The not-mandatory list is rebuilt by FillSequence only after the deletion has been reported.
  if (RemoveGap) FNotMandatory->FillSequence();
}

// Empties all point data without telling anyone; Clear adds the notifications.
void TChartSeries::ClearLists() {
  for (const auto& List : *FValuesList) List->ClearValues();
  FColors.reset();
  FLabels->Clear();
  FMarks->Clear();
}

void TChartSeries::Clear() {
  // The visible range is reset, since no point is left to draw.
  FFirstVisibleIndex = -1;
  FLastVisibleIndex = -1;
  ClearLists();
  // OnClearValues runs before the linked series are told.
  if (OnClearValues) OnClearValues(this);
  NotifyValue(veClear, 0);
  if (FFunction != nullptr) FFunction->Clear();
  // No repaint while the chart is being destroyed.
  if (GetActive() && GetParentChart() != nullptr && !GetParentChart()->InState(csDestroying))
    Repaint();
}

// -- colours

void TChartSeries::EnsureColorList() {
  // Grows the list up to the point count and fills new entries with clDefault; it never shrinks
  // it.
  if (!FColors) FColors = std::make_unique<std::vector<TColor>>();
  if (static_cast<int>(FColors->size()) < Count())
    FColors->resize(static_cast<size_t>(Count()), clDefault);
}

TColor TChartSeries::GetSeriesColor() const {
  // clDefault as the explicit colour means an automatic colour, held in FInternalColor.
  return FColor == clDefault ? FInternalColor : FColor;
}

void TChartSeries::SetSeriesColor(TColor AColor) {
  // An automatic colour that already has the requested value stays automatic.
  if (FColor == clDefault && AColor == FInternalColor) return;
  // The colour it has already: nothing to tell the chart's listeners.
  if (AColor == FColor && AColor == FInternalColor) return;
  SetColorProperty(FColor, AColor);
  // An explicit colour is also the internal one, so both read the same afterwards.
  FInternalColor = FColor;
  NotifyColorChanged();
}

void TChartSeries::ChangeInternalColor(TColor Value) {
  // With FColor at clDefault, SetSeriesColor then returns at its first test, so only the internal
  // colour changes: FColor clDefault, Value red gives FInternalColor red and FColor still
  // clDefault.
  FInternalColor = Value;
  SetSeriesColor(Value);
}

void TChartSeries::SetColorEachPoint(bool Value) {
  SetBooleanProperty(FColorEachPoint, Value);
}

TColor TChartSeries::GetOwnColor(int ValueIndex) const {
  // Without a list, or outside it, a point has no colour of its own.
  if (!FColors || ValueIndex < 0 || ValueIndex >= static_cast<int>(FColors->size()))
    return clDefault;
  return (*FColors)[static_cast<size_t>(ValueIndex)];
}

// Own colour first, then a per-point colour from the chart (or the series) when ColorEachPoint is
// set, then the series colour. An own clNone is returned as it is, which is what makes a point
// null.
TColor TChartSeries::GetValueColor(int ValueIndex) const {
  const TColor Own = GetOwnColor(ValueIndex);
  if (Own != clDefault) return Own;
  if (FColorEachPoint) {
    const TCustomAxisPanel* Chart = GetParentChart();
    return Chart != nullptr ? Chart->GetDefaultColor(ValueIndex) : GetDefaultColor(ValueIndex);
  }
  return GetSeriesColor();
}

void TChartSeries::SetValueColor(int ValueIndex, TColor AColor) {
  CheckIndex(ValueIndex);
  // No list and a default colour: nothing to store.
  if (!FColors && AColor == clDefault) return;
  EnsureColorList();
  (*FColors)[static_cast<size_t>(ValueIndex)] = AColor;
  Repaint();
}

bool TChartSeries::IsNull(int ValueIndex) const {
  // With ColorEachPoint off and a series colour of clNone, every point without a colour of its own
  // also counts as null.
  return GetValueColor(ValueIndex) == clNone;
}

void TChartSeries::SetNull(int ValueIndex, bool Null) {
  // Setting Null to false writes clDefault, so the point falls back to the series or per-point
  // colour.
  SetValueColor(ValueIndex, Null ? clNone : clDefault);
}

void TChartSeries::ColorRange(const TChartValueList& AValueList, double FromValue, double ToValue,
                              TColor AColor) {
  // Both ends are inclusive and null points keep their clNone. Example: values 1, 5, 9 with the
  // range 2 to 9 colour points 1 and 2.
  for (int I = 0; I < AValueList.Count(); ++I) {
    const double V = AValueList.Data()[I];
    if (V >= FromValue && V <= ToValue && !IsNull(I)) {
      EnsureColorList();
      (*FColors)[static_cast<size_t>(I)] = AColor;
    }
  }
  Repaint();
}

void TChartSeries::NotifyColorChanged() {
  TCustomAxisPanel* Chart = GetParentChart();
  if (Chart == nullptr) return;
  Chart->BroadcastSeriesEvent(this, seChangeColor);
}

// -- formats and plain properties

void TChartSeries::SetValueFormat(const QString& Value) {
  SetStringProperty(FValueFormat, Value);
}

void TChartSeries::SetPercentFormat(const QString& Value) {
  SetStringProperty(FPercentFormat, Value);
}

void TChartSeries::SetColorSource(const QString& Value) {
  // The data source is checked again only when the value really changed.
  if (SetIfChanged(FColorSource, Value)) CheckDataSource();
}

void TChartSeries::SetLabelsSource(const QString& Value) {
  if (SetIfChanged(FLabelsSource, Value)) CheckDataSource();
}

void TChartSeries::SetDepth(int Value) {
  // -1 means the chart's series depth; CalcDepthPositions uses it so.
  SetIntegerProperty(FDepth, Value);
}

void TChartSeries::SetMarks(const TSeriesMarks& Value) {
  FMarks->Assign(Value);
}

void TChartSeries::SetShowInLegend(bool Value) {
  TCustomChartSeries::SetShowInLegend(Value);
}

void TChartSeries::SetTitle(const QString& Value) {
  // The chart's listeners hear of a title change only when the title differs.
  if (Value == GetTitle()) return;
  TCustomChartSeries::SetTitle(Value);
  if (GetParentChart() != nullptr) GetParentChart()->BroadcastSeriesEvent(this, seChangeTitle);
}

void TChartSeries::SetActive(bool Value) {
  if (Value == GetActive()) return;
  TCustomChartSeries::SetActive(Value);
  if (GetParentChart() != nullptr) GetParentChart()->BroadcastSeriesEvent(this, seChangeActive);
}

int TChartSeries::GetZOrder() const {
  // -1 means automatic: the order comes from CalcZOrder.
  return FZOrder == -1 ? FInternalZOrder : FZOrder;
}

void TChartSeries::SetZOrder(int Value) {
  SetIntegerProperty(FZOrder, Value);
  // The internal order starts at the fixed value, or at 0 for automatic, until CalcZOrder runs.
  FInternalZOrder = Value == -1 ? 0 : Value;
}

// -- texts

QString TChartSeries::FormatValue(double Value) const {
  return FormatFloat(FValueFormat, Value);
}

double TChartSeries::PercentTotal() const {
  // Percentages are taken of the mandatory list's TotalABS.
  return FMandatory->TotalABS();
}

double TChartSeries::PercentOfTotal(double Value) const {
  const double Total = PercentTotal();
  // A zero total gives 100; otherwise, e.g. a value of 10 with a total of 40 gives 25.
  return Total == 0 ? 100.0 : Value * 100.0 / Total;
}

QString TChartSeries::MarkPercent(int ValueIndex, bool AddTotal) const {
  const QString Percent =
      FormatFloat(FPercentFormat, PercentOfTotal(std::fabs(GetMarkValue(ValueIndex))));
  if (!AddTotal) return Percent;
  const QString& Of = FMarks->GetMultiLine() ? Korconst::KorMsg_DefaultPercentOf2
                                             : Korconst::KorMsg_DefaultPercentOf;
  // Adds the total to the percent, with another message when marks are multi-line.
  return Format(Of, {Percent, FormatValue(PercentTotal())});
}

QString TChartSeries::MarkXText(int ValueIndex) const {
  // The not-mandatory value is shown through the axis it runs along: the horizontal one for a
  // vertical series, the vertical one for a horizontal series; without that axis the value format
  // is used.
  const double X = FNotMandatory->GetValue(ValueIndex);
  const TChartAxis* Axis = FYMandatory ? FGetHorizAxis : FGetVertAxis;
  return Axis != nullptr ? Axis->LabelValue(X) : FormatValue(X);
}

QString TChartSeries::GetMarkText(int ValueIndex) {
  QString Text;
  const TMarksItem* Item = FMarks->GetItems().Existing(ValueIndex);
  // A custom text in an existing mark item wins over the marks style.
  if (Item != nullptr && Item->ExistingText() != nullptr) {
    Text = JoinMarkLines(*Item->ExistingText());
  } else {
    const QString Separator = FMarks->GetMultiLine() ? QString(KorLineSeparator) : QString(u' ');
    const QString ValueText = FormatValue(GetMarkValue(ValueIndex));
    QString Label = GetXLabel(ValueIndex);
    // The label, or the formatted value when the point has no label.
    const QString LabelOrValue = Label.isEmpty() ? ValueText : Label;
    switch (FMarks->GetStyle()) {
      case smsValue: Text = ValueText; break;
      case smsPercent: Text = MarkPercent(ValueIndex, false); break;
      case smsLabel: Text = LabelOrValue; break;
      case smsLabelPercent: Text = LabelOrValue + Separator + MarkPercent(ValueIndex, false); break;
      case smsLabelValue: Text = LabelOrValue + Separator + ValueText; break;
      case smsLegend:
        Text = GetParentChart() != nullptr
                   ? GetParentChart()->FormattedValueLegend(this, ValueIndex)
                   : QString();
        // Legend columns are joined by spaces unless marks are multi-line.
        if (!FMarks->GetMultiLine()) Text.replace(KorColumnSeparator, QChar(u' '));
        break;
      case smsPercentTotal: Text = MarkPercent(ValueIndex, true); break;
      case smsLabelPercentTotal:
        Text = LabelOrValue + Separator + MarkPercent(ValueIndex, true);
        break;
      case smsXValue: Text = MarkXText(ValueIndex); break;
      case smsXY: Text = MarkXText(ValueIndex) + Separator + ValueText; break;
    }
  }
  // The handler may change the text, both custom and computed.
  if (OnGetMarkText) OnGetMarkText(this, ValueIndex, Text);
  return Text;
}

QString TChartSeries::LegendValueText(double Value) const {
  // Date-time values are formatted with a format chosen from the mandatory list's range.
  if (FMandatory->GetDateTime()) {
    const double Range = FMandatory->Range();
    return FormatDateTime(DateTimeDefaultFormat(Range), Value);
  }
  return FormatValue(Value);
}

QString TChartSeries::LegendString(int LegendIndex, TLegendTextStyle LegendTextStyle) {
  // Legend rows may differ from point indices, so the row is mapped to a point first.
  const int ValueIndex = LegendToValueIndex(LegendIndex);
  const QString Label = GetXLabel(ValueIndex);
  const double Value = GetMarkValue(ValueIndex);
  const QString Separator(KorColumnSeparator);
  auto ValueText = [&] { return LegendValueText(Value); };
  // Unlike mark percents, the value is not made absolute here.
  auto PercentText = [&] { return FormatFloat(FPercentFormat, PercentOfTotal(Value)); };
  auto XText = [&] {
    const double X = FX->GetValue(ValueIndex);
    return FGetHorizAxis != nullptr ? FGetHorizAxis->LabelValue(X) : FormatValue(X);
  };
  // Example: label "A", value 3 and ltsLeftValue give the value, the column separator and "A";
  // with no label only the value.
  auto WithLabelAfter = [&](const QString& First) {
    return Label.isEmpty() ? First : First + Separator + Label;
  };
  auto WithLabelBefore = [&](const QString& Last) {
    return Label.isEmpty() ? Last : Label + Separator + Last;
  };
  switch (LegendTextStyle) {
    case ltsPlain: return Label;
    case ltsLeftValue: return WithLabelAfter(ValueText());
    case ltsRightValue: return WithLabelBefore(ValueText());
    case ltsLeftPercent: return WithLabelAfter(PercentText());
    case ltsRightPercent: return WithLabelBefore(PercentText());
    case ltsXValue: return XText();
    case ltsValue: return ValueText();
    case ltsPercent: return PercentText();
    case ltsXAndValue: return XText() + Separator + ValueText();
    case ltsXAndPercent: return XText() + Separator + PercentText();
  }
  // Reached only for a style outside the cases above.
  return Label;
}

int TChartSeries::MaxMarkWidth() {
  TCustomAxisPanel* Chart = GetParentChart();
  if (Chart == nullptr) return 0;
  // Without a chart the width is 0; items that are not visible are skipped.
  int Result = 0;
  for (int I = 0; I < Count(); ++I) {
    if (!FMarks->MarkItem(I).GetVisible()) continue;
    int Lines = 0;
    // Calls GetMarkText, so OnGetMarkText runs for each visible point.
    Result = std::max(Result, Chart->MultiLineTextWidth(GetMarkText(I), Lines));
  }
  return Result;
}

QString TChartSeries::XValueToText(double AValue) const {
  return FGetHorizAxis != nullptr ? FGetHorizAxis->LabelValue(AValue) : FormatValue(AValue);
}

QString TChartSeries::YValueToText(double AValue) const {
  return FGetVertAxis != nullptr ? FGetVertAxis->LabelValue(AValue) : FormatValue(AValue);
}

// -- axes

void TChartSeries::RecalcGetAxis() {
  const TCustomAxisPanel* Chart = GetParentChart();
  if (Chart == nullptr) {
    FGetHorizAxis = nullptr;
    FGetVertAxis = nullptr;
    return;
  }
  // Bottom and left by default; aBothHorizAxis and aBothVertAxis resolve to these too, and a
  // custom choice with no custom axis falls back to them.
  FGetHorizAxis = Chart->GetBottomAxis();
  if (FHorizAxis == aTopAxis) FGetHorizAxis = Chart->GetTopAxis();
  if (FHorizAxis == aCustomHorizAxis && FCustomHorizAxis != nullptr)
    FGetHorizAxis = FCustomHorizAxis;
  FGetVertAxis = Chart->GetLeftAxis();
  if (FVertAxis == aRightAxis) FGetVertAxis = Chart->GetRightAxis();
  if (FVertAxis == aCustomVertAxis && FCustomVertAxis != nullptr) FGetVertAxis = FCustomVertAxis;
}

void TChartSeries::SetHorizAxis(THorizAxis Value) {
  if (Value == FHorizAxis) return;
  FHorizAxis = Value;
  // While loading, the custom axis is kept whatever the choice, so a custom axis read from the
  // stream is not dropped when HorizAxis is read.
  if (Value != aCustomHorizAxis && !InState(csLoading)) FCustomHorizAxis = nullptr;
  RecalcGetAxis();
  Repaint();
}

void TChartSeries::SetVertAxis(TVertAxis Value) {
  if (Value == FVertAxis) return;
  FVertAxis = Value;
  if (Value != aCustomVertAxis && !InState(csLoading)) FCustomVertAxis = nullptr;
  RecalcGetAxis();
  Repaint();
}

void TChartSeries::SetCustomHorizAxis(TChartAxis* Value) {
  FCustomHorizAxis = Value;
  // A null axis puts the series back on the bottom axis.
  FHorizAxis = Value != nullptr ? aCustomHorizAxis : aBottomAxis;
  RecalcGetAxis();
  Repaint();
}

void TChartSeries::SetCustomVertAxis(TChartAxis* Value) {
  FCustomVertAxis = Value;
  // A null axis puts the series back on the left axis.
  FVertAxis = Value != nullptr ? aCustomVertAxis : aLeftAxis;
  RecalcGetAxis();
  Repaint();
}

void TChartSeries::CustomAxisRemoved(const TChartAxis* Axis) {
  if (Axis == nullptr) return;
  // A series on a removed custom axis goes back to the bottom or left axis.
  if (FCustomHorizAxis == Axis) SetCustomHorizAxis(nullptr);
  if (FCustomVertAxis == Axis) SetCustomVertAxis(nullptr);
}

bool TChartSeries::AssociatedToAxis(const TChartAxis* Axis) const {
  if (Axis == nullptr || !UseAxis()) return false;
  // The "both" settings make the series belong to every axis of that direction.
  if (Axis->GetHorizontal()) return FHorizAxis == aBothHorizAxis || Axis == FGetHorizAxis;
  return FVertAxis == aBothVertAxis || Axis == FGetVertAxis;
}

TChartValueList* TChartSeries::ValueListOfAxis(const TChartAxis* Axis) const {
  if (!AssociatedToAxis(Axis)) return nullptr;
  // X for horizontal axes and Y for vertical ones, whichever list is mandatory.
  return Axis->GetHorizontal() ? FX : FY;
}

TChartAxis* TChartSeries::MandatoryAxis() const {
  return FYMandatory ? FGetVertAxis : FGetHorizAxis;
}

// -- conversions (no axis: position 0, value 0)

int TChartSeries::CalcXPos(int ValueIndex) const {
  // Each conversion below gives 0 when the series has no resolved axis.
  return CalcXPosValue(FX->GetValue(ValueIndex));
}

int TChartSeries::CalcYPos(int ValueIndex) const {
  return CalcYPosValue(FY->GetValue(ValueIndex));
}

int TChartSeries::CalcXPosValue(double Value) const {
  return FGetHorizAxis != nullptr ? FGetHorizAxis->CalcXPosValue(Value) : 0;
}

int TChartSeries::CalcYPosValue(double Value) const {
  return FGetVertAxis != nullptr ? FGetVertAxis->CalcYPosValue(Value) : 0;
}

int TChartSeries::CalcPosValue(double Value) const {
  // The position along the mandatory list's axis.
  return FYMandatory ? CalcYPosValue(Value) : CalcXPosValue(Value);
}

int TChartSeries::CalcXSizeValue(double Value) const {
  return FGetHorizAxis != nullptr ? FGetHorizAxis->CalcSizeValue(Value) : 0;
}

int TChartSeries::CalcYSizeValue(double Value) const {
  return FGetVertAxis != nullptr ? FGetVertAxis->CalcSizeValue(Value) : 0;
}

double TChartSeries::XScreenToValue(int ScreenPos) const {
  return FGetHorizAxis != nullptr ? FGetHorizAxis->CalcPosPoint(ScreenPos) : 0.0;
}

double TChartSeries::YScreenToValue(int ScreenPos) const {
  return FGetVertAxis != nullptr ? FGetVertAxis->CalcPosPoint(ScreenPos) : 0.0;
}

void TChartSeries::GetCursorValues(double& XValue, double& YValue) const {
  const TCustomAxisPanel* Chart = GetParentChart();
  // Without a chart the cursor counts as (0, 0).
  const TPoint P = Chart != nullptr ? Chart->GetCursorPos() : TPoint{0, 0};
  XValue = XScreenToValue(P.X);
  YValue = YScreenToValue(P.Y);
}

int TChartSeries::GetCursorValueIndex() const {
  const TCustomAxisPanel* Chart = GetParentChart();
  if (Chart == nullptr) return -1;
  // Without a chart no point is under the cursor and the result is -1.
  return Clicked(Chart->GetCursorPos());
}

// -- drawing hooks

void TChartSeries::CalcFirstLastVisibleIndex() {
  FFirstVisibleIndex = -1;
  FLastVisibleIndex = -1;
  const int N = Count();
  // With no points both ends stay -1 and nothing is drawn.
  if (N < 1) return;
  const TCustomAxisPanel* Chart = GetParentChart();
  // The axis along which the not-mandatory values run.
  const TChartAxis* Axis = FYMandatory ? FGetHorizAxis : FGetVertAxis;
  // When disabled or unsorted, or without a chart or axis, the whole range is visible.
  if (!FCalcVisiblePoints || FNotMandatory->GetOrder() == loNone || Chart == nullptr ||
      Axis == nullptr) {
    FFirstVisibleIndex = 0;
    FLastVisibleIndex = N - 1;
    return;
  }
  const TRect& R = Chart->GetPlotRect();
  const bool Inverted = Axis->GetInverted();
  // The pixel where the axis starts: the left edge for a vertical series (right when inverted),
  // the bottom edge for a horizontal one (top when inverted).
  const int StartPixel =
      FYMandatory ? (Inverted ? R.Right : R.Left) : (Inverted ? R.Top : R.Bottom);
  const int EndPixel = FYMandatory ? (Inverted ? R.Left : R.Right) : (Inverted ? R.Bottom : R.Top);
  const double Low = Axis->CalcPosPoint(StartPixel);
  const double* V = FNotMandatory->Data();
  int First = 0;
  while (First < N && !(V[First] >= Low)) ++First;
  // Every value lies before the start: both ends stay -1.
  if (First == N) return;
  FFirstVisibleIndex = First;
  const double High = Axis->CalcPosPoint(EndPixel);
  // Example: values 0, 10, 20, 30 with Low 5 and High 25 give First 1; the search stops at 30, and
  // without FDrawBetweenPoints the point past High is dropped, so Last is 2; with it Last is 3 so
  // a line can reach the edge.
  if (V[N - 1] > High) {
    int Last = First;
    while (Last < N && !(V[Last] >= High)) ++Last;
    if (Last == N) Last = N - 1;
    if (!FDrawBetweenPoints && V[Last] > High) --Last;
    FLastVisibleIndex = Last;
  } else {
    FLastVisibleIndex = N - 1;
  }
}

int TChartSeries::VisibleCount() const {
  // Any -1 end means nothing is visible.
  if (FFirstVisibleIndex == -1 || FLastVisibleIndex == -1) return 0;
  return FLastVisibleIndex - FFirstVisibleIndex + 1;
}

int TChartSeries::FirstDisplayedIndex() const {
  // The index drawn first, which depends on drawing direction.
  return DrawValuesForward() ? FFirstVisibleIndex : FLastVisibleIndex;
}

void TChartSeries::CalcZOrder() {
  TCustomAxisPanel* Chart = GetParentChart();
  if (Chart == nullptr) return;
  // Automatic order: in 3D each series takes the chart's next counter value; in 2D all share 0.
  if (FZOrder == -1) {
    if (Chart->GetView3D()) {
      Chart->SetZOrderCount(Chart->GetZOrderCount() + 1);
      FInternalZOrder = Chart->GetZOrderCount();
    } else {
      FInternalZOrder = 0;
    }
  } else {
    // The chart's pass turns the internal order into a depth slot, so it
    // starts from the fixed order on every pass.
    FInternalZOrder = FZOrder;
    // A fixed order raises the chart's counter to at least that value. Example: counter 1,
    // automatic A gets 2, fixed B sets it to 5, automatic C gets 6; the result depends on call
    // order.
    Chart->SetZOrderCount(std::max(Chart->GetZOrderCount(), FZOrder));
  }
}

void TChartSeries::CalcDepthPositions() {
  const TCustomAxisPanel* Chart = GetParentChart();
  const int SeriesDepth = Chart != nullptr ? Chart->GetSeriesDepth3D() : 0;
  // Example: series depth 15, order 2 and Depth -1 give StartZ 30, EndZ 45 and MiddleZ 37 (integer
  // division).
  FStartZ = SeriesDepth * FInternalZOrder;
  FEndZ = FStartZ + (FDepth == -1 ? SeriesDepth : FDepth);
  FMiddleZ = (FStartZ + FEndZ) / 2;
  FMarks->SetZPosition(FMiddleZ);
}

bool TChartSeries::MoreSameZOrder() const {
  const TCustomAxisPanel* Chart = GetParentChart();
  // Only when the chart applies Z order; then any other active series with the same order counts.
  if (Chart == nullptr || !Chart->GetApplyZOrder()) return false;
  for (int I = 0; I < Chart->SeriesCount(); ++I) {
    const TChartSeries* S = Chart->GetSeries(I);
    if (S != this && S->GetActive() && S->GetZOrder() == GetZOrder()) return true;
  }
  return false;
}

bool TChartSeries::FirstInZOrder() const {
  // Inactive series are never first.
  if (!GetActive()) return false;
  const TCustomAxisPanel* Chart = GetParentChart();
  if (Chart == nullptr) return true;
  for (int I = 0; I < Chart->SeriesCount(); ++I) {
    const TChartSeries* S = Chart->GetSeries(I);
    // Series earlier in the chart's list win; one not found in the list counts as first.
    if (S == this) return true;
    if (S->GetActive() && S->GetZOrder() == GetZOrder()) return false;
  }
  return true;
}

bool TChartSeries::DrawValuesForward() const {
  const TCustomAxisPanel* Chart = GetParentChart();
  const bool RotationInverted = Chart != nullptr && Chart->GetRotationInverted();
  // A vertical series draws forward unless its horizontal axis is inverted; an inverted rotation
  // flips that.
  if (FYMandatory) {
    const bool Inverted = FGetHorizAxis != nullptr && FGetHorizAxis->GetInverted();
    return RotationInverted ? Inverted : !Inverted;
  }
  // A horizontal series only looks at its vertical axis.
  return !(FGetVertAxis != nullptr && FGetVertAxis->GetInverted());
}

bool TChartSeries::DrawSeriesForward(int) const {
  const TCustomAxisPanel* Chart = GetParentChart();
  return !(Chart != nullptr && Chart->GetRotationInverted());
}

void TChartSeries::DoBeforeDrawValues() {
  if (OnBeforeDrawValues) OnBeforeDrawValues(this);
}

void TChartSeries::DoAfterDrawValues() {
  if (OnAfterDrawValues) OnAfterDrawValues(this);
}

// -- marks

namespace {

// The item's font on the canvas. A flat text surface of a zoomed 3D chart
// scales it here, since mark texts are written in 2D there.
void AssignMarkFont(TCustomAxisPanel& Chart, TKorCustomShape& Item) {
  TCanvas3D& C = Chart.GetPanelCanvas();
  C.AssignFont(Item.GetFont());
  const TView3DOptions& View = Chart.GetView3DOptions();
  // Unchanged unless the chart is 3D, the canvas has no 3D text, text zoom is on and the zoom is
  // not 100.
  if (!Chart.GetView3D() || C.GetSupports3DText() || !View.GetZoomText() || View.GetZoom() == 100)
    return;
  TFont& Font = C.GetFont();
  Font.SetSize(std::max(1, Round(Font.GetSize() * View.GetZoom() / 100.0)));
}

// Width and height of the box around Text in the canvas font: a "W" wider
// than the text, room for the symbol, and the frame on every side.
TSize MarkBoxSize(TCanvas3D& C, const TKorCustomShape& Item, bool WithSymbol, const QString& Text) {
  // The height of "W" serves as the line height.
  const int LineHeight = C.TextHeight(QStringLiteral("W"));
  TSize Size;
  if (Item.GetTextFormat() == ttfHtml) {
    // HTML text is measured as a whole.
    Size = HtmlTextExtent(C, Text);
  } else {
    const QStringList Lines = MarkTextLines(Text);
    for (const QString& Line : Lines) Size.cx = std::max(Size.cx, C.TextWidth(Line));
    // Height is lines times the line height; width is the widest line.
    Size.cy = static_cast<int>(Lines.size()) * LineHeight;
  }
  Size.cx += C.TextWidth(QStringLiteral("W"));
  if (WithSymbol) Size.cx += LineHeight - 4;
  // A visible frame pen takes twice its width; otherwise 1 pixel.
  const int Frame = Item.GetPen().GetVisible() ? 2 * Item.GetPen().GetWidth() : 1;
  Size.cx += Frame;
  Size.cy += Frame;
  return Size;
}

}  // namespace

void TChartSeries::DrawMarks() {
  TCustomAxisPanel* Chart = GetParentChart();
  // Marks need a chart and a computed visible range.
  if (Chart == nullptr || FFirstVisibleIndex < 0) return;
  TCanvas3D& C = Chart->GetPanelCanvas();
  const int Every = FMarks->EffectiveDrawEvery();
  TSeriesMarkPosition Position;  // one for the whole pass
  // The range is clamped to the points that exist.
  const int Last = std::min(FLastVisibleIndex, Count() - 1);
  for (int I = FFirstVisibleIndex; I <= Last; ++I) {
    // Marks go to every Every-th point by absolute index (with 2: 0, 2, 4...), not by position in
    // the visible range; null points get none.
    if (I % Every != 0 || IsNull(I)) continue;
    const QString Text = GetMarkText(I);
    // GetMarkText runs before the item's visibility check, so OnGetMarkText runs even for hidden
    // items.
    if (Text.isEmpty()) continue;
    TKorCustomShape& Item = FMarks->MarkItem(I);
    if (!Item.GetVisible()) continue;
    AssignMarkFont(*Chart, Item);
    const TSeriesMarksSymbol* Symbol = FMarks->ExistingSymbol();
    const TSize Size = MarkBoxSize(C, Item, Symbol != nullptr && Symbol->ShouldDraw(), Text);
    const TPoint At(CalcXPos(I), CalcYPos(I));
    Position.ArrowFrom = At;
    Position.ArrowTo = At;
    Position.Width = Size.cx;
    Position.Height = Size.cy;
    // The box is centred on the point and sits above it. Example: point (100, 200) and size 60 by
    // 26 give a left-top of (70, 175).
    Position.LeftTop = TPoint(At.X - Size.cx / 2, At.Y - Size.cy + 1);
    if (Symbol != nullptr) {
      const int H = C.TextHeight(QStringLiteral("W"));
      const TPoint& P = Position.LeftTop;
      // The symbol is a square one line high, 2 pixels in from the box's left-top corner.
      FMarks->GetSymbol()->SetShapeBounds(TRect(P.X + 2, P.Y + 2, P.X + 2 + H, P.Y + 2 + H));
    }
    DrawMark(I, Text, Position);
  }
}

void TChartSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition& APosition) {
  // The mark is drawn with the point's own colour rule (own, per-point or series colour).
  FMarks->InternalDraw(ValueIndex, GetValueColor(ValueIndex), St, APosition);
}

void TChartSeries::DrawAllValues() {
  if (FLastVisibleIndex < FFirstVisibleIndex || FFirstVisibleIndex < 0) return;
  // The visible range is drawn in the order DrawValuesForward chooses.
  if (DrawValuesForward()) {
    for (int I = FFirstVisibleIndex; I <= FLastVisibleIndex; ++I) DrawValue(I);
  } else {
    for (int I = FLastVisibleIndex; I >= FFirstVisibleIndex; --I) DrawValue(I);
  }
}

// The base series draws nothing for a point.
void TChartSeries::DrawValue(int) {}

void TChartSeries::DrawLegend(int ValueIndex, const TRect& Rect) {
  // -1 stands for the whole series; with one colour per point there is no series-wide symbol.
  if (ValueIndex == -1 && FColorEachPoint) return;
  TCustomAxisPanel* Chart = GetParentChart();
  if (Chart == nullptr) return;
  const bool OldAutoRepaint = Chart->GetAutoRepaint();
  // Auto-repaint is off while the brush and pen are set up, so those changes cause no repaint; the
  // guard restores it on every exit.
  Chart->SetAutoRepaint(false);
  TScopeGuard Restore([Chart, OldAutoRepaint] { Chart->SetAutoRepaint(OldAutoRepaint); });
  TCanvas3D& Canvas = Chart->GetPanelCanvas();
  const TColor Color = ValueIndex == -1 ? GetSeriesColor() : LegendItemColor(ValueIndex);
  Canvas.GetBrush().SetColor(Color);
  // The canvas brush already has clNone here; nothing more is drawn.
  if (Color == clNone) return;
  TColor BackColor = Chart->GetLegendBackColor();
  TBrushStyle Style = GetBrush().GetStyle();
  Canvas.AssignVisiblePen(GetPen());
  // A series type may change the background colour and brush style for its legend symbol.
  PrepareLegendCanvas(ValueIndex, BackColor, Style);
  if (Chart->GetLegendSymbolPen() != nullptr) Canvas.AssignVisiblePen(*Chart->GetLegendSymbolPen());
  // clDefault falls back to the legend's back colour, then to the chart's colour.
  if (BackColor == clDefault) {
    BackColor = Chart->GetLegendBackColor();
    if (BackColor == clDefault) BackColor = Chart->GetColor();
  }
  const TBrushStyle OldStyle = GetBrush().GetStyle();
  // The series brush style is changed only when its brush has no image, or an empty one; the guard
  // sets it back afterwards.
  const bool ChangeStyle = Style != OldStyle && (GetBrush().ExistingImage() == nullptr ||
                                                 GetBrush().ExistingImage()->GetEmpty());
  if (ChangeStyle) GetBrush().SetStyle(Style);
  TScopeGuard RestoreStyle([this, ChangeStyle, OldStyle] {
    if (ChangeStyle) GetBrush().SetStyle(OldStyle);
  });
  Chart->SetBrushCanvas(Canvas.GetBrush().GetColor(), GetBrush(), BackColor);
  DrawLegendShape(ValueIndex, Rect);
}

void TChartSeries::DrawLegendShape(int, const TRect& Rect) {
  if (GetParentChart() != nullptr) GetParentChart()->DrawLegendShape(Rect);
}

void TChartSeries::PrepareLegendCanvas(int, TColor&, TBrushStyle&) {}

int TChartSeries::Clicked(int, int) const {
  return -1;
}

bool TChartSeries::CheckMouse(int X, int Y) {
  // With the default cursor and no enter or leave handler, no hit test is made.
  if (FCursor == crDefault && !OnMouseEnter && !OnMouseLeave) return false;
  // Leaving a point fires OnMouseLeave once, on the first move off it.
  if (Clicked(X, Y) == -1) {
    if (FMouseInside) {
      FMouseInside = false;
      if (OnMouseLeave) OnMouseLeave(this);
    }
    return false;
  }
  TCustomAxisPanel* Chart = GetParentChart();
  if (FCursor != crDefault && Chart != nullptr) Chart->SetCursor(FCursor);
  // OnMouseEnter fires once per entry, not on every move over the points.
  if (!FMouseInside) {
    FMouseInside = true;
    if (OnMouseEnter) OnMouseEnter(this);
  }
  return true;
}

void TChartSeries::CalcFirstLastPage(int& First, int& Last) const {
  const int N = Count();
  if (N == 0) {
    First = -1;
    Last = -1;
    return;
  }
  const TCustomAxisPanel* Chart = GetParentChart();
  const int P = Chart != nullptr ? Chart->GetMaxPointsPerPage() : 0;
  // No chart, or no points-per-page limit, shows every point.
  if (P <= 0) {
    First = 0;
    Last = N - 1;
    return;
  }
  const int Page = std::max(1, Chart->GetPage());
  // Example: 25 points, 10 per page, page 3 give First 20 and Last 24 (29 cut to the last point);
  // a page below 1 counts as page 1.
  First = P == 1 ? Page - 1 : P * (Page - 1);
  // A page past the end shows the last page.
  if (First >= N) First = P * ((N - 1) / P);
  Last = First + P - 1;
  if (Last >= N) Last = N - 1;
}

// -- the chart

void TChartSeries::Added() {
  TCustomAxisPanel* Chart = GetParentChart();
  if (FColor == clDefault && Chart != nullptr) {
    // An automatic colour takes a free colour from the chart. FColor stays clDefault, so
    // SetSeriesColor tells no one, which is why NotifyColorChanged is called next.
    ChangeInternalColor(Chart->GetFreeSeriesColor(true, this));
    NotifyColorChanged();
  }
  RecalcGetAxis();
  CheckDataSource();
}

void TChartSeries::Removed() {
  TCustomAxisPanel* Chart = GetParentChart();
  // Gives the chart back its saved cursor if it still shows this series' cursor.
  if (Chart != nullptr && FCursor != crDefault && Chart->GetCursor() == FCursor)
    Chart->SetCursor(Chart->GetSavedCursor());
}

void TChartSeries::SetParentChart(TCustomAxisPanel* Value) {
  TCustomAxisPanel* Old = GetParentChart();
  if (Old == Value) return;
  // The old chart drops the series before the new one registers it.
  if (Old != nullptr) Old->RemoveSeries(this);
  SetParentChartField(Value);
  FMarks->SetParent(Value);
  if (Value != nullptr) Value->InternalAddSeries(this);
  // Axes are resolved against the new chart, or cleared when there is none.
  RecalcGetAxis();
}

// -- update bracket and propagation

void TChartSeries::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored; only the outermost one goes on.
  if (FUpdateCount == 0) return;
  if (--FUpdateCount != 0) return;
  // A source recorded by NotifyValue during the bracket is used only if it is still a source and a
  // function is set.
  TChartSeries* Pending = std::exchange(FPendingSource, nullptr);
  if (Pending != nullptr && FFunction != nullptr && FDataSources->IndexOf(Pending) >= 0) {
    AddValues(Pending);  // refreshes at the end of its own bracket
    return;
  }
  // Tells the linked series to refresh and the chart that the data changed.
  RefreshSeries();
}

void TChartSeries::NotifyNewValue(TChartSeries*, int ValueIndex) {
  // OnAfterAdd runs before the linked series hear of the new point.
  if (OnAfterAdd) OnAfterAdd(this, ValueIndex);
  NotifyValue(veAdd, ValueIndex);
  if (GetActive()) Repaint();
}

namespace {

// The series passing a change on to their linked series, innermost last.
// Series that are each other's source (as a stored chart may link them)
// would otherwise pass one change round without end.
thread_local std::vector<const TChartSeries*> Notifying;

// True while the series is passing a change on, directly or further up the chain.
bool PassingOnAChange(const TChartSeries* Series) {
  return std::find(Notifying.begin(), Notifying.end(), Series) != Notifying.end();
}

}  // namespace

void TChartSeries::NotifyValue(TValueEvent ValueEvent, int ValueIndex) {
  // Every AddXY comes here, and most series have no linked series: for
  // them no copy of the empty list is made.
  if (FUpdateCount != 0 || FLinkedSeries->Empty()) return;
  // A change that comes back round to this series stops here.
  if (PassingOnAChange(this)) return;
  Notifying.push_back(this);
  // The guard pops the entry even if a linked series throws.
  TScopeGuard Done([] { Notifying.pop_back(); });
  // Copy first: a linked series may unlink itself while it follows.
  const std::vector<TChartSeries*> Linked(FLinkedSeries->begin(), FLinkedSeries->end());
  for (TChartSeries* S : Linked) {
    // The change comes from S, or went through it: S has it already.
    if (PassingOnAChange(S)) continue;
    // A series computed by a function that is in an update bracket
    // computes once, when the bracket ends.
    if (S->FFunction != nullptr && S->FUpdateCount > 0 && ValueEvent != veClear) {
      // Only events that would make S compute again are remembered, and only the last source that
      // sent one.
      const bool Follows = (ValueEvent == veAdd && S->HasRecalcOption(rOnInsert)) ||
                           (ValueEvent == veDelete && S->HasRecalcOption(rOnDelete)) ||
                           (ValueEvent == veModify && S->HasRecalcOption(rOnModify)) ||
                           ValueEvent == veRefresh;
      if (Follows) S->FPendingSource = this;
      continue;
    }
    switch (ValueEvent) {
      case veClear:
        // S->Clear passes the clear on to S's own linked series in turn.
        if (S->HasRecalcOption(rOnClear)) S->Clear();
        break;
      case veAdd:
        if (!S->HasRecalcOption(rOnInsert)) break;
        // A plain series copies the new point; a function series tries to add it without computing
        // everything.
        if (S->FFunction == nullptr)
          S->AddedValue(this, ValueIndex);
        else
          S->AddedFunctionValue(this, ValueIndex);
        break;
      case veDelete:
        if (!S->HasRecalcOption(rOnDelete)) break;
        // A plain series deletes the same index; a function series computes again from the whole
        // source.
        if (S->FFunction == nullptr)
          S->DeletedValue(this, ValueIndex);
        else
          S->AddValues(this);
        break;
      case veModify:
        if (S->HasRecalcOption(rOnModify)) S->AddValues(this);
        break;
      // A refresh always rebuilds, whatever the recalc options.
      case veRefresh: S->AddValues(this); break;
    }
  }
}

void TChartSeries::RefreshSeries() {
  NotifyValue(veRefresh, 0);
  if (GetParentChart() != nullptr) GetParentChart()->BroadcastSeriesEvent(this, seDataChanged);
}

void TChartSeries::CheckDataSource() {
  // Inside an update bracket, or without a chart, the check is skipped.
  if (FUpdateCount == 0 && GetParentChart() != nullptr) GetParentChart()->CheckDatasource(this);
}

void TChartSeries::SwapValueIndex(int A, int B) {
  // The point is swapped in every value list, including X and Y.
  for (const auto& List : *FValuesList)
    std::swap(List->FValues[static_cast<size_t>(A)], List->FValues[static_cast<size_t>(B)]);
  if (FColors) {
    // The list is first made long enough to hold both indices.
    EnsureColorList();
    std::swap((*FColors)[static_cast<size_t>(A)], (*FColors)[static_cast<size_t>(B)]);
  }
  if (FLabels->Count() > 0) FLabels->Exchange(A, B);
  // Every list is marked changed, whatever it held at the two indices.
  for (const auto& List : *FValuesList) List->SetModified(true);
}

void TChartSeries::SetHorizontal() {
  FMandatory = FX;
  FNotMandatory = FY;
  // From now on Add, AddChartValue, mark texts and sample values treat X as the value and Y as the
  // position.
  FYMandatory = false;
}

void TChartSeries::CheckOrder() {
  // An unsorted list stays in insertion order.
  if (FNotMandatory->GetOrder() != loNone) FNotMandatory->Sort();
}

// -- data sources

TComponent* TChartSeries::GetDataSource() const {
  // The first source in the list counts as the data source.
  return FDataSources->First();
}

void TChartSeries::SetDataSource(TComponent* Value) {
  // A new source replaces all others (ClearFirst is true).
  if (Value != nullptr)
    InternalSetDataSource(Value, true);
  else if (TComponent* First = GetDataSource())
    // Removing the first source is what empties the list: "none" must
    // stop the series following its sources, not leave them in place.
    InternalRemoveDataSource(First);
  else
    InternalRemoveDataSource(nullptr);
}

int TChartSeries::InternalSetDataSource(TComponent* Value, bool ClearFirst) {
  TCustomAxisPanel* Chart = GetParentChart();
  if (Chart != nullptr) {
    // With a chart, the chart decides which components are valid; the error names the component,
    // or its class when it has no name.
    if (!Chart->IsValidDataSource(this, Value)) {
      QString Name = QString::fromStdString(Value->GetName());
      if (Name.isEmpty())
        if (auto* P = dynamic_cast<TPersistent*>(Value)) Name = P->ClassName();
      throw ChartException(Format(Korconst::KorMsg_SeriesInvDataSource, {Name}));
    }
  } else if (!IsValidDataSource(Value)) {
    throw ChartException(Korconst::KorMsg_SeriesSetDataSource);
  }
  // A component that is a source already: -1, and nothing changes.
  if (FDataSources->IndexOf(Value) >= 0) return -1;
  if (auto* Source = dynamic_cast<TChartSeries*>(Value); Source != nullptr && Chart != nullptr)
    Chart->CheckOtherSeries(this, Source);
  // While loading, sources are not cleared, so several read from a stream add up.
  if (ClearFirst && !InState(csLoading)) {
    RemoveAllLinkedSeries();
    FDataSources->ClearRaw();
  }
  const int Index = InternalAddDataSource(Value);
  CheckDataSource();
  return Index;
}

int TChartSeries::InternalAddDataSource(TComponent* Value) {
  if (Value == nullptr) return -1;
  // Sources fill the series, so its points are no longer manual data and are not streamed unless
  // forced.
  FDataSources->Append(Value);
  FManualData = false;
  // A series source passes its changes to this series; any other component only tells it, through
  // Notification, when it goes away.
  if (auto* Source = dynamic_cast<TChartSeries*>(Value))
    Source->AddLinkedSeries(this);
  else
    Value->FreeNotification(this);
  if (auto* SeriesSource = dynamic_cast<TKorSeriesSource*>(Value)) SeriesSource->MoveToSeries(this);
  return FDataSources->Count() - 1;
}

void TChartSeries::InternalRemoveDataSource(TComponent* Value) {
  // Nothing happens while this series is destroyed.
  if (InState(csDestroying)) return;
  TCustomAxisPanel* Chart = GetParentChart();
  // The chart is told before the list changes.
  if (Chart != nullptr && GetDataSource() != nullptr) Chart->RemovedDataSource(this, Value);
  // Only removing the first source empties the list; another source stays here.
  if (Value == GetDataSource()) {
    RemoveAllLinkedSeries();
    FDataSources->ClearRaw();
  }
  CheckDataSource();
}

void TChartSeries::RemoveDataSource(TComponent* Value) {
  // Removes one source and unlinks it, without CheckDataSource.
  if (auto* Source = dynamic_cast<TChartSeries*>(Value)) Source->RemoveLinkedSeries(this);
  FDataSources->Remove(Value);
}

bool TChartSeries::IsValidDataSource(TComponent* Value) const {
  const auto* Source = dynamic_cast<const TChartSeries*>(Value);
  // Only another series, and only one the function (if any) accepts.
  return Value != this && Source != nullptr && IsValidSeriesSource(Source);
}

bool TChartSeries::IsValidSeriesSource(const TChartSeries* Value) const {
  return FFunction == nullptr || FFunction->IsValidSource(Value);
}

void TChartSeries::CheckOtherSeries(TChartSeries* Source) {
  if (GetParentChart() != nullptr) GetParentChart()->CheckOtherSeries(this, Source);
}

void TChartSeries::AddLinkedSeries(TChartSeries* Series) {
  // No duplicates; FreeNotification lets Notification drop the series when it is destroyed.
  if (Series == nullptr || FLinkedSeries->Contains(Series)) return;
  FLinkedSeries->Add(Series);
  Series->FreeNotification(this);
}

void TChartSeries::RemoveLinkedSeries(TChartSeries* Series) {
  if (Series != nullptr) FLinkedSeries->Remove(Series);
}

void TChartSeries::RemoveAllLinkedSeries() {
  // Unlinks from every series source; the source list itself is left as it is.
  for (int I = 0; I < FDataSources->Count(); ++I)
    if (auto* Source = dynamic_cast<TChartSeries*>(FDataSources->Get(I)))
      Source->RemoveLinkedSeries(this);
}

void TChartSeries::AddValues(TChartSeries* Source) {
  // The bracket keeps Clear and each added point from being passed on; EndUpdate refreshes once.
  BeginUpdate();
  TScopeGuard End([this] { EndUpdate(); });
  Clear();
  if (FFunction != nullptr) {
    // The date-time flags follow the source so that the computed points are formatted like the
    // source's.
    FX->SetDateTime(Source->FX->GetDateTime());
    FY->SetDateTime(Source->FY->GetDateTime());
    FFunction->AddPoints(Source);
  } else if (IsValidSourceOf(Source)) {
    // Without a function, points are copied one by one when the source is valid for this series.
    for (int I = 0; I < Source->Count(); ++I) AddedValue(Source, I);
  }
}

void TChartSeries::AddedFunctionValue(TChartSeries* Source, int ValueIndex) {
  // When the function cannot add the point alone, everything is computed again.
  if (!FFunction->AddedPoint(Source, ValueIndex)) AddValues(Source);
}

void TChartSeries::AddedValue(TChartSeries* Source, int ValueIndex) {
  const int Index = AddChartValue(Source, ValueIndex);
  const TColor Color = Source->GetOwnColor(ValueIndex);
  // A colour list is made when the source point has a colour of its own, or kept in step when one
  // exists.
  if (Color != clDefault || FColors) {
    EnsureColorList();
    // EnsureColorList already counts the new point, so the insert makes the list one too long and
    // the resize trims it. Example: 3 points before, Count 4; the list grows to 4, the insert
    // makes 5, the resize gives 4.
    FColors->insert(FColors->begin() + Index, Color);
    FColors->resize(static_cast<size_t>(Count()));
  }
  const QString Label = Source->GetXLabel(ValueIndex);
  // Labels are inserted once any label exists, as in AddXY.
  if (!Label.isEmpty() || FLabels->Count() > 0) FLabels->InsertLabel(Index, Label);
  NotifyNewValue(this, Index);
}

int TChartSeries::AddChartValue(TChartSeries* Source, int ValueIndex) {
  double X = Source->FX->GetValue(ValueIndex);
  double Y = Source->FY->GetValue(ValueIndex);
  // Between a horizontal and a vertical series the values swap, so value stays value and position
  // stays position.
  if (Source->FYMandatory != FYMandatory) std::swap(X, Y);
  const int Index = FX->AddChartValue(X);
  FY->InsertChartValue(Index, Y);
  for (int K = 2; K < FValuesList->Count(); ++K) {
    // Extra lists the source does not have get 0.
    const double V =
        K < Source->FValuesList->Count() ? Source->FValuesList->Get(K)->GetValue(ValueIndex) : 0.0;
    FValuesList->Get(K)->InsertChartValue(Index, V);
  }
  return Index;
}

void TChartSeries::DeletedValue(TChartSeries*, int ValueIndex) {
  // An index this series does not have, e.g. when it holds fewer points, is ignored.
  if (ValueIndex >= 0 && ValueIndex < Count()) Delete(ValueIndex);
}

void TChartSeries::ForgetFunction(const TKorFunction* Function) {
  // Only the pointer is dropped; the function is not deleted here.
  if (FFunction == Function) FFunction = nullptr;
}

void TChartSeries::SetFunction(TKorFunction* Value) {
  if (Value == FFunction) return;
  TKorFunction* Old = FFunction;
  // FFunction is null while the old function is deleted, so nothing during the deletion sees it.
  FFunction = nullptr;
  delete Old;
  FFunction = Value;
  if (Value != nullptr) {
    Value->FreeNotification(this);
    // SetParentSeries is called only when needed, so the parent link is not set twice.
    if (Value->GetParentSeries() != this) Value->SetParentSeries(this);
  }
  CheckDataSource();
}

// -- sample values

void TChartSeries::FillSampleValues(int NumValues) {
  // A negative count is an error; 0 means the series' default count.
  if (NumValues < 0) throw ChartException(Korconst::KorMsg_FillSample);
  if (NumValues == 0) NumValues = FDefaultSampleCount > 0 ? FDefaultSampleCount : NumSampleValues();
  Clear();
  KorRandomize(static_cast<unsigned>(KorRandom(7774444)));
  // The bracket also covers CheckOrder, so the linked series see the points only once they are
  // sorted.
  BeginUpdate();
  {
    TScopeGuard End([this] { EndUpdate(); });
    AddSampleValues(NumValues, false);
    CheckOrder();
  }
  // Sample points are not manual data, so they are not streamed unless forced.
  FManualData = false;
}

TSeriesRandomBounds TChartSeries::RandomBounds(int NumValues) {
  double MinX = 0;
  // Defaults: X from 0 to NumValues - 1, Y from 0 to 1000.
  double MaxX = std::max(0, NumValues - 1);
  double MinY = 0;
  double MaxY = 1000;
  const TCustomAxisPanel* Chart = GetParentChart();
  // With points in the chart and both axes resolved, the sample follows the chart's current ranges
  // on those axes.
  if (Chart != nullptr && Chart->GetMaxValuesCount() > 0 && FGetVertAxis != nullptr &&
      FGetHorizAxis != nullptr) {
    MinY = Chart->MinYValue(FGetVertAxis);
    MaxY = Chart->MaxYValue(FGetVertAxis);
    // A range of zero width is widened: 0 becomes 0 to 1000, any other value v becomes v to 2v.
    if (MaxY == MinY) MaxY = MinY == 0 ? 1000 : 2 * MinY;
    MinX = Chart->MinXValue(FGetHorizAxis);
    MaxX = Chart->MaxXValue(FGetHorizAxis);
    if (MaxX == MinX) MaxX = MinX == 0 ? NumValues - 1 : 2 * MinX;
    // For a horizontal series the roles of the two ranges swap.
    if (!FYMandatory) {
      std::swap(MinX, MinY);
      std::swap(MaxX, MaxY);
    }
  } else if (FX->GetDateTime()) {
    // Date-time X values start at Date() and go up by 1 per point.
    MinX = Date();
    MaxX = MinX + NumValues - 1;
  }
  TSeriesRandomBounds Result;
  Result.StartX = MinX;
  // Example: 5 points from 0 to 4 give a step of 1; one point gives MaxX - MinX.
  Result.StepX = NumValues > 1 ? (MaxX - MinX) / (NumValues - 1) : MaxX - MinX;
  // The Y span is kept within the 32-bit integer range.
  Result.DifY = std::clamp(MaxY - MinY, -2147483647.0, 2147483647.0);
  Result.tmpY = KorRandom(100) * Result.DifY * 0.01 + MinY;
  return Result;
}

void TChartSeries::AddSampleValues(int NumValues, bool OnlyMandatory) {
  TSeriesRandomBounds R = RandomBounds(NumValues);
  const double D = R.DifY * 0.25;
  for (int I = 0; I < NumValues; ++I) {
    // Each value moves from the previous one by KorRandom(100) percent of a quarter of the Y span,
    // less an eighth of the span, and is made non-negative. Example: span 1000 gives D 250 and a
    // move of -125 plus a random share of 250.
    R.tmpY = std::fabs(KorRandom(100) * D * 0.01 + R.tmpY - D * 0.5);
    // OnlyMandatory adds through Add, so the position comes from the point count instead of
    // StartX.
    if (OnlyMandatory)
      Add(R.tmpY);
    else if (FYMandatory)
      AddXY(R.StartX, R.tmpY);
    else
      AddXY(R.tmpY, R.StartX);
    R.StartX += R.StepX;
  }
}

double TChartSeries::RandomValue(int Range) {
  return KorRandom(Range);
}

bool TChartSeries::CanAddRandomPoints() const {
  return KorRandomAtRunTime || InState(csDesigning);
}

void TChartSeries::PrepareForGallery(bool IsEnabled) {
  // Four sample points; marks are set up small but hidden.
  FillSampleValues(4);
  FMarks->SetVisible(false);
  FMarks->GetFont().SetSize(7);
  FMarks->GetCallout()->SetLength(4);
  FMarks->SetDrawEvery(2);
  SetColorEachPoint(false);
  const TCustomAxisPanel* Chart = GetParentChart();
  // A disabled entry shows silver; otherwise the chart's colour 0 for its first series and colour
  // 3 for any other.
  if (!IsEnabled)
    SetSeriesColor(clSilver);
  else if (Chart != nullptr)
    SetSeriesColor(Chart->GetDefaultColor(Chart->IndexOfSeries(this) == 0 ? 0 : 3));
}

QStringList TChartSeries::CreateSubGallery() const {
  return {Korconst::KorMsg_Normal};
}

void TChartSeries::GetChildren(const TGetChildProc& Proc, TComponent* Root) const {
  TCustomChartSeries::GetChildren(Proc, Root);
  // The function is listed as a child, so it is streamed with the series.
  if (FFunction != nullptr) Proc(FFunction);
}
