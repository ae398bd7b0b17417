/*
 * Tests the print preview form and the ways it writes a chart into PDF files. The fixture prepares
 * a test directory and a sample chart with fixed 15 percent margins. TearDown resets the
 * process-wide printer, clearing the injected PDF printers, aborting any job and restoring
 * portrait orientation, so no test leaks state into the next. Steps run inside the modal form,
 * either through the modal script or through Open, and the written PDF is then checked by page
 * count and by rendering it. InjectPrinters installs two PDF-backed printers, and the last printer
 * entry is the PDF file choice, which asks for a name.
 */
#include "chart/editor/TChartPreview.h"

#include "chart/editor/ChartPreview.h"
#include "chart/editor/TChartEditor.h"
#include "chart/editor/TChartEditorPages.h"
#include "chart/editor/TChartPageNavigator.h"
#include "chart/editor/TChartPreviewer.h"
#include "chart/editor/TKorPreviewPanel.h"
#include "chart/series/TLineSeries.h"
#include "tests/chart/editor/ExportTestChart.h"
#include "tests/support/ModalScript.h"
#include "tests/support/OutsideProgram.h"
#include "tests/support/TestSupport.h"

#include "platform/TEditUpDown.h"
#include "platform/TPrinter.h"
#include "platform/TRadioGroup.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

namespace {

class TChartPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = QString::fromStdString(FreshTestDir("chart_preview").string());
    Sample.Chart.SetName("Chart1");
    // Proportional printing is off, so the margins are used exactly as set.
    Sample.Chart.SetPrintProportional(false);
    Sample.Chart.SetPrintMargins(TRect(15, 15, 15, 15));
  }
  void TearDown() override {
    // The modal hook and the printer are shared by every test, so each is put back here.
    SetShowModalHook({});
    Printer().Abort();
    Printer().SetPdfPrinters({});
    Printer().SetOrientation(poPortrait);
  }

  QString InjectPrinters() {
    const QString File = Dir + "/first.pdf";
    // The first printer writes to the returned file. Both printers have page sizes and a
    // resolution of 72.
    Printer().SetPdfPrinters(
        {{QStringLiteral("First"), File, QSizeF(210, 297), 72},
         {QStringLiteral("Second"), Dir + "/second.pdf", QSizeF(148, 210), 72}});
    return File;
  }

  // A line chart of thirty points, ten on each page.
  static void MakeThreePages(TChart& Chart) {
    // The chart needs a size before it can lay out. Thirty points at ten per page give three
    // pages.
    Chart.SetBounds(0, 0, 400, 300);
    auto* Series = new TLineSeries(&Chart);
    Chart.AddSeries(Series);
    for (int I = 0; I < 30; ++I) Series->Add(I);
    Chart.SetMaxPointsPerPage(10);
  }

  // The PDF file holds one landscape page showing the sample chart (its
  // yellow back) inside the 15 percent print margins.
  void ExpectTheChartOnItsOnlyPage(const QString& File) {
    EXPECT_EQ(PdfPageCount(File), 1);
    QString Why;
    // Why receives the reason when the page cannot be rendered, and is printed in the failure
    // message.
    const QImage Page = RenderPdfPage(File, 1, 30, Dir + "/render", &Why);
    ASSERT_FALSE(Page.isNull()) << Why.toStdString();
    // Width greater than height means a landscape page.
    EXPECT_GT(Page.width(), Page.height());
    const QRect Ink = InkBounds(Page);
    ASSERT_FALSE(Ink.isEmpty());
    // All ink must lie within 15 to 85 percent of each page dimension, with 2 pixels of slack for
    // rounding.
    EXPECT_GE(Ink.left(), Page.width() * 15 / 100 - 2);
    EXPECT_LE(Ink.right(), Page.width() * 85 / 100 + 2);
    EXPECT_GE(Ink.top(), Page.height() * 15 / 100 - 2);
    EXPECT_LE(Ink.bottom(), Page.height() * 85 / 100 + 2);
    // The chart's back, between its bars, covers a sixth of the page.
    int Yellow = 0;
    for (int Y = 0; Y < Page.height(); ++Y)
      for (int X = 0; X < Page.width(); ++X) {
        const QColor C = Page.pixelColor(X, Y);
        // A pixel counts as yellow when its red and green exceed 200 and its blue is under 60.
        // More than an eighth of the page area must match.
        Yellow += C.red() > 200 && C.green() > 200 && C.blue() < 60;
      }
    EXPECT_GT(Yellow, Page.width() * Page.height() / 8);
  }

  // Shows the form as the modal seam does, runs Steps on it, closes it.
  void Open(TChartPreview& Form, const std::function<void()>& Steps) {
    // The hook returns mrCancel after running Steps, so ShowModal returns. Capturing by reference
    // is sound because ShowModal runs the hook before it returns.
    SetShowModalHook([&](QDialog&) {
      Steps();
      return static_cast<int>(mrCancel);
    });
    ShowModal(Form);
  }

  QString Dir;
  TExportTestChart Sample{"Preview", clYellow, clRed};
};

// No printer is installed on most workstations: the preview offers the
// PDF file, and printing asks for its name.
TEST_F(TChartPreviewTest, WithoutPrinterThePdfFileIsOfferedAndPrintsTheChart) {
  // The PDF file is only the sole choice on a machine without printers, so otherwise the test is
  // skipped.
  if (!Printer().Printers().isEmpty()) GTEST_SKIP() << "this machine has a printer";
  TChartPreview Form;
  Form.SetPanel(&Sample.Chart);
  const QString File = Dir + "/chart";
  ModalScript Script;
  Script.AnswerForm([&](QDialog&) {
    EXPECT_EQ(Form.CBPrinters->count(), 1);
    EXPECT_EQ(Form.CBPrinters->currentText(), TPrinter::PdfFileChoice);
    EXPECT_TRUE(Form.BPrint->isEnabled());
    EXPECT_TRUE(Form.BSetup->isEnabled());
    EXPECT_TRUE(Form.Orientation->isEnabled());
    EXPECT_TRUE(Form.GBMargins->isEnabled());
    EXPECT_EQ(Form.SELeftMa->GetPosition(), 15);
    Form.BPrint->click();  // the name is asked for: cancelled, nothing printed
    Form.BPrint->click();
    return static_cast<int>(mrCancel);
  });
  // The two file answers feed the two print clicks: first a cancel, then a name typed without an
  // extension. The written file gets ".pdf" appended, as the final check expects.
  Script.AnswerFile(false);
  Script.AnswerFile(true, File);  // typed without extension
  ShowModal(Form);
  EXPECT_EQ(Form.windowTitle(), "KorChart Print Preview");
  ASSERT_EQ(Script.FileRequests().size(), 2u);
  EXPECT_EQ(Script.FileRequests()[0].Kind, TFileDialogKind::fdSave);
  EXPECT_TRUE(Script.FileRequests()[0].Filter.startsWith("PDF files (*.pdf)|*.pdf"));
  ExpectTheChartOnItsOnlyPage(File + ".pdf");
}

TEST_F(TChartPreviewTest, APrintThatCannotStartSaysWhy) {
  TChartPreview Form;
  Form.SetPanel(&Sample.Chart);
  MessageRecorder Messages;
  ModalScript Script;
  Script.AnswerForm([&](QDialog&) {
    // The last printer entry is the PDF file choice. The change handler is called after setting
    // the index.
    Form.CBPrinters->setCurrentIndex(Form.CBPrinters->count() - 1);
    Form.CBPrintersChange();
    Form.BPrint->click();
    return static_cast<int>(mrCancel);
  });
  Script.AnswerFile(true, Dir + "/no/such/folder/chart.pdf");
  ShowModal(Form);
  // A folder that does not exist yields exactly one message naming the path and the system reason,
  // and no file is created.
  ASSERT_EQ(Messages.Messages().size(), 1u);
  EXPECT_EQ(Messages.Messages()[0],
            "Cannot write \"" + Dir.toStdString() +
                "/no/such/folder/chart.pdf\": No such file or directory.");
  EXPECT_FALSE(QFile::exists(Dir + "/no/such/folder/chart.pdf"));
}

TEST_F(TChartPreviewTest, PrintingOverAPdfFileAsksFirstAndNoKeepsIt) {
  TChartPreview Form;
  Form.SetPanel(&Sample.Chart);
  const QString File = Dir + "/chart.pdf";
  const QByteArray Old("%PDF-1.4 kept");
  QFile Existing(File);
  ASSERT_TRUE(Existing.open(QIODevice::WriteOnly) && Existing.write(Old) == Old.size());
  Existing.close();
  const auto Bytes = [&File] {
    QFile F(File);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
  };
  ModalScript Script;
  Script.AnswerForm([&](QDialog&) {
    Form.CBPrinters->setCurrentIndex(Form.CBPrinters->count() - 1);
    Form.CBPrintersChange();
    Form.BPrint->click();  // No, then the dialog again: cancelled
    EXPECT_EQ(Bytes(), Old);
    Form.BPrint->click();  // Yes
    return static_cast<int>(mrCancel);
  });
  // The answers are consumed in order: file, No to the overwrite question, a cancelled file
  // chooser, file again, and Yes.
  Script.AnswerFile(true, File);
  Script.AnswerMessage(mrNo);
  Script.AnswerFile(false);
  Script.AnswerFile(true, File);
  Script.AnswerMessage(mrYes);
  ShowModal(Form);
  // The third question asked is the first overwrite prompt, and it names only the file.
  EXPECT_EQ(Script.Asked()[2], "message: chart.pdf already exists.\nDo you want to replace it?");
  // The file chooser reopened after No offers the same name again.
  EXPECT_EQ(Script.FileRequests()[1].FileName, File);
  ExpectTheChartOnItsOnlyPage(File);
}

TEST_F(TChartPreviewTest, TheEditorsPrintPagePrintsIntoAPdfFile) {
  InjectPrinters();
  RegisterPrintEditorPage();
  TChartEditor Editor{nullptr};
  Editor.SetChart(&Sample.Chart);
  Editor.SetDefaultTab(cetPrintPreview);
  const QString File = Dir + "/from-editor.pdf";
  ModalScript Script;
  Script.AnswerForm([&](QDialog& Dialog) {
    auto* Page = static_cast<TChartPreview*>(Dialog.findChild<QDialog*>("ChartPreview"));
    EXPECT_NE(Page, nullptr);
    if (Page == nullptr) return static_cast<int>(mrCancel);
    // The editor's print page lists the PDF file choice as its last printer too.
    EXPECT_EQ(Page->CBPrinters->itemText(Page->CBPrinters->count() - 1), TPrinter::PdfFileChoice);
    Page->CBPrinters->setCurrentIndex(Page->CBPrinters->count() - 1);
    Page->CBPrintersChange();
    Page->BPrint->click();
    return static_cast<int>(mrOk);
  });
  Script.AnswerFile(true, File);
  Editor.Execute();
  // Unregistering the page keeps the print tab from leaking into later editor tests.
  ChartEditorPages().Unregister(QStringLiteral("TabPrint"));
  ExpectTheChartOnItsOnlyPage(File);
}

TEST_F(TChartPreviewTest, PrintersAreListedAndTheirOrientationFollowsTheDialog) {
  InjectPrinters();
  TChartPreview Form;
  Form.SetPanel(&Sample.Chart);
  Open(Form, [&] {
    ASSERT_EQ(Form.CBPrinters->count(), 3);
    EXPECT_EQ(Form.CBPrinters->currentText(), "First");
    EXPECT_EQ(Form.CBPrinters->itemText(2), TPrinter::PdfFileChoice);
    EXPECT_TRUE(Form.BPrint->isEnabled());
    // Opening turns the paper to landscape.
    EXPECT_EQ(Printer().GetOrientation(), poLandscape);
    EXPECT_EQ(Form.Orientation->GetItemIndex(), 1);
    Form.Orientation->Choose(0);
    EXPECT_EQ(Printer().GetOrientation(), poPortrait);
    Form.CBPrinters->setCurrentIndex(1);
    Form.CBPrintersChange();
    EXPECT_EQ(Printer().GetPrinterIndex(), 1);
    EXPECT_EQ(Printer().GetOrientation(), poPortrait);
  });
}

TEST_F(TChartPreviewTest, TypedMarginsAreStoredRefusedOrReset) {
  InjectPrinters();
  TChartPreview Form;
  Form.SetPanel(&Sample.Chart);
  Open(Form, [&] {
    EXPECT_FALSE(Form.BReset->isEnabled());
    // A typed left margin is stored at once, enables Reset and turns proportional off.
    Form.SELeftMa->setText("20");
    EXPECT_EQ(Sample.Chart.GetPrintMargins(), TRect(20, 15, 15, 15));
    EXPECT_TRUE(Form.BReset->isEnabled());
    EXPECT_FALSE(Form.CBProp->isChecked());
    // Left and right together would leave nothing to print on.
    Form.SERightMa->setText("80");
    EXPECT_EQ(Form.SERightMa->GetPosition(), 15);
    EXPECT_EQ(Sample.Chart.GetPrintMargins().Right, 15);
    Form.BResetClick();
    EXPECT_EQ(Sample.Chart.GetPrintMargins(), TRect(15, 15, 15, 15));
    EXPECT_EQ(Form.SELeftMa->GetPosition(), 15);
    EXPECT_FALSE(Form.BReset->isEnabled());
  });
}

TEST_F(TChartPreviewTest, DraggingOnThePaperUpdatesTheMarginEdits) {
  InjectPrinters();
  Sample.Chart.SetPrintProportional(true);
  TChartPreview Form;
  Form.SetPanel(&Sample.Chart);
  Open(Form, [&] {
    EXPECT_TRUE(Form.CBProp->isChecked());
    TKorPreviewPanel& Preview = *Form.PreviewPanel();
    // The panel is given a size, its paper is computed and it is drawn once, so the margins
    // rectangle exists before the drag.
    Preview.SetBounds(0, 0, 432, 312);
    Preview.CalcPaperRect();
    TBitmap Picture;
    Picture.SetSize(432, 312);
    Preview.NonBufferDraw(Picture.GetCanvas(), Preview.GetClientRect());
    const TRect M = Preview.GetMarginsRect();
    // Dragging the top margin edge 20 pixels down must update the top edit to the chart's new
    // margin and clear proportional.
    Preview.MouseDown(mbLeft, {}, M.Left + 30, M.Top);
    Preview.MouseMove({}, M.Left + 30, M.Top + 20);
    Preview.MouseUp(mbLeft, {}, M.Left + 30, M.Top + 20);
    EXPECT_EQ(Form.SETopMa->GetPosition(), Sample.Chart.GetPrintMargins().Top);
    EXPECT_GT(Form.SETopMa->GetPosition(), 0);
    EXPECT_FALSE(Form.CBProp->isChecked());
    EXPECT_FALSE(Sample.Chart.GetPrintProportional());
    // Turning proportional back on recomputes the margins.
    Form.CBProp->setChecked(true);
    EXPECT_TRUE(Sample.Chart.GetPrintProportional());
  });
}

TEST_F(TChartPreviewTest, DetailViewMarginsAndSmoothEditThePreview) {
  InjectPrinters();
  TChartPreview Form;
  Form.SetPanel(&Sample.Chart);
  Open(Form, [&] {
    // The slider shows the scale percent plus 100, so setting it to 40 stores -60.
    EXPECT_EQ(Form.Resolution->value(), Sample.Chart.GetPrintScalePercent() + 100);
    Form.Resolution->setValue(40);
    EXPECT_EQ(Sample.Chart.GetPrintScalePercent(), -60);
    // The margins box hides the preview's margin lines, and the smooth box switches the preview to
    // bitmap drawing.
    Form.CBMargins->click();
    EXPECT_FALSE(Form.PreviewPanel()->GetMargins().GetVisible());
    Form.CBSmooth->click();
    EXPECT_TRUE(Form.PreviewPanel()->GetAsBitmap());
  });
}

TEST_F(TChartPreviewTest, WithoutPanelTheMarginControlsAreDisabled) {
  InjectPrinters();
  TChartPreview Form;
  Open(Form, [&] {
    // Without a chart panel only the printer list stays usable.
    EXPECT_FALSE(Form.GBMargins->isEnabled());
    EXPECT_FALSE(Form.CBProp->isEnabled());
    EXPECT_FALSE(Form.Resolution->isEnabled());
    EXPECT_FALSE(Form.BPrint->isEnabled());
    EXPECT_TRUE(Form.CBPrinters->isEnabled());
  });
}

// A chart of several pages prints every page through the navigator's
// print dialog; the navigator pages the preview.
TEST_F(TChartPreviewTest, APagedChartPrintsEveryPageThroughTheNavigator) {
  const QString File = InjectPrinters();
  TChart Chart{nullptr};
  MakeThreePages(Chart);
  ModalScript Script;
  // Two forms are answered in order: the preview, then the print dialog opened by BPrint. Next
  // moves the chart to page 2, yet the dialog still offers pages 1 to 3, and all three are printed
  // into the first printer's file.
  Script.AnswerForm([&](QDialog& Dialog) {
    auto& Form = dynamic_cast<TChartPreview&>(Dialog);
    EXPECT_NE(Form.Navigator(), nullptr);
    if (Form.Navigator() == nullptr) return static_cast<int>(mrCancel);
    EXPECT_EQ(Form.Navigator()->PageCount(), 3);
    Form.Navigator()->BtnClick(nbNext);
    EXPECT_EQ(Chart.GetPage(), 2);
    Form.BPrint->click();
    return static_cast<int>(mrCancel);
  });
  Script.AnswerForm([](QDialog& Dialog) {
    auto& Print = dynamic_cast<QPrintDialog&>(Dialog);
    EXPECT_EQ(Print.printer()->fromPage(), 1);
    EXPECT_EQ(Print.printer()->toPage(), 3);
    return static_cast<int>(mrOk);
  });
  ChartPreview(nullptr, &Chart);
  EXPECT_EQ(PdfPageCount(File), 3);
}

// The navigator's print dialog prints a range of pages into a PDF file
// the user names in it, as a user fills in the dialog.
TEST_F(TChartPreviewTest, ThePrintDialogPrintsAPageRangeIntoANamedPdfFile) {
  // No printers are injected here, so the toolkit's own print dialog is filled in by finding its
  // child widgets by object name.
  TChart Chart{nullptr};
  MakeThreePages(Chart);
  const QString File = Dir + "/pages-2-3.pdf";
  ModalScript Script;
  Script.AnswerForm([&](QDialog& Dialog) {
    auto& Form = dynamic_cast<TChartPreview&>(Dialog);
    Form.BPrint->click();
    return static_cast<int>(mrCancel);
  });
  Script.AnswerForm([&](QDialog& Dialog) {
    auto* Printers = Dialog.findChild<QComboBox*>("printers");
    auto* Name = Dialog.findChild<QLineEdit*>("filename");
    auto* Range = Dialog.findChild<QRadioButton*>("printRange");
    auto* From = Dialog.findChild<QSpinBox*>("from");
    auto* To = Dialog.findChild<QSpinBox*>("to");
    EXPECT_TRUE(Printers && Name && Range && From && To);
    if (!(Printers && Name && Range && From && To)) return static_cast<int>(mrCancel);
    EXPECT_EQ(Printers->itemText(Printers->count() - 1), "Print to File (PDF)");
    Printers->setCurrentIndex(Printers->count() - 1);
    Name->setText(File);
    Range->setChecked(true);
    // Choosing pages 2 to 3 writes two pages and marks the PDF file as chosen.
    From->setValue(2);
    To->setValue(3);
    Dialog.accept();
    return Dialog.result();
  });
  ChartPreview(nullptr, &Chart);
  EXPECT_EQ(PdfPageCount(File), 2);
  EXPECT_TRUE(Printer().GetPdfFileChosen());
}

TEST_F(TChartPreviewTest, PrintWritesTheChartOnOnePage) {
  const QString File = InjectPrinters();
  TChartPreview Form;
  Form.SetPanel(&Sample.Chart);
  Open(Form, [&] { Form.BPrint->click(); });
  EXPECT_EQ(PdfPageCount(File), 1);
  // The print job takes its title from the chart's name.
  EXPECT_EQ(Printer().GetTitle(), "Chart1");
}

TEST_F(TChartPreviewTest, ThePreviewerOffersOnlyWhatItsOptionsAllow) {
  InjectPrinters();
  TChartPreviewer Previewer(nullptr);
  Previewer.SetChart(&Sample.Chart);
  Previewer.SetTitle("Lab book");
  Previewer.SetPaperColor(clCream);
  // Three options are removed. That disables the margins and the print button and forbids moving
  // the chart, while setup and resizing stay available.
  Previewer.SetOptions(AllChartPreviewOptions & ~PreviewOption(cpoChangeMargins) &
                       ~PreviewOption(cpoPrintPanel) & ~PreviewOption(cpoMoveChart));
  int Closed = 0;
  Previewer.OnClose = [&](QDialog&) { ++Closed; };
  ModalScript Script;
  Script.AnswerForm([](QDialog& Dialog) {
    auto& Form = dynamic_cast<TChartPreview&>(Dialog);
    EXPECT_EQ(Form.windowTitle(), "Lab book");
    EXPECT_EQ(Form.PreviewPanel()->GetPaperColor(), clCream);
    EXPECT_FALSE(Form.GBMargins->isEnabled());
    EXPECT_FALSE(Form.BPrint->isEnabled());
    EXPECT_TRUE(Form.BSetup->isEnabled());
    EXPECT_FALSE(Form.PreviewPanel()->GetAllowMove());
    EXPECT_TRUE(Form.PreviewPanel()->GetAllowResize());
    return static_cast<int>(mrCancel);
  });
  Previewer.Execute();
  // OnClose runs exactly once when the form closes.
  EXPECT_EQ(Closed, 1);
}

TEST_F(TChartPreviewTest, TheEditorShowsThePreviewAsItsPrintPage) {
  RegisterPrintEditorPage();
  TChartEditor Editor{nullptr};
  Editor.SetChart(&Sample.Chart);
  Editor.SetDefaultTab(cetPrintPreview);
  ModalScript Script;
  Script.AnswerForm([&](QDialog& Dialog) {
    // Our forms have no meta-object of their own: find the page by name.
    auto* Page = static_cast<TChartPreview*>(Dialog.findChild<QDialog*>("ChartPreview"));
    EXPECT_NE(Page, nullptr);
    if (Page != nullptr) {
      // When embedded as the editor's page, the preview hides its own close button and has a
      // navigator.
      EXPECT_FALSE(Page->BClose->isVisible());
      EXPECT_EQ(Page->GetPanel(), &Sample.Chart);
      EXPECT_NE(Page->Navigator(), nullptr);
    }
    return static_cast<int>(mrOk);
  });
  Editor.Execute();
  ChartEditorPages().Unregister(QStringLiteral("TabPrint"));
}

}  // namespace
