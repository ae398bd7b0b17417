/*
 * Exercises TPrinter's PDF output, its errors on misuse and its choice among printers, with each
 * test writing into its own fresh folder. A test first picks an output: a PDF file with a page
 * size in millimetres and a resolution, a list of named PDF printers, or the PDF-file choice. It
 * then runs BeginDoc, draws through GetCanvas, and calls NewPage and EndDoc. PdfPageCount has
 * pdfinfo count the pages of the result. Calls made outside a document, and changes made during
 * one, are expected to throw EPrinter.
 */
#include "platform/TPrinter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Exception.h"
#include "platform/TCanvas.h"
#include "tests/support/FullFileSystem.h"
#include "tests/support/OutsideProgram.h"
#include "tests/support/TestSupport.h"

namespace {

class TPrinterTest : public ::testing::Test {
 protected:
  // The folder carries the test's name and is emptied first, so a repeated or parallel run never
  // finds another test's out.pdf.
  void SetUp() override {
    FFile = QString::fromStdString(
        (FreshTestDir(std::string("TPrinterTest.") +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name()) /
         "out.pdf")
            .string());
  }

  QString FFile;
};

TEST_F(TPrinterTest, PdfPagesHaveTheGivenSizeAndResolution) {
  TPrinter printer;
  // Millimetres become inches and then device pixels: 254 / 25.4 * 300 = 3000 wide and 127 / 25.4
  // * 300 = 1500 high.
  printer.SetPdfOutput(FFile, QSizeF(254, 127), 300);  // 10 x 5 inches
  EXPECT_EQ(printer.GetPageWidth(), 3000);
  EXPECT_EQ(printer.GetPageHeight(), 1500);
  EXPECT_EQ(printer.GetXPixelsPerInch(), 300);
  // Landscape swaps the two sides, so the width reads 1500; portrait is set back before BeginDoc
  // because orientation cannot change once printing.
  printer.SetOrientation(poLandscape);
  EXPECT_EQ(printer.GetPageWidth(), 1500);
  printer.SetOrientation(poPortrait);

  printer.SetTitle("Chart1");
  printer.BeginDoc();
  EXPECT_TRUE(printer.GetPrinting());
  EXPECT_EQ(printer.GetCanvas().GetPixelsPerInch(), 300);
  // The clip box is expected to span the whole page in device pixels.
  EXPECT_EQ(printer.GetCanvas().GetClipBox(), TRect(0, 0, 3000, 1500));
  printer.GetCanvas().Rectangle(100, 100, 1000, 400);
  EXPECT_THROW(printer.SetOrientation(poLandscape), EPrinter);
  EXPECT_THROW(printer.BeginDoc(), EPrinter);
  // NewPage moves the page number from 1 to 2, and pdfinfo later has to find both pages.
  printer.NewPage();
  EXPECT_EQ(printer.GetPageNumber(), 2);
  printer.GetCanvas().TextOut(100, 100, "page 2");
  printer.EndDoc();
  EXPECT_FALSE(printer.GetPrinting());
  // PdfPageCount gives -1 when pdfinfo is absent or fails, so a machine without it fails here
  // instead of passing.
  EXPECT_EQ(PdfPageCount(FFile), 2);
}

TEST_F(TPrinterTest, MisuseRaisesAndAbortLeavesNoDocument) {
  TPrinter printer;
  printer.SetPdfOutput(FFile, QSizeF(210, 297), 72);
  // Before BeginDoc there is no document, so ending it, adding a page or asking for its canvas
  // each throws.
  EXPECT_THROW(printer.EndDoc(), EPrinter);
  EXPECT_THROW(printer.NewPage(), EPrinter);
  EXPECT_THROW(printer.GetCanvas(), EPrinter);
  printer.Abort();  // nothing to abort: no effect
  printer.BeginDoc();
  printer.GetCanvas().Rectangle(10, 10, 100, 100);
  // The test expects an aborted job to leave no file at all, not a partial PDF.
  printer.Abort();
  EXPECT_TRUE(printer.GetAborted());
  EXPECT_FALSE(printer.GetPrinting());
  EXPECT_FALSE(QFile::exists(FFile));
  // A page of zero width is refused.
  EXPECT_THROW(printer.SetPdfOutput(FFile, QSizeF(0, 10), 72), EPrinter);
}

// A print into a PDF file that already exists replaces it only when the
// new one is whole: an aborted job and a full disk leave it byte for byte.
TEST_F(TPrinterTest, AnExistingPdfStaysUntilANewOneIsWhole) {
  FullFileSystem disk("pdf");
  // Mounting needs root, so elsewhere the test skips with the reason.
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  const std::filesystem::path file = disk.Path() / "report.pdf";
  const QString name = QString::fromStdString(file.string());
  // The old file is written while there is still room, so it survives Fill.
  WriteTextFile(file, "%PDF-1.4 the report printed yesterday");
  const std::string old = "%PDF-1.4 the report printed yesterday";
  TPrinter printer;
  printer.SetPdfOutput(name, QSizeF(210, 297), 300);
  printer.BeginDoc();
  EXPECT_EQ(printer.GetPdfFileName(), name);
  printer.GetCanvas().Rectangle(10, 10, 1000, 1000);
  printer.Abort();
  // The disk fills only after the abort, so the next job can write nothing new.
  disk.Fill();
  printer.BeginDoc();
  for (int page = 0; page < 3; ++page) {
    if (page > 0) printer.NewPage();
    printer.GetCanvas().TextOut(100, 100, QStringLiteral("Run of cell 1, page %1").arg(page));
  }
  try {
    // The write failure shows up at EndDoc, with the file name in quotes and the system's reason.
    printer.EndDoc();
    ADD_FAILURE() << "a print onto a full disk reported success";
  } catch (const EPrinter& e) {
    EXPECT_EQ(e.Message(), "Cannot write \"" + name + "\": No space left on device.");
  }
  EXPECT_FALSE(printer.GetPrinting());
  // Only report.pdf may remain in the folder, so a failed job must leave no partly written file
  // beside it; the filler lives outside Path().
  for (const auto& entry : std::filesystem::directory_iterator(disk.Path()))
    EXPECT_EQ(entry.path(), file) << "nothing left over";
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);

  // With the room given back, the same printer object prints again, which shows the failed job
  // left it usable.
  disk.Free();
  printer.BeginDoc();
  printer.GetCanvas().TextOut(100, 100, QStringLiteral("Run of cell 1"));
  printer.EndDoc();
  EXPECT_EQ(PdfPageCount(name), 1);
}

TEST_F(TPrinterTest, NoPrinterIsAClearFailure) {
  TPrinter printer;
  // The checks below hold only on a machine with no installed printer.
  if (!printer.Printers().isEmpty()) GTEST_SKIP() << "this machine has a printer";
  EXPECT_FALSE(printer.HasPrinter());
  // Without a printer even the page size cannot be read.
  EXPECT_THROW(printer.GetPageWidth(), EPrinter);
  try {
    printer.BeginDoc();
    FAIL() << "printing without a printer";
  } catch (const EPrinter& e) {
    EXPECT_EQ(e.Message(), "There is no default printer currently selected");
  }
  EXPECT_FALSE(printer.GetPrinting());
  EXPECT_THROW(printer.SetPrinterIndex(0), EPrinter);
}

TEST_F(TPrinterTest, PdfPrintersStandInForTheInstalledOnes) {
  TPrinter printer;
  const QString Second = FFile + ".second.pdf";
  // Each entry gives a name, a file, a size in millimetres and a resolution; at 72 dpi, 210 mm
  // gives 595.3 rounded to 595, and 148 mm gives 419.5 rounded to 420.
  printer.SetPdfPrinters(
      {{"A4", FFile, QSizeF(210, 297), 72}, {"A5", Second, QSizeF(148, 210), 72}});
  EXPECT_EQ(printer.Printers(), QStringList({"A4", "A5"}));
  EXPECT_EQ(printer.GetPrinterIndex(), 0);
  EXPECT_TRUE(printer.HasPrinter());
  EXPECT_EQ(printer.GetPageWidth(), 595);
  // Choosing the second entry sends the print to its file only, so FFile must not appear.
  printer.SetPrinterIndex(1);
  EXPECT_EQ(printer.GetPageWidth(), 420);
  printer.BeginDoc();
  printer.EndDoc();
  EXPECT_EQ(PdfPageCount(Second), 1);
  EXPECT_FALSE(QFile::exists(FFile));
  // An entry with an empty file name is refused.
  EXPECT_THROW(printer.SetPdfPrinters({{"Bad", QString(), QSizeF(210, 297), 72}}), EPrinter);
  // An empty list goes back to the installed printers.
  printer.SetPdfPrinters({});
  EXPECT_EQ(printer.Printers(), QPrinterInfo::availablePrinterNames());
}

TEST_F(TPrinterTest, APdfFileIsAlwaysAChoiceAndIsNamedBeforeThePrintStarts) {
  TPrinter printer;
  const QStringList installed = printer.Printers();
  // The PDF-file choice always comes last, after every installed printer.
  ASSERT_EQ(printer.Choices(), QStringList(installed) << TPrinter::PdfFileChoice);
  // The orientation is set before choosing the PDF entry, and the test expects it to be kept
  // across the choice.
  printer.SetOrientation(poLandscape);
  // An index equal to the number of installed printers picks the PDF-file entry.
  printer.SetChoiceIndex(static_cast<int>(installed.size()));
  EXPECT_TRUE(printer.GetPdfFileChosen());
  EXPECT_TRUE(printer.HasPrinter());
  EXPECT_EQ(printer.GetChoiceIndex(), installed.size());
  EXPECT_EQ(printer.GetOrientation(), poLandscape);
  // The PDF-file choice is expected to print at 300 dpi.
  EXPECT_EQ(printer.GetXPixelsPerInch(), 300);
  EXPECT_GT(printer.GetPageWidth(), printer.GetPageHeight());
  try {
    // Choosing the entry names no file, so printing is refused until SetPdfFileName.
    printer.BeginDoc();
    FAIL() << "printing into a file nobody named";
  } catch (const EPrinter& e) {
    EXPECT_EQ(e.Message(), "No PDF file was named to print into");
  }
  printer.SetPdfFileName(FFile);
  printer.BeginDoc();
  printer.GetCanvas().Rectangle(10, 10, 100, 100);
  printer.NewPage();
  printer.EndDoc();
  EXPECT_EQ(PdfPageCount(FFile), 2);
  EXPECT_EQ(printer.GetPdfFileName(), FFile);
}

TEST_F(TPrinterTest, WhatAPrintDialogChoseIsTakenOver) {
  TPrinter printer;
  const QString Second = FFile + ".second.pdf";
  // With one named printer, the choices are that printer and the PDF-file entry.
  printer.SetPdfPrinters({{"A4", FFile, QSizeF(210, 297), 72}});
  EXPECT_EQ(printer.Choices(), QStringList({"A4", TPrinter::PdfFileChoice}));
  // The dialog kept the stand-in printer's file: still that printer.
  printer.AdoptDialogChoice();
  EXPECT_FALSE(printer.GetPdfFileChosen());
  EXPECT_EQ(printer.GetChoiceIndex(), 0);
  // The dialog printed into a file of the user's.
  printer.QtPrinter()->setOutputFileName(Second);
  printer.AdoptDialogChoice();
  EXPECT_TRUE(printer.GetPdfFileChosen());
  EXPECT_EQ(printer.GetChoiceIndex(), 1);
  printer.BeginDoc();
  printer.EndDoc();
  EXPECT_EQ(PdfPageCount(Second), 1);
  // A printer that has not chosen the PDF-file entry refuses a file name.
  EXPECT_THROW(TPrinter().SetPdfFileName(FFile), EPrinter);
  printer.SetPdfPrinters({});
}

}  // namespace
