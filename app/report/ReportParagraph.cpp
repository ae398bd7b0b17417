#include "app/report/ReportParagraph.h"

#include <QTextBlockFormat>

namespace {

// Clear of the picture properties, which live in character formats.
constexpr int KeepWithNextProperty = QTextFormat::UserProperty + 10;

}  // namespace

namespace ReportParagraph {

bool KeepsWithNext(const QTextBlockFormat& Format) {
  return Format.boolProperty(KeepWithNextProperty);
}

void SetKeepWithNext(QTextBlockFormat& Format, bool Keep) {
  // Stated either way, so that merging the format into a paragraph's sets it.
  Format.setProperty(KeepWithNextProperty, Keep);
}

}  // namespace ReportParagraph
