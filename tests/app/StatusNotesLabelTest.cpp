#include "app/StatusNotesLabel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

using S = TNoteSeverity;

// A path with a folder name that has nowhere to break (no blank, slash or
// hyphen), longer than any window is wide.
const QString LongPath =
    QStringLiteral("/data/") + QStringLiteral("Run0042Cell1Absorbance280nm").repeated(15);

// A window of a fixed width holding the label alone, shown so that the
// layout gives the label its width and height.
class StatusNotesLabelTest : public ::testing::Test {
 protected:
  void Place(int WindowWidth) {
    auto* layout = new QVBoxLayout(&Window);
    layout->addWidget(Label, 0);
    layout->addStretch(1);
    Window.resize(WindowWidth, 600);
    Window.show();
    QApplication::processEvents();
  }
  // The notes' texts as the label shows them, one per line.
  static QString Joined(const std::vector<QString>& Texts) {
    QStringList lines;
    for (const QString& text : Texts) lines << text;
    return lines.join(u'\n');
  }

  QWidget Window;
  TStatusNotesLabel* Label = new TStatusNotesLabel(&Window);
};

TEST_F(StatusNotesLabelTest, TheMostSeriousNotesComeFirstEachOnALineOfItsOwn) {
  Place(1200);
  Label->SetExpanded(true);
  Label->SetNotes({{S::Information, "i1"},
                   {S::Warning, "w1"},
                   {S::ScansLost, "l1"},
                   {S::Information, "i2"},
                   {S::ScansLost, "l2"}});
  const std::vector<QString> order = {"l1", "l2", "w1", "i1", "i2"};
  ASSERT_EQ(Label->GetNotes().size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(Label->GetNotes()[i].Text, order[i]) << i;
  EXPECT_EQ(Label->text(), Joined(order));
  EXPECT_EQ(Label->LineCount(Label->width()), 5);

  Label->SetNotes({});
  QApplication::processEvents();
  EXPECT_TRUE(Label->text().isEmpty());
  EXPECT_EQ(Label->height(), 0);  // no notes, no room taken
}

// A word longer than the line is broken where the line ends: the label
// never widens its window, and every line of the note is drawn.
TEST_F(StatusNotesLabelTest, ALongPathIsBrokenAtTheLineEndAndDrawnWhole) {
  const QString note = QStringLiteral("The folder %1 cannot be read.").arg(LongPath);
  QLabel plain(LongPath);
  plain.setWordWrap(true);
  Label->SetNotes({{S::ScansLost, note}});
  Place(400);
  EXPECT_GT(plain.minimumSizeHint().width(), 1000) << "a wrapping label would widen the window";
  EXPECT_LE(Window.minimumSizeHint().width(), 100);
  EXPECT_EQ(Label->text(), note);
  const int lines = Label->LineCount(Label->width());
  const int spacing = Label->fontMetrics().lineSpacing();
  // As many lines as the note is wide: none of it is cut off.
  EXPECT_GE(lines, Label->fontMetrics().horizontalAdvance(note) / Label->width());
  ASSERT_GE(lines, 4);
  EXPECT_EQ(Label->heightForWidth(Label->width()), lines * spacing);
  EXPECT_GE(Label->height(), lines * spacing);  // the layout gave it every line

  // Ink on every line, none below the last.
  const QImage shot = Label->grab().toImage();
  const QRgb background = shot.pixel(shot.width() - 1, shot.height() - 1);
  auto inked = [&](int Top, int Bottom) {
    int count = 0;
    for (int y = std::max(0, Top); y < std::min(shot.height(), Bottom); ++y)
      for (int x = 0; x < shot.width(); ++x) count += shot.pixel(x, y) != background;
    return count;
  };
  for (int line = 0; line < lines; ++line)
    EXPECT_GT(inked(line * spacing, (line + 1) * spacing), 0) << "line " << line;
  EXPECT_EQ(inked(lines * spacing, shot.height()), 0);
}

// Collapsed, the notes that fit in three lines show, and always the first
// one whole, however long; expanded, all of them.
TEST_F(StatusNotesLabelTest, CollapsedItShowsWhatFitsInThreeLinesAndAlwaysTheMostSerious) {
  Place(400);
  const QString oneLine = QStringLiteral("Short note.");
  const QString longNote = QStringLiteral("A note of many words ").repeated(20);
  struct Case {
    const char* What;
    TStatusNotes Notes;
    int Shown;
  };
  const Case cases[] = {
      {"three short notes",
       {{S::ScansLost, oneLine}, {S::Warning, oneLine}, {S::Information, "x"}},
       3},
      {"four short notes",
       {{S::ScansLost, oneLine}, {S::Warning, oneLine}, {S::Warning, "y"}, {S::Information, "x"}},
       3},
      {"a long note after a short one", {{S::ScansLost, oneLine}, {S::Information, longNote}}, 1},
      {"a long note first", {{S::ScansLost, longNote}, {S::Warning, oneLine}}, 1},
      {"a note of three lines of its own",
       {{S::ScansLost, QStringLiteral("a\nb\nc")}, {S::Warning, oneLine}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Label->SetExpanded(false);
    Label->SetNotes(c.Notes);
    QApplication::processEvents();
    const int total = static_cast<int>(c.Notes.size());
    std::vector<QString> shown;
    for (int i = 0; i < c.Shown; ++i)
      shown.push_back(Label->GetNotes()[static_cast<size_t>(i)].Text);
    EXPECT_EQ(Label->text(), Joined(shown));
    EXPECT_EQ(Label->HiddenWhenCollapsed(), total - c.Shown);
    EXPECT_GE(Label->height(), Label->heightForWidth(Label->width()));
    Label->SetExpanded(true);
    QApplication::processEvents();
    std::vector<QString> all;
    for (const TStatusNote& note : Label->GetNotes()) all.push_back(note.Text);
    EXPECT_EQ(Label->text(), Joined(all));
    EXPECT_GE(Label->LineCount(Label->width()), total);
    EXPECT_EQ(Label->HiddenWhenCollapsed(), total - c.Shown);
    EXPECT_GE(Label->height(), Label->heightForWidth(Label->width()));
  }
  Label->SetNotes({{S::ScansLost, longNote}});
  ASSERT_GT(Label->LineCount(Label->width()), 3);  // the long note is long
}

}  // namespace
