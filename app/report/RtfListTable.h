#pragma once

#include <QString>
#include <QTextListFormat>

#include <map>
#include <optional>
#include <vector>

// The lists a file defines (its list table) and the numbers its
// paragraphs name them by (its list override table), as the reader takes
// them in word by word, and the format of a list level they give.
class RtfListTable {
 public:
  static constexpr int MaxLists = 1'000;  // definitions, and numbers paragraphs name lists by
  static constexpr int MaxLevels = 9;     // of one list
  // Characters before and after a level's number together: its text
  // counts them and the number in one byte.
  static constexpr int MaxMarkText = 254;

  // Definitions: a list's levels, each with its number format and text,
  // then the list's id.
  void StartDefinitions();
  void AddLevel();
  void SetLevelFormat(int Format);
  void StartLevelText();
  void AppendLevelText(char16_t C);
  void EndLevelText();
  void EndList(int Id);

  // Numbers: the list id, then the number paragraphs name it by.
  void SetOverrideListId(int Id);
  void AddOverride(int Number);

  // The format of the list paragraphs name by Number at Level; none for a
  // list the file does not define or a level without numbers.
  std::optional<QTextListFormat> Format(int Number, int Level) const;
  // Whether that level's numbers show the numbers of the levels above as
  // well (as 1.1 does), which a list of the document cannot.
  bool ShowsLevelsAbove(int Number, int Level) const;

 private:
  // One level of a list definition: how its paragraphs are numbered.
  struct TLevel {
    int Format =
        0;  // 0 decimal, 1/2 upper/lower roman, 3/4 upper/lower letter, 23 bullet, 255 none
    QString Prefix;  // the text before and after the number
    QString Suffix = QStringLiteral(".");
    char16_t Bullet = u'\u2022';
    bool LevelsAbove = false;  // the text holds more numbers than its own
  };

  TLevel* DefinedLevel();
  const TLevel* LevelOf(int Number, int Level) const;

  std::map<int, std::vector<TLevel>> FLists;  // by list id
  std::vector<TLevel> FLevels;                // of the list being defined
  int FLevelCount = 0;                        // levels of that list so far
  QString FLevelText;
  std::map<int, int> FOverrides;  // list id by the number paragraphs name
  int FOverrideListId = 0;
};
