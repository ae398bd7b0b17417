#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextFormat>

class QTextBlockFormat;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;
class QTextFrameFormat;

// What a rich-text file holds that the report's document cannot show but
// keeps as it was read, to be written back in its place (data role):
// - a footnote or a field, as one object character of the text that shows
//   its reference mark or its last result;
// - a floating shape, around the picture it shows;
// - the formatting of a section (paper, orientation, columns) with its
//   headers and footers, on the first paragraph of the section (of its
//   first table's first cell when a table opens it).
// The bytes are the file's own; the words they use for fonts and colours
// refer to the font and colour tables of the file they came from, which a
// document read from a file keeps (KeptTables).
namespace KeptGroup {

constexpr int ObjectType = QTextFormat::UserObject + 1;

// Inserts at Cursor an object character that writes Bytes back and shows
// Shown in the cursor's format.
void InsertInline(QTextCursor& Cursor, const QByteArray& Bytes, const QString& Shown,
                  const QTextCharFormat& Format);
bool IsInline(const QTextFormat& Format);
QByteArray InlineBytes(const QTextFormat& Format);
QString InlineShown(const QTextFormat& Format);

// A section's words, headers and footers, on the format of its first
// paragraph; empty for none.
void SetSection(QTextFormat& Format, const QByteArray& Bytes);
QByteArray Section(const QTextFormat& Format);
// A picture's shape, as the words before and after the picture's own group:
// the picture is written between them.
void SetShape(QTextFormat& Format, const QByteArray& Before, const QByteArray& After);
bool HasShape(const QTextFormat& Format);
QByteArray ShapeBefore(const QTextFormat& Format);
QByteArray ShapeAfter(const QTextFormat& Format);

// Whether a section's bytes begin with the break that ends the one before.
bool StartsWithBreak(const QByteArray& Section);
// A section's bytes without the break they begin with, for a section with
// nothing before it to end: what is left states the default section
// before its own words, as the break did, so that it still begins a
// section when read again.
QByteArray WithoutBreak(const QByteArray& Section);
// Whether it also starts a new page: a break that does not say it goes on
// on the same page.
bool StartsPage(const QByteArray& Section);

// The font names by number, the colours by number and the styles of the
// file a document was read from, so that kept bytes are written with the
// same numbers and styles; kept as resources of the document.
struct Tables {
  QStringList Fonts;  // by number; "" where the file has none
  QList<QColor> Colors;
  QByteArray StyleSheet;  // the file's styles, as read
  qsizetype DefaultFont = 0;
  bool IsEmpty() const { return Fonts.isEmpty() && Colors.isEmpty() && StyleSheet.isEmpty(); }
};
void SetTables(QTextDocument& Document, const Tables& Source);
Tables TablesOf(const QTextDocument& Document);

}  // namespace KeptGroup
