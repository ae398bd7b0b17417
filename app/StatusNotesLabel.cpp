#include "app/StatusNotesLabel.h"

#include "platform/QtGuard.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace {

QStringList Paragraphs(const QString& Text) {
  return Text.isEmpty() ? QStringList() : Text.split(u'\n');
}

// A word longer than the line (a path, a list of file names without
// blanks) is broken where the line ends rather than cut off.
QTextOption WrappingOption() {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  return option;
}

}  // namespace

TStatusNotesLabel::TStatusNotesLabel(QWidget* Parent) : QLabel(Parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(false);  // the label wraps its lines itself
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void TStatusNotesLabel::SetNotes(const TStatusNotes& Notes) {
  FNotes = Notes;
  std::stable_sort(FNotes.begin(), FNotes.end(), [](const TStatusNote& A, const TStatusNote& B) {
    return A.Severity < B.Severity;
  });
  ShowNotes();
}

void TStatusNotesLabel::SetExpanded(bool Value) {
  if (Value == FExpanded) return;
  FExpanded = Value;
  ShowNotes();
}

int TStatusNotesLabel::HiddenWhenCollapsed() const {
  return static_cast<int>(FNotes.size()) - ShownCount(width(), false);
}

int TStatusNotesLabel::TextWidth(int Width) const {
  const QMargins frame = contentsMargins();
  return std::max(1, Width - frame.left() - frame.right() - 2 * margin() - std::max(indent(), 0));
}

int TStatusNotesLabel::ParagraphLines(const QString& Paragraph, const QFont& Font, int TextWidth) {
  QTextLayout layout(Paragraph, Font);
  layout.setTextOption(WrappingOption());
  layout.beginLayout();
  int lines = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(TextWidth);
    ++lines;
  }
  layout.endLayout();
  return std::max(1, lines);  // an empty paragraph is an empty line
}

int TStatusNotesLabel::TextLines(const QString& Text, int Width) const {
  int lines = 0;
  for (const QString& paragraph : Paragraphs(Text))
    lines += ParagraphLines(paragraph, font(), TextWidth(Width));
  return lines;
}

int TStatusNotesLabel::LineCount(int Width) const {
  return TextLines(text(), Width);
}

int TStatusNotesLabel::ShownCount(int Width, bool Expanded) const {
  const int count = static_cast<int>(FNotes.size());
  if (Expanded) return count;
  int lines = 0;
  int shown = 0;
  for (const TStatusNote& note : FNotes) {
    lines += TextLines(note.Text, Width);
    if (shown > 0 && lines > CollapsedLines) break;
    ++shown;
  }
  return shown;
}

void TStatusNotesLabel::ShowNotes() {
  QStringList shown;
  const int count = ShownCount(width(), FExpanded);
  for (int i = 0; i < count; ++i) shown << FNotes[static_cast<size_t>(i)].Text;
  const QString joined = shown.join(u'\n');
  // Setting a text lays the window out anew, even an equal one.
  if (joined != text()) setText(joined);
  if (OnShownChange) OnShownChange();
}

int TStatusNotesLabel::heightForWidth(int Width) const {
  if (text().isEmpty()) return 0;
  const QMargins frame = contentsMargins();
  return LineCount(Width) * fontMetrics().lineSpacing() + frame.top() + frame.bottom() +
         2 * margin();
}

QSize TStatusNotesLabel::minimumSizeHint() const {
  // Narrow whatever the text: the label breaks its lines to the width the
  // window gives it, and the layout asks for the height at that width
  // (heightForWidth). At its least width the text would be a column of
  // words: the least height is a line per note, as on a wide screen.
  const QMargins frame = contentsMargins();
  const int width = fontMetrics().averageCharWidth() * 4 + frame.left() + frame.right() +
                    2 * margin() + std::max(indent(), 0);
  const int paragraphs = static_cast<int>(Paragraphs(text()).size());
  const int height = paragraphs == 0 ? 0
                                     : paragraphs * fontMetrics().lineSpacing() + frame.top() +
                                           frame.bottom() + 2 * margin();
  return QSize(width, height);
}

QSize TStatusNotesLabel::sizeHint() const {
  // The width the layout gives; the lines the text takes at it.
  const QSize least = minimumSizeHint();
  return QSize(least.width(), heightForWidth(std::max(least.width(), width())));
}

void TStatusNotesLabel::resizeEvent(QResizeEvent* Event) {
  QLabel::resizeEvent(Event);
  RunGuarded([this] {
    if (!FNotes.empty()) ShowNotes();
  });
}

void TStatusNotesLabel::paintEvent(QPaintEvent*) {
  RunGuarded([this] {
    QPainter painter(this);
    drawFrame(&painter);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const int textWidth = TextWidth(width());
    const int spacing = fontMetrics().lineSpacing();
    int y = area.top();
    for (const QString& paragraph : Paragraphs(text())) {
      QTextLayout layout(paragraph, font());
      layout.setTextOption(WrappingOption());
      layout.beginLayout();
      int lines = 0;
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(textWidth);
        line.setPosition(QPointF(0, lines * spacing));
        ++lines;
      }
      layout.endLayout();
      layout.draw(&painter, QPointF(area.left() + std::max(indent(), 0), y));
      y += std::max(1, lines) * spacing;
    }
  });
}
