/*
 * Stores kept rich-text bytes as user properties on Qt text formats and as resources on the
 * document, and reads them back. An inline object is one object-replacement character whose format
 * carries ObjectType, the bytes and the shown text. A section or a shape is an extra property on a
 * paragraph's or a picture's format. The source file's tables are four resources of one custom
 * type. The break helpers look at a section's first control word.
 */
#include "app/report/KeptGroup.h"

#include <QColor>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

#include <cctype>

namespace KeptGroup {

namespace {

// Each kind of kept bytes has its own id above UserProperty, so none clashes with Qt's own format
// properties and each getter reads only what its setter wrote.
constexpr int BytesProperty = QTextFormat::UserProperty + 10;
constexpr int ShownProperty = QTextFormat::UserProperty + 11;
constexpr int SectionProperty = QTextFormat::UserProperty + 12;
constexpr int ShapeBeforeProperty = QTextFormat::UserProperty + 13;
constexpr int ShapeAfterProperty = QTextFormat::UserProperty + 14;
// The four names below tell the resources of this one type apart, since addResource and resource
// look a resource up by type and name.
constexpr int TablesResource = QTextDocument::UserResource + 1;
const QUrl FontsName(QStringLiteral("korvale-kept:fonts"));
const QUrl ColorsName(QStringLiteral("korvale-kept:colors"));
const QUrl StylesName(QStringLiteral("korvale-kept:styles"));
const QUrl DefaultFontName(QStringLiteral("korvale-kept:default-font"));

}  // namespace

void InsertInline(QTextCursor& Cursor, const QByteArray& Bytes, const QString& Shown,
                  const QTextCharFormat& Format) {
  QTextCharFormat format = Format;
  format.setObjectType(ObjectType);
  format.setProperty(BytesProperty, Bytes);
  format.setProperty(ShownProperty, Shown);
  // The one character stands for the whole object: the layout asks the handler registered for
  // ObjectType for its size and its drawing.
  Cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
}

bool IsInline(const QTextFormat& Format) {
  // The bytes property must be there as well, so a format of this object type that carries no kept
  // bytes is not taken for one.
  return Format.objectType() == ObjectType && Format.hasProperty(BytesProperty);
}

QByteArray InlineBytes(const QTextFormat& Format) {
  return Format.property(BytesProperty).toByteArray();
}

QString InlineShown(const QTextFormat& Format) {
  return Format.stringProperty(ShownProperty);
}

void SetSection(QTextFormat& Format, const QByteArray& Bytes) {
  // An empty section clears the property instead of storing an empty array, so the format compares
  // equal to one never given a section.
  if (Bytes.isEmpty())
    Format.clearProperty(SectionProperty);
  else
    Format.setProperty(SectionProperty, Bytes);
}

QByteArray Section(const QTextFormat& Format) {
  return Format.property(SectionProperty).toByteArray();
}

void SetShape(QTextFormat& Format, const QByteArray& Before, const QByteArray& After) {
  Format.setProperty(ShapeBeforeProperty, Before);
  Format.setProperty(ShapeAfterProperty, After);
}

// Only Before is tested, because SetShape always sets both: its presence means a shape was set,
// even when Before is empty.
bool HasShape(const QTextFormat& Format) {
  return Format.hasProperty(ShapeBeforeProperty);
}

QByteArray ShapeBefore(const QTextFormat& Format) {
  return Format.property(ShapeBeforeProperty).toByteArray();
}

QByteArray ShapeAfter(const QTextFormat& Format) {
  return Format.property(ShapeAfterProperty).toByteArray();
}

bool StartsWithBreak(const QByteArray& Section) {
  // A letter after "\sect" makes a different word, so "\sectd" is not a break; "\sect" and
  // "\sect\sectd" are.
  return Section.startsWith("\\sect") &&
         (Section.size() == 5 || !std::isalpha(static_cast<unsigned char>(Section[5])));
}

QByteArray WithoutBreak(const QByteArray& Section) {
  if (!StartsWithBreak(Section)) return Section;
  const QByteArray rest = Section.mid(5);
  constexpr QByteArrayView Defaults("\\sectd");
  const bool statesDefaults = rest.startsWith(Defaults) &&
                              (rest.size() == Defaults.size() ||
                               !std::isalpha(static_cast<unsigned char>(rest[Defaults.size()])));
  // Example: "\sect\cols2" gives "\sectd\cols2", "\sect\sectd\cols2" gives "\sectd\cols2", and
  // "\sect" alone gives an empty array.
  return rest.isEmpty() || statesDefaults ? rest : Defaults.toByteArray() + rest;
}

bool StartsPage(const QByteArray& Section) {
  // "\sbknone" anywhere in the bytes makes the break continuous; every other break, including one
  // that names no break kind, starts a page.
  return StartsWithBreak(Section) && !Section.contains("\\sbknone");
}

void SetTables(QTextDocument& Document, const Tables& Source) {
  Document.addResource(TablesResource, FontsName, Source.Fonts);
  // TablesOf reads the colours back with value<QList<QColor>> and the default font with
  // toLongLong, matching how they are stored here.
  Document.addResource(TablesResource, ColorsName, QVariant::fromValue(Source.Colors));
  Document.addResource(TablesResource, StylesName, Source.StyleSheet);
  Document.addResource(TablesResource, DefaultFontName, static_cast<qlonglong>(Source.DefaultFont));
}

Tables TablesOf(const QTextDocument& Document) {
  Tables tables;
  tables.Fonts = Document.resource(TablesResource, FontsName).toStringList();
  tables.Colors = Document.resource(TablesResource, ColorsName).value<QList<QColor>>();
  tables.StyleSheet = Document.resource(TablesResource, StylesName).toByteArray();
  tables.DefaultFont = Document.resource(TablesResource, DefaultFontName).toLongLong();
  return tables;
}

}  // namespace KeptGroup
