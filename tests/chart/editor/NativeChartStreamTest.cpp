/*
 * Tests saving and loading charts in the native stream format. Charts filled with every registered
 * series and tool type are saved as binary or text, loaded into fresh charts, and compared byte
 * for byte or property by property. The fixture fills the series, tool and chart-class registries
 * in SetUp and empties them in TearDown in reverse order. Save and Load wrap in-memory streams,
 * and Load can take a check callback that receives each problem message. Other tests cover where
 * point data sits and how it is ordered, cut and foreign streams, refused children, charts made
 * from the streamed class name, and the file extension and conversion helpers.
 */
#include "chart/editor/NativeChartStream.h"

#include "chart/core/KorException.h"
#include "chart/core/KorSeriesData.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/TChart.h"
#include "chart/core/TChartAxis.h"
#include "chart/core/TChartLegend.h"
#include "chart/core/TChartSeries.h"
#include "chart/core/TChartTitle.h"
#include "chart/core/TChartTools.h"
#include "chart/core/TChartValueList.h"
#include "chart/core/TKorCustomTool.h"
#include "chart/core/TKorCustomToolAxis.h"
#include "chart/core/TKorCustomToolSeries.h"
#include "chart/core/TKorSeriesTypes.h"
#include "chart/core/TKorShadow.h"
#include "chart/core/TKorShapePosition.h"
#include "chart/core/TKorToolTypes.h"
#include "chart/editor/TChartChart.h"
#include "chart/series/RegisterSeriesTypes.h"
#include "chart/series/TPieSeries.h"
#include "chart/tools/RegisterToolTypes.h"
#include "chart/tools/TRectangleTool.h"
#include "platform/TStream.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <map>

namespace {

class NativeChartStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSeriesTypes();
    RegisterToolTypes();
    RegisterChartChartClasses();
    // The name lets a test check that the chart's own name is not written into the stream.
    Chart.SetName("Chart1");
    Chart.SetBounds(0, 0, 400, 300);
  }
  void TearDown() override {
    UnRegisterChartChartClasses();
    UnRegisterToolTypes();
    UnRegisterSeriesTypes();
  }

  // Returns the whole stream contents. IncludeData and Text are passed straight to
  // SaveChartToStream.
  static QByteArray Save(TCustomChart& AChart, bool IncludeData = true, bool Text = false) {
    TMemoryStream Stream;
    SaveChartToStream(AChart, Stream, IncludeData, Text);
    return Stream.Bytes();
  }

  // The target is passed by pointer, so the load fills the existing chart. With no callback given,
  // Check is empty.
  static void Load(TChart& AChart, const QByteArray& Bytes, TProcKorCheckStream Check = {}) {
    TMemoryStream Stream(Bytes);
    TCustomChart* Target = &AChart;
    LoadChartFromStreamCheck(Target, Stream, Check, true);
  }

  // One series of every registered type (function types compute from the
  // first series) and one tool of every registered type, set to work.
  void FillWithEverything() {
    TChartSeries* First = nullptr;
    for (int I = 0; I < KorSeriesTypes().Count(); ++I) {
      const TKorSeriesType* Type = KorSeriesTypes().Get(I);
      // First is dereferenced when a type has no series class, so the first registered type must
      // have one.
      const TChartSeriesClass SeriesClass =
          Type->SeriesClassRef ? Type->SeriesClassRef : ClassOfInstance<TChartSeries>(*First);
      TChartSeries* Series = CreateNewSeries(&Form, &Chart, SeriesClass, Type->FunctionClassRef);
      // Function series take their data from the first series, and all other series get six sample
      // points.
      if (Type->FunctionClassRef)
        Series->SetDataSource(First);
      else
        Series->FillSampleValues(6);
      if (First == nullptr) First = Series;
    }
    for (int I = 0; I < KorToolTypes().Count(); ++I) {
      TKorCustomTool* Tool = KorToolTypes().Get(I).Create(&Form);
      // Tools are named Tool1, Tool2 and so on, in registry order.
      Tool->SetName("Tool" + std::to_string(I + 1));
      Tool->SetParentChart(&Chart);
      // Tools that work on a series get the first series, and tools that work on an axis get the
      // left axis.
      if (auto* OnSeries = dynamic_cast<TKorCustomToolSeries*>(Tool)) OnSeries->SetSeries(First);
      if (auto* OnAxis = dynamic_cast<TKorCustomToolAxis*>(Tool))
        OnAxis->SetAxis(Chart.GetLeftAxis());
    }
  }

  // Form is declared first, so it is built before Chart and destroyed after it.
  TComponent Form{nullptr};  // owns the series and tools of the source chart
  TChart Chart{&Form};
};

TEST_F(NativeChartStreamTest, EverySeriesAndToolTypeSavesLoadsAndSavesTheSameBytes) {
  FillWithEverything();
  ASSERT_GT(Chart.SeriesCount(), 10);
  // The same round trip is checked in binary form first, then in text form.
  for (const bool Text : {false, true}) {
    const QByteArray First = Save(Chart, true, Text);
    TChart Copy(nullptr);
    QStringList Problems;
    // Every problem message the loader reports is collected, and the callback returns true for
    // each.
    Load(Copy, First, [&Problems](const QString& M) {
      Problems << M;
      return true;
    });
    EXPECT_TRUE(Problems.isEmpty()) << Problems.join('\n').toStdString();
    EXPECT_EQ(Copy.SeriesCount(), Chart.SeriesCount());
    EXPECT_EQ(Copy.GetTools().Count(), Chart.GetTools().Count());
    // Saving the loaded copy must give back the very bytes it was loaded from.
    EXPECT_EQ(Save(Copy, true, Text), First) << (Text ? "text" : "binary");
  }
}

// The switches and choices of an object and of the objects it holds, by
// their stream path ("Marks.Callout.Arrow.Visible").
void SwitchesAndChoices(const TPersistent& Object, const QString& Path,
                        std::map<QString, TPropertyValue>& Values, int Depth = 0) {
  // The depth cap stops the recursion after seven levels of held objects.
  if (Depth > 6) return;
  for (const TPublishedProperty& P : Object.Properties()) {
    if (!P.Get) continue;
    const QString Name = Path + P.Name;
    // Only bool and enum values are recorded. Class properties are followed with a dotted path,
    // and null objects are skipped.
    if (P.Kind == TPropertyKind::pkBool || P.Kind == TPropertyKind::pkEnum) {
      Values[Name] = P.Get(Object);
    } else if (P.Kind == TPropertyKind::pkClass) {
      if (const TPersistent* Inner = std::get<TPersistent*>(P.Get(Object)))
        SwitchesAndChoices(*Inner, Name + '.', Values, Depth + 1);
    }
  }
}

// Turns every switch of Object and the objects it holds the other way and
// moves every choice on by one.
void TurnEverything(TPersistent& Object, int Depth = 0) {
  if (Depth > 6) return;
  for (const TPublishedProperty& P : Object.Properties()) {
    if (!P.Get) continue;
    // An exception from one getter or setter is swallowed, so the remaining properties are still
    // turned.
    try {
      if (P.Kind == TPropertyKind::pkClass) {
        if (TPersistent* Inner = std::get<TPersistent*>(P.Get(Object)))
          TurnEverything(*Inner, Depth + 1);
      } else if (!P.Set) {
      } else if (P.Kind == TPropertyKind::pkBool) {
        P.Set(Object, !std::get<bool>(P.Get(Object)));
      } else if (P.Kind == TPropertyKind::pkEnum && P.EnumNames.size() > 1) {
        // Choices cycle: with three names, value 2 becomes 0.
        P.Set(Object, (std::get<int>(P.Get(Object)) + 1) % static_cast<int>(P.EnumNames.size()));
      }
    } catch (const Exception&) {
    }
  }
}

// Keys carry the series or tool index ("Series0.", "Tool0."), so the copy's objects must load in
// the same order.
std::map<QString, TPropertyValue> EverySwitchAndChoice(const TCustomChart& C) {
  std::map<QString, TPropertyValue> Values;
  SwitchesAndChoices(C, QStringLiteral("Chart."), Values);
  for (int I = 0; I < C.SeriesCount(); ++I)
    SwitchesAndChoices(*C.GetSeries(I), QStringLiteral("Series%1.").arg(I), Values);
  for (int I = 0; I < C.GetTools().Count(); ++I)
    SwitchesAndChoices(*C.GetTools().Get(I), QStringLiteral("Tool%1.").arg(I), Values);
  return Values;
}

TEST_F(NativeChartStreamTest, EverySwitchAndChoiceComesBackFromAFile) {
  FillWithEverything();
  // Everything is moved off its starting value before Before is taken, so defaults cannot hide a
  // lost setting.
  TurnEverything(Chart);
  for (int I = 0; I < Chart.SeriesCount(); ++I) TurnEverything(*Chart.GetSeries(I));
  for (int I = 0; I < Chart.GetTools().Count(); ++I) TurnEverything(*Chart.GetTools().Get(I));
  const auto Before = EverySwitchAndChoice(Chart);
  TChart Copy(nullptr);
  Load(Copy, Save(Chart));
  const auto After = EverySwitchAndChoice(Copy);
  // Only the keys in Before are checked; any extra keys in After are ignored.
  for (const auto& [Name, Value] : Before) {
    const auto It = After.find(Name);
    if (It == After.end())
      ADD_FAILURE() << Name.toStdString() << " is missing";
    else if (It->second != Value)
      ADD_FAILURE() << Name.toStdString() << " differs";
  }
}

TEST_F(NativeChartStreamTest, TextAndBinaryFormsLoadTheSameChart) {
  FillWithEverything();
  // The caption mixes a non-ASCII character, quotes and a hash, and the text form must carry them
  // unchanged.
  Chart.GetTitle().SetCaption(QStringLiteral("Sedimentation \u00b5 'run' #4"));
  const QByteArray Text = Save(Chart, true, true);
  // Either line ending is accepted after the opening line.
  EXPECT_TRUE(Text.startsWith("object TChart\r\n") || Text.startsWith("object TChart\n"));
  TChart FromText(nullptr);
  TChart FromBinary(nullptr);
  Load(FromText, Text);
  Load(FromBinary, Save(Chart));
  // Both loads are compared through their binary saves.
  EXPECT_EQ(Save(FromText), Save(FromBinary));
  EXPECT_EQ(FromText.GetTitle().GetCaption(), Chart.GetTitle().GetCaption());
}

TEST_F(NativeChartStreamTest, TheChartIsWrittenWithoutItsNameAndKeepsIt) {
  const QByteArray Bytes = Save(Chart);
  EXPECT_EQ(Bytes.left(4), QByteArray("\x60\x30\x57\x01", 4));
  // Four header bytes, then the signature and class name, with no component name after them.
  EXPECT_EQ(Bytes.mid(4, 12), QByteArray("TPF0\x06TChart\x00", 12));
  EXPECT_EQ(Chart.GetName(), "Chart1");
  TChart Other(nullptr);
  Other.SetName("Other");
  Load(Other, Bytes);
  // Loading keeps the target chart's own name.
  EXPECT_EQ(Other.GetName(), "Other");
}

// The legend of a pie's grouped slices starts hidden, listing values and
// taking no room; a file keeps it shown, listing by series and taking room.
TEST_F(NativeChartStreamTest, APiesOtherSliceLegendKeepsTheClassDefaultsItWasGiven) {
  auto* Pie = new TPieSeries(&Chart);
  Pie->SetParentChart(&Chart);
  TChartLegend& Legend = *Pie->GetOtherSlice().GetLegend();
  Legend.SetVisible(true);
  Legend.SetLegendStyle(lsAuto);
  Legend.SetResizeChart(true);
  TChart Other(nullptr);
  Load(Other, Save(Chart));
  auto* Loaded = dynamic_cast<TPieSeries*>(Other.GetSeries(0));
  ASSERT_NE(Loaded, nullptr);
  const TChartLegend* Kept = Loaded->GetOtherSlice().ExistingLegend();
  // A non-null legend here means the load rebuilt it.
  ASSERT_NE(Kept, nullptr);
  EXPECT_TRUE(Kept->GetVisible());
  EXPECT_EQ(Kept->GetLegendStyle(), lsAuto);
  EXPECT_TRUE(Kept->GetResizeChart());
}

// A rectangle starts without a shadow, unlike other shapes: a file keeps a
// shadow of any size given to it, the other shapes' size too.
TEST_F(NativeChartStreamTest, ARectanglesShadowComesBackAtEverySize) {
  // Pairs cover each direction alone, both together, none, and two unequal sizes.
  for (const auto& [Horiz, Vert] : {std::pair{3, 0}, {0, 3}, {3, 3}, {0, 0}, {5, 2}}) {
    TChart Original(nullptr);
    auto* Tool = new TRectangleTool(&Original);
    Tool->SetParentChart(&Original);
    Tool->GetShape().GetShadow().SetHorizSize(Horiz);
    Tool->GetShape().GetShadow().SetVertSize(Vert);
    TChart Copy(nullptr);
    Load(Copy, Save(Original));
    ASSERT_EQ(Copy.GetTools().Count(), 1);
    auto* Loaded = dynamic_cast<TRectangleTool*>(Copy.GetTools().Get(0));
    ASSERT_NE(Loaded, nullptr);
    EXPECT_EQ(Loaded->GetShape().GetShadow().GetHorizSize(), Horiz) << Horiz << "," << Vert;
    EXPECT_EQ(Loaded->GetShape().GetShadow().GetVertSize(), Vert) << Horiz << "," << Vert;
  }
}

// Each standard axis has its own placement; a file keeps any change of it.
TEST_F(NativeChartStreamTest, StandardAxesKeepAPlacementAwayFromTheirOwn) {
  // Each axis is changed away from its standard setting.
  Chart.GetTopAxis()->SetHorizontal(false);
  Chart.GetDepthAxis()->SetVisible(true);
  Chart.GetRightAxis()->SetOtherSide(false);
  TChart Copy(nullptr);
  Load(Copy, Save(Chart));
  EXPECT_FALSE(Copy.GetTopAxis()->GetHorizontal());
  EXPECT_TRUE(Copy.GetDepthAxis()->GetVisible());
  EXPECT_FALSE(Copy.GetRightAxis()->GetOtherSide());
  TChart Fresh(nullptr);
  // A fresh chart's stream has no "Horizontal" entry, so an unchanged placement is not written.
  EXPECT_FALSE(Save(Fresh).contains("Horizontal"));
}

TEST_F(NativeChartStreamTest, PointsTravelOnlyWhenAsked) {
  TChartSeries* Series = CreateNewSeries(&Form, &Chart, KorSeriesTypes().Get(0)->SeriesClassRef);
  Series->FillSampleValues(5);
  // The series refuses to save its data, yet a save asked to include data still carries all five
  // points.
  Series->SetDontSaveData(true);
  TChart WithData(nullptr);
  Load(WithData, Save(Chart, true));
  ASSERT_EQ(WithData.SeriesCount(), 1);
  EXPECT_EQ(WithData.GetSeries(0)->Count(), 5);
  TChart WithoutData(nullptr);
  Load(WithoutData, Save(Chart, false));
  // Asked to leave data out, the save carries none of the points.
  EXPECT_EQ(WithoutData.GetSeries(0)->Count(), 0);
  // The series' own setting is what it was before the saves.
  EXPECT_TRUE(Series->GetDontSaveData());
  EXPECT_FALSE(Series->GetForceSaveData());
}

// Older files put the points after the chart, series after series.
TEST_F(NativeChartStreamTest, PointsAfterTheChartGoIntoItsSeriesInOrder) {
  TChartSeries* First = CreateNewSeries(&Form, &Chart, KorSeriesTypes().Get(0)->SeriesClassRef);
  TChartSeries* Second = CreateNewSeries(&Form, &Chart, KorSeriesTypes().Get(0)->SeriesClassRef);
  First->FillSampleValues(3);
  Second->FillSampleValues(5);
  TMemoryStream Stream;
  // The chart is saved without data, then each series' points are appended in series order.
  SaveChartToStream(Chart, Stream, false, false);
  First->WriteData(Stream);
  Second->WriteData(Stream);
  TChart Copy(nullptr);
  Load(Copy, Stream.Bytes());
  ASSERT_EQ(Copy.SeriesCount(), 2);
  EXPECT_EQ(Copy.GetSeries(0)->Count(), 3);
  EXPECT_EQ(Copy.GetSeries(1)->Count(), 5);
  // The last point of the second series must match, which shows the points were not shifted
  // between series.
  EXPECT_EQ(Copy.GetSeries(1)->GetYValues().GetValue(4), Second->GetYValues().GetValue(4));
}

// Found by fuzzing: points read before the file set their list's order
// kept the file's order, but the saved file sets the order first, so a
// second load sorted them.
TEST_F(NativeChartStreamTest, PointsTakeTheOrderTheFileSetsAfterThemAsWellAsBefore) {
  TMemoryStream Points;
  // A flag byte and a count of 3, followed by X,Y pairs (3,30), (1,10), (2,20), out of X order.
  Points.WriteUInt8(tfNoMandatory);
  Points.WriteInt32(3);
  for (const double X : {3.0, 1.0, 2.0}) {
    Points.WriteDouble(X);
    Points.WriteDouble(10 * X);
  }
  // Upper-case hex is the form the text stream's Data = {...} block takes.
  const QByteArray Data = Points.Bytes().toHex().toUpper();
  auto File = [&Data](const QByteArray& Before, const QByteArray& After) {
    return "object TChart\n  object Series1: TLineSeries\n" + Before + "    Data = {\n      " +
           Data + "}\n" + After + "  end\nend\n";
  };
  const QByteArray Ascending = "    XValues.Order = loAscending\n";
  const QByteArray None = "    XValues.Order = loNone\n";
  // The order is set after the points, before them, or after them to loNone, and each case is
  // loaded.
  for (const QByteArray& Text : {File(None, Ascending), File(Ascending, ""), File("", None)}) {
    QStringList Problems;
    TChart Loaded(nullptr);
    Load(Loaded, Text, [&Problems](const QString& M) {
      Problems << M;
      return true;
    });
    EXPECT_TRUE(Problems.isEmpty()) << Problems.join('\n').toStdString();
    ASSERT_EQ(Loaded.SeriesCount(), 1);
    const TChartValueList& X = Loaded.GetSeries(0)->GetXValues();
    ASSERT_EQ(Loaded.GetSeries(0)->Count(), 3);
    const bool Sorted = X.GetOrder() == loAscending;
    // Sorted, X reads 1,2,3; unsorted it keeps the file's order 3,1,2.
    EXPECT_EQ(X.GetValue(0), Sorted ? 1.0 : 3.0) << Text.toStdString();
    EXPECT_EQ(X.GetValue(2), Sorted ? 3.0 : 2.0) << Text.toStdString();
    // Each Y still belongs to its X, ten times larger.
    EXPECT_EQ(Loaded.GetSeries(0)->GetYValues().GetValue(0), 10 * X.GetValue(0));
    const QByteArray Once = Save(Loaded);
    TChart Again(nullptr);
    Load(Again, Once);
    // A second save and load must give the same bytes, whatever order the first file gave.
    EXPECT_EQ(Save(Again), Once) << Text.toStdString();
  }
  // Points of a damaged stream are still reported as the property is read.
  QStringList Problems;
  TChart Short(nullptr);
  // Dropping six hex characters cuts three bytes from the last Y value, so only two full points
  // remain and one problem is reported.
  Load(Short, File("", "").replace(Data, Data.left(Data.size() - 6)),
       [&Problems](const QString& M) {
         Problems << M;
         return true;
       });
  EXPECT_EQ(Problems.size(), 1);
  ASSERT_EQ(Short.SeriesCount(), 1);
  EXPECT_EQ(Short.GetSeries(0)->Count(), 2);
}

TEST_F(NativeChartStreamTest, ForeignEmptyAndBrokenStreamsAreRefusedAndTheChartPaintsAgain) {
  // Returns the error text of a failing load and checks that auto-repaint is back on after the
  // failure.
  auto Message = [this](const QByteArray& Bytes) {
    try {
      Load(Chart, Bytes);
    } catch (const Exception& E) {
      EXPECT_TRUE(Chart.GetAutoRepaint());
      return E.Message();
    }
    return QStringLiteral("no error");
  };
  EXPECT_EQ(Message(QByteArray()), QStringLiteral("Empty *.kor file"));
  EXPECT_EQ(Message("PK\x03\x04"), QStringLiteral("Wrong *.kor file format"));
  const QByteArray Good = Save(Chart);
  // A binary stream three bytes short must fail.
  EXPECT_NE(Message(Good.left(Good.size() - 3)), QStringLiteral("no error"));
  EXPECT_NE(Message("object TChart\n  Title.Text.Strings = ("), QStringLiteral("no error"));
  TChart Fine(nullptr);
  // A capitalised "Object" keyword is accepted.
  EXPECT_NO_THROW(Load(Fine, "Object TChart\nend\n"));
  // An event line is tolerated, and the property after it is still read.
  EXPECT_NO_THROW(Load(Fine, "object TChart\n  OnClick = FormClick\n  View3D = False\nend\n"));
  EXPECT_FALSE(Fine.GetView3D());
}

// A series that fails part-way is freed with the function it already
// read; nothing of either may be touched afterwards.
TEST_F(NativeChartStreamTest, StreamsCutAnywhereLoadOrFailCleanly) {
  TChartSeries* Source = CreateNewSeries(&Form, &Chart, KorSeriesTypes().Get(0)->SeriesClassRef);
  Source->FillSampleValues(3);
  for (int I = 0; I < KorSeriesTypes().Count(); ++I)
    if (const TKorSeriesType* Type = KorSeriesTypes().Get(I); Type->FunctionClassRef) {
      CreateNewSeries(&Form, &Chart, ClassOfInstance<TChartSeries>(*Source), Type->FunctionClassRef)
          ->SetDataSource(Source);
      break;
    }
  const QByteArray Good = Save(Chart);
  // Every length from 4 bytes up to one byte short of the full stream is tried.
  for (int Cut = 4; Cut < Good.size(); ++Cut) {
    TChart Target(nullptr);
    try {
      Load(Target, Good.left(Cut));
    } catch (const Exception&) {
    }
    // Whether the load fails or not, auto-repaint must be on again.
    EXPECT_TRUE(Target.GetAutoRepaint());
  }
}

// A child its parent does not take would be owned by the chart but shown
// nowhere (and other series could take it as their source).
TEST_F(NativeChartStreamTest, AChildItsParentRefusesIsDroppedWithAMessage) {
  QStringList Problems;
  TChart Copy(nullptr);
  Load(Copy,
       "object TChart\n  object Series1: TLineSeries\n    object Series2: TBarSeries\n"
       "    end\n  end\nend\n",
       [&Problems](const QString& M) {
         Problems << M;
         return true;
       });
  EXPECT_EQ(Copy.SeriesCount(), 1);
  // The refused child is not left anywhere under the chart's name.
  EXPECT_EQ(Copy.FindComponent("Series2"), nullptr);
  ASSERT_EQ(Problems.size(), 1);
  EXPECT_EQ(Problems[0], QStringLiteral("A TBarSeries cannot be placed in a TLineSeries"));
}

TEST_F(NativeChartStreamTest, ANullChartIsMadeFromTheClassTheStreamNames) {
  TChartChart Source(nullptr);
  Source.SetView3D(false);
  TMemoryStream Stream(Save(Source));
  TCustomChart* Made = nullptr;
  // With a null target, the loader creates the chart of the class the stream names; the caller
  // then owns it.
  LoadChartFromStream(Made, Stream);
  ASSERT_NE(Made, nullptr);
  std::unique_ptr<TCustomChart> Owned(Made);
  EXPECT_EQ(Made->ClassName(), QStringLiteral("TChartChart"));
  EXPECT_FALSE(Made->GetView3D());
}

TEST_F(NativeChartStreamTest, FilesGetTheNativeExtensionAndConvertBothWays) {
  // A path with no extension gets .kor, and an existing extension is kept.
  EXPECT_EQ(KorCheckExtension("run/chart"), QStringLiteral("run/chart.kor"));
  EXPECT_EQ(KorCheckExtension("run/chart.txt"), QStringLiteral("run/chart.txt"));
  QTemporaryDir Dir;
  const QString Base = Dir.filePath("chart");
  FillWithEverything();
  SaveChartToFile(Chart, Base, true, false);
  ConvertKorFileToText(Base + ".kor", Base + ".txt");
  ConvertKorFileToBinary(Base + ".txt", Base + ".bin");
  QFile Binary(Base + ".bin");
  ASSERT_TRUE(Binary.open(QIODevice::ReadOnly));
  // Converting to text and back must give exactly the direct binary save.
  EXPECT_EQ(Binary.readAll(), Save(Chart));
  TCustomChart* Target = &Chart;
  EXPECT_NO_THROW(LoadChartFromFile(Target, Base + ".txt"));
  // Converting a file that does not exist throws.
  EXPECT_THROW(ConvertKorFileToText(Dir.filePath("missing.kor"), Base + ".x"), Exception);
}

}  // namespace
