#pragma once

class QTextBlockFormat;

// What a report paragraph holds beyond the text document's own block
// format (data role): whether it is kept on one page with the paragraph
// after it, as a picture's heading is kept with the picture.
namespace ReportParagraph {

bool KeepsWithNext(const QTextBlockFormat& Format);
void SetKeepWithNext(QTextBlockFormat& Format, bool Keep);

}  // namespace ReportParagraph
