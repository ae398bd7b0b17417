/*
 * Runs outside command-line tools for tests. RunProgram starts a process, waits with a timeout and
 * turns any failure into a message. The other routines find their tool with FindProgram, run it
 * through RunProgram and read what it prints. An empty returned text means success; a missing tool
 * gives a reason instead, or -1 or an empty list for the routines that count or list.
 */
#include "tests/support/OutsideProgram.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QString RunProgram(const QString& Program, const QStringList& Arguments, int TimeoutMs,
                   QByteArray* Output) {
  QProcess P;
  P.start(Program, Arguments);
  // The program gets ten seconds to start, apart from TimeoutMs.
  if (!P.waitForStarted(10000)) return Program + QStringLiteral(" did not start");
  if (!P.waitForFinished(TimeoutMs)) {
    // A program that ran too long is killed and waited for, so none is left running after the
    // test.
    P.kill();
    P.waitForFinished();
    return Program + QStringLiteral(" timed out");
  }
  // Standard output is taken before the exit check, so Output holds it even when the program
  // failed.
  if (Output != nullptr) *Output = P.readAllStandardOutput();
  if (P.exitStatus() != QProcess::NormalExit || P.exitCode() != 0)
    return Program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(P.readAllStandardError());
  return QString();
}

QString FindProgram(const QString& Name) {
  // A user's own interpreter (a version manager's shim) lacks the
  // distribution's modules the tests read files with.
  const QString System = QStringLiteral("/usr/bin/") + Name;
  // Only python3 prefers the system copy; every other name is searched on PATH.
  if (Name == QStringLiteral("python3") && QFileInfo(System).isExecutable()) return System;
  return QStandardPaths::findExecutable(Name);
}

QString OfficeConvert(const QStringList& Sources, const QString& Format, const QString& OutDir,
                      int TimeoutMs) {
  const QString Office = FindProgram(QStringLiteral("soffice"));
  if (Office.isEmpty()) return QStringLiteral("LibreOffice (soffice) is not installed");
  QDir().mkpath(OutDir);
  // A profile under OutDir keeps office instances from parallel tests apart.
  const QString Profile = QStringLiteral("-env:UserInstallation=file://") +
                          QDir(OutDir).absoluteFilePath(QStringLiteral("lo-profile"));
  QStringList Arguments{Profile,
                        QStringLiteral("--headless"),
                        QStringLiteral("--norestore"),
                        QStringLiteral("--convert-to"),
                        Format,
                        QStringLiteral("--outdir"),
                        OutDir};
  Arguments += Sources;
  return RunProgram(Office, Arguments, TimeoutMs);
}

int PdfPageCount(const QString& File) {
  const QString Info = FindProgram(QStringLiteral("pdfinfo"));
  QByteArray Out;
  // A missing or failing pdfinfo gives -1 instead of a count.
  if (Info.isEmpty() || !RunProgram(Info, {File}, 60000, &Out).isEmpty()) return -1;
  for (const QString& Line : QString::fromUtf8(Out).split('\n'))
    if (Line.startsWith(QStringLiteral("Pages:"))) return Line.mid(6).trimmed().toInt();
  return -1;
}

QString PdfPageText(const QString& File, int Page, QString& Text) {
  const QString Reader = FindProgram(QStringLiteral("pdftotext"));
  if (Reader.isEmpty()) return QStringLiteral("pdftotext (poppler-utils) is not installed");
  QByteArray Out;
  const QString Why = RunProgram(
      Reader, {"-f", QString::number(Page), "-l", QString::number(Page), File, "-"}, 60000, &Out);
  // Text is set even when the run failed, with whatever came out.
  Text = QString::fromUtf8(Out);
  return Why;
}

QImage RenderPdfPage(const QString& File, int Page, int Dpi, const QString& WorkDir,
                     QString* Error) {
  const QString Renderer = FindProgram(QStringLiteral("pdftoppm"));
  const auto Fail = [Error](const QString& Why) {
    if (Error != nullptr) *Error = Why;
    return QImage();
  };
  if (Renderer.isEmpty()) return Fail(QStringLiteral("pdftoppm (poppler-utils) is not installed"));
  QDir().mkpath(WorkDir);
  // For page 3 the stem is page3; -singlefile makes pdftoppm write page3.png with no page number
  // added.
  const QString Stem = QDir(WorkDir).filePath(QStringLiteral("page%1").arg(Page));
  const QString Why =
      RunProgram(Renderer,
                 {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(Dpi),
                  QStringLiteral("-f"), QString::number(Page), QStringLiteral("-l"),
                  QString::number(Page), QStringLiteral("-singlefile"), File, Stem},
                 60000);
  if (!Why.isEmpty()) return Fail(Why);
  QImage Image(Stem + QStringLiteral(".png"));
  if (Image.isNull()) return Fail(QStringLiteral("pdftoppm wrote no page image"));
  // Converting to RGB32 gives every page the same pixel format for InkBounds and comparisons.
  return Image.convertToFormat(QImage::Format_RGB32);
}

QRect InkBounds(const QImage& Image) {
  QRect Bounds;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X) {
      const QRgb P = Image.pixel(X, Y);
      // Any channel below 250 counts as ink; for example, a pixel of 249, 255, 255 widens the box,
      // and a white page leaves it empty.
      if (qRed(P) < 250 || qGreen(P) < 250 || qBlue(P) < 250) Bounds |= QRect(X, Y, 1, 1);
    }
  return Bounds;
}

QVector<PdfPicture> PdfPictures(const QString& File) {
  const QString Lister = FindProgram(QStringLiteral("pdfimages"));
  QByteArray Out;
  QVector<PdfPicture> Pictures;
  if (Lister.isEmpty() ||
      !RunProgram(Lister, {QStringLiteral("-list"), File}, 60000, &Out).isEmpty())
    return Pictures;
  // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
  const QStringList Lines = QString::fromUtf8(Out).split(u'\n');
  // Reading starts at the third line, past the column titles and the rule under them.
  for (qsizetype I = 2; I < Lines.size(); ++I) {
    const QStringList F = Lines[I].simplified().split(u' ');
    // Short lines, such as the empty last one, and entries whose type is not image are skipped.
    if (F.size() < 14 || F[2] != QStringLiteral("image")) continue;
    // Fields 0, 3, 4, 12 and 13 are the page, width, height, x-ppi and y-ppi of the column list
    // above.
    Pictures.append({F[0].toInt(), F[3].toInt(), F[4].toInt(), F[12].toDouble(), F[13].toDouble()});
  }
  return Pictures;
}
