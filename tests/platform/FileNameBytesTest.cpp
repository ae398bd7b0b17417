#include "platform/FileNameBytes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

class FileNameBytesTest : public ::testing::Test {};

struct NameCase {
  const char* Name;
  std::string Bytes;
  QString Shown;  // how the user sees it
};

class FileNameBytesCases : public ::testing::TestWithParam<NameCase> {};

// Every byte string comes back whole, and the user sees each byte that is
// not UTF-8 as one replacement mark, with the rest of the name as it is.
TEST_P(FileNameBytesCases, BytesComeBackWholeAndShowWithAReplacementMark) {
  const QByteArray bytes = QByteArray::fromStdString(GetParam().Bytes);
  const QString name = FileNameBytes::Decode(bytes);
  EXPECT_EQ(FileNameBytes::Encode(name), bytes);
  EXPECT_EQ(FileNameBytes::Shown(name), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileNameBytesCases,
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
TEST_F(FileNameBytesTest, NamesThatDifferInAByteThatIsNotUtf8StayApart) {
  EXPECT_NE(FileNameBytes::Decode("00004\xFE.RA1"), FileNameBytes::Decode("00004\xFF.RA1"));
  EXPECT_NE(FileNameBytes::Decode("00004\xFF.RA1"), FileNameBytes::Decode("00004\xEF\xBF\xBD.RA1"));
}

// A path made of a decoded folder and name opens the file the system listed.
TEST_F(FileNameBytesTest, APathOfDecodedPartsOpensTheFile) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("korvale-bytes-\xE9" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string name = "00004\xFF.RA1";
  ::close(::open((folder / name).c_str(), O_CREAT | O_WRONLY, 0644));
  const QByteArray path =
      FileNameBytes::Path(FileNameBytes::Decode(folder.native()), FileNameBytes::Decode(name));
  const int file = ::open(path.constData(), O_RDONLY);
  EXPECT_GE(file, 0) << path.toStdString();
  if (file >= 0) ::close(file);
  EXPECT_EQ(FileNameBytes::Path(QStringLiteral("/run/"), QStringLiteral("a")), "/run/a");
  std::filesystem::remove_all(folder);
}

}  // namespace
