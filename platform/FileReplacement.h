#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <string>

// The one way the program replaces a file: a file is replaced whole or not
// at all. What is written goes to a new file beside the old one, and Commit
// gives it the old file's name only after every byte reached the disk, so a
// full disk, a quota or a share that went away leaves the old file byte for
// byte and says why. Writes are unbuffered: each one reaches the system at
// once, so the write that meets a full disk is the one that fails (a
// buffered write would succeed and fail later, unseen, while committing).
//
// A file reached through a symbolic link is replaced at the link's end and
// the link stays; a new file gets the permissions new files get, a replaced
// one keeps its own.
class FileReplacement final : public QIODevice {
  Q_OBJECT

 public:
  explicit FileReplacement(const QString& FileName);
  ~FileReplacement() override;  // cancels a replacement not committed
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  const QString& FileName() const { return FFileName; }
  // A folder the user may not create files in still lets a file in it be
  // rewritten in place; room for the new contents is claimed before the old
  // are touched, so a full disk still keeps them.
  void SetDirectWriteFallback(bool Value) { FDirectWriteFallback = Value; }

  // False when the file cannot be replaced; nothing was changed then.
  bool Open();
  // False when anything written failed or cannot be made the file; the old
  // file is then as it was. The device is closed either way.
  bool Commit();
  // Drops what was written; the old file stays. close() does the same.
  void Cancel();
  void close() override;

  // The new file while open, for a writer that opens files by name itself
  // (a PDF printer): what it writes there is committed as written here.
  QString NewFileName() const;

  bool Failed() const { return !FCause.isEmpty(); }
  // Why the replacement failed, as the system says it ("No space left on
  // device"); empty while nothing failed.
  const QString& Cause() const { return FCause; }
  // For the user: the file and the cause in one sentence.
  QString FailureText() const;

 protected:
  qint64 readData(char* Data, qint64 MaxSize) override;
  qint64 writeData(const char* Data, qint64 Size) override;

 private:
  bool Fail(const QString& Cause);
  bool FailWithError(int Error);
  bool OpenBeside(unsigned ModeOfOld, bool OldExists);
  bool CommitBeside();
  bool CommitInPlace();
  void Discard();

  QString FFileName;
  bool FDirectWriteFallback = false;
  // caches: set by Open, cleared by Commit and Cancel
  std::string FTarget;     // the file replaced: the end of a chain of links
  std::string FTemporary;  // the new file beside it
  int FDescriptor = -1;
  bool FInPlace = false;
  QByteArray FInPlaceBytes;  // written at Commit when rewriting in place
  QString FCause;
};

// Writes a file through a FileReplacement. Write puts the content on the
// device it is given and may raise. Raises EFileError naming the file and
// the cause when it cannot be replaced; the old file is then unchanged.
void WriteFileReplacing(const QString& FileName, const std::function<void(QIODevice&)>& Write,
                        bool DirectWriteFallback = false);
void WriteFileReplacing(const QString& FileName, const QByteArray& Bytes,
                        bool DirectWriteFallback = false);
