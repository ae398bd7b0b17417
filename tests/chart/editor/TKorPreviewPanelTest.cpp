/*
 * Tests the print preview panel: the properties it publishes and their defaults, and how the paper
 * rectangle is fitted into the preview from the printer's page, or from the screen when there is
 * no printer. It also checks the drawing of sheet, frame, shadow, dotted margin lines and charts,
 * the mouse zones, and how dragging and moving margins are written back to the chart as percents.
 * Further tests cover keeping the list of panels and printing every listed panel in one job.
 * Printer() is shared, so UsePdfPrinter sets up an A4 PDF printer at 72 dpi and TearDown aborts
 * any job and resets printers and orientation. Frame draws the preview once, and the tests call it
 * before reading GetPaperRect and GetMarginsRect.
 */
#include "chart/editor/TKorPreviewPanel.h"

#include "chart/core/TKorShadow.h"
#include "tests/chart/editor/ExportTestChart.h"
#include "tests/support/OutsideProgram.h"
#include "tests/support/TestSupport.h"

#include "platform/Exception.h"
#include "platform/Rounding.h"
#include "platform/TBitmap.h"
#include "platform/TPrinter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

namespace {

// A4 at 72 dpi: 595 x 842 printer pixels.
constexpr int PdfResolution = 72;

// Each test works in its own fresh folder, on a 432 x 312 preview, the same as a new panel's
// default size.
class TKorPreviewPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = QString::fromStdString(FreshTestDir("preview_panel").string());
    Preview.SetBounds(0, 0, 432, 312);
  }
  // The printer is shared by all tests, so any job, PDF printer and orientation left by one test
  // are undone here.
  void TearDown() override {
    Printer().Abort();
    Printer().SetPdfPrinters({});
    Printer().SetOrientation(poPortrait);
  }

  // Makes a single printer named "PDF" that writes a 210 x 297 mm page at 72 dpi into the test
  // folder, and returns that file.
  QString UsePdfPrinter(const QString& Name = QStringLiteral("out.pdf")) {
    const QString File = Dir + "/" + Name;
    Printer().SetPdfPrinters({{QStringLiteral("PDF"), File, QSizeF(210, 297), PdfResolution}});
    return File;
  }

  // One frame of the preview into a bitmap, in one painter session.
  std::unique_ptr<TBitmap> Frame() {
    // The bitmap has the preview's size, so pixel coordinates match the paper and margin
    // rectangles.
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetPixelFormat(pf24bit);
    Bitmap->SetSize(Preview.GetWidth(), Preview.GetHeight());
    Preview.NonBufferDraw(Bitmap->GetCanvas(), Preview.GetClientRect());
    return Bitmap;
  }

  QString Dir;
  TKorPreviewPanel Preview{nullptr};
};

// Only the listed names are collected, and the comparison needs them in the panel's order.
TEST_F(TKorPreviewPanelTest, PublishesItsPropertiesWithTheirDefaults) {
  const QStringList Names = {"AllowResize", "AllowMove",   "AsBitmap",     "DragImage",
                             "Margins",     "Orientation", "Panel",        "PaperColor",
                             "PaperShadow", "ShowImage",   "SmoothBitmap", "Title"};
  QStringList Published;
  for (const TPublishedProperty& P : Preview.Properties())
    if (Names.contains(P.Name)) Published << P.Name;
  EXPECT_EQ(Published, Names);
  EXPECT_TRUE(Preview.GetMargins().GetSmallDots());
  EXPECT_EQ(Preview.GetMargins().GetStyle(), psDot);
  EXPECT_EQ(Preview.GetPaperShadow().GetColor(), TColor(0x808080));
  EXPECT_EQ(Preview.GetPaperShadow().GetSize(), 4);
  // A new panel has the same 432 x 312 size that SetUp sets.
  TKorPreviewPanel Fresh(nullptr);
  EXPECT_EQ(Fresh.GetWidth(), 432);
  EXPECT_EQ(Fresh.GetHeight(), 312);
}

// Without a printer the sheet takes the screen's proportions and, without
// a panel, the margins are 15 % on every side.
TEST_F(TKorPreviewPanelTest, WithoutPrinterThePaperHasTheScreensShape) {
  // An installed printer would set the paper shape, so the screen ratio can only be checked
  // without one.
  if (!Printer().Printers().isEmpty()) GTEST_SKIP() << "this machine has a printer";
  const QSize Screen = QGuiApplication::primaryScreen()->size();
  const TRect Paper = Preview.CalcPaperRect();
  EXPECT_NEAR(double(Paper.Width()) / Paper.Height(), double(Screen.width()) / Screen.height(),
              0.01);
  const TRect M = Preview.CalcMarginsRect(nullptr, Paper);
  // MulDiv(15, width, 100) gives the 15 % margin, the same on left and bottom.
  EXPECT_EQ(M.Left - Paper.Left, MulDiv(15, Paper.Width(), 100));
  EXPECT_EQ(Paper.Bottom - M.Bottom, MulDiv(15, Paper.Height(), 100));
}

TEST_F(TKorPreviewPanelTest, PaperFitsThePageIntoThePreview) {
  // Worked numbers for portrait: a height of 312 - 2 * 31 = 250 gives a width of 250 * 595 / 842,
  // about 176.7, so 177, centred at (432 - 177) / 2, that is 127.
  UsePdfPrinter();
  // Portrait page, wide preview: the height is fitted.
  EXPECT_EQ(Preview.CalcPaperRect(), TRect(127, 31, 304, 281));
  // Landscape page (842 x 595) in a tall preview: the width is fitted.
  Preview.SetOrientation(ppoLandscape);
  // Worked numbers for landscape: a width of 300 - 2 * 30 = 240 gives a height of 240 * 595 / 842,
  // about 169.6, so 170, centred at (500 - 170) / 2 = 165.
  Preview.SetBounds(0, 0, 300, 500);
  EXPECT_EQ(Preview.CalcPaperRect(), TRect(30, 165, 270, 335));
  // Setting the preview's orientation also sets the printer's.
  EXPECT_EQ(Printer().GetOrientation(), poLandscape);
  // The handler adjusts the computed rectangle last, so 30 becomes 35.
  Preview.OnGetPaperRect = [](TKorPreviewPanel*, TRect& R) { R.Left += 5; };
  EXPECT_EQ(Preview.CalcPaperRect().Left, 35);
}

// The sheet, its black frame, its shadow and the dotted margin lines, all
// from one frame.
TEST_F(TKorPreviewPanelTest, DrawsPaperShadowAndMarginLines) {
  UsePdfPrinter();
  // A grey background with no bevel keeps the pixels left of the sheet that grey.
  Preview.SetColor(TColor(0xC0C0C0));
  Preview.SetBevelOuter(bvNone);
  const std::unique_ptr<TBitmap> PictureFrame = Frame();
  const TBitmap& Picture = *PictureFrame;
  const TRect P = Preview.GetPaperRect();
  const TRect M = Preview.GetMarginsRect();
  ASSERT_EQ(P, TRect(127, 31, 304, 281));
  // The sheet's edge column is black and white just inside it. The shadow, 0x808080 by default,
  // lies under the bottom edge.
  EXPECT_EQ(Picture.GetPixel(P.Left, P.Top + 50), clBlack);
  EXPECT_EQ(Picture.GetPixel(P.Left + 3, P.Top + 3), clWhite);
  EXPECT_EQ(Picture.GetPixel(P.Left + 20, P.Bottom), TColor(0x808080));
  EXPECT_EQ(Picture.GetPixel(P.Left - 3, P.Top + 50), TColor(0xC0C0C0));
  // Counts black pixels in the column of the left margin line; dotting keeps the count between a
  // quarter of the height and the full height.
  int Dots = 0;
  for (int Y = P.Top + 2; Y < P.Bottom - 2; ++Y) Dots += Picture.GetPixel(M.Left - 1, Y) == clBlack;
  EXPECT_GT(Dots, P.Height() / 4);
  EXPECT_LT(Dots, P.Height());  // dotted, not solid
  // Hidden margin lines leave the column white.
  Preview.GetMargins().SetVisible(false);
  const std::unique_ptr<TBitmap> PlainFrame = Frame();
  const TBitmap& Plain = *PlainFrame;
  for (int Y = P.Top + 2; Y < P.Bottom - 2; ++Y)
    ASSERT_EQ(Plain.GetPixel(M.Left - 1, Y), clWhite) << Y;
}

TEST_F(TKorPreviewPanelTest, ChartIsDrawnInsideItsMargins) {
  UsePdfPrinter();
  TExportTestChart Sample("Preview", clYellow, clRed);
  Sample.Chart.SetPrintProportional(false);
  Sample.Chart.SetPrintMargins(TRect(10, 10, 10, 10));
  Preview.SetPanel(&Sample.Chart);
  // Both drawing paths, direct and through a bitmap, must keep the chart's red inside the margins.
  for (bool AsBitmap : {false, true}) {
    Preview.SetAsBitmap(AsBitmap);
    const std::unique_ptr<TBitmap> PictureFrame = Frame();
    const TBitmap& Picture = *PictureFrame;
    const TRect M = Preview.GetMarginsRect();
    int RedInside = 0;
    int RedOutside = 0;
    for (int Y = 0; Y < Picture.GetHeight(); ++Y)
      for (int X = 0; X < Picture.GetWidth(); ++X) {
        const TColor C = Picture.GetPixel(X, Y);
        // The low byte of TColor is red, so this finds strong red with little green and blue.
        const bool Red = (C & 0xFF) > 200 && ((C >> 8) & 0xFF) < 80 && ((C >> 16) & 0xFF) < 80;
        if (!Red) continue;
        if (X >= M.Left && X < M.Right && Y >= M.Top && Y < M.Bottom)
          ++RedInside;
        else
          ++RedOutside;
      }
    EXPECT_GT(RedInside, 50) << AsBitmap;
    EXPECT_EQ(RedOutside, 0) << AsBitmap;
  }
  // With the image off, the middle of the margins stays white paper.
  Preview.SetShowImage(false);
  const std::unique_ptr<TBitmap> EmptyFrame = Frame();
  const TBitmap& Empty = *EmptyFrame;
  const TRect M = Preview.GetMarginsRect();
  EXPECT_EQ(Empty.GetPixel((M.Left + M.Right) / 2, (M.Top + M.Bottom) / 2), clWhite);
}

TEST_F(TKorPreviewPanelTest, ZonesFollowTheMarginsRectangle) {
  UsePdfPrinter();
  Frame();
  const TRect M = Preview.GetMarginsRect();
  // Points a few pixels off a corner, outside or inside, still count as that corner. Points near
  // an edge count as that edge, and points well inside count as move.
  EXPECT_EQ(Preview.WhereIsCursor(M.Left + 3, M.Top - 4), pzTopLeft);
  EXPECT_EQ(Preview.WhereIsCursor(M.Right, M.Top), pzTopRight);
  EXPECT_EQ(Preview.WhereIsCursor(M.Left, M.Bottom), pzBottomLeft);
  EXPECT_EQ(Preview.WhereIsCursor(M.Right - 4, M.Bottom + 4), pzBottomRight);
  EXPECT_EQ(Preview.WhereIsCursor(M.Left - 4, M.Top + 40), pzLeft);
  EXPECT_EQ(Preview.WhereIsCursor(M.Left + 40, M.Top + 2), pzTop);
  EXPECT_EQ(Preview.WhereIsCursor(M.Right + 1, M.Top + 40), pzRight);
  EXPECT_EQ(Preview.WhereIsCursor(M.Left + 40, M.Bottom - 1), pzBottom);
  EXPECT_EQ(Preview.WhereIsCursor(M.Left + 40, M.Top + 40), pzMove);
  // Five pixels left of the margin line is outside every zone.
  EXPECT_EQ(Preview.WhereIsCursor(M.Left - 5, M.Top + 40), pzNone);
  // Without resizing, corners give no zone and only moving remains; without moving, nothing
  // remains.
  Preview.SetAllowResize(false);
  EXPECT_EQ(Preview.WhereIsCursor(M.Left, M.Top), pzNone);
  EXPECT_EQ(Preview.WhereIsCursor(M.Left + 40, M.Top + 40), pzMove);
  Preview.SetAllowMove(false);
  EXPECT_EQ(Preview.WhereIsCursor(M.Left + 40, M.Top + 40), pzNone);
}

TEST_F(TKorPreviewPanelTest, DraggingAnEdgeStoresTheMarginsInPercent) {
  UsePdfPrinter();
  TExportTestChart Sample("Drag", clYellow, clRed);
  Sample.Chart.SetPrintProportional(true);
  Preview.SetPanel(&Sample.Chart);
  TRect Reported;
  bool Disabled = false;
  // Records the margins reported and whether proportional printing was switched off.
  Preview.OnChangeMargins = [&](TKorPreviewPanel*, bool Disable, const TRect& R) {
    Reported = R;
    Disabled = Disable;
  };
  Frame();
  const TRect P = Preview.GetPaperRect();
  const TRect M = Preview.GetMarginsRect();
  Preview.MouseDown(mbLeft, {}, M.Left, M.Top + 40);
  EXPECT_EQ(Preview.GetDragZone(), pzLeft);
  // A quarter of the paper width from its left edge. With width 177 that is 44 pixels, giving
  // Round(44 * 100 / 177) = 25 %.
  const int X = P.Left + P.Width() / 4;
  Preview.MouseMove({}, X, M.Top + 40);
  Preview.MouseUp(mbLeft, {}, X, M.Top + 40);
  EXPECT_EQ(Preview.GetDragZone(), pzNone);
  EXPECT_FALSE(Sample.Chart.GetPrintProportional());
  EXPECT_TRUE(Disabled);
  EXPECT_EQ(Reported, Sample.Chart.GetPrintMargins());
  // The left margin is stored in percent of the paper width, the same value the handler reported.
  EXPECT_EQ(Reported.Left, Round((X - P.Left) * 100.0 / P.Width()));

  // Beyond the right margin line the left edge stops.
  Frame();
  const TRect Before = Preview.GetMarginsRect();
  Preview.MouseDown(mbLeft, {}, Before.Left, Before.Top + 40);
  // Past the right line the drag is refused and the rectangle doesn't change.
  Preview.MouseMove({}, Before.Right + 10, Before.Top + 40);
  EXPECT_EQ(Preview.GetMarginsRect(), Before);
  // Right up to the line, the pair of margins still leaves something to print.
  Preview.MouseMove({}, Before.Right - 1, Before.Top + 40);
  Preview.MouseUp(mbLeft, {}, Before.Right - 1, Before.Top + 40);
  const TRect Margins = Sample.Chart.GetPrintMargins();
  EXPECT_LE(Margins.Left + Margins.Right, 99);
  EXPECT_GT(Sample.Chart.ChartPrintRect().Width(), 0);
}

TEST_F(TKorPreviewPanelTest, MovingKeepsTheSizeOnlyWhileOnThePaper) {
  UsePdfPrinter();
  Frame();
  const TRect P = Preview.GetPaperRect();
  const TRect M = Preview.GetMarginsRect();
  const TPoint Start((M.Left + M.Right) / 2, (M.Top + M.Bottom) / 2);
  Preview.MouseDown(mbLeft, {}, Start.X, Start.Y);
  ASSERT_EQ(Preview.GetDragZone(), pzMove);
  // A move inside the paper shifts all four sides by the same 5 and 7 pixels.
  Preview.MouseMove({}, Start.X + 5, Start.Y + 7);
  EXPECT_EQ(Preview.GetMarginsRect(), TRect(M.Left + 5, M.Top + 7, M.Right + 5, M.Bottom + 7));
  // Against the left edge the rectangle stops at the paper and shrinks
  // only on the side that would leave it.
  Preview.MouseMove({}, P.Left + 1, Start.Y);
  // The left side stops at the paper's edge, and the top keeps its place.
  const TRect Moved = Preview.GetMarginsRect();
  EXPECT_EQ(Moved.Left, P.Left);
  EXPECT_EQ(Moved.Top, M.Top);
  EXPECT_GE(Moved.Width(), M.Width() - (Start.X - M.Left));
  // A point outside the paper is ignored.
  Preview.MouseMove({}, P.Right + 20, Start.Y);
  EXPECT_EQ(Preview.GetMarginsRect(), Moved);
}

TEST_F(TKorPreviewPanelTest, SettingThePanelKeepsItFirstAndForgetsAFreedOne) {
  auto* First = new TExportTestChart("A", clYellow, clRed);
  TExportTestChart Second("B", clYellow, clBlue);
  Preview.AddPanel(&Second.Chart);
  // SetPanel replaces the first entry rather than adding one, so Second is dropped.
  Preview.SetPanel(&First->Chart);
  EXPECT_EQ(Preview.GetPanel(), &First->Chart);
  EXPECT_EQ(Preview.Panels().Count(), 1);  // the former first entry was replaced
  Preview.AddPanel(&Second.Chart);
  // The preview itself isn't accepted as its own panel.
  Preview.SetPanel(&Preview);
  EXPECT_EQ(Preview.GetPanel(), &First->Chart);
  // Freeing a listed panel removes it from the list, and the next one becomes the panel.
  delete First;
  EXPECT_EQ(Preview.Panels().Count(), 1);
  EXPECT_EQ(Preview.GetPanel(), &Second.Chart);
  Frame();  // nothing freed is drawn
}

// Both listed panels go on one page, each in its print rectangle; a panel
// whose margins leave nothing to print is skipped.
TEST_F(TKorPreviewPanelTest, PrintsEveryListedPanelOnOneJob) {
  // Top prints from 5 % to 45 % of the page height and Bottom from 55 % to 95 %. Empty's left and
  // right margins add up to 100 %, so it has no width and is skipped.
  const QString File = UsePdfPrinter();
  TExportTestChart Top("Top", clYellow, clRed);
  TExportTestChart Bottom("Bottom", clYellow, clBlue);
  TExportTestChart Empty("Empty", clYellow, clGreen);
  Top.Chart.SetName("TopChart");
  Top.Chart.SetPrintProportional(false);
  Top.Chart.SetPrintMargins(TRect(10, 5, 10, 55));
  Bottom.Chart.SetPrintProportional(false);
  Bottom.Chart.SetPrintMargins(TRect(10, 55, 10, 5));
  Empty.Chart.SetPrintProportional(false);
  Empty.Chart.SetPrintMargins(TRect(50, 10, 50, 10));
  // Only the bars carry the colours counted below: a title's letters are
  // blue, and how many of their smoothed pixels count as blue depends on
  // the fonts the machine has.
  for (TExportTestChart* Sample : {&Top, &Bottom, &Empty})
    Sample->Chart.GetTitle().SetVisible(false);
  Preview.SetPanel(&Top.Chart);
  Preview.AddPanel(&Bottom.Chart);
  Preview.AddPanel(&Empty.Chart);
  // One print fires the after-draw handler once.
  int AfterDraw = 0;
  Preview.OnAfterDraw = [&](TPersistent*) { ++AfterDraw; };
  Preview.Print();
  EXPECT_EQ(AfterDraw, 1);
  // The job takes the first panel's name as its title, and printing has ended when Print returns.
  EXPECT_EQ(Printer().GetTitle(), "TopChart");
  EXPECT_FALSE(Printer().GetPrinting());

  // pdftoppm renders the PDF at 36 dpi as PNGs named page-1, page-2 and so on, so no page-2 means
  // a single page.
  const QString Pdftoppm = FindProgram("pdftoppm");
  ASSERT_FALSE(Pdftoppm.isEmpty()) << "pdftoppm (poppler-utils) is needed";
  const QString Prefix = Dir + "/page";
  const QString Error = RunProgram(Pdftoppm, {"-png", "-r", "36", File, Prefix}, 60000);
  ASSERT_TRUE(Error.isEmpty()) << Error.toStdString();
  EXPECT_FALSE(QFile::exists(Prefix + "-2.png"));
  QImage Page(Prefix + "-1.png");
  ASSERT_FALSE(Page.isNull());
  // Counts the pixels that match across the band between the two fractions of the page height.
  const auto Share = [&Page](double Top, double Bottom, auto Match) {
    int N = 0;
    for (int Y = int(Top * Page.height()); Y < int(Bottom * Page.height()); ++Y)
      for (int X = 0; X < Page.width(); ++X) N += Match(Page.pixelColor(X, Y));
    return N;
  };
  const auto IsRed = [](QColor C) { return C.red() > 200 && C.green() < 80 && C.blue() < 80; };
  const auto IsBlue = [](QColor C) { return C.blue() > 200 && C.red() < 80 && C.green() < 80; };
  const auto IsGreen = [](QColor C) { return C.green() > 100 && C.red() < 80 && C.blue() < 80; };
  EXPECT_GT(Share(0.0, 0.5, IsRed), 100);
  EXPECT_EQ(Share(0.5, 1.0, IsRed), 0);
  EXPECT_GT(Share(0.5, 1.0, IsBlue), 100);
  EXPECT_EQ(Share(0.0, 0.5, IsBlue), 0);
  EXPECT_EQ(Share(0.0, 1.0, IsGreen), 0);
}

// The output folder doesn't exist, so the job fails; Print throws EPrinter and leaves no job
// running.
TEST_F(TKorPreviewPanelTest, AFailingPrintIsAbortedAndReported) {
  Printer().SetPdfPrinters({{QStringLiteral("Nowhere"), Dir + "/missing/folder/out.pdf",
                             QSizeF(210, 297), PdfResolution}});
  TExportTestChart Sample("Fail", clYellow, clRed);
  Preview.SetPanel(&Sample.Chart);
  EXPECT_THROW(Preview.Print(), EPrinter);
  EXPECT_FALSE(Printer().GetPrinting());
  // With no panel listed, Print returns without starting a job or throwing.
  Preview.SetPanel(nullptr);
  Preview.Print();  // nothing listed: nothing happens
}

}  // namespace
