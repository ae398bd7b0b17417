// Time to open a report: a file of plain text (paragraphs, no formatting)
// opened in the report's editor until its first page is painted, the time
// the user waits, in bytes per second; a file of four pictures at the
// reader's caps, whose peak memory the program's maximum resident size
// shows when it runs alone (--benchmark_filter=Pictures); the time a file
// of more paragraphs than the reader takes needs to be refused; and a
// word processor's report with a 12-megapixel photo and its uncompressed
// fallback, 149 MB (--benchmark_filter=Photo shows its peak memory).
#include <QBuffer>
#include <QFile>
#include <QImage>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/report/ReportFile.h"
#include "app/report/ReportTextEdit.h"
#include "app/report/RtfReader.h"
#include "bench/BenchSupport.h"

namespace {

namespace fs = std::filesystem;

const ScratchFolder& Folder() {
  static const ScratchFolder folder("bench-report");
  return folder;
}

void WriteFile(const fs::path& Path, const QByteArray& Bytes) {
  QFile file(QString::fromStdString(Path.string()));
  if (file.open(QIODevice::WriteOnly)) file.write(Bytes);
}

// Megabytes of 400-character paragraphs of words.
QByteArray PlainTextRtf(int Megabytes) {
  const QByteArray words = "sedimentation velocity of the sample at twenty degrees ";
  QByteArray paragraph;
  while (paragraph.size() < 400) paragraph += words;
  paragraph.truncate(400);
  paragraph += "\\par\n";
  QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20\n";
  while (rtf.size() < Megabytes * (1 << 20)) rtf += paragraph;
  return rtf + "}";
}

// Opens Rtf, written to a file, in a shown editor as the report's editor
// does, and paints what the editor shows, once per iteration.
void OpenReportFile(benchmark::State& State, const fs::path& Path) {
  const fs::path& path = Path;
  std::unique_ptr<ReportTextEdit> editor;
  for (auto _ : State) {
    State.PauseTiming();
    // The previous editor goes while the clock stands.
    editor = std::make_unique<ReportTextEdit>();
    editor->resize(900, 700);
    editor->show();
    editor->viewport()->repaint();
    State.ResumeTiming();
    ReportFile file;
    if (!file.Load(QString::fromStdString(path.string()), *editor->document()))
      State.SkipWithError(file.ErrorText().toStdString().c_str());
    editor->viewport()->repaint();
  }
}

void OpenReport(benchmark::State& State, const QByteArray& Rtf) {
  const fs::path path = Folder().Path() / "report.rtf";
  WriteFile(path, Rtf);
  OpenReportFile(State, path);
}

void BM_OpenPlainTextReport(benchmark::State& State) {
  const QByteArray rtf = PlainTextRtf(static_cast<int>(State.range(0)));
  OpenReport(State, rtf);
  State.SetBytesProcessed(State.iterations() * rtf.size());
}
BENCHMARK(BM_OpenPlainTextReport)
    ->Arg(50)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Four solid pictures of the largest size allowed, stored as PNG.
QByteArray PicturesAtTheCapsRtf() {
  const int side = static_cast<int>(std::sqrt(static_cast<double>(RtfReader::MaxPicturePixels)));
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  QByteArray rtf = "{\\rtf1\\ansi\n";
  const int pictures = static_cast<int>(RtfReader::MaxTotalPixels / RtfReader::MaxPicturePixels);
  for (int i = 0; i < pictures; ++i) rtf += "{\\pict\\pngblip\n" + png.toHex() + "}\\par\n";
  return rtf + "}";
}

void BM_OpenPicturesAtTheCaps(benchmark::State& State) {
  const QByteArray rtf = PicturesAtTheCapsRtf();
  OpenReport(State, rtf);
  State.counters["file_MB"] = rtf.size() / 1e6;
}
BENCHMARK(BM_OpenPicturesAtTheCaps)->Iterations(1)->Unit(benchmark::kMillisecond);

// More short paragraphs than a report may hold: refused, the report shown
// stays as it was.
void BM_RefuseTooManyParagraphs(benchmark::State& State) {
  QByteArray rtf = "{\\rtf1\\ansi\n";
  for (int i = 0; i < 250'000; ++i) rtf += "line\\par\n";
  rtf += "}";
  const fs::path path = Folder().Path() / "paragraphs.rtf";
  WriteFile(path, rtf);
  ReportTextEdit editor;
  editor.resize(900, 700);
  editor.show();
  for (auto _ : State) {
    ReportFile file;
    if (file.Load(QString::fromStdString(path.string()), *editor.document()))
      State.SkipWithError("read a file of too many paragraphs");
    editor.viewport()->repaint();
  }
}
BENCHMARK(BM_RefuseTooManyParagraphs)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The photo's shape holds its JPEG, its fill again, and its fallback the
// photo uncompressed.
QByteArray PhotoReportStart(QByteArray& Hex) {
  QImage photo(4000, 3000, QImage::Format_RGB32);
  for (int y = 0; y < photo.height(); ++y)
    for (int x = 0; x < photo.width(); ++x)
      photo.setPixel(x, y, qRgb((x * 7 + y) % 256, (x ^ y) % 256, (y * 3) % 256));
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  photo.save(&buffer, "JPG");
  Hex = jpeg.toHex();
  return "{\\rtf1\\ansi\\pard Photo{\\*\\shppict{\\shp{\\*\\shpinst\\shpright6000"
         "\\shpbottom4500{\\sp{\\sn pib}{\\sv {\\pict\\jpegblip\\picw4000\\pich3000\n";
}

void BM_OpenWriterPhotoReport(benchmark::State& State) {
  const fs::path path = Folder().Path() / "photo.rtf";
  {
    QByteArray hex;
    const QByteArray start = PhotoReportStart(hex);
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::WriteOnly)) State.SkipWithError("cannot write the report");
    file.write(start + hex + "}}}{\\sp{\\sn fillBlip}{\\sv {\\pict\\jpegblip\n" + hex +
               "}}}}}{\\nonshppict{\\pict\\wmetafile8\n");
    const QByteArray line = QByteArray(128, 'f') + '\n';
    while (file.size() < 149'000'000) file.write(line);
    file.write("}}\\par}");
  }
  OpenReportFile(State, path);
}
BENCHMARK(BM_OpenWriterPhotoReport)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithApplication(argc, argv, false);
}
