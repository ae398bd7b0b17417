/*
 * Checks the single-scan viewer: its chart starts as one empty red template series on a flat
 * colored background, and ShowScanFile loads the file named by SetScanPath into that series and
 * shows the file's name. A file that is missing or refused raises one message, answered through a
 * ModalScript, and leaves the previous curve and name in place.
 */
#include "app/UnitViewAScan.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "chart/core/TChart.h"
#include "chart/core/TChartLegend.h"
#include "chart/core/TChartSeries.h"
#include "chart/core/TChartTitle.h"
#include "chart/series/RegisterSeriesTypes.h"
#include "platform/ModalHooks.h"
#include "platform/NumberText.h"
#include "platform/TBitmap.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

const std::string AbsorbanceHeader = "SegB\r\nR 2 20.0 10000 0003501 3.3160E09 280 32\r\n";
const std::string IntensityHeader = "Intensity scan\r\nI 3 20.0 40000 600 1.0E09 230 1\r\n";
constexpr TColor Background = RGB(188, 245, 213);

class ViewAScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Series types are registered before the view is built; TearDown reverses this, destroying the
    // view first and unregistering the types after.
    RegisterSeriesTypes();
    Dir = FreshTestDir("viewascan");
    View = std::make_unique<TViewAScan>(nullptr);
  }
  void TearDown() override {
    View.reset();
    UnRegisterSeriesTypes();
  }

  // An absorbance scan with Count points from radius 6.0 cm on.
  fs::path WriteAbsorbanceScan(const std::string& Name, int Count) {
    // Point i has radius 6.0 + 0.1·i and value 0.2 + 0.1·i, so with Count 5 the last point is
    // (6.4, 0.6).
    std::string text = AbsorbanceHeader;
    for (int i = 0; i < Count; ++i)
      text += FormatFixed(6.0 + 0.1 * i, 4) + " " + FormatFixed(0.2 + 0.1 * i, 4) + " 0.01\r\n";
    WriteTextFile(Dir / Name, text);
    return Dir / Name;
  }
  void Show(const fs::path& Path) {
    View->SetScanPath(QString::fromStdString(Path.string()));
    View->ShowScanFile();
  }
  // Series 0 is the curve the tests read after each Show.
  TChartSeries& Curve() const { return *View->TransformChart->GetSeries(0); }

  fs::path Dir;
  std::unique_ptr<TViewAScan> View;
};

TEST_F(ViewAScanTest, TheChartIsAFlatGreenChartWithOneRedTemplateLine) {
  TChart& chart = *View->TransformChart;
  EXPECT_TRUE(View->GetScanPath().isEmpty());
  ASSERT_EQ(chart.SeriesCount(), 1);
  EXPECT_EQ(Curve().GetTitle(), "template");
  EXPECT_EQ(Curve().GetSeriesColor(), clRed);
  EXPECT_FALSE(chart.GetLegend().GetVisible());
  EXPECT_TRUE(chart.GetTitle().GetText().isEmpty());
  EXPECT_FALSE(chart.GetView3D());
  EXPECT_EQ(chart.GetColor(), Background);
  EXPECT_EQ(chart.GetWidget()->parentWidget(), View.get());
}

TEST_F(ViewAScanTest, AScanFileBecomesTheCurveAndItsNameIsShown) {
  Show(WriteAbsorbanceScan("00007.RA2", 5));
  ASSERT_EQ(Curve().Count(), 5);
  EXPECT_DOUBLE_EQ(Curve().GetxValue(4), 6.4);
  EXPECT_DOUBLE_EQ(Curve().GetyValue(4), 0.6);
  EXPECT_EQ(View->FileTxt->text(), "00007.RA2");

  // Intensity files show the logarithm of the ratio of their two columns.
  WriteTextFile(Dir / "00008.RI3", IntensityHeader + "6.0 800 400\r\n6.1 100 1000\r\n");
  Show(Dir / "00008.RI3");
  ASSERT_EQ(Curve().Count(), 2);
  EXPECT_NEAR(Curve().GetyValue(0), std::log10(2.0), 1e-12);
  EXPECT_NEAR(Curve().GetyValue(1), -1.0, 1e-12);
  EXPECT_EQ(View->FileTxt->text(), "00008.RI3");
}

TEST_F(ViewAScanTest, AFileThatIsGoneOrHasNoPointsIsReportedAndTheCurveStays) {
  const fs::path good = WriteAbsorbanceScan("00001.RA1", 4);
  Show(good);
  fs::remove(good);
  WriteTextFile(Dir / "00002.RA1", AbsorbanceHeader + "radius value\r\n\r\n");
  WriteTextFile(Dir / "00003.RA1", "no header\r\n");
  WriteTextFile(Dir / "notes.txt", AbsorbanceHeader + "6.0 0.5 0.01\r\n");

  ModalScript script;
  for (int i = 0; i < 4; ++i) script.AnswerMessage(mrOk);
  // This path was shown once and then deleted, so it fails with "File not found."; the other three
  // fail parsing for different reasons, one message each.
  Show(good);
  Show(Dir / "00002.RA1");
  Show(Dir / "00003.RA1");
  Show(Dir / "notes.txt");
  ASSERT_EQ(script.Asked().size(), 4u);
  EXPECT_EQ(script.Asked()[0], "message: File not found.");
  EXPECT_EQ(script.Asked()[1],
            "message: File could not be parsed to data points.\n"
            "00002.RA1: no line holds a radius and a value");
  EXPECT_EQ(script.Asked()[2],
            "message: File could not be parsed to data points.\n00003.RA1: not a scan file");
  EXPECT_EQ(script.Asked()[3],
            "message: File could not be parsed to data points.\n"
            "notes.txt: not named as a scan file");
  // After four failures the curve and name still belong to the last good file.
  EXPECT_EQ(Curve().Count(), 4);
  EXPECT_EQ(View->FileTxt->text(), "00001.RA1");

  // No file chosen yet: nothing happens, nothing is asked.
  View->SetScanPath(QString());
  View->ShowScanFile();
  EXPECT_EQ(script.Asked().size(), 4u);
}

// A file the reader refuses is named with the reason, below the message,
// and the curve shown stays.
TEST_F(ViewAScanTest, AFileThatCannotBeShownIsNamedWithItsReason) {
  const fs::path good = WriteAbsorbanceScan("00001.RA1", 4);
  Show(good);
  std::ofstream(Dir / "00061.RA1").close();
  // The sparse file reports a size of 1 GiB without using that much disk, enough to go over the
  // size limit.
  fs::resize_file(Dir / "00061.RA1", std::uintmax_t{1} << 30);  // 1 GiB, sparse
  ASSERT_EQ(::mkfifo((Dir / "00062.RA1").c_str(), 0644), 0);
  WriteTextFile(Dir / "00063.RA1", AbsorbanceHeader + "6.0 0.1 0\r\n6.2 0.2 0\r\n6.1 0.3 0\r\n");
  WriteTextFile(Dir / "00064.RA1", AbsorbanceHeader + "6.0 0.1 0\r\n6.1 1e308 0\r\n");
  const fs::path locked = WriteAbsorbanceScan("00065.RA1", 4);
  fs::permissions(locked, fs::perms::none);
  struct Case {
    const char* Name;
    const char* Reason;
  };
  const Case cases[] = {{"00061.RA1", "larger than the 1 MiB a scan file may hold"},
                        {"00062.RA1", "not a regular file"},
                        {"00063.RA1", "its radii do not rise (line 5)"},
                        {"00064.RA1", "holds a value no instrument writes (line 4)"},
                        {"00065.RA1", "cannot be opened (Permission denied)"}};
  // Held for the whole loop, so every case, including the file with no permissions, is read as
  // this user.
  const AsUnprivilegedUser unprivileged;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ModalScript script;
    script.AnswerMessage(mrOk);
    Show(Dir / c.Name);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0],
              QStringLiteral("message: File could not be parsed to data "
                             "points.\n%1: %2")
                  .arg(QString::fromLatin1(c.Name), QString::fromLatin1(c.Reason)));
    EXPECT_EQ(Curve().Count(), 4);
    EXPECT_EQ(View->FileTxt->text(), "00001.RA1");
  }
}

TEST_F(ViewAScanTest, TheCurveIsDrawnInRedOnTheGreenBackground) {
  Show(WriteAbsorbanceScan("00001.RA1", 20));
  View->resize(400, 300);
  View->show();
  // The chart only gets a real size once the view is resized and shown, and the pixel count below
  // depends on that width.
  ASSERT_GT(View->TransformChart->GetWidth(), 300);
  const std::unique_ptr<TBitmap> picture = View->TransformChart->KorCreateBitmap();
  EXPECT_EQ(picture->GetPixel(1, 1), Background);
  // Counts every pixel drawn exactly in the series color.
  int red = 0;
  for (int y = 0; y < picture->GetHeight(); ++y)
    for (int x = 0; x < picture->GetWidth(); ++x) red += picture->GetPixel(x, y) == clRed;
  // The line crosses most of the plot's width.
  EXPECT_GT(red, picture->GetWidth() / 2);
}

}  // namespace
