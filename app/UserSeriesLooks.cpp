/*
 * Remembers, per chart and per curve, the colour, width and style the user changed in the chart
 * editor, and sets them again after the program redraws the curves. Take snapshots the looks
 * before the editor opens. Learn compares the chart afterwards with that snapshot and stores only
 * the parts that changed. ApplyTo later restores those parts. Curves are matched by a key made
 * from the title or the index, so a curve is found only if it yields the same key each time.
 */
#include "app/UserSeriesLooks.h"

#include "chart/core/TChartPen.h"
#include "chart/core/TChartSeries.h"
#include "chart/core/TCustomAxisPanel.h"

namespace {

// Title "a.dat" gives "t:a.dat"; an untitled curve at index 2 gives "#2". The prefixes keep a
// curve titled "#2" apart from the untitled one.
QString KeyOf(const TChartSeries& Series, int Index) {
  return Series.GetTitle().isEmpty() ? QStringLiteral("#%1").arg(Index)
                                     : QStringLiteral("t:") + Series.GetTitle();
}

TUserSeriesLooks::TLook LookOf(const TChartSeries& Series) {
  return {Series.GetSeriesColor(), Series.GetPen().GetWidth(), Series.GetPen().GetStyle()};
}

// Sets Value when the user chose one and it differs; true when it did.
template <typename T, typename Set>
bool Restore(const std::optional<T>& Wanted, const T& Now, Set&& SetIt) {
  if (!Wanted || *Wanted == Now) return false;
  SetIt(*Wanted);
  return true;
}

}  // namespace

TUserSeriesLooks::TSnapshot TUserSeriesLooks::Take(const TCustomAxisPanel& Chart) {
  TSnapshot Looks;
  for (int I = 0; I < Chart.SeriesCount(); ++I) {
    const TChartSeries& Series = *Chart.GetSeries(I);
    Looks.emplace(KeyOf(Series, I), LookOf(Series));
  }
  return Looks;
}

void TUserSeriesLooks::Learn(const TCustomAxisPanel& Chart, const TSnapshot& Before) {
  for (int I = 0; I < Chart.SeriesCount(); ++I) {
    const TChartSeries& Series = *Chart.GetSeries(I);
    const QString Key = KeyOf(Series, I);
    const auto Was = Before.find(Key);
    if (Was == Before.end()) continue;  // a curve the editor added
    const TLook Now = LookOf(Series);
    if (Now == Was->second) continue;
    // An entry is created only when something differs, so Knows stays false for charts whose
    // curves the user left alone.
    TUserLook& User = FSet[&Chart][Key];
    // Parts merge with earlier sessions: a part not changed this time keeps what was stored
    // before.
    if (Now.Color != Was->second.Color) User.Color = Now.Color;
    if (Now.Width != Was->second.Width) User.Width = Now.Width;
    if (Now.Style != Was->second.Style) User.Style = Now.Style;
  }
}

bool TUserSeriesLooks::ApplyTo(TCustomAxisPanel& Chart) const {
  const auto Looks = FSet.find(&Chart);
  if (Looks == FSet.end()) return false;
  bool Changed = false;
  for (int I = 0; I < Chart.SeriesCount(); ++I) {
    TChartSeries& Series = *Chart.GetSeries(I);
    const auto User = Looks->second.find(KeyOf(Series, I));
    if (User == Looks->second.end()) continue;
    const TLook Now = LookOf(Series);
    // Restore is false when the curve already has the wanted value, so Changed is true only when
    // something was actually set.
    Changed |= Restore(User->second.Color, Now.Color, [&](TColor C) { Series.SetSeriesColor(C); });
    Changed |= Restore(User->second.Width, Now.Width, [&](int W) { Series.GetPen().SetWidth(W); });
    Changed |=
        Restore(User->second.Style, Now.Style, [&](TPenStyle S) { Series.GetPen().SetStyle(S); });
  }
  return Changed;
}
