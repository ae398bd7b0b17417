#pragma once

#include <QLabel>
#include <QString>

#include <functional>

#include "app/StatusNote.h"

class QFont;

// The notes of a viewer's status row (render role): each note on a line of
// its own, the most serious first, wrapped at the label's width (inside a
// word too long for a line, such as a path), so that no note is cut off and
// no note widens the window. Collapsed, it shows the notes that fit in
// CollapsedLines lines, and always the most serious one whole; expanded,
// all of them. Its text is that of the notes shown, one per line; a text
// set directly is shown the same way.
class TStatusNotesLabel : public QLabel {
 public:
  // Lines the notes may take before the rest waits for a click: the
  // charts above keep their room on a laptop's screen.
  static constexpr int CollapsedLines = 3;

  explicit TStatusNotesLabel(QWidget* Parent = nullptr);

  // Notes of one severity keep their order.
  void SetNotes(const TStatusNotes& Notes);
  // Sorted, the most serious first.
  const TStatusNotes& GetNotes() const { return FNotes; }
  bool GetExpanded() const { return FExpanded; }
  void SetExpanded(bool Value);
  // How many notes collapsing leaves out at the label's width now.
  int HiddenWhenCollapsed() const;
  // The lines the text takes in a label Width pixels wide.
  int LineCount(int Width) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int Width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // Called when the notes shown may have changed.
  std::function<void()> OnShownChange;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  // Pixels a line may take in a label Width pixels wide.
  int TextWidth(int Width) const;
  // The lines Text takes in a label Width pixels wide (a line break in it
  // starts a new line).
  int TextLines(const QString& Text, int Width) const;
  // How many notes show in a label Width pixels wide.
  int ShownCount(int Width, bool Expanded) const;
  // Shows the notes that fit at the label's width now.
  void ShowNotes();
  static int ParagraphLines(const QString& Paragraph, const QFont& Font, int TextWidth);

  TStatusNotes FNotes;
  bool FExpanded = false;
};
