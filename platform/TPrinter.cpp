/*
 * Drives a print job over a QPrinter, aimed either at an installed printer or into a PDF file,
 * where the selection state (FPdfOutput, FPdfFileChosen, FPrinterIndex, FPdfPrinters) decides
 * which. Each change of printer builds a fresh QPrinter and carries only the page orientation over
 * from the old one. A job runs BeginDoc, then drawing through GetCanvas or GetPainter with NewPage
 * between pages, then EndDoc or Abort; FinishJob tears down the canvas and painter on every one of
 * these paths. PDF pages are written into a FileReplacement's new file, which CommitPdf moves into
 * place only after checking that the file was finished. Printer() hands out one program-wide
 * instance that a Qt post routine frees.
 */
#include "platform/TPrinter.h"

#include "platform/Exception.h"
#include "platform/FileErrorText.h"
#include "platform/FileReplacement.h"
#include "platform/TCanvas.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr int PdfFileResolution = 300;  // dots per inch: sharp, and bitmaps stay small

// True only when statvfs succeeds and reports no blocks left for unprivileged use; a failing
// statvfs counts as room left, so CommitPdf then reports an incomplete file rather than a full
// disk.
bool NoRoomLeft(const QString& Folder) {
  struct statvfs room {};
  return ::statvfs(QFile::encodeName(Folder).constData(), &room) == 0 && room.f_bavail == 0;
}

}  // namespace

const QString TPrinter::PdfFileChoice = QStringLiteral("PDF file");

// Starts on the system's default printer, which matches the initial FPrinterIndex of -1.
TPrinter::TPrinter() : FPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

// Abort returns at once when no job runs; during a job it drops the half-written PDF, so
// destroying the printer never commits one.
TPrinter::~TPrinter() {
  Abort();
}

// What completes the message: "change the printer" gives "Cannot change the printer while printing
// is in progress".
void TPrinter::CheckNotPrinting(const char* What) const {
  if (FPrinting)
    throw EPrinter(
        QStringLiteral("Cannot %1 while printing is in progress").arg(QLatin1String(What)));
}

void TPrinter::CheckHasPrinter() const {
  if (!HasPrinter())
    throw EPrinter(QStringLiteral("There is no default printer currently selected"));
}

// Everything is validated before UsePdf, so a bad argument leaves the current printer untouched.
// Afterwards the index is -1 and this is not the user's PDF file choice, only a fixed output set
// by code.
void TPrinter::SetPdfOutput(const QString& FileName, const QSizeF& PageSizeMM, int Resolution) {
  CheckNotPrinting("change the printer");
  if (FileName.isEmpty() || !PageSizeMM.isValid() || PageSizeMM.isEmpty() || Resolution <= 0)
    throw EPrinter(QStringLiteral("Invalid PDF page size, resolution or file name"));
  UsePdf(FileName, PageSizeMM, Resolution);
  FPrinterIndex = -1;
  FPdfFileChosen = false;
}

// Replaces the QPrinter rather than reconfiguring it, so nothing of the previous printer survives
// but the orientation, which must be read before the old object goes. With zero margins and full
// page the printable area is the whole sheet: 210 mm wide at 300 dpi gives about 210 / 25.4 * 300
// ≈ 2480 pixels of page width.
void TPrinter::UsePdf(const QString& FileName, const QSizeF& PageSizeMM, int Resolution) {
  const QPageLayout::Orientation orientation = FPrinter->pageLayout().orientation();
  FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  FPrinter->setOutputFormat(QPrinter::PdfFormat);
  FPrinter->setOutputFileName(FileName);
  FPrinter->setResolution(Resolution);
  FPrinter->setPageSize(QPageSize(PageSizeMM, QPageSize::Millimeter));
  FPrinter->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  FPrinter->setFullPage(true);
  FPrinter->setPageOrientation(orientation);
  FPdfOutput = true;
}

// Every entry is checked before any is stored, so one bad entry leaves the list and the printer
// unchanged. An empty list returns to the default installed printer through a fresh QPrinter that
// keeps the orientation.
void TPrinter::SetPdfPrinters(std::vector<TPdfPrinter> Value) {
  CheckNotPrinting("change the printer");
  for (const TPdfPrinter& P : Value)
    if (P.FileName.isEmpty() || !P.PageSizeMM.isValid() || P.PageSizeMM.isEmpty() ||
        P.Resolution <= 0)
      throw EPrinter(QStringLiteral("Invalid PDF page size, resolution or file name"));
  FPdfPrinters = std::move(Value);
  FPdfOutput = false;
  FPdfFileChosen = false;
  FPrinterIndex = -1;
  if (FPdfPrinters.empty()) {
    const QPageLayout::Orientation orientation = FPrinter->pageLayout().orientation();
    FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    FPrinter->setPageOrientation(orientation);
  } else {
    SetPrinterIndex(0);
  }
}

QStringList TPrinter::Printers() const {
  if (!FPdfPrinters.empty()) {
    QStringList Names;
    for (const TPdfPrinter& P : FPdfPrinters) Names << P.Name;
    return Names;
  }
  return QPrinterInfo::availablePrinterNames();
}

// Accepts -1 up to Printers().size() - 1; with printers "A" and "B", 2 raises and -1 is accepted.
void TPrinter::SetPrinterIndex(int Value) {
  CheckNotPrinting("change the printer");
  const QStringList names = Printers();
  if (Value < -1 || Value >= names.size())
    throw EPrinter(QStringLiteral("Printer selected is not valid"));
  FPdfFileChosen = false;
  if (!FPdfPrinters.empty()) {
    // The first stand-in printer is the default one.
    const TPdfPrinter& P = FPdfPrinters[std::max(0, Value)];
    UsePdf(P.FileName, P.PageSizeMM, P.Resolution);
    FPrinterIndex = std::max(0, Value);
    return;
  }
  const QPageLayout::Orientation orientation = FPrinter->pageLayout().orientation();
  FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // For -1 no name is set, so the fresh QPrinter stays on the system default.
  if (Value >= 0) FPrinter->setPrinterName(names[Value]);
  FPrinter->setPageOrientation(orientation);
  FPdfOutput = false;
  FPrinterIndex = Value;
}

bool TPrinter::HasPrinter() const {
  // A PDF output counts even when no printer is installed, which is what lets printing run where
  // none exists.
  return FPdfOutput || !Printers().isEmpty();
}

QStringList TPrinter::Choices() const {
  // The PDF file choice is always last, at index Printers().size().
  return Printers() << PdfFileChoice;
}

// The default printer (-1) shows as choice 0; with two printers and the PDF file chosen this gives
// 2.
int TPrinter::GetChoiceIndex() const {
  if (FPdfFileChosen) return static_cast<int>(Printers().size());
  return std::max(0, FPrinterIndex);
}

void TPrinter::SetChoiceIndex(int Value) {
  CheckNotPrinting("change the printer");
  const int pdf = static_cast<int>(Printers().size());
  // Every index but the last goes to SetPrinterIndex, which also raises for the invalid ones.
  if (Value != pdf) {
    SetPrinterIndex(Value);
    return;
  }
  // The page size is taken in portrait terms; UsePdf separately keeps the orientation. The file
  // name stays empty until SetPdfFileName, and BeginDoc refuses to start before then.
  const QSizeF portrait = FPrinter->pageLayout().pageSize().size(QPageSize::Millimeter);
  UsePdf(QString(), portrait, PdfFileResolution);
  FPrinterIndex = -1;
  FPdfFileChosen = true;
}

// During a PDF job the QPrinter writes to the replacement's new file, so the name that was asked
// for comes from the replacement.
QString TPrinter::GetPdfFileName() const {
  if (FPdfReplacement) return FPdfReplacement->FileName();
  return FPdfOutput ? FPrinter->outputFileName() : QString();
}

void TPrinter::SetPdfFileName(const QString& Value) {
  CheckNotPrinting("change the printer");
  if (!FPdfFileChosen) throw EPrinter(QStringLiteral("No PDF file is chosen to print into"));
  // Sets the name straight on the QPrinter that UsePdf configured for the PDF choice.
  FPrinter->setOutputFileName(Value);
}

void TPrinter::AdoptDialogChoice() {
  CheckNotPrinting("change the printer");
  if (FPrinter->outputFormat() == QPrinter::PdfFormat) {
    if (FPrinter->outputFileName().isEmpty()) return;  // nothing chosen to print on
    const auto standIn = std::find_if(FPdfPrinters.begin(), FPdfPrinters.end(), [&](auto& P) {
      return P.FileName == FPrinter->outputFileName();
    });
    FPdfOutput = true;
    FPdfFileChosen = standIn == FPdfPrinters.end();
    FPrinterIndex = FPdfFileChosen ? -1 : static_cast<int>(standIn - FPdfPrinters.begin());
    return;
  }
  FPdfOutput = false;
  FPdfFileChosen = false;
  // -1 when the dialog's printer name is not among Printers().
  FPrinterIndex = static_cast<int>(Printers().indexOf(FPrinter->printerName()));
}

TPrinterOrientation TPrinter::GetOrientation() const {
  return FPrinter->pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
}

void TPrinter::SetOrientation(TPrinterOrientation Value) {
  CheckNotPrinting("change the orientation");
  FPrinter->setPageOrientation(Value == poLandscape ? QPageLayout::Landscape
                                                    : QPageLayout::Portrait);
}

// Printable area in device pixels; these getters raise when HasPrinter is false.
int TPrinter::GetPageWidth() const {
  CheckHasPrinter();
  return FPrinter->width();
}

int TPrinter::GetPageHeight() const {
  CheckHasPrinter();
  return FPrinter->height();
}

int TPrinter::GetXPixelsPerInch() const {
  CheckHasPrinter();
  return FPrinter->logicalDpiX();
}

int TPrinter::GetYPixelsPerInch() const {
  CheckHasPrinter();
  return FPrinter->logicalDpiY();
}

void TPrinter::BeginDoc() {
  CheckNotPrinting("begin a new document");
  CheckHasPrinter();
  // Order matters: the checks run first, then the output file is swapped for the replacement's new
  // file, then the painter opens it.
  if (FPdfFileChosen && FPrinter->outputFileName().isEmpty())
    throw EPrinter(QStringLiteral("No PDF file was named to print into"));
  FPrinter->setDocName(FTitle);
  if (FPdfOutput) {
    // The pages go to a new file beside the one named; it takes that name
    // only when it is whole.
    auto replacement = std::make_unique<FileReplacement>(FPrinter->outputFileName());
    if (!replacement->Open()) throw EPrinter(replacement->FailureText());
    FPrinter->setOutputFileName(replacement->NewFileName());
    FPdfReplacement = std::move(replacement);
  }
  auto painter = std::make_unique<QPainter>();
  // If the device will not open, the target is read before FinishJob restores the output name, and
  // dropping the replacement leaves the named file as it was. FPrinting stays false, so a failed
  // BeginDoc leaves no job behind.
  if (!painter->begin(FPrinter.get())) {
    const QString target = GetPdfFileName();
    FinishJob();
    FPdfReplacement.reset();
    throw EPrinter(
        FPdfOutput
            ? QStringLiteral("Cannot write the print file \"%1\"").arg(target)
            : QStringLiteral("The printer \"%1\" cannot be opened").arg(FPrinter->printerName()));
  }
  FPainter = std::move(painter);
  // The canvas draws at the horizontal device resolution.
  FCanvas = std::make_unique<TCanvas>(*FPainter, GetXPixelsPerInch());
  FPrinting = true;
  FAborted = false;
  FPageNumber = 1;
}

void TPrinter::NewPage() {
  if (!FPrinting) throw EPrinter(QStringLiteral("Printer is not printing"));
  if (!FPrinter->newPage()) throw EPrinter(QStringLiteral("The printer cannot start a new page"));
  // Page numbers count from 1 at BeginDoc.
  ++FPageNumber;
}

// Shared by EndDoc, Abort and a failed BeginDoc. The canvas goes before the painter ends, since it
// draws through that painter; restoring the output name keeps later GetPdfFileName calls and the
// next job on the name that was given, not on the replacement's file.
void TPrinter::FinishJob() {
  FCanvas.reset();
  if (FPainter) FPainter->end();
  FPainter.reset();
  FPrinting = false;
  FPageNumber = 0;
  if (FPdfReplacement) FPrinter->setOutputFileName(FPdfReplacement->FileName());
}

void TPrinter::EndDoc() {
  if (!FPrinting) throw EPrinter(QStringLiteral("Printer is not printing"));
  // Ending the painter in FinishJob finishes the PDF before CommitPdf checks it.
  FinishJob();
  if (FPdfReplacement) CommitPdf();
}

void TPrinter::CommitPdf() {
  // Moving the replacement out first leaves FPdfReplacement empty however this method ends, thrown
  // or not.
  const std::unique_ptr<FileReplacement> replacement = std::move(FPdfReplacement);
  // The PDF writer does not say when a write failed: a file it wrote whole
  // ends with its end-of-file mark.
  QFile written(replacement->NewFileName());
  const qint64 size = written.size();
  // Only the last 64 bytes are searched, or the whole file when it is shorter.
  const bool whole = written.open(QIODevice::ReadOnly) &&
                     written.seek(std::max<qint64>(0, size - 64)) &&
                     written.readAll().contains("%%EOF");
  // An unfinished file is cancelled, so the old file stays; the cause names a full disk only when
  // the target folder has no blocks left.
  if (!whole) {
    replacement->Cancel();
    const QString cause = NoRoomLeft(QFileInfo(replacement->FileName()).absolutePath())
                              ? SystemErrorText(ENOSPC)
                              : QStringLiteral("the printed file is incomplete");
    throw EPrinter(CannotWriteText(replacement->FileName(), cause));
  }
  if (!replacement->Commit()) throw EPrinter(replacement->FailureText());
}

void TPrinter::Abort() {
  if (!FPrinting) return;
  // The QPrinter is aborted before FinishJob ends the painter, so ending it does not deliver the
  // pages.
  FPrinter->abort();
  FinishJob();
  FAborted = true;
  // A PDF writer has no abort: the half-written file is dropped, and a file
  // of the name printed into stays as it was.
  FPdfReplacement.reset();
}

TCanvas& TPrinter::GetCanvas() {
  // Both checks guard the same state; GetPainter below follows the same rule.
  if (!FPrinting || !FCanvas) throw EPrinter(QStringLiteral("Printer is not printing"));
  return *FCanvas;
}

QPainter& TPrinter::GetPainter() {
  if (!FPrinting || !FPainter) throw EPrinter(QStringLiteral("Printer is not printing"));
  return *FPainter;
}

namespace {

// A function-local static: the pointer itself exists from the first call, the printer only once
// Printer() creates it.
std::unique_ptr<TPrinter>& GlobalPrinter() {
  static std::unique_ptr<TPrinter> printer;
  return printer;
}

// The printer's Qt objects must go before the application object does.
void FreeGlobalPrinter() {
  GlobalPrinter().reset();
}

}  // namespace

TPrinter& Printer() {
  if (!GlobalPrinter()) {
    GlobalPrinter() = std::make_unique<TPrinter>();
    // Registered once, together with creation; Qt runs post routines while the QCoreApplication
    // object is being destroyed.
    qAddPostRoutine(&FreeGlobalPrinter);
  }
  return *GlobalPrinter();
}
