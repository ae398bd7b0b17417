#pragma once

#include <string_view>
#include <unordered_map>

// The control words the report's reader knows, and what each one does.
namespace RtfWord {

enum class TWord {
  Par,
  Line,
  Tab,
  Cell,
  Row,
  InTable,
  RowDefinition,
  CellEdge,
  Pard,
  Plain,
  SpaceBefore,
  SpaceAfter,
  LineSpacing,
  LineMultiple,
  KeepNext,
  Ql,
  Qc,
  Qr,
  Qj,
  Bold,
  Italic,
  Underline,
  UlNone,
  Strike,
  Font,
  FontPitch,
  FontSize,
  Color,
  Deff,
  Uc,
  U,
  Bin,
  Red,
  Green,
  Blue,
  PngBlip,
  JpegBlip,
  DibBitmap,
  KeptBlip,
  PicW,
  PicH,
  PicWGoal,
  PicHGoal,
  PicScaleX,
  PicScaleY,
  FontTbl,
  ColorTbl,
  Pict,
  ToText,
  ToNoText,
  ToSkip,
  Numbering,
  BulletLevel,
  ToMark,
  ToShapeName,
  ToShapeValue,
  Shape,
  ShapeSide,   // Char: the TShapeSide
  CellBorder,  // Char: the TCellSide
  OtherBorder,
  BorderStyle,  // Char: the style, as a QTextFrameFormat::BorderStyle
  BorderNone,
  BorderWidth,
  Super,
  Sub,
  NoSuperSub,
  Up,
  Down,
  PageBreak,
  PageBreakBefore,
  TabKind,  // Char: the QTextOption::TabType
  TabStop,
  BarTab,
  ListTable,
  ListOverrideTable,
  ListLevel,
  LevelFormat,
  ToLevelText,
  ListId,
  ListOverride,
  ListIndentLevel,
  CellShading,
  CellShadingPercent,
  CellPadding,    // Char: the TCellSide
  RowPadding,     // Char: the TCellSide
  RowAlign,       // Char: 0 left, 1 centre, 2 right
  VerticalMerge,  // Char: 1 first, 2 continued
  LostSkip,       // Char: the TLost; a group this editor cannot keep
  Lost,           // Char: the TLost
  NestedCell,
  NestedRow,
  NestLevel,
  Columns,
  Section,
  ToFieldInstruction,
  Footnote,
  Field,
  HeaderFooter,
  SectionDefaults,
  StyleSheet,
  Char
};

// What a document may hold that this editor cannot keep, as opening names it.
enum TLost {
  lsHeaders,
  lsNotes,
  lsComments,
  lsFields,
  lsFloating,
  lsSections,
  lsLongLists,
  lsParentNumbers
};

// The text opening names a TLost by.
const char* LostName(int What);

enum TShapeSide { ssLeft, ssTop, ssRight, ssBottom };

struct TWordInfo {
  TWord Word;
  char16_t Char = 0;  // for TWord::Char
};

using TWordMap = std::unordered_map<std::string_view, TWordInfo>;

const TWordMap& Words();

// Whether the word gives its group a destination of its own (or makes it
// a group kept as read).
bool IsDestination(TWord Word);

// Whether the word describes a picture: its kind, sizes and scales.
bool IsPictureWord(TWord Word);

// Whether the word places or formats a paragraph, a table or a section.
bool ShapesTheText(TWord Word);

}  // namespace RtfWord
