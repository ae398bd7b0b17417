/*
 * Tests TChartSeries through its public methods, covering adding points, null points and colours,
 * deleting, index checks, mark and legend texts, series linked by data source, the update bracket,
 * assignment, sample values and stored properties. Each test gets a fresh fixture Series with no
 * parent chart, and many build further local series to link to it. TearDown puts the English
 * format settings back, so a test that switches locale does not change the expected strings of
 * later tests. Values and RaisedText turn value lists and raised ChartExceptions into plain values
 * that EXPECT_EQ can compare.
 */
#include "chart/core/TChartSeries.h"

#include "chart/core/KorEngine.h"
#include "chart/core/KorException.h"
#include "chart/core/TChart.h"
#include "chart/core/TChartAxis.h"
#include "chart/core/TCustomSeriesList.h"
#include "chart/core/TDataSourcesList.h"
#include "chart/core/TLabelsList.h"
#include "chart/core/TMarksItem.h"
#include "chart/core/TMarksItems.h"
#include "chart/core/TSeriesMarkPosition.h"
#include "chart/core/TSeriesMarks.h"
#include "chart/core/TSeriesMarksPositions.h"

#include "platform/FormatSettings.h"
#include "platform/TDateTime.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <vector>

namespace {

// A series whose mandatory values are X, as horizontal bars have.
class THorizontalSeries : public TChartSeries {
 public:
  // Calling SetHorizontal makes X the mandatory list, so single-value adds and mark values go to X
  // instead of Y.
  explicit THorizontalSeries(TComponent* AOwner = nullptr) : TChartSeries(AOwner) {
    SetHorizontal();
  }
};

// Copies the list's first Count() values, starting at Data(), into a vector, so a whole list can
// be compared against a literal in one expectation.
std::vector<double> Values(const TChartValueList& List) {
  return std::vector<double>(List.Data(), List.Data() + List.Count());
}

// Returns the message of a ChartException that Action throws. When nothing is thrown it returns
// "no exception", so a message comparison fails visibly instead of passing. Exceptions of any
// other type escape to the test.
QString RaisedText(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const ChartException& E) {
    return E.Message();
  }
  return QStringLiteral("no exception");
}

class TChartSeriesTest : public ::testing::Test {
 protected:
  // The German locale test replaces the global format settings. Resetting them here keeps later
  // expectations such as "1,234.568" valid.
  void TearDown() override { SetFormatSettings(FormatSettings::English()); }

  TChartSeries Series{nullptr};
};

// -- adding

TEST_F(TChartSeriesTest, AddXYKeepsPointsSortedByXAndReturnsTheirIndex) {
  // Each return value is the sorted position of the new point: 3 lands at 0, 1 sorts before it at
  // 0, and 2 lands between them at 1. The Y values move with their X.
  EXPECT_EQ(Series.AddXY(3, 30), 0);
  EXPECT_EQ(Series.AddXY(1, 10), 0);
  EXPECT_EQ(Series.AddXY(2, 20), 1);
  EXPECT_EQ(Values(Series.GetXValues()), std::vector<double>({1, 2, 3}));
  EXPECT_EQ(Values(Series.GetYValues()), std::vector<double>({10, 20, 30}));
  EXPECT_EQ(Series.Count(), 3);
}

TEST_F(TChartSeriesTest, AddPutsTheValueOnTheMandatoryList) {
  // For a default series the single value goes to Y, and X holds 0 for this first point.
  EXPECT_EQ(Series.Add(5), 0);
  EXPECT_EQ(Series.GetxValue(0), 0);
  EXPECT_EQ(Series.GetyValue(0), 5);
  // On the horizontal series the same call fills X instead, and the mark value follows the
  // mandatory list.
  THorizontalSeries Bars;
  Bars.Add(5);
  EXPECT_EQ(Bars.GetxValue(0), 5);
  EXPECT_EQ(Bars.GetyValue(0), 0);
  EXPECT_EQ(&Bars.GetMandatory(), &Bars.GetXValues());
  EXPECT_EQ(Bars.GetMarkValue(0), 5);
}

TEST_F(TChartSeriesTest, BeforeAddCanRefuseAPoint) {
  // When OnBeforeAdd returns false, AddXY returns -1 and stores nothing.
  Series.OnBeforeAdd = [](TChartSeries*) { return false; };
  EXPECT_EQ(Series.AddXY(1, 1), -1);
  EXPECT_EQ(Series.Count(), 0);
}

TEST_F(TChartSeriesTest, AddArrayAddsInOrderAndNotifiesOnce) {
  int Added = 0;
  Series.OnAfterAdd = [&Added](TChartSeries*, int) { ++Added; };
  // The return value is the number of points added, and the values keep the order given.
  EXPECT_EQ(Series.AddArray({4, 5, 6}), 3);
  EXPECT_EQ(Values(Series.GetYValues()), std::vector<double>({4, 5, 6}));
  EXPECT_EQ(Added, 0);  // inside the update bracket
  // The bracket that AddArray opens is closed again afterwards.
  EXPECT_EQ(Series.GetUpdateCount(), 0);
}

// -- null points and colours

TEST_F(TChartSeriesTest, NullPointsAndOwnColours) {
  Series.SetSeriesColor(clBlue);
  // A null point has its own colour set to clNone, and that is what IsNull reads.
  EXPECT_EQ(Series.AddNull(7), 0);
  EXPECT_EQ(Series.GetOwnColor(0), clNone);
  EXPECT_TRUE(Series.IsNull(0));
  // Clearing the null mark leaves the point with no colour of its own, so it takes the series
  // colour.
  Series.SetNull(0, false);
  EXPECT_FALSE(Series.IsNull(0));
  EXPECT_EQ(Series.GetValueColor(0), clBlue);
  Series.Add(8, "", clRed);
  EXPECT_EQ(Series.GetValueColor(1), clRed);
}

// Setting clDefault on a series that has no colour list does not create one.
TEST_F(TChartSeriesTest, ColoursTakeNoMemoryUntilAPointHasOne) {
  Series.Add(1);
  Series.SetValueColor(0, clDefault);
  EXPECT_FALSE(Series.HasOwnColors());
  // The first real colour creates the list, and earlier points read back clDefault.
  Series.Add(2, "", clGreen);
  EXPECT_TRUE(Series.HasOwnColors());
  EXPECT_EQ(Series.GetOwnColor(0), clDefault);
}

TEST_F(TChartSeriesTest, ColorRangeSkipsNullPoints) {
  Series.AddArray({1, 5, 9});
  Series.SetNull(1);
  // Colours the points whose Y lies in 0..6: the 1 is coloured, the null 5 keeps clNone, and the 9
  // is outside the range and stays clDefault.
  Series.ColorRange(Series.GetYValues(), 0, 6, clYellow);
  EXPECT_EQ(Series.GetOwnColor(0), clYellow);
  EXPECT_EQ(Series.GetOwnColor(1), clNone);
  EXPECT_EQ(Series.GetOwnColor(2), clDefault);
}

TEST_F(TChartSeriesTest, SeriesColourFallsBackToTheInternalOne) {
  EXPECT_EQ(Series.GetRawSeriesColor(), clDefault);
  // An internal colour alone changes what is shown but stores nothing raw.
  Series.ChangeInternalColor(clRed);
  EXPECT_EQ(Series.GetSeriesColor(), clRed);
  EXPECT_EQ(Series.GetRawSeriesColor(), clDefault);  // same as internal: nothing stored
  // An explicit series colour is stored raw and also becomes the internal colour, so it is written
  // out as a property.
  Series.SetSeriesColor(clLime);
  EXPECT_EQ(Series.GetRawSeriesColor(), clLime);
  EXPECT_EQ(Series.GetInternalColor(), clLime);
  EXPECT_TRUE(Series.Properties().Find("SeriesColor")->IsStored(Series));
}

// -- removing

TEST_F(TChartSeriesTest, DeleteOutsideThePointsRaisesTheBoundsMessage) {
  // The message gives the valid range 0 to Count()-1, and neither failed call removes a point.
  Series.AddArray({1, 2, 3});
  EXPECT_EQ(RaisedText([&] { Series.Delete(3); }),
            "Series Delete: ValueIndex 3 out of bounds (0 to 2).");
  EXPECT_EQ(RaisedText([&] { Series.Delete(-1); }),
            "Series Delete: ValueIndex -1 out of bounds (0 to 2).");
  EXPECT_EQ(Series.Count(), 3);
}

// Point 0 has red and "a", point 1 has "b", and points 2 to 5 are plain. After the labels are
// cleared, SetXLabel(1) regrows the label list to only 2 slots.
TEST_F(TChartSeriesTest, DeleteCutsShortColourAndLabelListsOnlyWithinTheirLength) {
  Series.Add(0, "a", clRed);
  Series.Add(1, "b");
  for (int I = 2; I < 6; ++I) Series.Add(I);
  Series.GetLabels().Clear();
  Series.SetXLabel(1, "b");  // labels: 2 slots, colours: 6 entries
  // Index 4 lies past the label list, so the labels stay at 2 while the points drop to 5.
  Series.Delete(4);
  EXPECT_EQ(Series.Count(), 5);
  EXPECT_EQ(Series.GetLabels().Count(), 2);
  // Asking for 10 points from index 1 removes only up to the end, which is 4 points, and cuts the
  // labels to 1. Point 0 keeps its red.
  Series.Delete(1, 10, false);
  EXPECT_EQ(Series.Count(), 1);
  EXPECT_EQ(Series.GetLabels().Count(), 1);
  EXPECT_EQ(Series.GetOwnColor(0), clRed);
  // With these arguments neither call raises, and neither removes a point.
  Series.Delete(-1, 3);
  Series.Delete(1, 1);
  EXPECT_EQ(Series.Count(), 1);
}

TEST_F(TChartSeriesTest, DeleteWithRemoveGapRenumbersTheNonMandatoryValues) {
  Series.AddArray({10, 11, 12, 13});
  // X was 0..3. Removing indexes 1 and 2 leaves {0,3}, and removing the gap renumbers that to
  // {0,1}. Y keeps 10 and 13.
  Series.Delete(1, 2, true);
  EXPECT_EQ(Values(Series.GetXValues()), std::vector<double>({0, 1}));
  EXPECT_EQ(Values(Series.GetYValues()), std::vector<double>({10, 13}));
}

TEST_F(TChartSeriesTest, DeleteAndClearDropMarkPositionsAndItems) {
  Series.AddArray({1, 2, 3});
  TSeriesMarkPosition P;
  P.Width = 5;
  // Stores a mark position at index 2, and Get(1) creates an item at index 1.
  Series.GetMarks().GetPositions().Put(2, P);
  Series.GetMarks().GetItems().Get(1);
  // Deleting point 0 moves the position to 1 and the item to 0.
  Series.Delete(0);
  EXPECT_EQ(Series.GetMarks().GetPositions().Get(1)->Width, 5);
  EXPECT_NE(Series.GetMarks().GetItems().Existing(0), nullptr);
  int Cleared = 0;
  Series.OnClearValues = [&Cleared](TChartSeries*) { ++Cleared; };
  // Clear drops every point, mark position and item, and fires OnClearValues once.
  Series.Clear();
  EXPECT_EQ(Series.Count(), 0);
  EXPECT_EQ(Series.GetMarks().GetPositions().Count(), 0);
  EXPECT_EQ(Series.GetMarks().GetItems().Count(), 0);
  EXPECT_EQ(Cleared, 1);
}

TEST_F(TChartSeriesTest, ClearingWhileItemsLoadKeepsTheItems) {
  Series.Add(1);
  Series.GetMarks().GetItems().Get(0);
  // While items are loading, Clear leaves them alone. Loaded ends the loading state.
  Series.GetMarks().SetLoadingItems(true);
  Series.Clear();
  EXPECT_EQ(Series.GetMarks().GetItems().Count(), 1);
  // Once loading is over, clearing drops them as usual.
  Series.Loaded();
  Series.Clear();
  EXPECT_EQ(Series.GetMarks().GetItems().Count(), 0);
}

// -- point accessors

TEST_F(TChartSeriesTest, PointAccessorsCheckTheIndex) {
  Series.AddArray({1, 2});
  // Getters and setters raise for any index outside 0..Count()-1. GetXLabel and GetOwnColor
  // instead return empty and clDefault past their lists.
  EXPECT_THROW(Series.GetxValue(2), ChartException);
  EXPECT_THROW(Series.GetyValue(-1), ChartException);
  EXPECT_THROW(Series.SetXValue(2, 0), ChartException);
  EXPECT_THROW(Series.SetYValue(5, 0), ChartException);
  EXPECT_THROW(Series.SetValueColor(2, clRed), ChartException);
  EXPECT_THROW(Series.SetNull(-1), ChartException);
  EXPECT_THROW(Series.SetXLabel(2, "x"), ChartException);
  EXPECT_THROW(Series.SetMarkText(-1, "x"), ChartException);
  EXPECT_EQ(Series.GetLabels().Count(), 0);  // never grown past the points
  EXPECT_EQ(Series.GetXLabel(1), "");        // past the label list: empty
  EXPECT_EQ(Series.GetOwnColor(7), clDefault);
}

TEST_F(TChartSeriesTest, DirectWritesRefreshStatisticsButDoNotTellLinkedSeries) {
  TChartSeries Linked(nullptr);
  Linked.SetDataSource(&Series);
  Series.Add(1);
  Series.Add(2);
  ASSERT_EQ(Linked.Count(), 2);
  // The write moves the source's maximum to 50, but the linked copy still holds 2 at index 1.
  Series.SetYValue(1, 50);
  EXPECT_EQ(Series.MaxYValue(), 50);
  EXPECT_EQ(Linked.GetyValue(1), 2);
}

TEST_F(TChartSeriesTest, SeriesThatAreEachOthersSourcePassAChangeRoundOnce) {
  // A stored chart may link series in a ring; a point added to one must
  // reach the other without being passed round again and again.
  TChartSeries Other(nullptr);
  // Each series is the other's source. After every add both series have the same count, and Other
  // ends with the 2.
  Other.SetDataSource(&Series);
  Series.SetDataSource(&Other);
  Series.Add(1);
  Series.Add(2);
  EXPECT_EQ(Other.Count(), Series.Count());
  EXPECT_EQ(Other.GetyValue(Other.Count() - 1), 2);
}

// -- texts

TEST_F(TChartSeriesTest, MarkTextsByStyle) {
  // The two Y values total 2000, so 1234.5678 is 61.73 % and 765.4322 is 38.27 %. The label styles
  // use the label where there is one and the formatted value where there is not.
  Series.AddXY(1.5, 1234.5678, "first");
  Series.AddXY(2, 765.4322);
  TSeriesMarks& Marks = Series.GetMarks();
  Marks.SetStyle(smsValue);
  EXPECT_EQ(Series.GetMarkText(0), "1,234.568");
  Marks.SetStyle(smsLabel);
  EXPECT_EQ(Series.GetMarkText(0), "first");
  EXPECT_EQ(Series.GetMarkText(1), "765.432");
  Marks.SetStyle(smsPercent);
  EXPECT_EQ(Series.GetMarkText(0), "61.73 %");
  Marks.SetStyle(smsLabelPercentTotal);
  EXPECT_EQ(Series.GetMarkText(1), "765.432 38.27 % of 2,000");
  Marks.SetMultiLine(true);
  // Multi-line mode splits the value from the percent with KorLineSeparator and the percent from
  // "of" with a bare "\r".
  EXPECT_EQ(Series.GetMarkText(1), QString("765.432") + KorLineSeparator + "38.27 %\rof 2,000");
  Marks.SetMultiLine(false);
  Marks.SetStyle(smsXY);
  EXPECT_EQ(Series.GetMarkText(0), "1.5 1,234.568");
  // OnGetMarkText receives the finished text and may change it.
  Series.OnGetMarkText = [](TChartSeries*, int, QString& Text) { Text += "!"; };
  EXPECT_EQ(Series.GetMarkText(0), "1.5 1,234.568!");
}

TEST_F(TChartSeriesTest, MarkTextsUseTheDecimalCommaOfTheLocale) {
  // German settings swap the separators, giving a dot for thousands and a comma for decimals.
  SetFormatSettings(FormatSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany)));
  Series.AddXY(1, 1234.5678);
  Series.AddXY(2, 765.4322);
  Series.GetMarks().SetStyle(smsValue);
  EXPECT_EQ(Series.GetMarkText(0), "1.234,568");
  Series.GetMarks().SetStyle(smsPercent);
  EXPECT_EQ(Series.GetMarkText(0), "61,73 %");
}

TEST_F(TChartSeriesTest, PercentOfAZeroTotalIsAHundred) {
  // With a zero total the percent reads 100 instead of dividing by zero, both on marks and in the
  // legend.
  Series.AddArray({0, 0});
  Series.GetMarks().SetStyle(smsPercent);
  EXPECT_EQ(Series.GetMarkText(1), "100 %");
  EXPECT_EQ(Series.LegendString(0, ltsPercent), "100 %");
}

TEST_F(TChartSeriesTest, CustomItemTextReplacesTheStyleTextOnceItsListExists) {
  // Once the item exists but has no text set, the mark still shows the style text, here the label.
  Series.Add(3, "label");
  TMarksItem& Item = Series.GetMarks().GetItems().Get(0);
  EXPECT_EQ(Series.GetMarkText(0), "label");
  Item.SetText({});
  EXPECT_EQ(Series.GetMarkText(0), "");
  // The item's lines are joined with "\r\n".
  Item.SetText({"one", "two"});
  EXPECT_EQ(Series.GetMarkText(0), "one\r\ntwo");
}

TEST_F(TChartSeriesTest, LegendStringsByStyle) {
  // Point 1 has no label, so the left-value style shows only its value, without a separator. The
  // percents imply a total of 100, which is |-25| + 75.
  Series.AddXY(2, -25, "neg");
  Series.AddXY(3, 75);
  const QString Sep(KorColumnSeparator);
  EXPECT_EQ(Series.LegendString(0, ltsPlain), "neg");
  EXPECT_EQ(Series.LegendString(0, ltsLeftValue), "-25" + Sep + "neg");
  EXPECT_EQ(Series.LegendString(1, ltsLeftValue), "75");
  EXPECT_EQ(Series.LegendString(0, ltsRightPercent), "neg" + Sep + "-25 %");
  EXPECT_EQ(Series.LegendString(1, ltsXAndValue), "3" + Sep + "75");
  EXPECT_EQ(Series.LegendString(1, ltsXAndPercent), "3" + Sep + "75 %");
}

TEST_F(TChartSeriesTest, DateTimeLegendValuesShowTheTimeWithinADayAndTheDateAcrossDays) {
  Series.GetYValues().SetDateTime(true);
  const TDateTime Day = EncodeDate(2024, 5, 1);
  const FormatSettings& Local = CurrentFormatSettings();
  // The two values are 09:30 and 15:15 on the same day.
  Series.AddXY(1, Day + 9.5 / 24);
  Series.AddXY(2, Day + 15.25 / 24);
  // Values of one day differ in their time only: a date would make them
  // all read alike.
  EXPECT_EQ(Series.LegendString(0, ltsValue),
            FormatDateTime(Local.ShortTimeFormat, Day + 9.5 / 24));
  EXPECT_NE(Series.LegendString(0, ltsValue), Series.LegendString(1, ltsValue));
  // A point three days later widens the spread past a day, so every value switches to the short
  // date format.
  Series.AddXY(3, Day + 3);
  EXPECT_EQ(Series.LegendString(0, ltsValue), FormatDateTime(Local.ShortDateFormat, Day));
  EXPECT_EQ(Series.LegendString(2, ltsValue), FormatDateTime(Local.ShortDateFormat, Day + 3));
}

TEST_F(TChartSeriesTest, XMarksOfAHorizontalSeriesReadTheirPositionOnTheVerticalAxis) {
  TChart Chart(nullptr);
  auto* Bars = new THorizontalSeries(nullptr);  // the chart frees its series
  Bars->SetParentChart(&Chart);
  // The formats differ so that the test shows which axis formats each value.
  Chart.GetBottomAxis()->SetAxisValuesFormat(QStringLiteral("0.000"));
  Chart.GetLeftAxis()->SetAxisValuesFormat(QStringLiteral("0.0"));
  // 12.5 along the bottom axis, at 3 on the left one.
  Bars->AddXY(12.5, 3);
  // On a horizontal series the X-value style reads Y with the left axis format, giving "3.0". In
  // the XY style the 12.5 then appears as "12.5", not in the bottom axis format "0.000".
  Bars->GetMarks().SetStyle(smsXValue);
  EXPECT_EQ(Bars->GetMarkText(0), "3.0");
  Bars->GetMarks().SetStyle(smsXY);
  EXPECT_EQ(Bars->GetMarkText(0), "3.0 12.5");
}

// -- update bracket and linked series

TEST_F(TChartSeriesTest, LinkedSeriesFollowTheirSourcePointByPoint) {
  TChartSeries Copy(nullptr);
  Copy.SetDataSource(&Series);
  EXPECT_EQ(Copy.GetDataSource(), &Series);
  // The copy follows each add, including the label, and then each delete and the clear.
  Series.AddXY(1, 10, "p");
  ASSERT_EQ(Copy.Count(), 1);
  EXPECT_EQ(Copy.GetyValue(0), 10);
  EXPECT_EQ(Copy.GetXLabel(0), "p");
  Series.Delete(0);
  EXPECT_EQ(Copy.Count(), 0);
  Series.AddXY(2, 20);
  Series.Clear();
  EXPECT_EQ(Copy.Count(), 0);
}

TEST_F(TChartSeriesTest, ALinkedPointWithoutColourOrLabelKeepsTheOthersInPlace) {
  TChartSeries Copy(nullptr);
  Copy.SetDataSource(&Series);
  Series.AddXY(1, 10);
  Series.AddXY(3, 30, "c", clBlue);
  // Inserted between the two: no colour and no label of its own.
  Series.AddXY(2, 20);
  ASSERT_EQ(Copy.Count(), 3);
  // The inserted point takes index 1 in the copy with no colour or label, and the blue "c" point
  // moves to index 2.
  EXPECT_EQ(Copy.GetOwnColor(1), clDefault);
  EXPECT_EQ(Copy.GetXLabel(1), "");
  EXPECT_EQ(Copy.GetOwnColor(2), clBlue);
  EXPECT_EQ(Copy.GetXLabel(2), "c");
  EXPECT_EQ(Copy.GetxValue(2), 3);
  // And a coloured point into a copy that had no colour list yet.
  TChartSeries Plain(nullptr);
  TChartSeries PlainCopy(nullptr);
  PlainCopy.SetDataSource(&Plain);
  Plain.AddXY(1, 10);
  Plain.AddXY(3, 30);
  // The coloured insert creates the copy's colour list. The points around it read clDefault, and
  // the labels line up in the same way.
  Plain.AddXY(2, 20, "b", clRed);
  EXPECT_EQ(PlainCopy.GetOwnColor(0), clDefault);
  EXPECT_EQ(PlainCopy.GetOwnColor(1), clRed);
  EXPECT_EQ(PlainCopy.GetOwnColor(2), clDefault);
  EXPECT_EQ(PlainCopy.GetXLabel(1), "b");
  EXPECT_EQ(PlainCopy.GetXLabel(2), "");
}

TEST_F(TChartSeriesTest, NoDataSourceStopsFollowingEverySource) {
  TChartSeries Second(nullptr);
  TChartSeries Copy(nullptr);
  Copy.SetDataSource(&Series);
  // Adds a second source alongside the first.
  Copy.InternalAddDataSource(&Second);
  ASSERT_EQ(Copy.GetDataSources().Count(), 2);
  // Passing nullptr removes every source, so adds to either former source no longer reach the
  // copy.
  Copy.SetDataSource(nullptr);
  EXPECT_EQ(Copy.GetDataSource(), nullptr);
  EXPECT_EQ(Copy.GetDataSources().Count(), 0);
  Series.AddXY(1, 10);
  Second.AddXY(2, 20);
  EXPECT_EQ(Copy.Count(), 0);
}

TEST_F(TChartSeriesTest, UpdateBracketHoldsLinkedSeriesUntilTheEnd) {
  TChartSeries Copy(nullptr);
  Copy.SetDataSource(&Series);
  // Inside the bracket the copy gets nothing. EndUpdate then passes both points on together.
  Series.BeginUpdate();
  Series.AddXY(1, 1);
  Series.AddXY(2, 2);
  EXPECT_EQ(Copy.Count(), 0);
  Series.EndUpdate();
  EXPECT_EQ(Copy.Count(), 2);
  Series.EndUpdate();  // unmatched: nothing
  EXPECT_EQ(Series.GetUpdateCount(), 0);
}

TEST_F(TChartSeriesTest, RecalcOptionsChooseWhatLinkedSeriesFollow) {
  TChartSeries Copy(nullptr);
  Copy.SetDataSource(&Series);
  // Only the rOnClear bit is set, so adds to the source are not followed.
  Copy.SetRecalcOptions(1 << rOnClear);
  Series.AddXY(1, 1);
  EXPECT_EQ(Copy.Count(), 0);
}

TEST_F(TChartSeriesTest, InvalidDataSourcesAreRefused) {
  Series.SetName("Source");
  // Linking a series to itself raises when there is no parent chart. A component that is not a
  // series raises too, and both failures leave the source unset.
  EXPECT_EQ(RaisedText([&] { Series.SetDataSource(&Series); }),
            "No ParentChart to validate DataSource");
  TComponent NotASeries(nullptr);
  EXPECT_THROW(Series.SetDataSource(&NotASeries), ChartException);
  EXPECT_EQ(Series.GetDataSource(), nullptr);
}

TEST_F(TChartSeriesTest, FreeingEitherEndOfALinkForgetsIt) {
  auto Source = std::make_unique<TChartSeries>(nullptr);
  auto Copy = std::make_unique<TChartSeries>(nullptr);
  Copy->SetDataSource(Source.get());
  // Freeing the source clears the copy's link to it.
  Source.reset();
  EXPECT_EQ(Copy->GetDataSource(), nullptr);

  Source = std::make_unique<TChartSeries>(nullptr);
  Copy->SetDataSource(Source.get());
  // Freeing the copy removes it from the source's linked list, so the later add has no freed
  // series to update.
  Copy.reset();
  EXPECT_EQ(Source->GetLinkedSeries().Count(), 0);
  Source->AddXY(1, 1);  // no dangling link to follow
}

TEST_F(TChartSeriesTest, AssignCopiesPointsOrTheSourceLink) {
  Series.AddXY(1, 10, "a", clRed);
  Series.AddXY(2, 20);
  Series.SetTitle("original");
  Series.SetValueFormat("0.0");
  TChartSeries Copy(nullptr);
  // Assign copies the title, the value format, the points, the labels and the own colours.
  Copy.Assign(Series);
  EXPECT_EQ(Copy.GetTitle(), "original");
  EXPECT_EQ(Copy.GetValueFormat(), "0.0");
  EXPECT_EQ(Values(Copy.GetYValues()), std::vector<double>({10, 20}));
  EXPECT_EQ(Copy.GetXLabel(0), "a");
  EXPECT_EQ(Copy.GetOwnColor(0), clRed);

  TChartSeries Fed(nullptr);
  Fed.SetDataSource(&Series);
  TChartSeries Second(nullptr);
  // For a series fed by a source, Assign copies the link to that same source.
  Second.Assign(Fed);
  EXPECT_EQ(Second.GetDataSource(), &Series);
}

// -- sample values

TEST_F(TChartSeriesTest, SampleValuesFillTheDefaultCountAndRefuseNegativeCounts) {
  // A count of 0 fills the default 25 points, all with Y >= 0.
  Series.FillSampleValues(0);
  EXPECT_EQ(Series.Count(), 25);
  for (int I = 0; I < Series.Count(); ++I) EXPECT_GE(Series.GetyValue(I), 0);
  // The new default is used by the call that takes no arguments.
  Series.SetDefaultSampleCount(7);
  Series.FillSampleValues();
  EXPECT_EQ(Series.Count(), 7);
  EXPECT_EQ(RaisedText([&] { Series.FillSampleValues(-1); }),
            "FillSampleValues NumValues must be > 0");
  // Sample data does not count as manual data.
  EXPECT_FALSE(Series.GetManualData());
}

// -- published properties

TEST_F(TChartSeriesTest, StyleIsStoredAsSixBits) {
  // Style is not stored at its default. Writing 0xFF keeps only the low six bits, giving 0x3F, and
  // tssDenyClone is among them.
  EXPECT_FALSE(Series.Properties().Find("Style")->IsStored(Series));
  EXPECT_TRUE(SetPropertyValue(Series, "Style", 0xFF));
  EXPECT_EQ(Series.GetStyle().Mask(), 0x3F);
  EXPECT_TRUE(Series.GetStyle().Contains(tssDenyClone));
}

}  // namespace
