/*
 * Tests the brush editing dialog by driving the live form through the modal script. Each test
 * queues answers for the form and for any file, colour or font chooser it opens, then calls the
 * entry routine, so the checks run while the dialog is shown. The fixture brush starts blue with a
 * cross style and counts its change notifications, which tells live edits apart from restores.
 * Style rows fall into three ranges: plain styles before FirstPattern, generated two-colour
 * patterns up to FirstTexture, and textures up to StyleCount. The tests also cover the free font
 * and picture routines and how each owner-drawn row is painted.
 */
#include "chart/editor/TBrushDialog.h"

#include "chart/core/TButtonColor.h"
#include "chart/core/TChartBrush.h"

#include "platform/TBitmap.h"
#include "platform/TBitmapGraphic.h"
#include "platform/TCanvas.h"
#include "platform/TFont.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

namespace {

// Yields a null image when the picture holds no graphic, so comparing two empty pictures compares
// two null images instead of dereferencing a null graphic.
QImage Pixels(const TPicture& Picture) {
  return Picture.GetGraphic() != nullptr ? Picture.GetGraphic()->ToImage() : QImage();
}

// The dialog is driven on the live form through the modal seam; the
// brush's change handler counts notifications as a chart would repaint.
class TBrushDialogTest : public ::testing::Test {
 protected:
  // This is the state the cancel tests compare against. The handler is installed after the
  // setters, so SetUp itself adds nothing to Changes.
  void SetUp() override {
    Brush.SetColor(clBlue);
    Brush.SetStyle(bsCross);
    Brush.OnChange = [this](TPersistent*) { ++Changes; };
  }

  // Opens the dialog on Brush and runs Act on it; Act's result is the
  // modal result.
  bool Edit(const std::function<int(TBrushDialog&)>& Act) {
    // The answer is queued before EditChartBrush opens the form. Capturing Act by reference is
    // sound because Edit does not return until the modal run ends. The bool comes back false on
    // cancel and true when BOK closes the form.
    Script.AnswerForm([&](QDialog& D) { return Act(dynamic_cast<TBrushDialog&>(D)); });
    return EditChartBrush(nullptr, Brush);
  }

  // Changing the current row stands in for a user click; the tests rely on the dialog editing the
  // brush as soon as the row changes.
  static void Choose(TBrushDialog& D, int Row) { D.LStyle->setCurrentRow(Row); }

  // Both levels are checked because after Clear a picture object can still exist without a
  // graphic.
  bool HasPicture() const {
    return Brush.ExistingImage() != nullptr && Brush.ExistingImage()->GetGraphic() != nullptr;
  }

  // A picture file of another kind than a bitmap (PNG), 40 x 30, red
  // inside a white frame.
  QString WritePng() {
    // RGB32 carries no alpha. The red block covers x 5..34 and y 5..24, so pixel (20, 15) is red
    // and (1, 1) is white, as the browse test checks.
    QImage Image(40, 30, QImage::Format_RGB32);
    Image.fill(Qt::white);
    for (int Y = 5; Y < 25; ++Y)
      for (int X = 5; X < 35; ++X) Image.setPixelColor(X, Y, Qt::red);
    const QString Name = Dir.filePath(QStringLiteral("picture.png"));
    Image.save(Name);
    return Name;
  }

  TChartBrush Brush;
  int Changes = 0;
  ModalScript Script;
  QTemporaryDir Dir;
};

TEST_F(TBrushDialogTest, EveryStyleItemEditsTheBrushLiveAndCancelRestoresIt) {
  // ASSERT needs a function returning void.
  const auto CheckEveryRow = [&](TBrushDialog& D) {
    EXPECT_EQ(D.windowTitle(), "Pattern Color Editor");
    EXPECT_EQ(D.LStyle->count(), 27);
    EXPECT_EQ(D.LStyle->item(19)->text(), "Diag. Cross small");
    EXPECT_EQ(D.LStyle->currentRow(), bsCross);
    EXPECT_EQ(D.Button1->text(), "B&rowse...");
    EXPECT_EQ(Changes, 0);  // showing is not an edit

    // A texture is chosen before each plain style, so every pass proves that picking a plain style
    // drops the picture. Only bsClear disables the colour button.
    for (int Row = 0; Row < TBrushDialog::FirstPattern; ++Row) {
      Choose(D, TBrushDialog::FirstTexture);  // a picture for the style to clear
      Choose(D, Row);
      EXPECT_EQ(Brush.GetStyle(), Row);
      EXPECT_FALSE(HasPicture()) << Row;
      EXPECT_EQ(D.Button1->text(), "B&rowse...");
      EXPECT_EQ(D.BColor->isEnabled(), Row != bsClear) << Row;
    }
    // Each pattern row must put a bitmap identical to the generated pattern into the brush, with
    // white as its transparent colour. Holding a picture turns Button1 into Clear.
    for (int Row = TBrushDialog::FirstPattern; Row < TBrushDialog::FirstTexture; ++Row) {
      Choose(D, Row);
      ASSERT_TRUE(HasPicture()) << Row;
      ASSERT_TRUE(Brush.ExistingImage()->HasBitmap());
      const TBitmap& Picture =
          static_cast<const TBitmapGraphic*>(Brush.ExistingImage()->GetGraphic())->Bitmap();
      TBitmap Expected;
      // Pattern rows map onto GetKorBrush indices from zero, so row FirstPattern + 3 is compared
      // with GetKorBrush(3).
      GetKorBrush(Row - TBrushDialog::FirstPattern, Expected);
      EXPECT_EQ(Picture.Image(), Expected.Image()) << Row;
      EXPECT_TRUE(Picture.GetTransparent());
      EXPECT_EQ(Picture.GetTransparentColor(), clWhite);
      EXPECT_EQ(D.Button1->text(), "Clea&r");
      EXPECT_FALSE(D.Image1->pixmap().isNull());
    }
    // Texture rows are compared pixel by pixel with the dialog's own texture at the same offset
    // from FirstTexture.
    for (int Row = TBrushDialog::FirstTexture; Row < TBrushDialog::StyleCount; ++Row) {
      Choose(D, Row);
      ASSERT_TRUE(HasPicture()) << Row;
      EXPECT_EQ(Pixels(*Brush.ExistingImage()),
                Pixels(D.Texture(Row - TBrushDialog::FirstTexture)));
    }
    // Only the presence of live notifications is pinned here, not their exact number.
    EXPECT_GT(Changes, 0);
  };
  const bool Ok = Edit([&](TBrushDialog& D) {
    CheckEveryRow(D);
    // Button3 cancels the form. The result is false and the brush is back in its SetUp state, even
    // though every row was tried on it.
    D.Button3->click();
    return D.result();
  });
  EXPECT_FALSE(Ok);
  EXPECT_EQ(Brush.GetStyle(), bsCross);
  EXPECT_EQ(Brush.GetColor(), clBlue);
  EXPECT_FALSE(HasPicture());
}

TEST_F(TBrushDialogTest, TexturesAreDistinctPicturesAndPatternsAreTwoColourTiles) {
  TBrushDialog D(nullptr);
  // Each texture is compared only with the earlier ones, so every pair is checked exactly once.
  for (int I = 0; I < 7; ++I) {
    const QImage Texture = Pixels(D.Texture(I));
    ASSERT_FALSE(Texture.isNull()) << I;
    for (int J = 0; J < I; ++J) EXPECT_NE(Texture, Pixels(D.Texture(J)));
  }
  // Each of the twelve patterns must be strictly two-coloured, holding at least one black pixel
  // and at least one white pixel.
  for (int I = 0; I < 12; ++I) {
    TBitmap Pattern;
    GetKorBrush(I, Pattern);
    ASSERT_FALSE(Pattern.GetEmpty()) << I;
    int Black = 0, White = 0;
    for (int Y = 0; Y < Pattern.GetHeight(); ++Y)
      for (int X = 0; X < Pattern.GetWidth(); ++X)
        (Pattern.GetPixel(X, Y) == clBlack ? Black : White)++;
    EXPECT_GT(Black, 0) << I;
    EXPECT_GT(White, 0) << I;
    EXPECT_EQ(Black + White, Pattern.GetWidth() * Pattern.GetHeight()) << I;
  }
  // The fills from 80 % down to 10 % hold less and less ink.
  int PreviousInk = 1 << 30;
  // PreviousInk starts far above any bitmap's pixel count, so the first fill always passes. After
  // that, each of the first five patterns must hold fewer black pixels than the one before it.
  for (int I = 0; I < 5; ++I) {
    TBitmap Fill;
    GetKorBrush(I, Fill);
    int Ink = 0;
    for (int Y = 0; Y < Fill.GetHeight(); ++Y)
      for (int X = 0; X < Fill.GetWidth(); ++X) Ink += Fill.GetPixel(X, Y) == clBlack ? 1 : 0;
    EXPECT_LT(Ink, PreviousInk) << I;
    PreviousInk = Ink;
  }

  // Indices 12 and -1 lie outside the pattern table. The 3 x 3 bitmap must come back untouched,
  // keeping its width and staying opaque.
  TBitmap Untouched(3, 3);
  GetKorBrush(12, Untouched);
  GetKorBrush(-1, Untouched);
  EXPECT_EQ(Untouched.GetWidth(), 3);
  EXPECT_FALSE(Untouched.GetTransparent());
}

// The brush starts with its own lime 4 x 4 picture. The loop cancels once with Button3 and once
// with reject, as Escape would. Each cancel must restore the picture and the colour and cause
// exactly one more notification, the restore itself.
TEST_F(TBrushDialogTest, ChoosingMetalThenCancelOrEscapeLeavesTheBrushWithOneRepaint) {
  TBitmap Own(4, 4);
  Own.GetCanvas().GetBrush().SetColor(clLime);
  Own.GetCanvas().FillRect(TRect(0, 0, 4, 4));
  Brush.GetImage()->Assign(Own);
  const QImage Before = Pixels(*Brush.ExistingImage());
  for (const bool Escape : {false, true}) {
    int ChangesAtCancel = 0;
    EXPECT_FALSE(Edit([&](TBrushDialog& D) {
      // When the brush holds a picture, no style row is selected and Button1 offers Clear.
      EXPECT_EQ(D.LStyle->currentRow(), -1);  // a picture selects no style
      EXPECT_EQ(D.Button1->text(), "Clea&r");
      Choose(D, 20);
      // The colour answer has to be queued before BColor is clicked, because the click opens the
      // chooser at once.
      Script.AnswerColor(true, clRed);
      D.BColor->click();
      EXPECT_EQ(Brush.GetColor(), clRed);
      // The count is taken after all live edits, so the check after the dialog closes counts only
      // what the cancel caused.
      ChangesAtCancel = Changes;
      if (Escape)
        D.reject();
      else
        D.Button3->click();
      return D.result();
    }));
    EXPECT_EQ(Pixels(*Brush.ExistingImage()), Before);
    EXPECT_EQ(Brush.GetColor(), clBlue);
    EXPECT_EQ(Changes, ChangesAtCancel + 1);
  }
  // OK keeps the edit.
  EXPECT_TRUE(Edit([&](TBrushDialog& D) {
    Choose(D, bsClear);
    D.BOK->click();
    return D.result();
  }));
  EXPECT_EQ(Brush.GetStyle(), bsClear);
  EXPECT_FALSE(HasPicture());
}

TEST_F(TBrushDialogTest, BrowseLoadsAPictureAsBitmapAndClearRemovesIt) {
  const QString File = WritePng();
  // The result of Edit is ignored; only the brush state inside the run is checked.
  Edit([&](TBrushDialog& D) {
    // A cancelled file dialog changes nothing.
    Script.AnswerFile(false);
    D.Button1->click();
    EXPECT_FALSE(HasPicture());
    EXPECT_EQ(Changes, 0);

    Script.AnswerFile(true, File);
    D.Button1->click();
    // A successful load notifies exactly once.
    EXPECT_EQ(Changes, 1);
    if (!HasPicture()) {
      ADD_FAILURE() << "nothing loaded";
      // Returning early ends the modal run instead of dereferencing a missing picture below.
      return mrOk;
    }
    EXPECT_TRUE(Brush.ExistingImage()->HasBitmap());  // the PNG was drawn on a bitmap
    EXPECT_EQ(Brush.ExistingImage()->GetWidth(), 40);
    EXPECT_EQ(Brush.ExistingImage()->GetHeight(), 30);
    const QImage Loaded = Pixels(*Brush.ExistingImage());
    EXPECT_EQ(Loaded.pixelColor(20, 15), QColor(Qt::red));
    EXPECT_EQ(Loaded.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(D.Button1->text(), "Clea&r");
    // Here the style row stays on bsCross while a loaded picture is held.
    EXPECT_EQ(D.LStyle->currentRow(), bsCross);

    // With a picture held, the same button now clears it and the preview pixmap empties.
    D.Button1->click();
    EXPECT_FALSE(HasPicture());
    EXPECT_EQ(D.Button1->text(), "B&rowse...");
    EXPECT_TRUE(D.Image1->pixmap().isNull());

    // An unreadable file is reported and leaves the brush as it was.
    const QString Bad = Dir.filePath(QStringLiteral("bad.png"));
    {
      QFile F(Bad);
      F.open(QIODevice::WriteOnly);
      F.write("not a picture");
    }
    Script.AnswerFile(true, Bad);
    // MessageRecorder captures message boxes while it lives. The bad file must produce exactly one
    // message and no brush change.
    const MessageRecorder Reported;
    const int ChangesBefore = Changes;
    D.Button1->click();
    EXPECT_FALSE(HasPicture());
    EXPECT_EQ(Changes, ChangesBefore);
    EXPECT_EQ(Reported.Messages().size(), 1u);
    return mrOk;
  });
}

TEST_F(TBrushDialogTest, FreeRoutinesAskThroughTheHooks) {
  TFont Font;
  Font.SetSize(9);
  // The font hook edits the font it is given. Returning true makes EditKorFont report success and
  // keep size 14, while returning false makes it report failure.
  Script.AnswerFont([](TFont& F) {
    F.SetSize(14);
    return true;
  });
  EXPECT_TRUE(EditKorFont(nullptr, Font));
  EXPECT_EQ(Font.GetSize(), 14);
  Script.AnswerFont([](TFont&) { return false; });
  EXPECT_FALSE(EditKorFont(nullptr, Font));

  // A cancelled chooser yields an empty name, even though the answer carried one.
  Script.AnswerFile(false, QStringLiteral("ignored.bmp"));
  EXPECT_TRUE(KorGetPictureFileName(nullptr).isEmpty());
  // The brush's and the back image's chooser offer only what can be opened.
  ASSERT_FALSE(Script.FileRequests().empty());
  const QString Filter = Script.FileRequests().back().Filter;
  EXPECT_TRUE(Filter.contains("*.png")) << Filter.toStdString();
  EXPECT_FALSE(Filter.contains("emf", Qt::CaseInsensitive) ||
               Filter.contains("wmf", Qt::CaseInsensitive))
      << Filter.toStdString();

  const QString File = WritePng();
  TPicture Picture;
  Script.AnswerFile(false);
  // KorLoadClearImage toggles. On an empty picture it asks for a file; a cancel leaves the picture
  // empty and a load fills it. When a graphic is already held it clears it without asking, and
  // Pending being zero shows that no queued answer was left unused.
  KorLoadClearImage(nullptr, Picture);
  EXPECT_TRUE(Picture.GetEmpty());
  Script.AnswerFile(true, File);
  KorLoadClearImage(nullptr, Picture);
  EXPECT_EQ(Picture.GetWidth(), 40);
  KorLoadClearImage(nullptr, Picture);  // holds a graphic: cleared, nothing asked
  EXPECT_EQ(Picture.GetGraphic(), nullptr);
  EXPECT_EQ(Script.Pending(), 0);
}

TEST_F(TBrushDialogTest, RowsDrawAHatchOrBitmapSwatchBesideTheText) {
  TBrushDialog D(nullptr);
  D.SetBrush(&Brush);
  // Four 16-pixel rows are drawn on one bitmap. Count samples x 2..15 and y Top+2..Top+13, which
  // is 14 x 12 = 168 pixels of each row's swatch.
  TBitmap Rows(160, 16 * 4);
  {
    TCanvas& C = Rows.GetCanvas();
    D.LStyleDrawItem(C, bsClear, TRect(0, 0, 160, 16), false);
    D.LStyleDrawItem(C, bsHorizontal, TRect(0, 16, 160, 32), false);
    D.LStyleDrawItem(C, TBrushDialog::FirstTexture + 5, TRect(0, 32, 160, 48), false);  // fire
    D.LStyleDrawItem(C, bsSolid, TRect(0, 48, 160, 64), true);
  }
  auto Count = [&](int Top, const std::function<bool(TColor)>& Match) {
    int N = 0;
    for (int Y = Top + 2; Y < Top + 14; ++Y)
      for (int X = 2; X < 16; ++X) N += Match(Rows.GetPixel(X, Y)) ? 1 : 0;
    return N;
  };
  auto IsBlack = [](TColor C) { return C == clBlack; };
  EXPECT_EQ(Count(0, IsBlack), 0);                                 // "None" has no swatch
  EXPECT_GT(Count(16, IsBlack), 0);                                // hatch lines
  EXPECT_GT(Count(16, [](TColor C) { return C == clWhite; }), 0);  // on white
  // The fire swatch must have more than half of the 168 sampled pixels with a high low byte and a
  // low third byte.
  EXPECT_GT(Count(32, [](TColor C) { return (C & 0xFF) > 0x80 && ((C >> 16) & 0xFF) < 0x60; }),
            12 * 14 / 2);                  // mostly red-orange fire
  // A selected solid row still paints all 168 swatch pixels black. Pixel (1, 49), just outside the
  // swatch, carries the highlight colour.
  EXPECT_EQ(Count(48, IsBlack), 14 * 12);  // solid black even when selected
  EXPECT_EQ(Rows.GetPixel(1, 49), ColorToRGB(clHighlight));
  // Text starts 20 pixels in.
  bool Text = false;
  // Any pixel differing from the window colour in x 20..59 of the hatch row counts as drawn text.
  for (int X = 20; X < 60 && !Text; ++X)
    for (int Y = 17; Y < 31; ++Y) Text = Text || Rows.GetPixel(X, Y) != ColorToRGB(clWindow);
  EXPECT_TRUE(Text);
}

}  // namespace
