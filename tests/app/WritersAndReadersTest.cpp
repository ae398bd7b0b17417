// Every file the program writes is replaced whole or not at all, and every
// file it reads is opened without waiting. Each writer is driven onto a real
// full file system (a small tmpfs filled up) and into a folder the user may
// not write in; each reader is given a real FIFO under its file's name.

#include "app/Configuration.h"
#include "app/Recomposer.h"
#include "app/ResultTextFile.h"
#include "app/TMemIniFile.h"
#include "app/TarExtractor.h"
#include "app/report/ReportFile.h"
#include "app/report/ScanDescription.h"
#include "app/report/TextEditor.h"
#include "chart/core/TChart.h"
#include "chart/editor/KorExportRoutines.h"
#include "chart/editor/NativeChartStream.h"
#include "chart/editor/TChartChart.h"
#include "chart/editor/TSeriesDataText.h"
#include "chart/series/RegisterSeriesTypes.h"
#include "chart/series/TLineSeries.h"
#include "chart/tools/RegisterToolTypes.h"
#include "platform/Exception.h"
#include "platform/OptionsStore.h"
#include "platform/TBitmap.h"
#include "platform/TCanvas.h"
#include "platform/TJPEGImage.h"
#include "platform/TPicture.h"
#include "platform/TStream.h"
#include "platform/TStringList.h"

#include <gtest/gtest.h>

#include <QTextDocument>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/FifoRescue.h"
#include "tests/support/FullFileSystem.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Converts a path to a QString through its narrow string, the form every writer and reader takes.
QString Q(const fs::path& Path) {
  return QString::fromStdString(Path.string());
}

// What the user is told, or empty when the write succeeded: the text of the
// exception a writer raises.
std::string Raised(const std::function<void()>& Write) {
  // Only the program's Exception is caught; its message is what the user would see, and a return
  // without a throw means success.
  try {
    Write();
  } catch (const Exception& e) {
    return e.Message().toStdString();
  }
  return std::string();
}

// Some hundred bytes, or more than any stream library buffers.
int Repeats(bool Large) {
  // The recompose scan's data line is 18 bytes, so 4 repeats give 72 bytes of data and 2000 give
  // 36000.
  return Large ? 2000 : 4;
}

// The interference scans the recompose tool reads, written before any test
// runs as another user: one folder of a short and one of a long scan.
fs::path RecomposeData(bool Large) {
  // A function-local static, so each folder is made fresh only once per run, and later calls get
  // the same paths.
  static const fs::path folders[2] = {FreshTestDir("recompose-small"),
                                      FreshTestDir("recompose-large")};
  const fs::path& folder = folders[Large ? 1 : 0];
  // The scan is written only when missing, so later calls leave it untouched.
  if (!fs::exists(folder / "00001.IP1")) {
    std::string scan = "Data, cell 1\r\nP 1 20.0 50000 100 1.0e10 660 1\r\n";
    for (int i = 0; i < Repeats(Large); ++i) scan += "5.9000000 0.0123\r\n";
    WriteTextFile(folder / "00001.IP1", scan);
  }
  return folder;
}

// OldContents is written under FileName before each failing write and must still be there byte for
// byte afterwards.
struct Writer {
  const char* Name;
  const char* FileName;
  std::string OldContents;  // a valid file of its kind
  // Writes the file at Target; returns what the user is told.
  std::function<std::string(const fs::path& Target, bool Large, MessageRecorder& Messages)> Write;
};

// Writers that report through the message recorder are judged by their last message; with none
// recorded the result is empty, which the tests read as success.
std::string LastMessage(const MessageRecorder& Messages) {
  return Messages.Messages().empty() ? std::string() : Messages.Messages().back();
}

std::vector<Writer> Writers() {
  return {
      {"result file", "result.txt", "s*\t*dc/dt\tg(s*)\r\n",
       [](const fs::path& Target, bool Large, MessageRecorder&) {
         QString failure;
         ResultTextFile::Save(QStringList(Repeats(Large), "1.5\t0.25\t0.125"), Q(Target), failure);
         return failure.toStdString();
       }},
      {"report", "report.rtf", "{\\rtf1 old}",
       [](const fs::path& Target, bool Large, MessageRecorder&) {
         QTextDocument document(QString("Run of cell 1. ").repeated(Repeats(Large)));
         ReportFile file;
         file.Save(Q(Target), document);
         return file.ErrorText().toStdString();
       }},
      {"configuration", "korvale.cfg", "[Directory]\r\nLastDirectory=/old\r\n",
       [](const fs::path& Target, bool Large, MessageRecorder& Messages) {
         // The configuration takes a folder, not a file, so the target's folder is passed, and the
         // file it writes there is korvale.cfg.
         Configuration config(nullptr, "korvale", Q(Target.parent_path()));
         for (int i = 0; i < Repeats(Large); ++i)
           config.WriteString("Runs", QString("Run%1").arg(i), "/data/runs/cell 1");
         // Forces the write now, so any failure shows up within this call.
         config.FlushNow();
         return LastMessage(Messages);
       }},
      {"options", "Options.ini", "[Editor]\nTabIndex=1\n",
       [](const fs::path& Target, bool Large, MessageRecorder& Messages) {
         OptionsStore options(Q(Target));
         // The value's length grows with the size: 40 or 20000 characters.
         options.WriteString("Editor", "Name", QString(Repeats(Large) * 10, 'x'));
         return LastMessage(Messages);
       }},
      {"chart file", "chart.kor", "old chart",
       [](const fs::path& Target, bool Large, MessageRecorder&) {
         TChart chart(nullptr);
         auto* series = new TLineSeries(&chart);
         chart.AddSeries(series);
         for (int i = 0; i < Repeats(Large); ++i) series->AddXY(i, i * 0.5);
         return Raised([&] { SaveChartToFile(chart, Q(Target), true, false); });
       }},
      {"data export", "data.csv", "old,data\r\n",
       [](const fs::path& Target, bool Large, MessageRecorder&) {
         TChart chart(nullptr);
         auto* series = new TLineSeries(&chart);
         chart.AddSeries(series);
         for (int i = 0; i < Repeats(Large); ++i) series->AddXY(i, i * 0.5);
         TSeriesDataText data(&chart, series);
         return Raised([&] { data.SaveToFile(Q(Target)); });
       }},
      {"bitmap", "chart.bmp", "BM old",
       [](const fs::path& Target, bool Large, MessageRecorder&) {
         TBitmap bitmap;
         bitmap.SetSize(Large ? 400 : 4, 4);
         return Raised([&] { bitmap.SaveToFile(Q(Target)); });
       }},
      {"PNG picture", "chart.png", "old png",
       [](const fs::path& Target, bool Large, MessageRecorder&) {
         TBitmap bitmap;
         // Large here means 800 by 400 pixels.
         bitmap.SetSize(Large ? 800 : 4, Large ? 400 : 4);
         // Noise, so the compressed picture stays large.
         for (int x = 0; x < bitmap.GetWidth(); ++x)
           for (int y = 0; y < bitmap.GetHeight(); ++y)
             bitmap.GetCanvas().SetPixel(x, y,
                                         static_cast<TColor>((x * 7919 + y * 104729) % 0xFFFFFF));
         return Raised([&] { bitmap.SaveToFile(Q(Target)); });
       }},
      {"report logo", "ReportLogo.jpg", "old jpeg",
       [](const fs::path& Target, bool Large, MessageRecorder&) {
         TBitmap bitmap;
         bitmap.SetSize(Large ? 400 : 8, Large ? 300 : 8);
         TPicture picture;
         picture.Assign(bitmap);
         auto jpeg = std::make_unique<TJPEGImage>();
         jpeg->Assign(*picture.GetGraphic());
         return Raised([&] { jpeg->SaveToFile(Q(Target)); });
       }},
      {"string list", "lines.txt", "old\r\n",
       [](const fs::path& Target, bool Large, MessageRecorder&) {
         TStringList lines;
         for (int i = 0; i < Repeats(Large); ++i) lines.Add("00001.RA1 00002.RA1 00003.RA1");
         return Raised([&] { lines.SaveToFile(Q(Target)); });
       }},
      {"recomposed file", "00001.IP1", "old scan\r\n",
       [](const fs::path& Target, bool Large, MessageRecorder&) {
         // The paradigm is the data folder's own scan and the output is the target's folder, so
         // the recomposed 00001.IP1 lands exactly on the old file.
         const fs::path data = RecomposeData(Large);
         Recomposer recomposer;
         recomposer.SetDataDirectory(Q(data));
         recomposer.ReadParadigm(Q(data / "00001.IP1"));
         recomposer.SetOutputDirectory(Q(Target.parent_path()));
         const QString status = recomposer.Recompose(nullptr);
         // A finished run reports a count ending in "files processed."; any other status is taken
         // as the message the user sees.
         return status.endsWith("files processed.") ? std::string() : status.toStdString();
       }},
  };
}

// Each reader is handed a FIFO under FileName and must refuse it without blocking.
struct Reader {
  const char* Name;
  const char* FileName;
  // Reads the file at Source as the program does; returns what the user is
  // told.
  std::function<std::string(const fs::path& Source, MessageRecorder& Messages)> Read;
};

std::vector<Reader> Readers() {
  return {
      {"configuration", "korvale.cfg",
       [](const fs::path& Source, MessageRecorder& Messages) {
         // Building the configuration reads it at once; nothing else is called.
         Configuration config(nullptr, "korvale", Q(Source.parent_path()));
         return LastMessage(Messages);
       }},
      {"options", "Options.ini",
       [](const fs::path& Source, MessageRecorder& Messages) {
         // The temporary store is read and thrown away; only the message it records matters.
         OptionsStore(Q(Source)).ReadString("Editor", "Name", "");
         return LastMessage(Messages);
       }},
      {"report", "report.rtf",
       [](const fs::path& Source, MessageRecorder& Messages) {
         const Configuration config(nullptr, "k", Q(Source.parent_path()));
         TRTFfrm editor(nullptr);
         ModalScript script;
         // The editor's open dialog is answered with the FIFO's path.
         script.AnswerFile(true, Q(Source));
         editor.Open1Click();
         return LastMessage(Messages);
       }},
      {"report logo", "ReportLogo.jpg",
       [](const fs::path& Source, MessageRecorder& Messages) {
         // No path is passed: the logo is found as ReportLogo.jpg in the configured folder, which
         // is the one holding the FIFO.
         const Configuration config(nullptr, "k", Q(Source.parent_path()));
         TRTFfrm editor(nullptr);
         editor.InsertReportLogo();
         return LastMessage(Messages);
       }},
      {"chart file", "chart.kor",
       [](const fs::path& Source, MessageRecorder&) {
         TChart chart(nullptr);
         TCustomChart* loaded = &chart;
         return Raised([&] { LoadChartFromFile(loaded, Q(Source)); });
       }},
      {"picture", "back.bmp",
       [](const fs::path& Source, MessageRecorder&) {
         TPicture picture;
         return Raised([&] { picture.LoadFromFile(Q(Source)); });
       }},
      {"bitmap", "texture.png",
       [](const fs::path& Source, MessageRecorder&) {
         TBitmap bitmap;
         return Raised([&] { bitmap.LoadFromFile(Q(Source)); });
       }},
      {"string list", "lines.txt",
       [](const fs::path& Source, MessageRecorder&) {
         TStringList lines;
         return Raised([&] { lines.LoadFromFile(Q(Source)); });
       }},
      {"run archive", "run.tar.gz",
       [](const fs::path& Source, MessageRecorder&) {
         // Every line the extractor logs is collected, each ending in a newline, and returned
         // whole, so the checks can find the path and reason in any line.
         std::string log;
         TarExtractor([&](const QString& Line) {
           log += Line.toStdString() + '\n';
         }).ExtractTarGz(Q(Source));
         return log;
       }},
      {"recompose paradigm", "paradigm.IP1",
       [](const fs::path& Source, MessageRecorder&) {
         Recomposer recomposer;
         recomposer.ReadParadigm(Q(Source));
         // The reason is read back from the recomposer after the read.
         return recomposer.GetParadigmProblem().toStdString();
       }},
  };
}

class WritersAndReadersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both scan folders are made before anything in a test can switch to another user or fill a
    // disk.
    for (bool large : {false, true}) RecomposeData(large);
    // Chart writing and loading need the series, tool and chart classes registered; TearDown
    // removes them in reverse order.
    RegisterSeriesTypes();
    RegisterToolTypes();
    RegisterChartChartClasses();
  }
  void TearDown() override {
    UnRegisterChartChartClasses();
    UnRegisterToolTypes();
    UnRegisterSeriesTypes();
  }

  // Writes with each writer where it must fail; the old file must stay
  // byte for byte, nothing else may be left, and the user is told the file
  // and Cause.
  void ExpectEveryWriterKeepsTheOldFile(const fs::path& Folder, bool Large, const char* Cause,
                                        const std::function<void()>& Before,
                                        const std::function<void()>& After) {
    // Runs all eleven writers, each one in a folder rebuilt from nothing.
    for (const Writer& writer : Writers()) {
      SCOPED_TRACE(std::string(writer.Name) + (Large ? ", large" : ", small"));
      const fs::path target = Folder / writer.FileName;
      // After undoes the previous writer's Before, freeing the disk or dropping the other user, so
      // the folder can be removed and rebuilt.
      After();
      fs::remove_all(Folder);
      fs::create_directories(Folder);
      // Full permissions on the new folder let the old file be set up; only then does Before apply
      // the failing condition.
      fs::permissions(Folder, fs::perms::all);
      WriteTextFile(target, writer.OldContents);
      Before();
      MessageRecorder messages;
      const std::string told = writer.Write(target, Large, messages);
      // The message must name both the file and the cause, for example the target path together
      // with "No space left on device".
      EXPECT_NE(told.find(target.string()), std::string::npos) << told;
      EXPECT_NE(told.find(Cause), std::string::npos) << told;
      EXPECT_EQ(ReadTextFile(target), writer.OldContents);
      // Only the writer's own file may remain; a temporary copy left beside it fails this check.
      EXPECT_EQ(FileNamesIn(Folder), std::vector<std::string>{writer.FileName});
    }
    // The last writer's condition is undone too, so the next size or test starts on a usable disk
    // and as the original user.
    After();
  }
};

TEST_F(WritersAndReadersTest, OnAFullDiskEveryWriterKeepsTheOldFileAndSaysWhy) {
  FullFileSystem disk("full");
  // The small tmpfs may not mount, for example without the rights to mount; the test is then
  // skipped with the reason given.
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  // Both sizes run, so writes that fail at once and writes larger than any buffer are both
  // covered.
  for (bool large : {false, true})
    ExpectEveryWriterKeepsTheOldFile(
        disk.Path() / "run", large, "No space left on device", [&] { disk.Fill(); },
        [&] { disk.Free(); });
}

TEST_F(WritersAndReadersTest, InAFolderTheUserMayNotWriteInEveryWriterSaysSo) {
  const fs::path folder = FreshTestDir("readonly") / "run";
  std::unique_ptr<AsUnprivilegedUser> user;
  ExpectEveryWriterKeepsTheOldFile(
      folder, false, "Permission denied",
      [&] {
        // Everyone may read and enter the folder, but only its owner may write, so the other user
        // can neither create nor replace files in it.
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
        // Held through a pointer so After can reset it before the next writer rebuilds the folder.
        user = std::make_unique<AsUnprivilegedUser>();
      },
      [&] { user.reset(); });
}

// A FIFO under any file's name is refused at once, named with what it is;
// the FIFO stays. (Each would otherwise wait for a writer for ever: the
// rescue then lets it go, and what it read fails the test.)
TEST_F(WritersAndReadersTest, EveryReaderRefusesAFifoAtOnceAndSaysWhatItIs) {
  PrivateUserConfig home;
  for (const Reader& reader : Readers()) {
    SCOPED_TRACE(reader.Name);
    // Each reader gets a separate folder, since the configuration and editor readers look in a
    // folder rather than at one file.
    const fs::path folder = FreshTestDir(std::string("fifo-") + reader.FileName);
    const fs::path source = folder / reader.FileName;
    ASSERT_EQ(::mkfifo(source.c_str(), 0600), 0);
    // Lives until the end of the iteration, so a reader that blocks on the FIFO is released and
    // the loop goes on.
    const FifoRescue rescue(source);
    MessageRecorder messages;
    const std::string told = reader.Read(source, messages);
    EXPECT_NE(told.find(source.string()), std::string::npos) << told;
    EXPECT_NE(told.find("it is a FIFO, not a regular file"), std::string::npos) << told;
    // The reader must leave the FIFO in place, neither deleting nor replacing it.
    EXPECT_TRUE(fs::is_fifo(source));
  }
  // The run description leaves out a first scan it cannot read.
  const fs::path scan = FreshTestDir("fifo-scan") / "00001.RA1";
  ASSERT_EQ(::mkfifo(scan.c_str(), 0600), 0);
  const FifoRescue rescue(scan);
  QString title, header;
  // Returns false for the FIFO at once rather than waiting on it.
  EXPECT_FALSE(ScanDescription::ReadTitleAndHeader(Q(scan), title, header));
}

}  // namespace
