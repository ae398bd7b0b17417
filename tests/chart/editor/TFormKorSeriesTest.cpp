#include "chart/editor/TFormKorSeries.h"

#include "chart/core/KorEngine.h"
#include "chart/core/KorProcs.h"
#include "chart/core/Korconst.h"
#include "chart/core/TChartSeries.h"
#include "chart/core/TKorSeriesSource.h"
#include "chart/core/TMarksCallout.h"
#include "chart/core/TSeriesMarks.h"
#include "chart/core/TSeriesMarksSymbol.h"
#include "chart/editor/KorEditorForms.h"
#include "chart/editor/KorEditorHelpers.h"
#include "chart/editor/TChartEditForm.h"
#include "chart/editor/TChartEditor.h"
#include "chart/editor/TChartGrid.h"
#include "chart/editor/TChartGridNavigator.h"
#include "chart/editor/TChartListBox.h"
#include "chart/editor/TCustomSeriesEditor.h"
#include "chart/editor/TFormKorShape.h"
#include "chart/editor/TKorFuncEditor.h"
#include "chart/editor/TSeriesPointerEditor.h"
#include "chart/series/RegisterSeriesTypes.h"
#include "chart/series/TBarSeries.h"
#include "chart/series/TFastLineSeries.h"
#include "chart/series/TLineSeries.h"

#include "platform/MessageBox.h"
#include "platform/TBitmap.h"
#include "platform/TEditUpDown.h"
#include "platform/TRadioGroup.h"
#include "tests/chart/editor/EditorFixture.h"
#include "tests/support/LayoutChecks.h"
#include "tests/support/ModalScript.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>

#include <string>
#include <vector>

namespace {

// Filled only by RecordMessage while the fixture's hook is installed; SetUp clears it, so a test
// sees only the messages it caused itself.
std::vector<std::string> Messages;

// Hook target: the text is stored instead of a box being shown, so tests can count messages and
// compare their text.
void RecordMessage(const std::string& Text) {
  Messages.push_back(Text);
}

// Stands in for the editor forms other units provide: remembers the object
// it was shown for, may add a tab of its own through the series page, and
// refuses closing while Refuse is set.
class StandInForm : public QWidget {
 public:
  // The object name is "StandIn" followed by the registered class, e.g. "StandInTStandInTab";
  // tests use it to tell which registration produced a docked form.
  StandInForm(QWidget* Parent, const QString& Name, const QString& ExtraTab)
      : QWidget(Parent), FExtraTab(ExtraTab) {
    setObjectName(Name);
  }
  // Null until the form is first shown; each show then overwrites it with the object the form was
  // opened for.
  TPersistent* Object = nullptr;
  // Read by closeEvent: while set, every close request is rejected, which tests use to make the
  // page keep the user where they are.
  bool Refuse = false;

 protected:
  // The object is read on every show, but the extra tab is inserted at most once per form
  // instance, so showing the form again adds no duplicate tab.
  void showEvent(QShowEvent* Event) override {
    QWidget::showEvent(Event);
    Object = KorFormObject(*this);
    if (!FExtraTab.isEmpty() && !FInserted) {
      FInserted = true;
      // The tab's form is made from the TStandInTab registration for the same object, which the
      // first test checks by finding "StandInTStandInTab" inside the fifth tab.
      InsertSeriesForm(*this, QStringLiteral("TStandInTab"), FExtraTab, Object);
    }
  }
  void closeEvent(QCloseEvent* Event) override { Event->setAccepted(!Refuse); }

 private:
  QString FExtraTab;
  bool FInserted = false;
};

// The factory lambda captures Class and ExtraTab by value, so it stays valid after this call
// returns; every form it makes gets a name derived from Class.
void RegisterStandIn(const QString& Class, const QString& ExtraTab = QString()) {
  RegisterEditorForm(Class, [Class, ExtraTab](QWidget* Parent) {
    return new StandInForm(Parent, QStringLiteral("StandIn") + Class, ExtraTab);
  });
}

// The real forms of these types are registered by other units under the
// types' own names; the test series name stand-ins instead, so that no
// registration of those units is disturbed.
template <class Base>
class StandInSeries : public Base {
 public:
  StandInSeries(TComponent* AOwner, const QString& EditorClass)
      : Base(AOwner), FEditorClass(EditorClass) {}
  QString GetEditorClass() const override { return FEditorClass; }

 private:
  QString FEditorClass;
};

// Must list every class SetUp registers, because TearDown unregisters exactly these; the four
// entries match the four RegisterStandIn calls.
const QStringList StandIns = {"TStandInFastLineEditor", "TStandInLineEditor", "TStandInTab",
                              "TStandInFuncEditor"};

// Chart1 with an empty fast-line series Fast and a line series Line of
// three points; stand-in forms for both types (the line's adds a
// "Pointer" tab) and for the function editor; the page shown for Fast.
class TFormKorSeriesTest : public EditorFixture {
 protected:
  // The hook is installed before any page exists, so a message raised by any step of a test lands
  // in Messages.
  void SetUp() override {
    EditorFixture::SetUp();
    Messages.clear();
    PreviousHook = SetMessageBoxHook(&RecordMessage);
    Fast->SetTitle("Fast");
    Line->SetTitle("Line");
    Chart.AddSeries(Fast);
    Chart.AddSeries(Line);
    // Line gets three points with Y values 3, 5 and 4; later tests rely on this count of 3 and on
    // the page reading these points as random samples.
    for (double Y : {3.0, 5.0, 4.0}) Line->Add(Y);
    RegisterStandIn("TStandInFastLineEditor");
    RegisterStandIn("TStandInLineEditor", "Pointer");
    RegisterStandIn("TStandInTab");
    RegisterStandIn("TStandInFuncEditor");
  }
  // Undoes SetUp in reverse: forms unregistered, the hook saved in SetUp put back, then the base
  // fixture torn down.
  void TearDown() override {
    for (const QString& Class : StandIns) UnRegisterEditorForm(Class);
    SetMessageBoxHook(PreviousHook);
    EditorFixture::TearDown();
  }

  // Assigning a new page destroys any earlier one first; the series is set before show, so the
  // page's first display is already for that series.
  TFormKorSeries& ShowPage(TChartSeries* Series) {
    Page = std::make_unique<TFormKorSeries>();
    Page->resize(440, 330);
    Page->SetSeries(Series);
    Page->show();
    // The function item names the function editor's class.
    Page->CBDataSourcestyle->setItemData(2, QStringLiteral("TStandInFuncEditor"));
    return *Page;
  }
  void Choose(TChartSeries* Series) {
    // Selects by title; if no item has that title, findText gives -1 and the combo is left with no
    // selection.
    Page->CBSeries->setCurrentIndex(Page->CBSeries->findText(Series->GetTitle()));
  }
  StandInForm* FormatForm() const { return dynamic_cast<StandInForm*>(Page->GetFormatForm()); }
  // Hidden tabs are skipped, so a tab that the page hides does not appear in the list even though
  // it still exists in the tab widget.
  QStringList TabCaptions() const {
    QStringList Captions;
    for (int I = 0; I < Page->PageSeries->count(); ++I)
      if (Page->PageSeries->isTabVisible(I)) Captions << Page->PageSeries->tabText(I);
    return Captions;
  }

  // The chart frees its series.
  TChartSeries* Fast = new StandInSeries<TFastLineSeries>(&Chart, "TStandInFastLineEditor");
  TChartSeries* Line = new StandInSeries<TLineSeries>(&Chart, "TStandInLineEditor");
  // Null until ShowPage; a test that resets it destroys the page before its later cleanup steps.
  std::unique_ptr<TFormKorSeries> Page;
  // Whatever hook was installed before SetUp, kept so that TearDown can reinstall it.
  MessageBoxHook PreviousHook = nullptr;
};

TEST_F(TFormKorSeriesTest, FormatTabDocksTheTypesFormAndAnotherSeriesReplacesIt) {
  ShowPage(Fast);
  ASSERT_NE(FormatForm(), nullptr);
  EXPECT_EQ(FormatForm()->objectName(), "StandInTStandInFastLineEditor");
  EXPECT_EQ(FormatForm()->Object, static_cast<TPersistent*>(Fast));
  // The header label starts with the series title followed by ": ".
  EXPECT_TRUE(Page->LabelSeriesClass->text().startsWith("Fast: "));
  EXPECT_EQ(TabCaptions(), QStringList({"Format", "General", "Marks", "Data Source"}));

  Page->PageSeries->setCurrentWidget(Page->TabGeneral);
  Choose(Line);
  ASSERT_NE(FormatForm(), nullptr);
  EXPECT_EQ(FormatForm()->objectName(), "StandInTStandInLineEditor");
  EXPECT_EQ(FormatForm()->Object, static_cast<TPersistent*>(Line));
  EXPECT_EQ(Page->PageSeries->currentWidget(), Page->TabGeneral);
  // The line's form added its own tab, for the same series.
  EXPECT_EQ(TabCaptions(), QStringList({"Format", "General", "Marks", "Data Source", "Pointer"}));
  auto* Extra = dynamic_cast<StandInForm*>(
      Page->PageSeries->widget(4)->findChild<QWidget*>("StandInTStandInTab"));
  ASSERT_NE(Extra, nullptr);
  EXPECT_EQ(Extra->Object, static_cast<TPersistent*>(Line));

  // The extra tab goes with its series; the page falls back to "Format".
  Page->PageSeries->setCurrentIndex(4);
  Choose(Fast);
  EXPECT_EQ(TabCaptions(), QStringList({"Format", "General", "Marks", "Data Source"}));
  EXPECT_EQ(Page->PageSeries->currentWidget(), Page->TheTabSheet);
}

// A series whose editor class has no registration still gets a working page: nothing is docked,
// but the Format tab is current and the tabs are shown.
TEST_F(TFormKorSeriesTest, UnregisteredEditorClassLeavesFormatEmpty) {
  auto* Bars = new StandInSeries<TBarSeries>(&Chart, "TNoSuchSeriesEditor");
  Chart.AddSeries(Bars);
  ShowPage(Bars);
  // The lookup for this series' class yields an empty form name, since "TNoSuchSeriesEditor" was
  // never registered.
  EXPECT_TRUE(SeriesEditorForm(*Bars).isEmpty());
  EXPECT_EQ(Page->GetFormatForm(), nullptr);
  EXPECT_EQ(Page->PageSeries->currentWidget(), Page->TheTabSheet);
  EXPECT_TRUE(Page->PageSeries->isVisible());
  // Outside a series page the form goes into its owner; unknown classes
  // make nothing.
  QWidget Owner;
  EXPECT_EQ(InsertSeriesForm(Owner, "TNoSuchEditor", "X", Bars), nullptr);
  // The form is parented to the owner, titled with the given caption and bound to Bars.
  QWidget* Form = InsertSeriesForm(Owner, "TStandInTab", "Title", Bars);
  ASSERT_NE(Form, nullptr);
  EXPECT_EQ(Form->parentWidget(), &Owner);
  EXPECT_EQ(Form->windowTitle(), "Title");
  EXPECT_EQ(KorFormObject(*Form), static_cast<TPersistent*>(Bars));
}

// Depth -1 stands for automatic: the page shows the box checked and "0" in the edit.
TEST_F(TFormKorSeriesTest, GeneralTabShowsAndEditsTheSeries) {
  Line->SetDepth(-1);
  ShowPage(Line);
  Page->PageSeries->setCurrentWidget(Page->TabGeneral);
  EXPECT_TRUE(Page->CBDepthAuto->isChecked());
  EXPECT_EQ(Page->SEDepth->text(), "0");

  // Traced: unchecking stores depth 0, typing 12 stores 12, and checking again restores -1.
  Page->CBDepthAuto->click();
  EXPECT_EQ(Line->GetDepth(), 0);
  Page->SEDepth->setText("12");
  EXPECT_EQ(Line->GetDepth(), 12);
  Page->CBDepthAuto->click();
  EXPECT_EQ(Line->GetDepth(), -1);

  Page->CBShowInLegend->click();
  EXPECT_FALSE(Line->GetShowInLegend());
  // Axis combos are matched by caption, e.g. "Left and Right" maps to aBothVertAxis.
  Page->CBHorizAxis->setCurrentIndex(Page->CBHorizAxis->findText("Top"));
  EXPECT_EQ(Line->GetHorizAxis(), aTopAxis);
  Page->CBVertAxis->setCurrentIndex(Page->CBVertAxis->findText("Left and Right"));
  EXPECT_EQ(Line->GetVertAxis(), aBothVertAxis);
  Page->CBXDateTime->click();
  EXPECT_TRUE(Line->GetXValues().GetDateTime());
  EXPECT_FALSE(Page->CBZDateTime->isVisibleTo(Page.get()));  // no Z values
  Page->CBSort->setCurrentIndex(Page->CBSort->findText("None"));
  EXPECT_EQ(Line->GetXValues().GetOrder(), loNone);
  Page->CBFormat->setCurrentText("0.0");
  EXPECT_EQ(Line->GetValueFormat(), "0.0");
}

// Reading the marks must not create a callout or symbol; editing one of their controls does create
// it.
TEST_F(TFormKorSeriesTest, MarksControlsReachTheMarksWithoutMakingTheirParts) {
  ShowPage(Line);
  Page->PageSeries->setCurrentWidget(Page->TabMarks);
  TSeriesMarks& Marks = Line->GetMarks();
  ASSERT_NE(Page->GetMarksShapeForm(), nullptr);
  EXPECT_EQ(Page->GetMarksShapeForm()->GetShape(), &Marks);
  // Looking made no callout and no symbol: both change what is stored.
  EXPECT_EQ(Marks.ExistingCallout(), nullptr);
  EXPECT_EQ(Marks.ExistingSymbol(), nullptr);
  EXPECT_EQ(Page->SEArrowLength->text(), QString::number(TMarksCallout::DefaultLength));

  const bool Visible = Marks.GetVisible();
  // Compared against the state read before the click, so the test holds whatever the default
  // visibility is.
  Page->CBMarksVisible->click();
  EXPECT_NE(Marks.GetVisible(), Visible);
  Page->SEMarksAngle->setText("45");
  EXPECT_EQ(Marks.GetAngle(), 45);
  Page->SEDrawEvery->setText("3");
  EXPECT_EQ(Marks.GetDrawEvery(), 3);
  Page->CBMarksClip->click();
  EXPECT_TRUE(Marks.GetClip());
  // Multi-line is enabled only for the label-and-value style; switching to the value style
  // disables it again.
  Page->RGMarksStyle->Choose(smsLabelValue);
  EXPECT_EQ(Marks.GetStyle(), smsLabelValue);
  EXPECT_TRUE(Page->CBMultiLine->isEnabled());
  Page->CBMultiLine->click();
  EXPECT_TRUE(Marks.GetMultiLine());
  Page->RGMarksStyle->Choose(smsValue);
  EXPECT_FALSE(Page->CBMultiLine->isEnabled());

  // The combo index equals the arrow-head enum value; this first callout edit creates the callout.
  Page->CBArrowHead->setCurrentIndex(ahSolid);
  ASSERT_NE(Marks.ExistingCallout(), nullptr);
  EXPECT_EQ(Marks.ExistingCallout()->GetArrowHead(), ahSolid);
  // Arrow length is read through the marks, not the callout, while distance is read from the
  // callout.
  Page->SEArrowLength->setText("20");
  EXPECT_EQ(Marks.GetArrowLength(), 20);
  Page->SEArrowDistance->setText("-4");
  EXPECT_EQ(Marks.ExistingCallout()->GetDistance(), -4);

  // Fast's marks are hidden and the box unchecked, so the click checks it and makes the marks of
  // every series visible, including Fast's.
  Fast->GetMarks().SetVisible(false);
  Page->CBAllVisible->setChecked(false);
  Page->CBAllVisible->click();
  EXPECT_TRUE(Fast->GetMarks().GetVisible() && Marks.GetVisible());

  {
    // The script answers the modal pointer dialog with OK; the block ends the script before the
    // symbol steps.
    ModalScript Script;
    Script.AnswerForm([](QDialog& Dialog) {
      EXPECT_EQ(Dialog.windowTitle(), "Pointer");
      return static_cast<int>(mrOk);
    });
    Page->BPointer->click();
  }

  // The first symbol edit creates the symbol, and the symbol shape form then edits that new
  // object.
  Page->CBSymbolVisible->click();
  ASSERT_NE(Marks.ExistingSymbol(), nullptr);
  EXPECT_TRUE(Marks.ExistingSymbol()->GetVisible());
  EXPECT_EQ(Page->GetSymbolShapeForm()->GetShape(), Marks.ExistingSymbol());
}

TEST_F(TFormKorSeriesTest, TheHeaderShowsThePictureOfTheSeriesType) {
  // The series type registry is filled so the page and KorGetBitmapEditor can find the bar series
  // picture; it is emptied again at the end.
  RegisterSeriesTypes();
  auto* Bars = new TBarSeries(&Chart);
  Chart.AddSeries(Bars);
  ShowPage(Bars);
  TBitmap Picture;
  KorGetBitmapEditor(QStringLiteral("TBarSeries"), QString(), Picture);
  ASSERT_FALSE(Picture.GetEmpty());
  const QPixmap Shown = Page->ImageSeries->pixmap();
  ASSERT_FALSE(Shown.isNull());
  // Both images are converted to the same format, so only pixel values are compared, not storage
  // formats.
  EXPECT_EQ(Shown.toImage().convertToFormat(QImage::Format_ARGB32),
            Picture.ShownImage().convertToFormat(QImage::Format_ARGB32));
  // Where the picture leaves its cell empty, the header shows through.
  EXPECT_EQ(qAlpha(Shown.toImage().pixel(0, 0)), 0);
  UnRegisterSeriesTypes();
}

// An empty series opens on "Manual" with a grid bound to it and a navigator bound to that grid.
TEST_F(TFormKorSeriesTest, DataSourceShowsManualForAnEmptySeriesAndRandomForSamples) {
  ShowPage(Fast);
  Page->PageSeries->setCurrentWidget(Page->TabDataSource);
  EXPECT_EQ(Page->CBDataSourcestyle->currentText(), "Manual");
  ASSERT_NE(Page->GetGrid(), nullptr);
  EXPECT_EQ(Page->GetGrid()->GetSeries(), Fast);
  EXPECT_EQ(Page->GetNavigator()->GetGrid(), Page->GetGrid());
  EXPECT_EQ(Page->CBDataSourcestyle->maxVisibleItems(), 12);
  // Three built-in items, "Manual", "Random" and "Function"; registered sources are appended after
  // them.
  EXPECT_EQ(Page->CBDataSourcestyle->count(), 3);

  Choose(Line);  // points typed by nobody: random samples
  Page->PageSeries->setCurrentWidget(Page->TabDataSource);
  EXPECT_EQ(Page->CBDataSourcestyle->currentText(), "Random");
  EXPECT_EQ(Page->GetGrid(), nullptr);
  EXPECT_TRUE(Page->PanelRandom->isVisible());
  // The default count comes from NumSampleValues; while the edit shows it, the Default box is
  // checked and disabled.
  const int Default = Line->NumSampleValues();
  EXPECT_EQ(Page->ESamples->text(), QString::number(Default));
  EXPECT_TRUE(Page->CBDefault->isChecked());
  EXPECT_FALSE(Page->CBDefault->isEnabled());

  // Typing 10 stores 10 as the series' default count, unchecks Default and enables it and Apply.
  Page->ESamples->setText("10");
  EXPECT_EQ(Line->GetDefaultSampleCount(), 10);
  EXPECT_FALSE(Page->CBDefault->isChecked());
  EXPECT_TRUE(Page->CBDefault->isEnabled());
  EXPECT_TRUE(Page->BApplyRandom->isEnabled());
  Page->BApplyRandom->click();
  EXPECT_EQ(Line->Count(), 10);

  Page->ESamples->setText(QString::number(Default));
  EXPECT_TRUE(Page->CBDefault->isChecked());
  EXPECT_FALSE(Page->CBDefault->isEnabled());
  // Text that is not a number stores 0.
  Page->ESamples->setText("lots");
  EXPECT_EQ(Line->GetDefaultSampleCount(), 0);
  Page->BClear->click();
  EXPECT_EQ(Line->Count(), 0);
}

// Two data-source classes a program could register: one for every chart,
// one for no chart.
class TTestFileSource : public TKorSeriesSource {
 public:
  using TKorSeriesSource::TKorSeriesSource;
  QString ClassName() const override { return QStringLiteral("TTestFileSource"); }
  QString Description() const override { return QStringLiteral("Test file"); }
  QString Editor() const override { return QStringLiteral("TStandInTab"); }
};

class TNowhereSource : public TKorSeriesSource {
 public:
  using TKorSeriesSource::TKorSeriesSource;
  QString ClassName() const override { return QStringLiteral("TNowhereSource"); }
  QString Description() const override { return QStringLiteral("Nowhere"); }
  // Returning false keeps this source out of the list for every chart.
  bool Available(const TCustomAxisPanel*) const override { return false; }
};

// Nowhere is registered first, yet only File is appended, at index 3.
TEST_F(TFormKorSeriesTest, RegisteredDataSourcesAreOfferedAndClaimTheirSeries) {
  const TKorSeriesSourceClass File = TKorSeriesSourceClass::Of<TTestFileSource>();
  const TKorSeriesSourceClass Nowhere = TKorSeriesSourceClass::Of<TNowhereSource>();
  RegisterKorSeriesSource(Nowhere);
  RegisterKorSeriesSource(File);
  // Owned by the chart; linking it to Line makes the page open Line's data source on "Test file".
  auto* Source = new TTestFileSource(&Chart);
  Source->SetSeries(Line);
  ShowPage(Line);
  Page->PageSeries->setCurrentWidget(Page->TabDataSource);
  // Only the source that can feed this chart is offered, after the three.
  ASSERT_EQ(Page->CBDataSourcestyle->count(), 4);
  EXPECT_EQ(Page->CBDataSourcestyle->itemText(3), "Test file");
  EXPECT_EQ(Page->CBDataSourcestyle->currentText(), "Test file");
  auto* Form = dynamic_cast<StandInForm*>(Page->GetSourceForm());
  ASSERT_NE(Form, nullptr);
  EXPECT_EQ(Form->objectName(), "StandInTStandInTab");
  // A series of its own data does not claim the source.
  Choose(Fast);
  Page->PageSeries->setCurrentWidget(Page->TabDataSource);
  EXPECT_EQ(Page->CBDataSourcestyle->currentText(), "Manual");
  EXPECT_EQ(Page->CBDataSourcestyle->count(), 4);
  // The page is destroyed before the source classes it listed are unregistered.
  Page.reset();
  UnRegisterKorSeriesSource(File);
  UnRegisterKorSeriesSource(Nowhere);
}

// A sample count of -3 is refused: one message, with the series, the chosen item and the typed
// text all unchanged.
TEST_F(TFormKorSeriesTest, ARefusedEditShowsItsMessageAndTheSeriesAgain) {
  ShowPage(Line);
  Page->PageSeries->setCurrentWidget(Page->TabDataSource);
  Page->ESamples->setText("-3");
  Page->BApplyRandom->click();
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(QString::fromStdString(Messages[0]), Korconst::KorMsg_FillSample);
  EXPECT_EQ(Line->Count(), 3);  // untouched
  EXPECT_EQ(Page->CBDataSourcestyle->currentText(), "Random");
  EXPECT_EQ(Page->ESamples->text(), "-3");
}

TEST_F(TFormKorSeriesTest, FunctionSourceEditorIsDockedAndMayKeepTheUserOnTheTab) {
  ShowPage(Line);
  Page->PageSeries->setCurrentWidget(Page->TabDataSource);
  Page->CBDataSourcestyle->setCurrentIndex(Page->CBDataSourcestyle->findText("Function"));
  auto* Source = dynamic_cast<StandInForm*>(Page->GetSourceForm());
  ASSERT_NE(Source, nullptr);
  EXPECT_EQ(Source->objectName(), "StandInTStandInFuncEditor");
  EXPECT_EQ(Source->Object, static_cast<TPersistent*>(Line));
  EXPECT_TRUE(Page->Timer1->isActive());
  EXPECT_FALSE(Page->BNew->isVisible());

  // While the docked form refuses to close, changing tab or data source is reverted and the page's
  // close query fails.
  Source->Refuse = true;
  Page->PageSeries->setCurrentWidget(Page->TabGeneral);
  EXPECT_EQ(Page->PageSeries->currentWidget(), Page->TabDataSource);
  Page->CBDataSourcestyle->setCurrentIndex(0);
  EXPECT_EQ(Page->CBDataSourcestyle->currentText(), "Function");
  EXPECT_EQ(Page->GetSourceForm(), Source);
  EXPECT_FALSE(KorFormCloseQuery(*Page));

  // Once closing is allowed, the close query succeeds and the tab change goes through.
  Source->Refuse = false;
  EXPECT_TRUE(KorFormCloseQuery(*Page));
  Page->PageSeries->setCurrentWidget(Page->TabGeneral);
  EXPECT_EQ(Page->PageSeries->currentWidget(), Page->TabGeneral);
}

TEST_F(TFormKorSeriesTest, ASeriesRemovedOrFreedWhileShownLeavesNothingBehind) {
  ShowPage(Line);
  Page->PageSeries->setCurrentWidget(Page->TabMarks);
  Page->PageSeries->setCurrentWidget(Page->TabDataSource);
  // Removing the shown series empties the page: no series, hidden tabs and header, no docked
  // forms, Line's extra tab gone, and only Fast left in the list with none selected.
  Chart.RemoveSeries(Line);
  EXPECT_EQ(Page->GetSeries(), nullptr);
  EXPECT_FALSE(Page->PageSeries->isVisible());
  EXPECT_FALSE(Page->PanelTop->isVisible());
  EXPECT_EQ(Page->GetFormatForm(), nullptr);
  EXPECT_EQ(Page->PageSeries->count(), 4);  // the extra "Pointer" tab went too
  EXPECT_EQ(Page->GetMarksShapeForm(), nullptr);
  EXPECT_EQ(Page->CBSeries->count(), 1);
  EXPECT_EQ(Page->CBSeries->currentIndex(), -1);
  // The chart no longer holds Line after removal, so the test frees it.
  delete Line;

  // Freed outright: its chart tells the page as it lets go of it.
  Choose(Fast);
  ASSERT_EQ(Page->GetSeries(), Fast);
  Page->PageSeries->setCurrentWidget(Page->TabMarks);
  Page->PageSeries->setCurrentWidget(Page->TabDataSource);
  // Deleted while still in the chart; the page empties itself, its grid included, and the series
  // list becomes empty.
  delete Fast;
  EXPECT_EQ(Page->GetSeries(), nullptr);
  EXPECT_EQ(Page->GetGrid(), nullptr);
  EXPECT_EQ(Page->CBSeries->count(), 0);
  // Changing tab with no series must not touch the freed series.
  Page->PageSeries->setCurrentWidget(Page->TabGeneral);  // nothing to refresh
}

TEST_F(TFormKorSeriesTest, TheEditorDialogOpensThePageOnTheChosenSeriesAndTab) {
  // Registers the page so the dialog creates it; the callback finds it by the object name
  // "FormKorSeries".
  RegisterSeriesEditorPage();
  TChartEditor Editor{nullptr};
  Editor.SetChart(&Chart);
  Editor.SetSeries(Line);
  Editor.SetDefaultTab(cetSeriesMarks);
  ModalScript Script;
  // Runs while the modal dialog is open; returning mrOk closes it. If the page is missing, the
  // failed expectation is already recorded and the rest is skipped.
  Script.AnswerForm([this](QDialog& Dialog) {
    auto* P =
        dynamic_cast<TFormKorSeries*>(Dialog.findChild<QWidget*>(QStringLiteral("FormKorSeries")));
    EXPECT_TRUE(P != nullptr && P->isVisible());
    if (P == nullptr) return static_cast<int>(mrOk);
    EXPECT_EQ(P->GetSeries(), Line);
    EXPECT_EQ(P->CBSeries->currentText(), "Line");
    EXPECT_EQ(P->PageSeries->currentWidget(), P->TabMarks);
    return static_cast<int>(mrOk);
  });
  Editor.Execute();
}

TEST_F(TFormKorSeriesTest, TheDialogOpensDataSourceOnlyWithItsOptionAndWaitsForTheSource) {
  RegisterSeriesEditorPage();
  TChartEditForm Form;
  Form.SetRememberPosition(false);
  Form.SetRememberSize(false);
  Form.SetChart(&Chart);
  // Clears only the data source bit, which hides that tab, so the requested data source tab falls
  // back to Format.
  Form.SetOptions(DefaultChartEditorOptions & ~EditorOption(ceDataSource));
  Form.SetEditSeries(Fast);
  Form.SetSeriesTab(TEditorSeriesTab::estDataSource);
  Form.show();
  auto* P = dynamic_cast<TFormKorSeries*>(Form.PageEditor(Form.TabSeries));
  ASSERT_NE(P, nullptr);
  EXPECT_FALSE(P->PageSeries->isTabVisible(P->PageSeries->indexOf(P->TabDataSource)));
  EXPECT_EQ(P->PageSeries->currentWidget(), P->TheTabSheet);
  // Coming back after choosing another series in the list shows that one.
  Form.MainPage->setCurrentWidget(Form.TabChart);
  Form.LBSeries->SetSelectedSeries(Line);
  Form.MainPage->setCurrentWidget(Form.TabSeries);
  EXPECT_EQ(Form.PageEditor(Form.TabSeries), P);
  EXPECT_EQ(P->GetSeries(), Line);

  // With the option restored, reopening the tab shows Line on the data source tab.
  Form.SetOptions(DefaultChartEditorOptions);
  Form.SetEditSeries(Line);
  Form.OpenPage(Form.TabSeries);
  P = dynamic_cast<TFormKorSeries*>(Form.PageEditor(Form.TabSeries));
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->GetSeries(), Line);
  EXPECT_EQ(P->PageSeries->currentWidget(), P->TabDataSource);
  // Same override as ShowPage, needed because the dialog made this page.
  P->CBDataSourcestyle->setItemData(2, QStringLiteral("TStandInFuncEditor"));
  P->CBDataSourcestyle->setCurrentIndex(P->CBDataSourcestyle->findText("Function"));
  auto* Source = dynamic_cast<StandInForm*>(P->GetSourceForm());
  ASSERT_NE(Source, nullptr);
  // The refusing source form keeps the dialog on the series tab and keeps BCloseClick from hiding
  // it.
  Source->Refuse = true;
  Form.MainPage->setCurrentWidget(Form.TabChart);
  EXPECT_EQ(Form.MainPage->currentWidget(), Form.TabSeries);
  Form.BCloseClick();
  EXPECT_TRUE(Form.isVisible());
  Source->Refuse = false;
  Form.BCloseClick();
  EXPECT_FALSE(Form.isVisible());
}

// Every tab and data source view of the page, for the test series and for
// a plain line series with the program's own forms: the view that was
// asked for is the one shown, with its docked form, every control whole,
// apart and inside the page. A picture of each goes to the test output
// folder for a person to look at.
TEST_F(TFormKorSeriesTest, RendersThePage) {
  ShowPage(Line);
  // Name is used both for the saved picture's file name and for the failure messages of each
  // check.
  auto Shows = [this](const QString& Name, QWidget* Tab, QWidget* Docked = nullptr) {
    // The editor dialog gives the page at least the room its controls need.
    Page->resize(Page->size().expandedTo(Page->minimumSizeHint()));
    // Pending layout and resize events are handled before the picture is saved and the geometry is
    // checked.
    QApplication::processEvents();
    const std::string Where = Name.toStdString();
    EXPECT_FALSE(SaveLook(*Page, QStringLiteral("TFormKorSeries-") + Name).isEmpty()) << Where;
    EXPECT_EQ(Page->PageSeries->currentWidget(), Tab) << Where;
    EXPECT_TRUE(Tab->isVisible()) << Where;
    if (Docked != nullptr) {
      EXPECT_TRUE(Docked->isVisibleTo(Tab)) << Where;
    }
    EXPECT_EQ(OverlappingControls(*Tab), QStringList()) << Where;
    EXPECT_EQ(CutCaptions(*Tab), QStringList()) << Where;
    EXPECT_EQ(ControlsOutside(*Page), QStringList()) << Where;
  };
  for (QWidget* Tab : {Page->TabGeneral, Page->TabMarks, Page->TabDataSource}) {
    Page->PageSeries->setCurrentWidget(Tab);
    Shows(Tab->objectName(), Tab);
  }
  Page->PageSeries->setCurrentWidget(Page->TabMarks);
  Page->PageControlMarks->setCurrentWidget(Page->TabMarksArrows);
  Shows(QStringLiteral("TabMarksArrows"), Page->TabMarks, Page->TabMarksArrows);
  Page->PageSeries->setCurrentWidget(Page->TabDataSource);
  // Item 0 is "Manual", which makes the grid that is then checked as the docked widget.
  Page->CBDataSourcestyle->setCurrentIndex(0);
  ASSERT_NE(Page->GetGrid(), nullptr);
  Shows(QStringLiteral("Manual"), Page->TabDataSource, Page->GetGrid()->GetWidget());

  // With the program's own forms for a plain line series.
  RegisterCustomSeriesEditor();
  RegisterSeriesPointerEditor();
  RegisterFunctionEditors();
  auto* Real = new TLineSeries(&Chart);
  Real->SetTitle("Real");
  Chart.AddSeries(Real);
  // Eight points, so the format and data source views have data.
  Real->FillSampleValues(8);
  Page->SetSeries(Real);
  Page->PageSeries->setCurrentWidget(Page->TheTabSheet);
  ASSERT_NE(Page->GetFormatForm(), nullptr);
  Shows(QStringLiteral("TheTabSheet"), Page->TheTabSheet, Page->GetFormatForm());
  Page->PageSeries->setCurrentWidget(Page->TabDataSource);
  // Item 2 now names the real function editor, so selecting it docks a TKorFuncEditor.
  Page->CBDataSourcestyle->setItemData(2, QStringLiteral("TKorFuncEditor"));
  Page->CBDataSourcestyle->setCurrentIndex(2);
  ASSERT_NE(dynamic_cast<TKorFuncEditor*>(Page->GetSourceForm()), nullptr);
  Shows(QStringLiteral("Function"), Page->TabDataSource, Page->GetSourceForm());
}

}  // namespace
