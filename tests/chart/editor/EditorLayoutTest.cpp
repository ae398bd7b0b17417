// The chart editor as a user first sees it: its own pages and those of the
// chart's parts, at the size it opens with and the default font.
#include "chart/editor/ChartPreview.h"
#include "chart/editor/RegisterSeriesEditorForms.h"
#include "chart/editor/TBMPExportFormat.h"
#include "chart/editor/TChartEditForm.h"
#include "chart/editor/TChartEditor.h"
#include "chart/editor/TChartEditorDataPage.h"
#include "chart/editor/TChartEditorPages.h"
#include "chart/editor/TChartPreview.h"
#include "chart/editor/TFormKor3D.h"
#include "chart/editor/TFormKorAxis.h"
#include "chart/editor/TFormKorLegend.h"
#include "chart/editor/TFormKorPage.h"
#include "chart/editor/TFormKorSeries.h"
#include "chart/editor/TFormKorTools.h"
#include "chart/editor/TKorExportForm.h"

#include "chart/core/TChart.h"
#include "chart/series/RegisterSeriesTypes.h"
#include "chart/series/TBarSeries.h"
#include "chart/series/TFastLineSeries.h"
#include "chart/series/TLineSeries.h"
#include "chart/series/TPointSeries.h"
#include "chart/tools/RegisterToolTypes.h"

#include "platform/TUpDown.h"

#include "tests/chart/editor/EditorFixture.h"
#include "tests/support/LayoutChecks.h"
#include "tests/support/ModalScript.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSize>
#include <QTabWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Pixels a control keeps from its window's edges.
constexpr int EdgeMargin = 2;

bool IsShownControl(const QWidget& W, const QWidget& Window) {
  const bool Control = qobject_cast<const QLabel*>(&W) != nullptr ||
                       qobject_cast<const QAbstractButton*>(&W) != nullptr ||
                       qobject_cast<const QLineEdit*>(&W) != nullptr ||
                       qobject_cast<const QComboBox*>(&W) != nullptr ||
                       qobject_cast<const QAbstractSpinBox*>(&W) != nullptr ||
                       qobject_cast<const QAbstractSlider*>(&W) != nullptr ||
                       qobject_cast<const QAbstractItemView*>(&W) != nullptr;
  return Control && W.window() == &Window && W.isVisibleTo(&Window);
}

// The controls Window shows cut off or against its edge, as
// "name: what": a combo box (not editable) narrower than its widest item
// needs, a
// control reaching out of its parent or to within EdgeMargin pixels of
// the window's edge.
QStringList CutOrAtTheEdge(const QWidget& Window) {
  QStringList Found;
  const QRect Inside = Window.rect().adjusted(EdgeMargin, EdgeMargin, -EdgeMargin, -EdgeMargin);
  for (const QWidget* W : Window.findChildren<const QWidget*>()) {
    if (!IsShownControl(*W, Window)) continue;
    // Parts of a compound control (a spin box's edit) go with it.
    const QWidget* Parent = W->parentWidget();
    if (qobject_cast<const QComboBox*>(Parent) != nullptr ||
        qobject_cast<const QAbstractSpinBox*>(Parent) != nullptr ||
        qobject_cast<const QAbstractItemView*>(Parent) != nullptr ||
        dynamic_cast<const TUpDown*>(Parent) != nullptr)
      continue;
    const QString Name = W->objectName().isEmpty()
                             ? QString::fromLatin1(W->metaObject()->className())
                             : W->objectName();
    // An editable combo scrolls its text as an edit does.
    if (const auto* Combo = qobject_cast<const QComboBox*>(W);
        Combo != nullptr && !Combo->isEditable() && Combo->sizeHint().width() > Combo->width())
      Found << Name + QStringLiteral(": %1 wide, needs %2")
                          .arg(Combo->width())
                          .arg(Combo->sizeHint().width());
    if (Parent != nullptr && !Parent->rect().contains(W->geometry()))
      Found << Name + QStringLiteral(": out of ") + Parent->objectName();
    else if (!Inside.contains(QRect(W->mapTo(&Window, QPoint(0, 0)), W->size())))
      Found << Name + QStringLiteral(": at the window's edge (%1,%2 %3x%4 in %5x%6)")
                          .arg(W->mapTo(&Window, QPoint(0, 0)).x())
                          .arg(W->mapTo(&Window, QPoint(0, 0)).y())
                          .arg(W->width())
                          .arg(W->height())
                          .arg(Window.width())
                          .arg(Window.height());
  }
  return Found;
}

// Runs Check on Tabs' every page in turn, and on those of the tab
// controls inside each page.
void OnEveryTab(QTabWidget& Tabs, const std::string& Where,
                const std::function<void(const std::string&)>& Check) {
  for (int I = 0; I < Tabs.count(); ++I) {
    if (!Tabs.isTabVisible(I)) continue;
    Tabs.setCurrentIndex(I);
    QApplication::processEvents();
    const std::string Here = Where + "/" + Tabs.tabText(I).toStdString();
    Check(Here);
    for (QTabWidget* Inner : Tabs.widget(I)->findChildren<QTabWidget*>())
      if (Inner->isVisible()) OnEveryTab(*Inner, Here, Check);
  }
}

const QStringList ChartParts = {"TabGeneral", "TabAxis",   "TabTitle", "TabLegend",
                                "TabPanel",   "TabPaging", "TabWalls", "Tab3D"};

class EditorLayoutTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    RegisterSeriesTypes();
    RegisterSeriesEditorForms();
    RegisterGeneralEditorPages();
    RegisterAxisEditorPage();
    RegisterLegendEditorPage();
    Register3DEditorPage();
    RegisterTitlesWallsToolsEditorPages();
    RegisterSeriesEditorPage();
    auto* Series = new TLineSeries(&Chart);
    Series->SetTitle(QStringLiteral("Scan 1"));
    Chart.AddSeries(Series);
    for (double Y : {3.0, 5.0, 4.0, 6.0}) Series->Add(Y);
  }
  void TearDown() override {
    UnRegisterSeriesTypes();
    EditorFixture::TearDown();
  }

  // The editor at the size it opens with, shown on Tab.
  void Look(TChartEditForm& Form, QWidget* Tab) {
    Form.OpenPage(Tab);
    QApplication::processEvents();
    SaveLook(Form, QStringLiteral("chart-editor-") + Tab->objectName());
  }
  // The editor of the chart shown on the tab named Name, at its opening
  // size or at Size; the tab's page editor, or none.
  QWidget* OpenOn(TChartEditForm& Form, const char* Name, QSize Size = QSize()) {
    Form.SetChart(&Chart);
    if (Size.isValid()) Form.resize(Size);
    Form.show();
    auto* Tab = Form.findChild<QWidget*>(QString::fromLatin1(Name));
    if (Tab == nullptr) return nullptr;
    Look(Form, Tab);
    return Form.PageEditor(Tab);
  }
};

TEST_F(EditorLayoutTest, ThePagesOfTheChartsPartsShowEveryControlWholeAndApart) {
  TChartEditForm Form;
  Form.SetChart(&Chart);
  Form.show();
  for (const QString& Name : ChartParts) {
    auto* Tab = Form.findChild<QWidget*>(Name);
    ASSERT_NE(Tab, nullptr) << Name.toStdString();
    Look(Form, Tab);
    QWidget* Page = Form.PageEditor(Tab);
    ASSERT_NE(Page, nullptr) << Name.toStdString();
    // Every tab of the page in turn.
    const QList<QTabWidget*> Tabs = Page->findChildren<QTabWidget*>();
    for (QTabWidget* Inner : Tabs)
      for (int I = 0; I < Inner->count(); ++I) {
        Inner->setCurrentIndex(I);
        QApplication::processEvents();
        QWidget* Shown = Inner->widget(I);
        const std::string Where = Name.toStdString() + "/" + Inner->tabText(I).toStdString();
        EXPECT_EQ(OverlappingControls(*Shown), QStringList()) << Where;
        EXPECT_EQ(CutCaptions(*Shown), QStringList()) << Where;
      }
    EXPECT_EQ(OverlappingControls(*Page), QStringList()) << Name.toStdString();
    EXPECT_EQ(CutCaptions(*Page), QStringList()) << Name.toStdString();
    // The dialog has grown to show the page whole.
    EXPECT_EQ(ControlsOutside(*Tab), QStringList()) << Name.toStdString();
  }
}

TEST_F(EditorLayoutTest, The3DPagesValuesLieApartFromTheViewBarsCaptions) {
  TChartEditForm Form;
  QWidget* Page = OpenOn(Form, "Tab3D");
  ASSERT_NE(Page, nullptr);
  auto Placed = [Page](const char* Name) {
    const auto* W = Page->findChild<QWidget*>(QString::fromLatin1(Name));
    EXPECT_NE(W, nullptr) << Name;
    return W != nullptr ? QRect(W->mapTo(Page, QPoint(0, 0)), W->size()) : QRect();
  };
  // Each switch with its value, against the caption of the bar beside it.
  const std::vector<std::pair<const char*, const char*>> Apart = {
      {"CBZoomText", "Label5"},   {"ETextSize", "Label5"},       {"UDTextSize", "Label5"},
      {"CBOrthogonal", "Label4"}, {"EOrthoAngle", "Label4"},     {"UDOrthoAngle", "Label4"},
      {"ETextSize", "SBHOffset"}, {"EOrthoAngle", "SBElevation"}};
  for (const auto& [A, B] : Apart) {
    EXPECT_FALSE(Placed(A).intersects(Placed(B))) << A << " over " << B;
    EXPECT_FALSE(Placed(A).isEmpty()) << A;
  }
  for (const char* Caption : {"Label4", "Label5"}) {
    const auto* L = Page->findChild<QLabel*>(QString::fromLatin1(Caption));
    ASSERT_NE(L, nullptr);
    EXPECT_GE(L->width(), L->fontMetrics().horizontalAdvance(L->text().remove(u'&'))) << Caption;
  }
}

TEST_F(EditorLayoutTest, AtItsOpeningSizeAndInALargeDialogTheAxisPageStartsAtTheTopOfItsTab) {
  for (const QSize Size : {QSize(), QSize(900, 700)}) {
    TChartEditForm Form;
    QWidget* Page = OpenOn(Form, "TabAxis", Size);
    ASSERT_NE(Page, nullptr) << Size.width();
    auto* Tab = Form.findChild<QWidget*>(QStringLiteral("TabAxis"));
    EXPECT_LE(EmptyBandAbovePercent(*Tab), 5) << Size.width();
    EXPECT_LE(Page->mapTo(Tab, QPoint(0, 0)).y(), 4) << Size.width();
  }
}

// Every page the program offers, registered as it does at start-up, on a
// chart laid out as the viewer's raw-scan chart: an inactive bar series
// first (the series page opens on it), then scans.
class EditorOpeningSizeTest : public EditorLayoutTest {
 protected:
  void SetUp() override {
    EditorLayoutTest::SetUp();
    RegisterToolTypes();
    RegisterBMPExportFormat();
    RegisterDataEditorPage();
    RegisterExportEditorPage();
    RegisterPrintEditorPage();
    auto* Bar = new TBarSeries(&Chart);
    Bar->SetTitle(QStringLiteral("Bar"));
    Bar->SetActive(false);
    Chart.AddSeries(Bar);
    Chart.ExchangeSeries(0, Chart.SeriesCount() - 1);
    for (int Scan = 2; Scan <= 4; ++Scan) {
      auto* Line = new TFastLineSeries(&Chart);
      Line->SetTitle(QStringLiteral("000%1.IP2").arg(Scan));
      Chart.AddSeries(Line);
      for (int I = 0; I < 50; ++I) Line->AddXY(6 + I * 0.02, Scan * I);
    }
  }
  void TearDown() override {
    UnRegisterBMPExportFormat();
    EditorLayoutTest::TearDown();
  }
};

TEST_F(EditorOpeningSizeTest, OpensAtTheSizeEveryPageNeedsWithinItsScreen) {
  TChartEditor Editor(nullptr);
  Editor.SetChart(&Chart);
  int Pages = 0;
  ModalScript Script;
  Script.AnswerForm([&](QDialog& Dialog) {
    auto& Form = dynamic_cast<TChartEditForm&>(Dialog);
    const QSize Opened = Form.size();
    EXPECT_TRUE(Form.screen()->availableGeometry().contains(Form.frameGeometry()));
    std::vector<QWidget*> Tabs;
    for (QTabWidget* Control : {Form.SubPage, Form.MainPage})
      for (int I = 0; I < Control->count(); ++I)
        if (Control->isTabVisible(I) && Control->widget(I) != Form.TabChart)
          Tabs.push_back(Control->widget(I));
    // Knowing their room made none of the pages the user sees.
    for (QWidget* Tab : Tabs)
      EXPECT_EQ(Form.PageEditor(Tab), nullptr) << Tab->objectName().toStdString();
    for (QWidget* Tab : Tabs) {
      Look(Form, Tab);
      const std::string Name = Tab->objectName().toStdString();
      EXPECT_EQ(ControlsOutside(*Tab), QStringList()) << Name;
      // The pages within the page too.
      if (QWidget* Page = Form.PageEditor(Tab))
        for (QTabWidget* Inner : Page->findChildren<QTabWidget*>())
          for (int I = 0; I < Inner->count() && Inner->isVisible(); ++I) {
            Inner->setCurrentIndex(I);
            QApplication::processEvents();
            EXPECT_EQ(ControlsOutside(*Inner->widget(I)), QStringList())
                << Name << "/" << Inner->tabText(I).toStdString();
          }
      ++Pages;
    }
    // No page made the dialog grow: it opened big enough for all.
    EXPECT_EQ(Form.size(), Opened);
    Form.BCloseClick();
    return Dialog.result();
  });
  Editor.Execute();
  EXPECT_EQ(Pages, 9 + 5);  // the sub-pages of "Chart" and the other main pages
  // The size it opened with is no size the user chose.
  EXPECT_EQ(ReadStored(QStringLiteral("Width")), -1);
}

// On the offscreen screen (800 pixels wide), every page of the editor, the
// format page of each kind of series the viewers draw, the export dialog
// and the print preview show each control whole and apart from the edges.
TEST_F(EditorOpeningSizeTest, EveryPageShowsItsControlsWholeAndOffTheWindowsEdges) {
  auto* Points = new TPointSeries(&Chart);
  Points->SetTitle(QStringLiteral("Fit"));
  Chart.AddSeries(Points);
  for (int I = 0; I < 5; ++I) Points->AddXY(I, I * I);
  // Opened as the user opens it, at the size it opens with.
  TChartEditor Editor(nullptr);
  Editor.SetChart(&Chart);
  ModalScript Script;
  Script.AnswerForm([&](QDialog& Dialog) {
    auto& Form = dynamic_cast<TChartEditForm&>(Dialog);
    const auto Check = [&Form](const std::string& Where) {
      EXPECT_EQ(CutOrAtTheEdge(Form), QStringList()) << Where;
    };
    OnEveryTab(*Form.MainPage, "editor", Check);
    // The series page once for each kind of series.
    Form.OpenPage(Form.TabSeries);
    auto* SeriesPage = dynamic_cast<TFormKorSeries*>(Form.PageEditor(Form.TabSeries));
    EXPECT_NE(SeriesPage, nullptr);
    for (int I = 0; SeriesPage != nullptr && I < SeriesPage->CBSeries->count(); ++I) {
      SeriesPage->CBSeries->setCurrentIndex(I);
      QApplication::processEvents();
      OnEveryTab(*SeriesPage->PageSeries,
                 "series " + SeriesPage->CBSeries->itemText(I).toStdString(), Check);
    }
    Form.BCloseClick();
    return Dialog.result();
  });
  Editor.Execute();

  TKorExportForm Export;
  Export.SetExportPanel(&Chart);
  Export.show();
  OnEveryTab(*Export.PageControl1, "export", [&Export](const std::string& Where) {
    EXPECT_EQ(CutOrAtTheEdge(Export), QStringList()) << Where;
  });
  Export.hide();

  TChartPreview Preview;
  Preview.SetPanel(&Chart);
  Preview.show();
  QApplication::processEvents();
  SaveLook(Preview, QStringLiteral("print-preview"));
  EXPECT_EQ(CutOrAtTheEdge(Preview), QStringList()) << "print preview";
}

}  // namespace
