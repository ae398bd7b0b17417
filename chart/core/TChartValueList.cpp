/*
 * Stores one numeric column of a chart series in a vector whose size is the capacity, with FCount
 * as the number of values in use. Values can be kept in ascending or descending order as they are
 * inserted. Minimum, maximum, total and absolute total are cached and recomputed only when queried
 * after a change, and only the appended tail is scanned when that is possible. When there is an
 * owning series, the list registers with it, tells it about edits, and routes swaps during a sort
 * through it. TChartValueLists owns a set of lists through unique_ptr and can hand one back to the
 * caller.
 */
#include "chart/core/TChartValueList.h"

#include "chart/core/KorEngine.h"
#include "chart/core/KorException.h"
#include "chart/core/KorProcs.h"
#include "chart/core/TChartSeries.h"

#include "platform/FormatSettings.h"

#include <algorithm>
#include <cmath>

TChartValueList::TChartValueList(TChartSeries* AOwner, const QString& AName)
    : FName(AName), FOwner(AOwner) {
  // The list adds itself to the owner's collection as it is built, so a list made with an owner
  // needs no separate registration.
  if (FOwner != nullptr) FOwner->AddValueList(this);
}

TChartValueList::~TChartValueList() = default;

const TPropertyList& TChartValueList::Properties() const {
  namespace PP = PublishedProperty;
  using C = TChartValueList;
  // Built once on the first call and then shared by every instance.
  static const TPropertyList List = [] {
    TPublishedProperty DateTime =
        PP::Boolean<C>(QStringLiteral("DateTime"), &C::GetDateTime, &C::SetDateTime);
    // DateTime is written only when it differs from the default recorded by InitDateTime.
    DateTime.Stored = [](const TPersistent& P) {
      const C& L = PP::As<C>(P);
      return L.GetDateTime() != L.GetDefaultDateTime();
    };
    TPublishedProperty Name = PP::String<C>(QStringLiteral("Name"), &C::NameText, &C::SetName);
    TPublishedProperty ValueSource = PP::String<C>(
        QStringLiteral("ValueSource"), &C::ValueSourceText, &C::SetValueSource, QString());
    return TPropertyList{
        DateTime,
        Name,
        PP::Enum<C, TChartListOrder>(QStringLiteral("Order"), &C::GetOrder, &C::SetOrder,
                                     {"loNone", "loAscending", "loDescending"}),
        ValueSource,
    };
  }();
  return List;
}

void TChartValueList::Assign(const TPersistent& Source) {
  const auto* Other = dynamic_cast<const TChartValueList*>(&Source);
  if (Other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  // Assigning a list to itself changes nothing. The values, the count and the name are never
  // copied, only the order, the DateTime flag and the value source.
  if (Other == this) return;
  FOrder = Other->FOrder;
  // Goes through SetDateTime so that an owning series handles the change instead of the field
  // being written directly.
  SetDateTime(Other->FDateTime);
  FValueSource = Other->FValueSource;
}

// The obsolete Multiplier property is always consumed here. A value that is neither a double nor
// an int counts as 1, and only a value other than 1 shows the message.
bool TChartValueList::ReadLegacyProperty(const QString& Name, const TPropertyValue& Value) {
  if (Name.compare(QStringLiteral("Multiplier"), Qt::CaseInsensitive) != 0)
    return TPersistent::ReadLegacyProperty(Name, Value);
  double Multiplier = 1;
  if (const double* D = std::get_if<double>(&Value))
    Multiplier = *D;
  else if (const int* I = std::get_if<int>(&Value))
    Multiplier = *I;
  if (Multiplier != 1)
    ShowMessageUser(QStringLiteral("Error: Multiplier property is obsolete.") + QChar(u'\r') +
                    QStringLiteral("Modify KorDefs (enable Multiplier) and recompile."));
  return true;
}

void TChartValueList::SetDateTime(bool Value) {
  if (FOwner != nullptr)
    FOwner->SetBooleanProperty(FDateTime, Value);
  else
    FDateTime = Value;
}

// Sets the current and default flags together without involving the owner, which makes the stored
// comparison treat this value as the default.
void TChartValueList::InitDateTime(bool Value) {
  FDateTime = Value;
  FDefaultDateTime = Value;
}

void TChartValueList::SetValueSource(const QString& Value) {
  // When SetIfChanged reports no change, the owner is not asked to recheck its data source.
  if (!SetIfChanged(FValueSource, Value)) return;
  if (FOwner != nullptr) FOwner->CheckDataSource();
}

// With ACount 0 every index fails, and the message then reads "0 to -1".
void TChartValueList::CheckValueIndex(int Index, int ACount) {
  if (Index < 0 || Index >= ACount)
    throw ChartException(
        Format(QStringLiteral("ValueIndex %d out of bounds (0 to %d)."), {Index, ACount - 1}));
}

double TChartValueList::GetValue(int Index) const {
  CheckIndex(Index);
  return FValues[static_cast<size_t>(Index)];
}

void TChartValueList::SetValue(int Index, double Value) {
  CheckIndex(Index);
  FValues[static_cast<size_t>(Index)] = Value;
  ValuesChanged();
  if (FOwner != nullptr) FOwner->NotifyValue(veModify, Index);
}

void TChartValueList::AddCapacity() {
  // Only the capacity grows, by KorDefaultCapacity. FCount stays the same.
  FValues.resize(FValues.size() + KorDefaultCapacity);
}

// Where Order puts Value: after every value that compares equal, so points
// with the same X keep the order they were added in.
int TChartValueList::InsertionIndex(double Value) const {
  const double* V = FValues.data();
  int A = FCount - 1;
  switch (FOrder) {
    // An unordered list always appends.
    case loNone: return FCount;
    case loAscending:
      // The check against the last value lets in-order appends skip the scan. Otherwise the scan
      // runs backwards. For example, inserting 3 into 1,3,3,5 stops at index 2 and returns 3, so
      // the new 3 follows both existing ones.
      if (FCount == 0 || Value >= V[A]) return FCount;
      while (A >= 0 && V[A] > Value) --A;
      return A + 1;
    case loDescending:
      // Inserting 3 into 5,3,3,1 walks back past the 1 and returns 3.
      if (FCount == 0 || Value <= V[A]) return FCount;
      while (A >= 0 && Value > V[A]) --A;
      return A + 1;
  }
  // Reached only for an FOrder outside the three listed cases.
  return FCount;
}

int TChartValueList::AddChartValue(double Value) {
  // Kept in a member so that the overload without an argument can insert a value that was set
  // beforehand.
  FTempValue = Value;
  return AddChartValue();
}

int TChartValueList::AddChartValue() {
  const int Index = InsertionIndex(FTempValue);
  InsertChartValue(Index, FTempValue);
  return Index;
}

void TChartValueList::InsertChartValue(int Index, double Value) {
  // An out-of-range index inserts at the nearest end instead of failing.
  Index = std::clamp(Index, 0, FCount);
  Grow();
  // The pointer is taken after Grow, because resizing FValues would invalidate an earlier one.
  double* V = FValues.data();
  if (Index < FCount) {
    // The ranges overlap and shift to the right, which is why move_backward is used.
    std::move_backward(V + Index, V + FCount, V + FCount + 1);
    FStatsCount = -1;  // values moved: the statistics are computed afresh
  }
  V[Index] = Value;
  ++FCount;
  // An appended value leaves the statistics of those before it valid: the
  // next query only adds the new ones. Appending is every AddXY's path, so
  // it takes no further branch.
  FModified = true;
  ++FGeneration;
}

void TChartValueList::Delete(int Index) {
  CheckIndex(Index);
  Delete(Index, 1);
}

void TChartValueList::Delete(int Start, int Quantity) {
  // An invalid start or a quantity below 1 is silently ignored. The quantity is clipped, so with 5
  // values, start 3 and quantity 10, two values are removed. Neither Delete overload notifies the
  // owner.
  if (Start < 0 || Start >= FCount || Quantity < 1) return;
  Quantity = std::min(Quantity, FCount - Start);
  double* V = FValues.data();
  std::move(V + Start + Quantity, V + FCount, V + Start);
  FCount -= Quantity;
  ValuesChanged();
}

void TChartValueList::ClearValues() {
  // The capacity is kept and only the count drops.
  FCount = 0;
  ValuesChanged();
}

double TChartValueList::First() const {
  // An empty list reports 0.
  return FCount > 0 ? FValues[0] : 0.0;
}

double TChartValueList::Last() const {
  return FCount > 0 ? FValues[static_cast<size_t>(FCount - 1)] : 0.0;
}

double TChartValueList::MaxValue() const {
  if (FModified) UpdateStats();
  return FMaxValue;
}

double TChartValueList::MinValue() const {
  if (FModified) UpdateStats();
  return FMinValue;
}

double TChartValueList::Total() const {
  if (FModified) UpdateStats();
  return FTotal;
}

double TChartValueList::TotalABS() const {
  if (FModified) UpdateStats();
  return FTotalABS;
}

// Values appended since the last computation are added to it, in the
// order a full pass takes them, so the figures are exactly those of a full
// pass; appending point by point then costs nothing more per point.
void TChartValueList::UpdateStats() const {
  // A FStatsCount of -1 (set after a middle insertion), a FStatsCount of 0, or one larger than
  // FCount forces a full pass. When it equals FCount, nothing is rescanned.
  if (FStatsCount > 0 && FStatsCount <= FCount)
    RecalcStats(FStatsCount);
  else
    RecalcStats();
}

void TChartValueList::RecalcStats() const {
  // An empty list resets every figure to 0.
  if (FCount <= 0) {
    FMinValue = FMaxValue = FTotal = FTotalABS = 0;
    FModified = false;
    FStatsCount = 0;
    return;
  }
  RecalcStats(0);
}

void TChartValueList::RecalcStats(int Start) const {
  if (FCount > 0) {
    const double* V = FValues.data();
    int From = std::max(Start, 0);
    if (From == 0) {
      // A full pass seeds every figure from the first value.
      FMinValue = FMaxValue = FTotal = V[0];
      FTotalABS = std::fabs(V[0]);
      From = 1;
    }
    for (int I = From; I < FCount; ++I) {
      const double X = V[I];
      // Once min and max are seeded, a value cannot be below the minimum and above the maximum at
      // the same time. For example, 2, -1, 4 gives min -1, max 4, total 5 and TotalABS 7.
      if (X < FMinValue)
        FMinValue = X;
      else if (X > FMaxValue)
        FMaxValue = X;
      FTotal += X;
      FTotalABS += std::fabs(X);
    }
  }
  FModified = false;
  FStatsCount = FCount;
}

int TChartValueList::Locate(double Value) const {
  return Locate(Value, 0, FCount - 1);
}

int TChartValueList::Locate(double Value, int FirstIndex, int LastIndex) const {
  // An empty list returns -1 before the index checks, so Locate over the whole list cannot throw
  // on an empty list.
  if (FCount == 0) return -1;
  CheckIndex(FirstIndex);
  CheckIndex(LastIndex);
  // The match must be exact. A range where FirstIndex is greater than LastIndex finds nothing.
  for (int I = FirstIndex; I <= LastIndex; ++I)
    if (FValues[static_cast<size_t>(I)] == Value) return I;
  return -1;
}

void TChartValueList::Exchange(int Index1, int Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  std::swap(FValues[static_cast<size_t>(Index1)], FValues[static_cast<size_t>(Index2)]);
  ValuesChanged();
  // Only Index1 is reported to the owner.
  if (FOwner != nullptr) FOwner->NotifyValue(veModify, Index1);
}

void TChartValueList::FillSequence() {
  // Each value becomes its own index, 0 to FCount-1.
  for (int I = 0; I < FCount; ++I) FValues[static_cast<size_t>(I)] = I;
  ValuesChanged();
  if (FOwner != nullptr) FOwner->NotifyValue(veModify, 0);
}

// The statistics do not change, so the modified flag is left alone.
void TChartValueList::Scroll() {
  if (FCount < 2) return;
  // The first value moves to the end. For example, 1,2,3 becomes 2,3,1.
  std::rotate(FValues.begin(), FValues.begin() + 1, FValues.begin() + FCount);
  ++FGeneration;
}

void TChartValueList::Sort() {
  if (FOrder == loNone || FCount < 2) return;
  TChartSeries* Owner = FOwner;
  // KorSort is given a three-way comparison and a swap callback. Swapping through the owner keeps
  // the series' other lists in step with this one. Without an owner, only these values move.
  KorSort(
      0, FCount - 1, [this](int A, int B) { return CompareValueIndex(A, B); },
      [this, Owner](int A, int B) {
        if (Owner != nullptr)
          Owner->SwapValueIndex(A, B);
        else
          std::swap(FValues[static_cast<size_t>(A)], FValues[static_cast<size_t>(B)]);
      });
  ValuesChanged();
}

int TChartValueList::CompareValueIndex(int a, int b) const {
  const double A = GetValue(a);
  const double B = GetValue(b);
  const int Result = A < B ? -1 : (A > B ? 1 : 0);
  // Descending order negates the result, and equal values compare as 0 either way.
  return FOrder == loDescending ? -Result : Result;
}

QString TChartValueList::ToString(int Index) const {
  return FloatToStr(GetValue(Index));
}

std::unique_ptr<TChartValueList> TChartValueLists::Extract(const TChartValueList* List) {
  auto It = std::find_if(FItems.begin(), FItems.end(),
                         [List](const auto& Item) { return Item.get() == List; });
  // The caller gets ownership of the list, or nullptr if it is not held here.
  if (It == FItems.end()) return nullptr;
  std::unique_ptr<TChartValueList> Taken = std::move(*It);
  FItems.erase(It);
  return Taken;
}

void TChartValueLists::Insert(int Index, std::unique_ptr<TChartValueList> List) {
  // Out-of-range positions insert at the nearest end.
  Index = std::clamp(Index, 0, Count());
  FItems.insert(FItems.begin() + Index, std::move(List));
}

int TChartValueLists::IndexOf(const TChartValueList* List) const {
  // The match is by pointer identity, and -1 means the list is not held here.
  for (int I = 0; I < Count(); ++I)
    if (FItems[static_cast<size_t>(I)].get() == List) return I;
  return -1;
}
