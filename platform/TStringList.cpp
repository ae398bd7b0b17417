/*
 * Implements a list of strings, each paired with an untyped object pointer the list does not own,
 * and optionally kept in sorted order. Every mutation calls Changed, which is held back between
 * BeginUpdate and EndUpdate so that a batch fires OnChange once. Sorted lists find strings and
 * insertion points by binary search in Find, and refuse Put and Insert, which could break the
 * order. Text and CommaText convert to and from line text and a quoted comma form; files are read
 * and written through Text as UTF-8.
 */
#include "platform/TStringList.h"

#include "platform/Exception.h"
#include "platform/FileErrorText.h"
#include "platform/FileReplacement.h"
#include "platform/ReadRegularFile.h"


#include <utility>

namespace {

// Quoting keeps an empty string from vanishing, and keeps spaces, control characters, quotes and
// commas from splitting the item when read back.
bool NeedsQuotes(const QString& s) {
  if (s.isEmpty()) return true;
  for (QChar c : s)
    if (c.unicode() <= ' ' || c == u'"' || c == u',') return true;
  return false;
}

QString Quoted(const QString& s) {
  QString inner = s;
  // Doubles inner quotes: say"hi becomes "say""hi".
  inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return u'"' + inner + u'"';
}

bool IsBlank(QChar c) {
  // NUL is excluded, so the comma parser never skips it as a blank.
  return c.unicode() >= 1 && c.unicode() <= ' ';
}

// Merge sort of indices: stable, and safe with any comparison (a comparison
// that is not a strict order gives some order, never a crash).
void MergeSort(std::vector<int>& order, const std::function<int(int, int)>& compare) {
  if (order.size() < 2) return;
  std::vector<int> buffer(order.size());
  // Bottom-up merging: runs of width 1, 2, 4 and so on are merged pairwise into buffer; for five
  // items the passes use widths 1, 2 and 4. A tie takes the left element, which keeps equal items
  // in their order.
  for (size_t width = 1; width < order.size(); width *= 2) {
    for (size_t lo = 0; lo < order.size(); lo += 2 * width) {
      const size_t mid = std::min(lo + width, order.size());
      const size_t hi = std::min(lo + 2 * width, order.size());
      size_t a = lo, b = mid, out = lo;
      while (a < mid && b < hi)
        buffer[out++] = compare(order[b], order[a]) < 0 ? order[b++] : order[a++];
      while (a < mid) buffer[out++] = order[a++];
      while (b < hi) buffer[out++] = order[b++];
    }
    // Each pass copies every element into buffer, so swapping makes it the order for the next
    // pass.
    order.swap(buffer);
  }
}

}  // namespace

// Copies the items and settings, but not OnChange or the update state.
TStringList::TStringList(const TStringList& Other)
    : FItems(Other.FItems),
      FSorted(Other.FSorted),
      FCaseSensitive(Other.FCaseSensitive),
      FDuplicates(Other.FDuplicates) {}

TStringList& TStringList::operator=(const TStringList& Other) {
  if (this != &Other) {
    FSorted = Other.FSorted;
    FCaseSensitive = Other.FCaseSensitive;
    FDuplicates = Other.FDuplicates;
    FItems = Other.FItems;
    // The change fires on this list's own handler, which the assignment keeps.
    Changed();
  }
  return *this;
}

void TStringList::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

void TStringList::Changed() {
  // Inside an update the change is only recorded; EndUpdate reports it.
  if (FUpdateCount > 0) {
    FChangedInUpdate = true;
    return;
  }
  if (OnChange) OnChange();
}

void TStringList::EndUpdate() {
  // An extra EndUpdate at count 0 is ignored; nested updates fire only when the outermost one
  // ends, and only if something changed.
  if (FUpdateCount > 0 && --FUpdateCount == 0 && FChangedInUpdate) {
    FChangedInUpdate = false;
    if (OnChange) OnChange();
  }
}

const QString& TStringList::Get(int Index) const {
  CheckIndex(Index);
  return FItems[static_cast<size_t>(Index)].String;
}

void TStringList::Put(int Index, const QString& Value) {
  if (FSorted) throw EStringListError(QStringLiteral("Operation not allowed on sorted list"));
  CheckIndex(Index);
  FItems[static_cast<size_t>(Index)].String = Value;
  Changed();
}

void* TStringList::Objects(int Index) const {
  CheckIndex(Index);
  return FItems[static_cast<size_t>(Index)].Object;
}

void TStringList::PutObject(int Index, void* AObject) {
  CheckIndex(Index);
  FItems[static_cast<size_t>(Index)].Object = AObject;
  Changed();
}

void TStringList::SetSorted(bool Value) {
  if (Value == FSorted) return;
  if (Value) Sort();
  // Switching sorting off keeps the current order.
  FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
  if (Value == FCaseSensitive) return;
  FCaseSensitive = Value;
  // A sorted list is re-sorted because the order depends on case.
  if (FSorted) Sort();
}

int TStringList::CompareStrings(const QString& S1, const QString& S2) const {
  return S1.compare(S2, FCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

QString TStringList::Text() const {
  QString text;
  // Every line ends in CRLF, the last one included; an empty list gives an empty string.
  for (const Item& item : FItems) text += item.String + QStringLiteral("\r\n");
  return text;
}

// Splits at CR, LF or CRLF and keeps empty lines: "a\n\nb" gives "a", "", "b"; a last line without
// an ending is still added, and OnChange fires once.
void TStringList::SetText(const QString& Value) {
  BeginUpdate();
  Clear();
  int start = 0;
  for (int i = 0; i < Value.size(); ++i) {
    if (Value[i] != u'\r' && Value[i] != u'\n') continue;
    Add(Value.mid(start, i - start));
    if (Value[i] == u'\r' && i + 1 < Value.size() && Value[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < Value.size()) Add(Value.mid(start));
  EndUpdate();
}

QString TStringList::CommaText() const {
  QString text;
  for (int i = 0; i < Count(); ++i) {
    if (i > 0) text += u',';
    const QString& s = FItems[static_cast<size_t>(i)].String;
    // {"x", "a b", ""} gives x,"a b","".
    text += NeedsQuotes(s) ? Quoted(s) : s;
  }
  return text;
}

// A quoted item runs to its closing quote, taking "" as one quote; an unquoted one stops at any
// character up to space or at a comma, so "a b" gives two items. ",a" gives "" and "a", "a," gives
// "a" and "", and an empty or all-blank text gives no items.
void TStringList::SetCommaText(const QString& Value) {
  BeginUpdate();
  Clear();
  int i = 0;
  const int n = static_cast<int>(Value.size());
  while (i < n && IsBlank(Value[i])) ++i;
  while (i < n) {
    QString item;
    if (Value[i] == u'"') {
      ++i;
      while (i < n) {
        if (Value[i] == u'"') {
          if (i + 1 < n && Value[i + 1] == u'"') {
            item += u'"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += Value[i++];
      }
    } else {
      const int start = i;
      while (i < n && Value[i].unicode() > ' ' && Value[i] != u',') ++i;
      item = Value.mid(start, i - start);
    }
    Add(item);
    while (i < n && IsBlank(Value[i])) ++i;
    if (i < n && Value[i] == u',') {
      if (i + 1 == n) Add(QString());  // a trailing comma ends with an empty item
      ++i;
      while (i < n && IsBlank(Value[i])) ++i;
    }
  }
  EndUpdate();
}

// Binary search that keeps going left after a match, so Index is the first equal item, or the
// insertion point when none: in {a, b, b, c} "b" gives 1 and true, "bb" gives 3 and false. Only
// meaningful on a sorted list.
bool TStringList::Find(const QString& S, int& Index) const {
  int lo = 0, hi = Count() - 1;
  bool found = false;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    const int c = CompareStrings(FItems[static_cast<size_t>(mid)].String, S);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) found = true;  // keep going left to the first match
    }
  }
  Index = lo;
  return found;
}

int TStringList::IndexOf(const QString& S) const {
  if (FSorted) {
    int index = 0;
    return Find(S, index) ? index : -1;
  }
  // The linear search compares through CompareStrings too, so case sensitivity applies to unsorted
  // lists as well.
  for (int i = 0; i < Count(); ++i)
    if (CompareStrings(FItems[static_cast<size_t>(i)].String, S) == 0) return i;
  return -1;
}

int TStringList::IndexOfObject(const void* AObject) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[static_cast<size_t>(i)].Object == AObject) return i;
  return -1;
}

int TStringList::Add(const QString& S) {
  return AddObject(S, nullptr);
}

int TStringList::AddObject(const QString& S, void* AObject) {
  // An unsorted list appends. A sorted one inserts at Find's point; an equal string is then
  // ignored (returning the existing index), refused, or placed after its equals, by FDuplicates.
  int index = Count();
  if (FSorted && Find(S, index)) {
    if (FDuplicates == TDuplicates::dupIgnore) return index;
    if (FDuplicates == TDuplicates::dupError)
      throw EStringListError(QStringLiteral("String list does not allow duplicates"));
    while (index < Count() && CompareStrings(FItems[static_cast<size_t>(index)].String, S) == 0)
      ++index;  // accepted duplicates go after their equals
  }
  InsertItem(index, S, AObject);
  return index;
}

void TStringList::AddStrings(const TStringList& Strings) {
  BeginUpdate();
  // Copied so that adding a list to itself does not iterate over items it is adding; the object
  // pointers are shared, not copied.
  const std::vector<Item> items = Strings.FItems;  // Strings may be this list
  for (const Item& item : items) AddObject(item.String, item.Object);
  EndUpdate();
}

void TStringList::Assign(const TStringList& Source) {
  if (&Source == this) return;
  BeginUpdate();
  Clear();
  // Clearing and refilling inside one update fires OnChange at most once.
  AddStrings(Source);
  EndUpdate();
}

void TStringList::Insert(int Index, const QString& S) {
  InsertObject(Index, S, nullptr);
}

void TStringList::InsertObject(int Index, const QString& S, void* AObject) {
  if (FSorted) throw EStringListError(QStringLiteral("Operation not allowed on sorted list"));
  // Count itself is a valid index, which appends.
  if (Index < 0 || Index > Count())
    throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
  InsertItem(Index, S, AObject);
}

void TStringList::InsertItem(int Index, const QString& S, void* AObject) {
  FItems.insert(FItems.begin() + Index, Item{S, AObject});
  Changed();
}

void TStringList::Delete(int Index) {
  CheckIndex(Index);
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TStringList::Clear() {
  // Clearing an empty list fires no OnChange.
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}

void TStringList::Exchange(int Index1, int Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  std::swap(FItems[static_cast<size_t>(Index1)], FItems[static_cast<size_t>(Index2)]);
  Changed();
}

void TStringList::Move(int CurIndex, int NewIndex) {
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  if (CurIndex == NewIndex) return;
  // The item is removed first, so NewIndex is its place in the final list: {a, b, c} with Move(0,
  // 2) gives {b, c, a}.
  const Item item = FItems[static_cast<size_t>(CurIndex)];
  FItems.erase(FItems.begin() + CurIndex);
  FItems.insert(FItems.begin() + NewIndex, item);
  Changed();
}

void TStringList::Sort() {
  // Runs regardless of FSorted; SetSorted calls it before setting the flag.
  CustomSort([](const TStringList& list, int a, int b) {
    return list.CompareStrings(list.FItems[static_cast<size_t>(a)].String,
                               list.FItems[static_cast<size_t>(b)].String);
  });
}

void TStringList::CustomSort(const TStringListSortCompare& Compare) {
  if (Count() < 2) return;
  // Indices are sorted and FItems is rebuilt afterwards, so Compare sees the list unchanged
  // throughout; OnChange fires even when the order stays the same.
  std::vector<int> order(FItems.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  MergeSort(order, [&](int a, int b) { return Compare(*this, a, b); });
  std::vector<Item> sorted;
  sorted.reserve(FItems.size());
  for (int i : order) sorted.push_back(FItems[static_cast<size_t>(i)]);
  FItems.swap(sorted);
  Changed();
}

void TStringList::SaveToFile(const QString& FileName) const {
  // The file holds Text, so lines end in CRLF and are encoded as UTF-8.
  WriteFileReplacing(FileName, Text().toUtf8());
}

void TStringList::LoadFromFile(const QString& FileName) {
  QString cause;
  const std::optional<QByteArray> bytes =
      ReadRegularFile(FileName, MaxFileSize, QStringLiteral("a list of lines"), cause);
  if (!bytes) throw EFileError(CannotReadText(FileName, cause));
  // The bytes are decoded as UTF-8 and split by SetText, which replaces the whole list with a
  // single change notification.
  SetText(QString::fromUtf8(*bytes));
}
