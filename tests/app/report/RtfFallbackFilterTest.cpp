#include "app/report/RtfFallbackFilter.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <algorithm>

namespace {

struct FilterCase {
  const char* Name;
  QByteArray Input;
  QByteArray Kept;
};

// What is kept, the input given in pieces of Piece bytes.
QByteArray Filtered(const QByteArray& Input, qsizetype Piece) {
  RtfFallbackFilter filter(1 << 20);
  for (qsizetype at = 0; at < Input.size(); at += Piece)
    EXPECT_TRUE(
        filter.Add(QByteArrayView(Input.constData() + at, std::min(Piece, Input.size() - at))));
  EXPECT_TRUE(filter.Finish());
  return filter.Take();
}

class RtfFallbackFilterTest : public ::testing::TestWithParam<FilterCase> {};

// However the file arrives in pieces, the same is kept.
TEST_P(RtfFallbackFilterTest, KeepsWhatTheReaderReads) {
  for (qsizetype piece = 1; piece <= GetParam().Input.size(); ++piece)
    ASSERT_EQ(Filtered(GetParam().Input, piece), GetParam().Kept) << "pieces of " << piece;
}

INSTANTIATE_TEST_SUITE_P(
    Files, RtfFallbackFilterTest,
    ::testing::Values(
        FilterCase{"PictureFallback",
                   "{\\rtf1 a{\\*\\shppict{\\pict\\pngblip 89}}{\\nonshppict{\\pict\\wmetafile8 "
                   "0102{}}}b}",
                   "{\\rtf1 a{\\*\\shppict{\\pict\\pngblip 89}}b}"},
        FilterCase{
            "ShapeFill",
            "{\\shp{\\sp{\\sn pib}{\\sv {\\pict 1}}}{\\sp{\\sn fillBlip}{\\sv {\\pict 1}}}x}",
            "{\\shp{\\sp{\\sn pib}{\\sv {\\pict 1}}}x}"},
        FilterCase{"EscapedBracesInsideAndOutside",
                   "{\\rtf1 \\{\\nonshppict\\} {\\nonshppict \\} \\{ {x}}y}",
                   "{\\rtf1 \\{\\nonshppict\\} y}"},
        FilterCase{"BinaryDataWithBraces", "{\\rtf1 {\\nonshppict{\\pict\\bin4 }}{{}}z}",
                   "{\\rtf1 z}"},
        FilterCase{"AnotherWordIsKept", "{\\rtf1 {\\nonshppictx a}b}",
                   "{\\rtf1 {\\nonshppictx a}b}"},
        FilterCase{"UnclosedFallbackEndsTheFile", "{\\rtf1 a{\\nonshppict{\\pict 00", "{\\rtf1 a"}),
    [](const ::testing::TestParamInfo<FilterCase>& Info) { return std::string(Info.param.Name); });

// Only what is kept counts against the limit: a fallback larger than the
// limit is left out, kept text beyond it is refused as soon as it arrives.
TEST(RtfFallbackFilterLimitTest, OnlyWhatIsKeptCounts) {
  const QByteArray fallback = "{\\nonshppict{\\pict " + QByteArray(4096, '0') + "}}";
  RtfFallbackFilter filter(64);
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(filter.Add(fallback));
  EXPECT_TRUE(filter.Add("{\\rtf1 short}"));
  EXPECT_TRUE(filter.Finish());
  EXPECT_EQ(filter.Take(), "{\\rtf1 short}");
  EXPECT_EQ(filter.LeftOut(), 8 * fallback.size());

  RtfFallbackFilter full(64);
  EXPECT_TRUE(full.Add(QByteArray(60, 'a')));
  EXPECT_FALSE(full.Add(QByteArray(60, 'a')));
}

}  // namespace
