#include "platform/FileSystemName.h"

#include <gtest/gtest.h>

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include <random>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

using FileSystemName::ForDisplay;
using FileSystemName::FromBytes;
using FileSystemName::ToBytes;

class FileSystemNameTest : public ::testing::Test {
 protected:
  static QByteArray B(const std::string& Bytes) { return QByteArray::fromStdString(Bytes); }
};

// The toolkit's own conversion gives no byte back that is not UTF-8; every
// byte string must come back whole here, or a folder so named is listed
// but cannot be opened.
TEST_F(FileSystemNameTest, EveryByteStringComesBackWhole) {
  for (int first = 1; first < 256; ++first)
    for (int second = 0; second < 256; ++second) {
      QByteArray bytes;
      bytes.append(static_cast<char>(first));
      if (second > 0) bytes.append(static_cast<char>(second));
      ASSERT_EQ(ToBytes(FromBytes(bytes)), bytes) << bytes.toHex().constData();
    }
  std::mt19937 random(20240521);
  std::uniform_int_distribution<int> byte(1, 255);
  std::uniform_int_distribution<int> length(1, 24);
  for (int i = 0; i < 20000; ++i) {
    QByteArray bytes;
    for (int n = length(random); n > 0; --n) bytes.append(static_cast<char>(byte(random)));
    ASSERT_EQ(ToBytes(FromBytes(bytes)), bytes) << bytes.toHex().constData();
  }
}

// A valid name reads as the toolkit reads it, so everything that compares
// or shows names goes on as before; what is no character is shown as
// U+FFFD, one for each byte.
TEST_F(FileSystemNameTest, ValidNamesReadAsUtf8AndOtherBytesShowAsReplacements) {
  struct TCase {
    const char* What;
    std::string Bytes;
    QString Shown;
  };
  const QString r(QChar(0xFFFD));
  const TCase cases[] = {
      {"ascii", "00001.RA1", "00001.RA1"},
      {"two-byte", "Zelle \xC3\xA4", QString::fromUtf8("Zelle \xC3\xA4")},
      {"four-byte", "run \xF0\x9F\x98\x80", QString::fromUtf8("run \xF0\x9F\x98\x80")},
      // U+10080: its low surrogate lies where held bytes lie.
      {"pair with a low half among the held bytes", "\xF0\x90\x82\x80",
       QString::fromUtf8("\xF0\x90\x82\x80")},
      {"latin-1 byte", "00004\xFF.RA1", "00004" + r + ".RA1"},
      {"overlong slash", "a\xC0\xAF", "a" + r + r},
      {"encoded surrogate", "\xED\xA0\x80", r + r + r},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"cut short", "x\xE2\x82", "x" + r + r},
      {"stray continuation", "\x80y", r + "y"},
  };
  for (const TCase& c : cases) {
    const QString held = FromBytes(B(c.Bytes));
    EXPECT_EQ(ForDisplay(held), c.Shown) << c.What;
    EXPECT_EQ(ToBytes(held), B(c.Bytes)) << c.What;
    if (QString::fromUtf8(B(c.Bytes)).toUtf8() == B(c.Bytes)) {
      EXPECT_EQ(held, QFile::decodeName(B(c.Bytes))) << c.What;
    }
  }
}

struct NameCase {
  const char* Name;
  std::string Bytes;
  QString Shown;  // how the user sees it
};

class FileSystemNameCases : public ::testing::TestWithParam<NameCase> {};

// Every byte string comes back whole, and the user sees each byte that is
// not UTF-8 as one replacement mark, with the rest of the name as it is.
TEST_P(FileSystemNameCases, BytesComeBackWholeAndShowWithAReplacementMark) {
  const QByteArray bytes = QByteArray::fromStdString(GetParam().Bytes);
  const QString name = FileSystemName::FromBytes(bytes);
  EXPECT_EQ(FileSystemName::ToBytes(name), bytes);
  EXPECT_EQ(FileSystemName::ForDisplay(name), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileSystemNameCases,
    ::testing::Values(
        NameCase{"Ascii", "00004.RA1", QStringLiteral("00004.RA1")},
        NameCase{"Utf8", "Lauf-\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80.RA1",
                 QStringLiteral(u"Lauf-\u00E4\u20AC\U0001F600.RA1")},
        NameCase{"LatinOneByte", "00004\xFF.RA1", QStringLiteral(u"00004\uFFFD.RA1")},
        NameCase{"LeadWithoutContinuation", "a\xC3z", QStringLiteral(u"a\uFFFDz")},
        NameCase{"CutAtTheEnd", "a\xE2\x82", QStringLiteral(u"a\uFFFD\uFFFD")},
        NameCase{"Overlong", "\xC0\xAF", QStringLiteral(u"\uFFFD\uFFFD")},
        NameCase{"EncodedSurrogate", "\xED\xB3\xBF", QStringLiteral(u"\uFFFD\uFFFD\uFFFD")},
        NameCase{"BeyondUnicode", "\xF4\x90\x80\x80", QStringLiteral(u"\uFFFD\uFFFD\uFFFD\uFFFD")},
        NameCase{"ReplacementMarkItself", "\xEF\xBF\xBD", QStringLiteral(u"\uFFFD")}),
    [](const ::testing::TestParamInfo<NameCase>& Info) { return std::string(Info.param.Name); });

// Two names that differ only in a byte that is not UTF-8 stay two names.
TEST_F(FileSystemNameTest, NamesThatDifferInAByteThatIsNotUtf8StayApart) {
  EXPECT_NE(FileSystemName::FromBytes("00004\xFE.RA1"), FileSystemName::FromBytes("00004\xFF.RA1"));
  EXPECT_NE(FileSystemName::FromBytes("00004\xFF.RA1"),
            FileSystemName::FromBytes("00004\xEF\xBF\xBD.RA1"));
}

// A path made of a decoded folder and name opens the file the system listed.
TEST_F(FileSystemNameTest, APathOfDecodedPartsOpensTheFile) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("korvale-bytes-\xE9" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string name = "00004\xFF.RA1";
  ::close(::open((folder / name).c_str(), O_CREAT | O_WRONLY, 0644));
  const QByteArray path = FileSystemName::Path(FileSystemName::FromBytes(folder.native()),
                                               FileSystemName::FromBytes(name));
  const int file = ::open(path.constData(), O_RDONLY);
  EXPECT_GE(file, 0) << path.toStdString();
  if (file >= 0) ::close(file);
  EXPECT_EQ(FileSystemName::Path(QStringLiteral("/run/"), QStringLiteral("a")), "/run/a");
  std::filesystem::remove_all(folder);
}

}  // namespace
