/*
 * Tests for the colour-editing routines, with the real dialog replaced by a scripted answer or an
 * installed hook. EditColorDialog reports a change only when the dialog is confirmed with a colour
 * other than the one passed in. EditColor returns the chosen colour, or the one passed in when
 * cancelled. The shared list KorCustomEditColors is created by the first dialog and handed to
 * later ones, so the fixture resets it after each test.
 */
#include "chart/core/KorColorRoutines.h"

#include "chart/core/KorCanvas.h"

#include "platform/ModalHooks.h"
#include "platform/ScopeGuard.h"
#include "platform/TStringList.h"
#include "tests/support/ModalScript.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class KorColorRoutinesTest : public ::testing::Test {
 protected:
  void TearDown() override { KorCustomEditColors.reset(); }
};

TEST_F(KorColorRoutinesTest, OnlyAnotherColourCountsAsAChange) {
  ModalScript Script;
  Script.AnswerColor(false, clRed);
  TColor Color = clBlue;
  EXPECT_FALSE(EditColorDialog(nullptr, Color));  // cancelled
  EXPECT_EQ(Color, clBlue);
  Script.AnswerColor(true, clBlue);
  EXPECT_FALSE(EditColorDialog(nullptr, Color));  // the same colour
  Script.AnswerColor(true, clRed);
  EXPECT_TRUE(EditColorDialog(nullptr, Color));
  EXPECT_EQ(Color, clRed);
  // All three calls reached the script, the cancelled one included.
  EXPECT_EQ(Script.Asked().size(), 3u);
}

TEST_F(KorColorRoutinesTest, CustomColoursPersistBetweenDialogs) {
  std::vector<std::vector<TColor>> Offered;
  std::vector<TColor> Preselected;
  {
    const TColorDialogHook Previous = SetColorDialogHook([&](const TColorDialogRequest& R) {
      Offered.push_back(R.CustomColors);
      Preselected.push_back(R.Color);
      const bool First = Offered.size() == 1;
      // Only the first dialog is confirmed, with red; both answers carry the same two custom
      // colours, so the second dialog is offered what the first one stored.
      return TColorDialogAnswer{First, clRed, {RGB(1, 2, 3), clAqua}};
    });
    // Put back however this block ends: the hook refers to this test's locals.
    const TScopeGuard Restore([&] { SetColorDialogHook(Previous); });
    EXPECT_EQ(EditColor(nullptr, clLime), clRed);
    ASSERT_NE(KorCustomEditColors, nullptr);  // created by the first dialog
    EXPECT_EQ(KorCustomEditColors->Count(), 2);
    EXPECT_EQ(EditColor(nullptr, clBtnFace), clBtnFace);  // cancelled: list kept
  }

  ASSERT_EQ(Offered.size(), 2u);
  // The first dialog is offered no custom colours because the shared list did not exist yet.
  EXPECT_TRUE(Offered[0].empty());
  EXPECT_EQ(Offered[1], (std::vector<TColor>{RGB(1, 2, 3), clAqua}));
  EXPECT_EQ(Preselected, (std::vector<TColor>{clLime, clBtnFace}));
  // The hook is restored by now, but the list keeps its two entries until TearDown resets it.
  EXPECT_EQ(KorCustomEditColors->Count(), 2);
}

}  // namespace
