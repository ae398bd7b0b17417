/*
 * Tests ReadRegularFile, OpenRegularFile and SizeText against real files in a folder made for each
 * test. The tests check the size limit and its message, opening a name that is not valid UTF-8,
 * and that a FIFO, folder, device or socket is refused at once with a cause that names what it is.
 */
#include "platform/ReadRegularFile.h"

#include "platform/FileSystemName.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "tests/support/FifoRescue.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

QString Q(const fs::path& Path) {
  // Converts through std::string, keeping the path's bytes as they are.
  return QString::fromStdString(Path.string());
}

class ReadRegularFileTest : public ::testing::Test {
 protected:
  // A folder from FreshTestDir for each test; every path below lies in it apart from the socket
  // and /dev/null.
  const fs::path Dir = FreshTestDir("read");
};

TEST_F(ReadRegularFileTest, ReadsARegularFileWholeAndRefusesOneOverItsLimit) {
  const fs::path file = Dir / "a.cfg";
  WriteTextFile(file, "1234");
  QString cause;
  // The limit is inclusive: four bytes pass a limit of 4, and the same file fails a limit of 3
  // with a cause that names the limit.
  EXPECT_EQ(ReadRegularFile(Q(file), 4, QStringLiteral("a test file"), cause), "1234");
  EXPECT_EQ(ReadRegularFile(Q(file), 3, QStringLiteral("a test file"), cause), std::nullopt);
  EXPECT_EQ(cause, "it is larger than the 3 bytes a test file may hold");
  EXPECT_EQ(ReadRegularFile(Q(Dir / "none"), 4, QStringLiteral("a test file"), cause),
            std::nullopt);
  // A missing file gives the system's error text as the cause.
  EXPECT_EQ(cause, "No such file or directory");
}

// A file whose name holds bytes that are not UTF-8 opens under the name a
// listing gave it.
TEST_F(ReadRegularFileTest, AFileNamedWithBytesThatAreNotUtf8Opens) {
  const fs::path file = Dir / "00004\xFF.RA1";
  WriteTextFile(file, "1234");
  QString cause;
  // FromBytes keeps the raw name bytes, so the file is found even though the 0xFF byte has no
  // UTF-8 reading.
  EXPECT_EQ(ReadRegularFile(FileSystemName::FromBytes(file.native()), 4, QStringLiteral("a test file"),
                            cause),
            "1234")
      << cause.toStdString();
}

// Nothing under a file's name may make the program wait: each is refused
// at once with what it is.
TEST_F(ReadRegularFileTest, NothingButARegularFileIsOpenedAndNothingWaits) {
  const fs::path fifo = Dir / "ReportLogo.jpg";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A socket's path must be short (108 bytes), whatever folder tests run in.
  char socketFolder[] = "/tmp/korvale-socket-XXXXXX";
  // mkdtemp replaces the six X characters with a unique suffix and creates the folder.
  ASSERT_NE(::mkdtemp(socketFolder), nullptr);
  const fs::path socketPath = fs::path(socketFolder) / "s.rtf";
  const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // address is zero-filled and at most its size minus one bytes are copied, so sun_path stays
  // terminated.
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const struct {
    fs::path Path;
    const char* Cause;
  } cases[] = {
      {fifo, "it is a FIFO, not a regular file"},
      {Dir, "it is a folder, not a regular file"},
      {"/dev/null", "it is a character device, not a regular file"},
      {socketPath, "No such device or address"},  // a socket cannot be opened at all
  };
  // Created before the loop so that it is in place while the FIFO is tried.
  const FifoRescue rescue(fifo);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path.string());
    QString cause;
    // Each case must fail both for reading and for opening, and the QFile must not be left open.
    EXPECT_EQ(ReadRegularFile(Q(c.Path), 1 << 20, QStringLiteral("a file"), cause), std::nullopt);
    EXPECT_EQ(cause.toStdString(), c.Cause);
    QFile file;
    EXPECT_FALSE(OpenRegularFile(Q(c.Path), file, cause));
    EXPECT_FALSE(file.isOpen());
  }
  ::close(server);
  fs::remove_all(socketFolder);
}

TEST_F(ReadRegularFileTest, SizesAreToldAsTheLimitsAre) {
  EXPECT_EQ(SizeText(4 << 20), "4 MB");
  EXPECT_EQ(SizeText(512 << 10), "512 KB");
  EXPECT_EQ(SizeText(1000), "1000 bytes");
  // 1 MB plus 1024 bytes is not a whole number of megabytes, so it is told as 1025 KB; 1000 is not
  // a whole number of kilobytes.
  EXPECT_EQ(SizeText((1 << 20) + 1024), "1025 KB");
}

}  // namespace
