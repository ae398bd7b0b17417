/*
 * Builds the texts the report writes about a data directory and its scan files, and reads a scan
 * file's first two lines. DescriptionLine splits the header line with SplitText and checks the
 * field count before it builds its sentence from ScanTypeText and chosen fields.
 * ReadTitleAndHeader opens the file through OpenRegularFile and reads each line with ReadLine,
 * which strips the line ends. The functions share no state.
 */
#include "app/report/ScanDescription.h"

#include "platform/ReadRegularFile.h"

#include <QFile>

namespace {

constexpr int HeaderFields = 8;
// A longer line comes back from readLine cut at this many bytes.
constexpr qint64 MaxLineLength = 64 * 1024;  // bytes; scan headers are short

QString ReadLine(QFile& File) {
  // Latin-1 maps each byte to one character, so no byte of a header is rejected or merged.
  QString line = QString::fromLatin1(File.readLine(MaxLineLength));
  while (line.endsWith(u'\n') || line.endsWith(u'\r')) line.chop(1);
  return line;
}

}  // namespace

int ScanDescription::SplitText(const QString& Text, QChar Separator, QStringList& List) {
  int separators = 0;
  qsizetype from = 0;
  // Each search starts one past the last separator. For example, "a  b" with a space gives "a", ""
  // and "b" and returns 2.
  for (qsizetype at = Text.indexOf(Separator); at >= 0; at = Text.indexOf(Separator, from)) {
    List.append(Text.mid(from, at - from));
    from = at + 1;
    ++separators;
  }
  // For "a b " the loop adds "a" and "b" and leaves from at 4, the text's size, so no empty field
  // follows and the result is still 2.
  if (from < Text.size()) List.append(Text.mid(from));
  return separators;
}

QString ScanDescription::ScanTypeText(const QString& Letter) {
  // Each test replaces the default, so an unknown letter gives Absorbance. The spaces double up:
  // "I" gives " Intensity  data ".
  QString type = QStringLiteral(" Absorbance ");
  if (Letter == u'I') type = QStringLiteral(" Intensity ");
  if (Letter == u'W') type = QStringLiteral(" Wavelength ");
  if (Letter == u'V') type = QStringLiteral(" Wavelength intensity ");
  if (Letter == u'P') type = QStringLiteral(" Interference ");
  if (Letter == u'S') type = QStringLiteral(" Schlieren ");
  if (Letter == u'F') type = QStringLiteral(" Fluorescence ");
  return type + QStringLiteral(" data ");
}

QString ScanDescription::ShortenPathForDisplay(const QString& Path, int N) {
  // With N = 40, a 43-character path is kept whole, while a 50-character one becomes "..." and its
  // last 38 characters, 41 in all.
  if (Path.size() <= N + 3) return Path;
  return QStringLiteral("...") + Path.right(N - 2);
}

QString ScanDescription::DirectoryHeading(const QString& Directory, int FileCount) {
  return QStringLiteral("Data from ") + ShortenPathForDisplay(Directory, 40) +
         QStringLiteral(" containing ") + QString::number(FileCount) + QStringLiteral(" files.");
}

QString ScanDescription::DescriptionLine(const QString& Header) {
  QStringList f;
  // Both counts are checked: a header with a trailing space and only seven fields still has seven
  // separators. Fields 4 and 5 are not used in the text.
  if (SplitText(Header, u' ', f) != HeaderFields - 1 || f.size() != HeaderFields) return QString();
  return QStringLiteral(" ") + ScanTypeText(f[0]) + QStringLiteral("from cell ") + f[1] +
         QStringLiteral(", temperature at start ") + f[2] + QStringLiteral(" C") +
         QStringLiteral(", ") + f[3] + QStringLiteral(" rpm") + QStringLiteral(", ") + f[6] +
         QStringLiteral(" nm") + QStringLiteral(", averaging ") + f[7];
}

QString ScanDescription::HeaderLine(const QString& Title) {
  return QStringLiteral("     Header: ") + Title;
}

bool ScanDescription::ReadTitleAndHeader(const QString& FileName, QString& Title, QString& Header) {
  QFile file;
  QString cause;
  if (!OpenRegularFile(FileName, file, cause)) return false;
  Title = ReadLine(file);
  // A file that ends right after its title line has no header, and so counts as unreadable.
  if (file.atEnd()) return false;
  Header = ReadLine(file);
  return true;
}
