/*
 * Keeps per-user options in an INI-style text file and answers reads and writes against it. Every
 * read and every write loads the whole file afresh through Load, which opens it with
 * OpenRegularFile, parses it with ParseOptionsText and folds the entries into sections matched
 * without regard to case. A write changes one value in that loaded document, and Save then writes
 * every section back out through FileReplacement. Values are escaped on writing and unescaped on
 * reading, so line breaks, backslashes, control characters and edge blanks come back as they were.
 * Damage and write failures reach the user through the message-box hook, each kept to one message
 * by a mutable flag: the damage flag is cleared when SetFileName changes the name, the write flag
 * by a write that succeeds.
 */
#include "platform/OptionsStore.h"

#include "platform/FileErrorText.h"
#include "platform/FileReplacement.h"
#include "platform/MessageBox.h"
#include "platform/ReadRegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>

namespace {

// Reverses Escape: a backslash before another backslash, "n" or "r" gives that character, and a
// backslash before "x" and two hex digits gives the character of that code. Any other backslash,
// including a trailing one, is kept as it stands. Example: "a\x0Ab" has hex "0A", code 10, so a
// line feed is appended and i skips past "x0A".
QString Unescape(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == u'\\' && i + 1 < text.size()) {
      const QChar next = text[i + 1];
      if (next == u'\\' || next == u'n' || next == u'r') {
        out += next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : QChar(u'\\');
        ++i;
        continue;
      }
      // At the end of the text mid returns fewer than two characters, and the size check below
      // then rejects the escape.
      const QString hex = text.mid(i + 2, 2);
      bool ok = false;
      const int code = next == u'x' && hex.size() == 2 ? hex.toInt(&ok, 16) : 0;
      if (ok) {
        out += QChar(code);
        i += 3;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// Blanks at either end would be lost to trimming: such values, and values
// that start with a quote, are written inside double quotes.
bool NeedsQuotes(const QString& text) {
  return !text.isEmpty() &&
         (text.front().isSpace() || text.back().isSpace() || text.front() == u'"');
}

// Removes one surrounding pair only. Escape quotes any value that starts with a quote, so the
// value "x" (quotes included) is stored as ""x"" and reads back as "x".
QString Unquote(const QString& text) {
  if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"')
    return text.mid(1, text.size() - 2);
  return text;
}

// Control characters other than line breaks become \x and two hex digits; a tab (9) becomes
// "\x09".
QString Escape(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (c == u'\\')
      out += QStringLiteral("\\\\");
    else if (c == u'\n')
      out += QStringLiteral("\\n");
    else if (c == u'\r')
      out += QStringLiteral("\\r");
    else if (c.unicode() < 0x20)
      out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
    else
      out += c;
  }
  // Quoting is decided on the raw text but wraps the escaped text, because reading runs Unquote
  // before Unescape.
  return NeedsQuotes(text) ? u'"' + out + u'"' : out;
}

bool SameName(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Control characters (line breaks, NUL, ...) cannot stand in a key or a name.
bool HasControl(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() < 0x20; });
}

}  // namespace

// Yields every entry in file order, duplicates included; Load decides which of them wins. Parsing
// goes on after any damage, so a damaged file still gives all the lines that make sense.
ParsedOptions ParseOptionsText(const QByteArray& Bytes) {
  ParsedOptions parsed;
  QByteArray bytes = Bytes;
  // Load reads MaxFileSize + 1 bytes, so a single extra byte is enough to mark an oversized file
  // here.
  if (bytes.size() > OptionsStore::MaxFileSize) {
    bytes.truncate(OptionsStore::MaxFileSize);
    parsed.Damaged = true;
  }
  if (bytes.contains('\0')) parsed.Damaged = true;
  QStringDecoder decoder(QStringDecoder::Utf8);
  // Invalid UTF-8 decodes to replacement characters and sets hasError; the readable part is still
  // parsed.
  const QString text = decoder.decode(bytes);
  if (decoder.hasError()) parsed.Damaged = true;

  QString key;
  bool inSection = false;
  // Only '\n' splits lines; trimming then drops the '\r' of a CRLF file, so both line endings read
  // the same.
  for (QStringView line : QStringView(text).split(u'\n')) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
    if (line.startsWith(u'[')) {
      // "[]" has only two characters and is rejected here; "[ ]" passes but its key trims to empty
      // below.
      if (!line.endsWith(u']') || line.size() < 3) {
        parsed.Damaged = true;
        inSection = false;  // entries of a broken header belong nowhere
        continue;
      }
      key = line.mid(1, line.size() - 2).trimmed().toString();
      // A key the store could not write back ("[ ]", control characters)
      // is damage: its entries are not read, so a rewrite loses nothing
      // that was read and leaves a file that reads back clean.
      inSection = !key.isEmpty() && !HasControl(key);
      if (!inSection) parsed.Damaged = true;
      continue;
    }
    const qsizetype equals = line.indexOf(u'=');
    // indexOf gives -1 for a line without '=' and 0 for one that starts with it, and both are
    // damage. So is any entry before the first valid header.
    if (!inSection || equals <= 0) {
      parsed.Damaged = true;
      continue;
    }
    const QString name = line.left(equals).trimmed().toString();
    if (name.isEmpty() || HasControl(name)) {
      parsed.Damaged = true;
      continue;
    }
    // The value is everything after the first '=', so a value may contain '=' while a name cannot.
    parsed.Entries.push_back(
        {key, name, Unescape(Unquote(line.mid(equals + 1).trimmed().toString()))});
  }
  return parsed;
}

OptionsStore::OptionsStore(const QString& AFileName) : FFileName(AFileName) {}

// Computed at each call, because QStandardPaths gives another location once test mode is switched
// on.
QString OptionsStore::UserFileName() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Korvale/Options.ini");
}

// The store is built on the first call; later calls only re-point it, and SetFileName keeps the
// reported flags while the path stays the same.
OptionsStore& OptionsStore::User() {
  static OptionsStore store(UserFileName());
  // Test mode may have been switched on after the first use.
  store.SetFileName(UserFileName());
  return store;
}

void OptionsStore::SetFileName(const QString& Value) {
  if (Value == FFileName) return;
  FFileName = Value;
  FDamageReported = false;
  FWriteFailureReported = false;
}

// Both the unreadable and the damaged case share FDamageReported, so one file name gets at most
// one damage message.
void OptionsStore::ReportDamage(const QString& Cause) const {
  if (FDamageReported) return;
  FDamageReported = true;
  // A file that cannot be read at all is left alone: it may hold options
  // the user wants back.
  const QString text =
      Cause.isEmpty()
          ? QStringLiteral("The options file \"%1\" is damaged. Unreadable entries are ignored "
                           "and the file is rewritten at the next change.")
                .arg(QDir::toNativeSeparators(FFileName))
          : CannotReadText(FFileName, Cause) +
                QStringLiteral(" Korvale uses its default options and leaves the file as it is.");
  ShowMessageBox(text.toStdString());
}

void OptionsStore::ReportWriteFailure(const QString& Text) const {
  // Options are written at every change: a full disk is told once, until a
  // write succeeds again.
  if (FWriteFailureReported) return;
  FWriteFailureReported = true;
  ShowMessageBox((Text + QStringLiteral(" The options stay as they were.")).toStdString());
}

// A missing file gives an empty document with Readable true, so the first write creates the file.
// A file that exists but cannot be opened sets Readable false, and WriteText then refuses to
// write.
OptionsStore::Document OptionsStore::Load(bool* Readable) const {
  Document doc;
  QFile file;
  QString cause;
  if (Readable != nullptr) *Readable = true;
  if (!QFileInfo::exists(FFileName)) return doc;
  if (!OpenRegularFile(FFileName, file, cause)) {
    if (Readable != nullptr) *Readable = false;
    ReportDamage(cause);
    return doc;
  }
  // Reads at most MaxFileSize + 1 bytes, enough for the parser to see the file is too large
  // without reading all of it.
  const ParsedOptions parsed = ParseOptionsText(file.read(MaxFileSize + 1));
  if (parsed.Damaged) ReportDamage(QString());
  // The first spelling of a key or name is kept. "[Editor] Size=1" followed by "[EDITOR] size=2"
  // gives a single section "Editor" holding Size=2.
  for (const ParsedOptions::Entry& e : parsed.Entries) {
    auto section = std::find_if(doc.begin(), doc.end(),
                                [&](const Section& s) { return SameName(s.Key, e.Key); });
    if (section == doc.end()) section = doc.insert(doc.end(), Section{e.Key, {}});
    auto value = std::find_if(section->Values.begin(), section->Values.end(),
                              [&](const auto& v) { return SameName(v.first, e.Name); });
    if (value == section->Values.end())
      section->Values.emplace_back(e.Name, e.Value);
    else
      value->second = e.Value;  // the last of duplicate entries wins
  }
  return doc;
}

// Rebuilt from the document, so the old file's comments, blank lines and damaged lines are not
// kept.
bool OptionsStore::Save(const Document& Doc) const {
  const QString folder = QFileInfo(FFileName).absolutePath();
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(folder)) {
    ReportWriteFailure(CannotWriteText(FFileName, QStringLiteral("its folder cannot be made")));
    return false;
  }
  QString text;
  for (const Section& s : Doc) {
    // The parser never yields keys or names the format cannot hold, and
    // writers refuse them, so everything is written as it is.
    text += u'[' + s.Key + QStringLiteral("]\n");
    for (const auto& [name, value] : s.Values) text += name + u'=' + Escape(value) + u'\n';
    text += u'\n';
  }
  const QByteArray bytes = text.toUtf8();
  FileReplacement file(FFileName);
  // A short write counts as a failure, like a failed Open or Commit.
  if (!file.Open() || file.write(bytes) != bytes.size() || !file.Commit()) {
    ReportWriteFailure(file.FailureText());
    return false;
  }
  FWriteFailureReported = false;
  return true;
}

// Reloads the file at every call, so each read sees the file as it is now, at the cost of a full
// parse. Load has merged sections of the same key, so at most one section can match.
bool OptionsStore::Find(const QString& Key, const QString& Name, QString& Text) const {
  for (const Section& s : Load()) {
    if (!SameName(s.Key, Key)) continue;
    for (const auto& [name, value] : s.Values)
      if (SameName(name, Name)) {
        Text = value;
        return true;
      }
  }
  return false;
}

bool OptionsStore::KeyExists(const QString& Key) const {
  const Document doc = Load();
  return std::any_of(doc.begin(), doc.end(),
                     [&](const Section& s) { return SameName(s.Key, Key); });
}

bool OptionsStore::ValueExists(const QString& Key, const QString& Name) const {
  QString text;
  return Find(Key, Name, text);
}

int OptionsStore::ReadInteger(const QString& Key, const QString& Name, int Default) const {
  QString text;
  if (!Find(Key, Name, text)) return Default;
  bool ok = false;
  // A number outside the range of int fails the conversion: "3000000000" gives Default.
  const int value = text.toInt(&ok);  // C-locale digits, whole text
  return ok ? value : Default;
}

bool OptionsStore::ReadBool(const QString& Key, const QString& Name, bool Default) const {
  QString text;
  if (!Find(Key, Name, text)) return Default;
  // Only 1, 0, true and false are taken, in any case; "yes" gives Default.
  if (text == u'1' || SameName(text, QStringLiteral("true"))) return true;
  if (text == u'0' || SameName(text, QStringLiteral("false"))) return false;
  return Default;
}

QString OptionsStore::ReadString(const QString& Key, const QString& Name,
                                 const QString& Default) const {
  QString text;
  return Find(Key, Name, text) ? text : Default;
}

// A ']' would end the header early, '=' would split the name, a leading '[', ';' or '#' would read
// as a header or a comment, and blanks at either end would be trimmed away. Example: the name "[x"
// returns false and leaves the file untouched.
bool OptionsStore::WriteText(const QString& Key, const QString& Name, const QString& Text) {
  // Names the file format could not give back are refused, not mangled.
  if (Key.trimmed().isEmpty() || HasControl(Key) || Key.contains(u']') ||
      Name.trimmed().isEmpty() || HasControl(Name) || Name.contains(u'=') ||
      Name.trimmed() != Name || Key.trimmed() != Key || Name.startsWith(u'[') ||
      Name.startsWith(u';') || Name.startsWith(u'#'))
    return false;
  bool readable = true;
  Document doc = Load(&readable);
  // Load has already reported why the file could not be read; the file is not written over and no
  // write failure is reported.
  if (!readable) return false;
  auto section =
      std::find_if(doc.begin(), doc.end(), [&](const Section& s) { return SameName(s.Key, Key); });
  // A new key keeps the spelling the caller passed and goes at the end of the file.
  if (section == doc.end()) section = doc.insert(doc.end(), Section{Key, {}});
  auto value = std::find_if(section->Values.begin(), section->Values.end(),
                            [&](const auto& v) { return SameName(v.first, Name); });
  if (value == section->Values.end())
    section->Values.emplace_back(Name, Text);
  else
    value->second = Text;
  return Save(doc);
}

bool OptionsStore::WriteInteger(const QString& Key, const QString& Name, int Value) {
  // QString::number gives plain digits with an optional '-', which ReadInteger takes back.
  return WriteText(Key, Name, QString::number(Value));
}

bool OptionsStore::WriteBool(const QString& Key, const QString& Name, bool Value) {
  return WriteText(Key, Name, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool OptionsStore::WriteString(const QString& Key, const QString& Name, const QString& Value) {
  return WriteText(Key, Name, Value);
}
