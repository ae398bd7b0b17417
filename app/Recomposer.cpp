/*
 * Recomposes interference files: a paradigm file read into Paradigm lends the start of the title
 * line and the leading columns of every data line, and each "*.IP?" file of DataDirectory lends
 * the rest. ReadParadigm and SetOutputDirectory must both succeed before Recompose runs, because
 * RecomposeEnabled needs ParadigmRead and OutputChosen. Recompose then loads, checks, recomposes
 * and writes one file at a time, and it stops at the first failure.
 */
#include "app/Recomposer.h"

#include "platform/FileErrorText.h"
#include "platform/FileReplacement.h"
#include "platform/ReadRegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace {

constexpr int TitleLength = 255;     // characters of the data's line 1 kept
constexpr int ParadigmColumns = 10;  // characters of a paradigm data line used
constexpr int DataColumns = 245;     // characters of a data line kept

QString WithDelimiter(const QString& Directory) {
  return Directory.endsWith(u'/') ? Directory : Directory + u'/';
}

// A path that does not exist has no canonical form, so it is compared as its cleaned absolute
// text, with "." and ".." removed but links not followed.
QString Resolved(const QString& Path) {
  const QFileInfo info(Path);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// Latin-1: each byte one character and back. Empty when written, else what
// failed, naming the file.
QString WriteLines(const QString& File, const TStringList& Lines) {
  // The bytes are committed only after the whole text was written; a failed open, short write or
  // commit returns the replacement's own failure text.
  FileReplacement file(File);
  const QByteArray bytes = Lines.Text().toLatin1();
  const bool written = file.Open() && file.write(bytes) == bytes.size() && file.Commit();
  return written ? QString() : file.FailureText();
}

}  // namespace

const QString Recomposer::DirectoriesMustDiffer =
    QStringLiteral("Input and Output Directories must be different");

int Recomposer::LoadTextFileToList(const QString& File, TStringList& List, QString* Cause) {
  QString cause;
  const std::optional<QByteArray> bytes =
      ReadRegularFile(File, MaxFileSize, QStringLiteral("an interference file"), cause);
  // Cause is passed back whether or not the read succeeded.
  if (Cause != nullptr) *Cause = cause;
  if (!bytes) return -1;
  List.SetText(QString::fromLatin1(*bytes));
  // The cast cannot overflow, since ReadRegularFile is given MaxFileSize, which is 16 MiB.
  return static_cast<int>(bytes->size());
}

bool Recomposer::RecomposeLines(const TStringList& Paradigm, TStringList& Data) {
  if (Paradigm.Count() < 1 || Data.Count() < 1) return false;
  if (Data.Count() > 2 && Paradigm.Count() < Data.Count()) return false;
  const QString& title = Data[0];
  // For the title "AB,xyz" the comma is at index 2, so p is 3: the paradigm's first 2 characters
  // are followed by ",xyz". Without a comma p is 0, and the title is only cut to 255 characters.
  const int p = static_cast<int>(title.indexOf(u',')) + 1;  // 1-based, 0 when absent
  const QString start = p > 0 ? Paradigm[0].left(p - 1) : QString();
  Data.Put(0, start + title.mid(p > 0 ? p - 1 : 0, TitleLength));
  // Line index 1 is skipped and stays as it was. Index 9 is the 10th character, so the data's part
  // starts at the same column as the paradigm's last kept character.
  for (int i = 2; i < Data.Count(); ++i)
    Data.Put(i, Paradigm[i].left(ParadigmColumns) + Data[i].mid(ParadigmColumns - 1, DataColumns));
  return true;
}

QStringList Recomposer::InterferenceFiles(const QString& Directory) {
  static const QRegularExpression pattern(QStringLiteral("\\.ip.?$"),
                                          QRegularExpression::CaseInsensitiveOption);
  // An empty QDir path means the current directory, so a blank directory has to be caught here or
  // it would list the working directory's files.
  if (Directory.trimmed().isEmpty()) return {};
  // The pattern matches ".ip" plus at most one more character at the end, in any case, so "a.IP1"
  // and "a.ip" both count. Hidden files are listed too.
  return QDir(Directory).entryList(QDir::Files | QDir::Hidden, QDir::Name).filter(pattern);
}

bool Recomposer::SameDirectory(const QString& A, const QString& B) {
  return Resolved(A) == Resolved(B);
}

bool Recomposer::ReadParadigm(const QString& File) {
  Paradigm.Clear();
  QString cause;
  const int size = LoadTextFileToList(File, Paradigm, &cause);
  ParadigmRead = size >= 1;
  // A read that failed (-1) and an empty file (0) are reported with different reasons.
  ParadigmProblem = ParadigmRead  ? QString()
                    : size == 0   ? CannotReadText(File, QStringLiteral("it is empty"))
                                  : CannotReadText(File, cause);
  return ParadigmRead;
}

bool Recomposer::SetOutputDirectory(const QString& Directory) {
  OutputChosen = !SameDirectory(Directory, DataDirectory);
  OutputDirectory = OutputChosen ? Directory : QString();
  return OutputChosen;
}

QString Recomposer::Recompose(const TStatus& Status) {
  if (!RecomposeEnabled()) return QStringLiteral("status = idle");
  // This is checked again here because SetDataDirectory may have changed the data directory after
  // the output directory was accepted.
  if (SameDirectory(OutputDirectory, DataDirectory)) return DirectoriesMustDiffer;
  int k = 0;
  for (const QString& name : InterferenceFiles(DataDirectory)) {
    ++k;
    const QString in = WithDelimiter(DataDirectory) + name;
    const QString out = WithDelimiter(OutputDirectory) + name;
    TStringList data;
    QString cause;
    const int n = LoadTextFileToList(in, data, &cause);
    if (n < 0) return CannotReadText(in, cause) + QStringLiteral(" Stopped there.");
    if (Status)
      Status(QStringLiteral("%1 bytes read and being processed for file %2").arg(n).arg(k));
    const QString problem = Check(in, data);
    if (!problem.isEmpty()) return problem;
    // The result can be ignored, because Check has just rejected every case in which
    // RecomposeLines would return false.
    RecomposeLines(Paradigm, data);
    const QString failure = WriteLines(out, data);
    if (!failure.isEmpty()) return failure + QStringLiteral(" Stopped there.");
  }
  // k counts the files that were handled, so after a full loop it equals the number of
  // interference files.
  return QStringLiteral("%1 files processed.").arg(k);
}

void Recomposer::Reset() {
  Paradigm.Clear();
  ParadigmRead = false;
  ParadigmProblem.clear();
  OutputDirectory.clear();
  OutputChosen = false;
}

QString Recomposer::Check(const QString& InFile, const TStringList& Data) const {
  if (Paradigm.Count() < 1)
    return QStringLiteral("The paradigm has no first line; stopped at %1").arg(InFile);
  if (Data.Count() < 1) return QStringLiteral("%1 has no first line; stopped there").arg(InFile);
  if (Data.Count() > 2 && Paradigm.Count() < Data.Count())
    return QStringLiteral("%1 has more lines than the paradigm; stopped there").arg(InFile);
  return QString();
}
