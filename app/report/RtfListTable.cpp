/*
 * Builds list definitions from calls made as the reader meets each word: StartDefinitions, then
 * for each level AddLevel, SetLevelFormat and the level text calls, then EndList with the id,
 * which files the levels and resets for the next list. The override calls map the numbers
 * paragraphs use to those ids. Format and ShowsLevelsAbove go through both maps and return nothing
 * when either lookup or the level index fails.
 */
#include "app/report/RtfListTable.h"

void RtfListTable::StartDefinitions() {
  FLevels.clear();
  FLevelCount = 0;
}

void RtfListTable::AddLevel() {
  // The count keeps rising past MaxLevels, so DefinedLevel can tell a tenth level apart and drop
  // its words rather than write them into the ninth.
  if (++FLevelCount <= MaxLevels) FLevels.emplace_back();
}

RtfListTable::TLevel* RtfListTable::DefinedLevel() {
  return !FLevels.empty() && FLevelCount <= MaxLevels ? &FLevels.back() : nullptr;
}

void RtfListTable::SetLevelFormat(int Format) {
  if (TLevel* level = DefinedLevel()) level->Format = Format;
}

void RtfListTable::StartLevelText() {
  FLevelText.clear();
}

// Holds at most 256 characters: the count and up to 255 more.
void RtfListTable::AppendLevelText(char16_t C) {
  // Its count and as many characters as the count can name.
  if (FLevelText.size() <= MaxMarkText + 1) FLevelText.append(QChar(C));
}

void RtfListTable::EndLevelText() {
  // The first character counts those that follow; among them, characters
  // below 10 stand for the numbers of the levels.
  TLevel* level = DefinedLevel();
  if (level == nullptr || FLevelText.isEmpty()) return;
  // The ";" ends the text, also when the count says it goes on.
  QString text = FLevelText.mid(1, FLevelText[0].unicode());
  if (const qsizetype end = text.indexOf(u';'); end >= 0) text.truncate(end);
  // Characters below 10 are level-number placeholders, and first and last bracket them; with
  // placeholder 0, then ".", then placeholder 1, first is 0 and last is 2, so LevelsAbove becomes
  // true and the suffix is empty.
  qsizetype first = -1;
  qsizetype last = -1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].unicode() >= 10) continue;
    if (first < 0) first = i;
    last = i;
  }
  // Without a placeholder the level is a bullet: its first character is the bullet, and the mark
  // carries no prefix or suffix.
  if (first < 0) {
    if (!text.isEmpty()) level->Bullet = text[0].unicode();
    level->Prefix.clear();
    level->Suffix.clear();
    return;
  }
  // Control characters around the number show nothing.
  auto shown = [](QString Text) {
    Text.removeIf([](QChar C) { return C.unicode() < 0x20; });
    return Text;
  };
  level->LevelsAbove = last > first;
  level->Prefix = shown(text.left(first));
  level->Suffix = shown(text.mid(last + 1));
}

void RtfListTable::EndList(int Id) {
  // Past MaxLists only an id already stored may be replaced; either way the levels are cleared for
  // the next definition.
  if (static_cast<int>(FLists.size()) < MaxLists || FLists.contains(Id)) FLists[Id] = FLevels;
  StartDefinitions();
}

void RtfListTable::SetOverrideListId(int Id) {
  FOverrideListId = Id;
}

void RtfListTable::AddOverride(int Number) {
  if (static_cast<int>(FOverrides.size()) < MaxLists || FOverrides.contains(Number))
    FOverrides[Number] = FOverrideListId;
}

const RtfListTable::TLevel* RtfListTable::LevelOf(int Number, int Level) const {
  const auto listId = FOverrides.find(Number);
  if (listId == FOverrides.end()) return nullptr;
  const auto definition = FLists.find(listId->second);
  if (definition == FLists.end() || Level < 0 ||
      Level >= static_cast<int>(definition->second.size()))
    return nullptr;
  return &definition->second[static_cast<size_t>(Level)];
}

bool RtfListTable::ShowsLevelsAbove(int Number, int Level) const {
  const TLevel* level = LevelOf(Number, Level);
  return level != nullptr && level->LevelsAbove;
}

std::optional<QTextListFormat> RtfListTable::Format(int Number, int Level) const {
  const TLevel* found = LevelOf(Number, Level);
  if (found == nullptr) return std::nullopt;
  const TLevel& level = *found;
  QTextListFormat format;
  switch (level.Format) {
    case 255: return std::nullopt;  // a level without numbers
    case 1: format.setStyle(QTextListFormat::ListUpperRoman); break;
    case 2: format.setStyle(QTextListFormat::ListLowerRoman); break;
    case 3: format.setStyle(QTextListFormat::ListUpperAlpha); break;
    case 4: format.setStyle(QTextListFormat::ListLowerAlpha); break;
    case 23:
      if (level.Bullet == u'\u25E6' || level.Bullet == u'o')
        format.setStyle(QTextListFormat::ListCircle);
      else if (level.Bullet == u'\u25AA' || level.Bullet == u'\u25A0' || level.Bullet == u'\u00A7')
        format.setStyle(QTextListFormat::ListSquare);
      else
        format.setStyle(QTextListFormat::ListDisc);
      break;
    default: format.setStyle(QTextListFormat::ListDecimal);
  }
  // The document's indent counts from 1, while levels count from 0.
  format.setIndent(Level + 1);
  // Bullets take no prefix or suffix.
  if (level.Format != 23) {
    format.setNumberPrefix(level.Prefix);
    format.setNumberSuffix(level.Suffix);
  }
  return format;
}
