/*
 * Builds number and date settings from a QLocale and provides the number conversions that read
 * them: FloatToStrF, FormatFloat with picture formats, a printf-like Format, and
 * StrToInt/StrToFloat parsing. Every number is first turned by ToDecimal into a Decimal, a digit
 * string with a decimal exponent, and all later rounding works on those digits. FormatFloat splits
 * a picture into sections, parses one into tokens, rounds for it and renders the tokens, keeping
 * recent results in a per-thread memo. The default settings are one static object, built from the
 * system locale on first use and replaced by SetFormatSettings.
 */
#include "platform/FormatSettings.h"

#include "platform/Exception.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- settings

// One run of equal letters of a Qt date/time format in the framework's letters.
QString FrameworkLetters(QChar letter, int run) {
  // Runs longer than four d or M letters are cut to four; months become lower-case 'm', so Qt's
  // minute 'm' has to become 'n' to stay apart from them.
  switch (letter.unicode()) {
    case 'd': return QString(std::min(run, 4), u'd');
    case 'M': return QString(std::min(run, 4), u'm');
    // Qt's "yyy" or longer maps to the four-digit year, "y" and "yy" to the two-digit one.
    case 'y': return run >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
    case 'h':
    case 'H': return run == 1 ? QStringLiteral("h") : QStringLiteral("hh");
    case 'm': return run == 1 ? QStringLiteral("n") : QStringLiteral("nn");
    case 's': return run == 1 ? QStringLiteral("s") : QStringLiteral("ss");
    case 'z': return run == 1 ? QStringLiteral("z") : QStringLiteral("zzz");
    case 'a':
    case 'A': return QStringLiteral("ampm");
    default: return QString();  // time zones and unknown letters are dropped
  }
}

// Quoted Qt text is rewritten in double quotes, other non-letters are copied, and each letter run
// is translated. Example: "h:mm AP" becomes "h:nn ampm", and "HH:mm t" becomes "hh:nn " before
// trimming removes the space left by the dropped zone letter.
QString FromQtDateTimeFormat(const QString& qt) {
  QString out;
  for (int i = 0; i < qt.size();) {
    const QChar c = qt[i];
    if (c == u'\'') {
      const int end = qt.indexOf(u'\'', i + 1);
      // An unclosed quote takes the rest of the format; Qt's doubled quote '' yields empty text
      // and adds nothing.
      const QString text = qt.mid(i + 1, end < 0 ? -1 : end - i - 1);
      if (!text.isEmpty()) out += u'"' + text + u'"';
      i = end < 0 ? static_cast<int>(qt.size()) : end + 1;
      continue;
    }
    if (!c.isLetter()) {
      out += c;
      ++i;
      continue;
    }
    int run = 1;
    while (i + run < qt.size() && qt[i + run] == c) ++run;
    out += FrameworkLetters(c, run);
    i += run;
    // "AP" / "ap": the P belongs to the am/pm marker just written.
    if ((c == u'A' || c == u'a') && i < qt.size() && (qt[i] == u'P' || qt[i] == u'p')) ++i;
  }
  return out.trimmed();
}

// Skips quoted text, letters and spaces, so "dd.mm.yyyy" gives '.', while "d mmmm yyyy" has none
// and gives the fallback.
QChar FirstSeparator(const QString& format, QChar fallback) {
  bool quoted = false;
  for (QChar c : format) {
    if (c == u'"') quoted = !quoted;
    if (!quoted && !c.isLetter() && c != u'"' && !c.isSpace()) return c;
  }
  return fallback;
}

void FillNames(FormatSettings& s, const QLocale& locale) {
  // Cleared first, so filling settings that already hold names replaces them instead of appending
  // a second set.
  s.ShortMonthNames.clear();
  s.LongMonthNames.clear();
  s.ShortDayNames.clear();
  s.LongDayNames.clear();
  for (int m = 1; m <= 12; ++m) {
    s.ShortMonthNames << locale.monthName(m, QLocale::ShortFormat);
    s.LongMonthNames << locale.monthName(m, QLocale::LongFormat);
  }
  // Qt counts Monday as 1 and Sunday as 7; the framework starts on Sunday.
  for (int d : {7, 1, 2, 3, 4, 5, 6}) {
    s.ShortDayNames << locale.dayName(d, QLocale::ShortFormat);
    s.LongDayNames << locale.dayName(d, QLocale::LongFormat);
  }
}

FormatSettings& Current() {
  // Built once from the system locale on the first call; CurrentFormatSettings hands out a
  // reference to this object and SetFormatSettings assigns over it, so references taken earlier
  // see the new values.
  static FormatSettings settings = FormatSettings::FromLocale(QLocale::system());
  return settings;
}

// ------------------------------------------------------- decimal digits

// |value| = 0.Digits x 10^Exponent; no digits means zero.
struct Decimal {
  // Example: 123.45 is Digits "12345" with Exponent 3; 0.05 is Digits "5" with Exponent -1.
  std::string Digits;
  int Exponent = 0;
};

void StripTrailingZeros(Decimal& d) {
  while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
  // Zero always ends with empty Digits and Exponent 0; callers test Digits.empty() for zero.
  if (d.Digits.empty()) d.Exponent = 0;
}

// The decimal form of |value| to Significant digits (at most 17), correctly
// rounded from the binary value.
Decimal ToDecimal(double value, int significant) {
  Decimal d;
  if (value == 0) return d;
  char buffer[64];
  // Scientific form with Significant - 1 digits after the point yields exactly Significant digits,
  // and the sign is dropped by fabs. Example: 1234.5 at 3 gives "1.23e+03".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, significant - 1);
  const std::string text(buffer, result.ptr);  // d.ddddde+XX
  const size_t e = text.find('e');
  for (size_t i = 0; i < e; ++i)
    if (text[i] != '.') d.Digits += text[i];
  int exponent = 0;
  // The exponent's '+' is skipped because std::from_chars does not accept a leading plus.
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                  exponent);
  // d.ddd x 10^e equals 0.dddd x 10^(e+1), so "1.23e+03" becomes Digits "123", Exponent 4.
  d.Exponent = exponent + 1;
  StripTrailingZeros(d);
  return d;
}

// Keeps the first Keep digits, rounding half away from zero.
void RoundDigits(Decimal& d, int keep) {
  if (keep >= static_cast<int>(d.Digits.size())) return;
  // A negative Keep puts every digit at least two places past the last one kept, below half a
  // unit, so the value becomes zero; with Keep 0 the first digit itself decides, so 0.006 at two
  // decimals becomes 0.01.
  if (keep < 0) {
    d = Decimal();
    return;
  }
  const bool up = d.Digits[static_cast<size_t>(keep)] >= '5';
  d.Digits.resize(static_cast<size_t>(keep));
  if (up) {
    int i = keep - 1;
    // Carry through nines: 9.96 kept to two digits turns "99" into "00", then a leading '1' and a
    // larger exponent make 10.
    while (i >= 0 && d.Digits[static_cast<size_t>(i)] == '9')
      d.Digits[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
      ++d.Digits[static_cast<size_t>(i)];
    } else {
      d.Digits.insert(d.Digits.begin(), '1');
      ++d.Exponent;
    }
  }
  StripTrailingZeros(d);
}

// Digit I (0-based from the first significant digit), '0' past the end.
char DigitAt(const Decimal& d, int i) {
  // Indexes below zero give the zeros between the point and the first digit: for 0.05 (Exponent
  // -1) the fraction digits are DigitAt(-1) = '0' and DigitAt(0) = '5'.
  return i >= 0 && i < static_cast<int>(d.Digits.size()) ? d.Digits[static_cast<size_t>(i)] : '0';
}

std::string IntegerDigits(const Decimal& d) {
  std::string digits;
  // Positions past the stored digits read as zeros, so 1200 (Digits "12", Exponent 4) gives
  // "1200".
  for (int i = 0; i < d.Exponent; ++i) digits += DigitAt(d, i);
  return digits;  // empty for |value| < 1
}

std::string FractionDigits(const Decimal& d, int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) digits += DigitAt(d, d.Exponent + i);
  return digits;
}

QString WithThousands(const std::string& digits, QChar separator) {
  QString out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    // A separator goes before each digit whose count of digits from it to the end is a multiple of
    // three, so "1234567" becomes 1,234,567 with ','.
    if (i > 0 && (n - i) % 3 == 0) out += separator;
    out += QChar(digits[static_cast<size_t>(i)]);
  }
  return out;
}

QString NonFinite(double value) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// --------------------------------------------------------- FloatToStrF

QString ExponentText(int exponent, bool plusSign, int minDigits) {
  QString digits = QString::number(std::abs(exponent));
  while (digits.size() < minDigits) digits.prepend(u'0');
  if (exponent < 0) return u'-' + digits;
  return plusSign ? u'+' + digits : digits;
}

// Always writes Decimals fraction digits, padding with zeros, and at least "0" before the point;
// the sign is left to the caller.
QString FixedText(const Decimal& d, int decimals, bool thousands, const FormatSettings& s) {
  std::string intDigits = IntegerDigits(d);
  // Not = "0": g++ 12 at -O3 falsely reports that copy as overlapping
  // the string (-Wrestrict).
  if (intDigits.empty()) intDigits.assign(1, '0');
  QString out = thousands ? WithThousands(intDigits, s.ThousandSeparator)
                          : QString::fromLatin1(intDigits.c_str());
  if (decimals > 0)
    out += s.DecimalSeparator + QString::fromLatin1(FractionDigits(d, decimals).c_str());
  return out;
}

QString GeneralText(double value, int precision, int digits, const FormatSettings& s) {
  precision = std::clamp(precision, 1, 15);
  Decimal d = ToDecimal(value, precision);
  const QString sign = value < 0 && !d.Digits.empty() ? QStringLiteral("-") : QString();
  if (d.Digits.empty()) return QStringLiteral("0");
  if (d.Exponent > precision || d.Exponent < -3) {
    QString mantissa(QChar(d.Digits[0]));
    if (d.Digits.size() > 1)
      mantissa += s.DecimalSeparator + QString::fromLatin1(d.Digits.c_str() + 1);
    return sign + mantissa + u'E' + ExponentText(d.Exponent - 1, false, digits);
  }
  // As many decimals as digits lie right of the point: "12345" with Exponent 3 gives 2 decimals,
  // "123.45".
  const int decimals = std::max(0, static_cast<int>(d.Digits.size()) - d.Exponent);
  return sign + FixedText(d, decimals, false, s);
}

// The mantissa always has Precision digits, zero-padded, and the exponent is always signed with at
// least Digits (0..4) digits: 1234.5 at precision 3 and digits 2 gives "1.23E+03", and zero gives
// "0.00E+00".
QString ExponentFormText(double value, int precision, int digits, const FormatSettings& s) {
  precision = std::clamp(precision, 1, 17);
  const Decimal d = ToDecimal(value, precision);
  const QString sign = value < 0 && !d.Digits.empty() ? QStringLiteral("-") : QString();
  QString mantissa(QChar(DigitAt(d, 0)));
  if (precision > 1) {
    mantissa += s.DecimalSeparator;
    for (int i = 1; i < precision; ++i) mantissa += QChar(DigitAt(d, i));
  }
  const int exponent = d.Digits.empty() ? 0 : d.Exponent - 1;
  return sign + mantissa + u'E' + ExponentText(exponent, true, std::clamp(digits, 0, 4));
}

// ---------------------------------------------------------- FormatFloat

struct Token {
  enum Kind { Digit, Point, Comma, Exponent, Literal } kind;
  QString text;  // Digit: "0" or "#"; Exponent: "E+", "e-", ...; Literal: the text
  int exponentZeros = 0;
};

// Example: "#,##0.00" parses to intPlaceholders 4, minIntDigits 1 (from the first '0' on),
// decimals 2, minDecimals 2 (the last '0' after the point) and thousands on.
struct Section {
  std::vector<Token> tokens;
  int intPlaceholders = 0;
  int minIntDigits = 0;
  int decimals = 0;
  int minDecimals = 0;
  bool thousands = false;
  bool scientific = false;
};

// Splits at ';' outside quotes; at most three sections count.
QStringList SplitSections(const QString& format) {
  QStringList sections;
  QString current;
  QChar quote;
  for (QChar c : format) {
    if (!quote.isNull()) {
      // Quote characters stay in the section text, so ParseSection still sees the literal, and a
      // ';' between quotes stays in its section.
      if (c == quote) quote = QChar();
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u';') {
      sections << current;
      current.clear();
      continue;
    }
    current += c;
  }
  sections << current;
  return sections;
}

Section ParseSection(const QString& format) {
  Section s;
  bool afterPoint = false;
  int firstZero = -1;
  for (int i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    if (c == u'"' || c == u'\'') {
      const int end = format.indexOf(c, i + 1);
      const int stop = end < 0 ? static_cast<int>(format.size()) : end;
      s.tokens.push_back({Token::Literal, format.mid(i + 1, stop - i - 1)});
      i = stop;
    } else if ((c == u'0' || c == u'#') && !s.scientific) {
      s.tokens.push_back({Token::Digit, QString(c)});
      if (afterPoint) {
        ++s.decimals;
        if (c == u'0') s.minDecimals = s.decimals;
      } else {
        // firstZero records which integer placeholder holds the first '0'; every placeholder from
        // there rightwards is shown even as a leading zero.
        if (c == u'0' && firstZero < 0) firstZero = s.intPlaceholders;
        ++s.intPlaceholders;
      }
    } else if (c == u'.' && !afterPoint && !s.scientific) {
      afterPoint = true;
      s.tokens.push_back({Token::Point, QString()});
    } else if (c == u',' && !s.scientific) {
      // A ',' anywhere before the point turns on grouping by threes wherever it stands; after the
      // point it is dropped.
      if (!afterPoint) s.thousands = true;
    } else if ((c == u'E' || c == u'e') && !s.scientific && i + 1 < format.size() &&
               (format[i + 1] == u'+' || format[i + 1] == u'-')) {
      Token t{Token::Exponent, format.mid(i, 2)};
      i += 2;
      while (i < format.size() && (format[i] == u'0' || format[i] == u'#')) {
        if (format[i] == u'0') ++t.exponentZeros;
        ++i;
      }
      --i;
      t.exponentZeros = std::min(t.exponentZeros, 4);
      s.tokens.push_back(t);
      s.scientific = true;
    } else {
      s.tokens.push_back({Token::Literal, QString(c)});
    }
  }
  s.minIntDigits = firstZero < 0 ? 0 : s.intPlaceholders - firstZero;
  if (s.scientific) s.thousands = false;
  return s;
}

// The rounded digits a section shows for |value|, and the exponent it writes.
struct Rounded {
  Decimal value;
  int exponent = 0;
};

Rounded RoundForSection(double value, const Section& s) {
  Rounded r;
  r.value = ToDecimal(value, 15);
  // In exponent form every placeholder counts as a significant digit and the exponent is shifted
  // so exactly intPlaceholders digits sit before the point: "0.00E+00" of 1234.5 keeps "123" with
  // Exponent 4, writes exponent 3 and shows 1.23E+03.
  if (s.scientific) {
    RoundDigits(r.value, std::max(1, s.intPlaceholders + s.decimals));
    if (!r.value.Digits.empty()) {
      r.exponent = r.value.Exponent - s.intPlaceholders;
      r.value.Exponent = s.intPlaceholders;
    }
  } else {
    RoundDigits(r.value, r.value.Exponent + s.decimals);
  }
  return r;
}

QString RenderSection(const Section& s, const Rounded& r, bool negative, const FormatSettings& fs) {
  std::string intDigits = IntegerDigits(r.value);
  if (static_cast<int>(intDigits.size()) < s.minIntDigits)
    intDigits.insert(0, static_cast<size_t>(s.minIntDigits) - intDigits.size(), '0');
  std::string fraction = FractionDigits(r.value, s.decimals);
  // Fraction zeros past the last '0' placeholder are dropped: "0.##" of 1.5 gives "1.5".
  while (static_cast<int>(fraction.size()) > s.minDecimals && fraction.back() == '0')
    fraction.pop_back();
  // A value that shows no digit at all ("#.##" of 0) still reads as zero.
  // Not = "0", as in FixedText.
  if (intDigits.empty() && fraction.empty() && s.intPlaceholders > 0) intDigits.assign(1, '0');

  QString out = negative ? QStringLiteral("-") : QString();
  const int n = static_cast<int>(intDigits.size());
  int intPlaceholder = 0;
  int fractionPlaceholder = 0;
  bool afterPoint = false;
  // After a digit, a thousands separator follows when the digits still to its right number a
  // positive multiple of three.
  auto emitIntDigit = [&](int index) {  // index into intDigits
    out += QChar(intDigits[static_cast<size_t>(index)]);
    const int fromRight = n - 1 - index;
    if (s.thousands && fromRight > 0 && fromRight % 3 == 0) out += fs.ThousandSeparator;
  };
  for (const Token& t : s.tokens) {
    switch (t.kind) {
      case Token::Digit:
        if (afterPoint) {
          if (fractionPlaceholder < static_cast<int>(fraction.size()))
            out += QChar(fraction[static_cast<size_t>(fractionPlaceholder)]);
          ++fractionPlaceholder;
        } else {
          // Placeholder p stands for the digit (k - 1 - p) places left of the
          // point; digits beyond the placeholders all go to the first one.
          const int position = s.intPlaceholders - 1 - intPlaceholder;
          // Example: "#0" of 1234: the first placeholder writes the surplus "12" and its own "3",
          // the second writes "4".
          if (intPlaceholder == 0)
            for (int i = 0; i < n - s.intPlaceholders; ++i) emitIntDigit(i);
          // A placeholder left of all digits writes nothing; the padding above lets that happen
          // only to '#' placeholders before the first '0'.
          if (position < n) emitIntDigit(n - 1 - position);
          ++intPlaceholder;
        }
        break;
      case Token::Point:
        afterPoint = true;
        // The separator is written only when fraction digits remain, so "0.##" of 2 gives "2", not
        // "2.".
        if (!fraction.empty()) out += fs.DecimalSeparator;
        break;
      case Token::Exponent:
        out += t.text[0];
        out += ExponentText(r.exponent, t.text[1] == u'+', t.exponentZeros);
        afterPoint = true;
        break;
      case Token::Literal: out += t.text; break;
      case Token::Comma: break;
    }
  }
  if (s.intPlaceholders == 0 && n > 0) {
    // A format without integer placeholders still shows the integer part.
    const int at = negative ? 1 : 0;
    // The integer digits go after any minus sign: ".00" of 12.5 renders ".50" and becomes "12.50".
    out.insert(at, QString::fromLatin1(intDigits.c_str()));
  }
  return out;
}

// ---------------------------------------------------------------- Format

[[noreturn]] void BadFormat(const QString& fmt) {
  throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(fmt));
}

bool ReadNumber(const QString& fmt, int& i, int& value) {
  const int start = i;
  value = 0;
  while (i < fmt.size() && fmt[i].isDigit()) {
    // Capped at 1,000,000 so a long digit run cannot overflow int; i ends past the digits, and
    // false means there were none.
    value = std::min(value * 10 + fmt[i].digitValue(), 1000000);
    ++i;
  }
  return i > start;
}

// Accepts an optional sign, digits with at most one occurrence of the given decimal separator, and
// an optional exponent with at least one digit; the whole trimmed text must be used and group
// separators are refused. With ',' as separator, "1,5e3" gives 1500.
bool ParseDecimalText(const QString& text, QChar decimalSeparator, double& value) {
  const QString trimmed = text.trimmed();
  std::string ascii;
  int i = 0;
  const int n = static_cast<int>(trimmed.size());
  if (i < n && (trimmed[i] == u'+' || trimmed[i] == u'-'))
    ascii += static_cast<char>(trimmed[i++].unicode());
  int mantissaDigits = 0;
  while (i < n && trimmed[i] >= u'0' && trimmed[i] <= u'9') {
    ascii += static_cast<char>(trimmed[i++].unicode());
    ++mantissaDigits;
  }
  if (i < n && trimmed[i] == decimalSeparator) {
    ascii += '.';
    ++i;
    while (i < n && trimmed[i] >= u'0' && trimmed[i] <= u'9') {
      ascii += static_cast<char>(trimmed[i++].unicode());
      ++mantissaDigits;
    }
  }
  // At least one mantissa digit is required, so ".", "-" or "e5" alone fail, while ".5" passes.
  if (mantissaDigits == 0) return false;
  if (i < n && (trimmed[i] == u'e' || trimmed[i] == u'E')) {
    ascii += 'e';
    ++i;
    if (i < n && (trimmed[i] == u'+' || trimmed[i] == u'-'))
      ascii += static_cast<char>(trimmed[i++].unicode());
    int exponentDigits = 0;
    while (i < n && trimmed[i] >= u'0' && trimmed[i] <= u'9') {
      ascii += static_cast<char>(trimmed[i++].unicode());
      ++exponentDigits;
    }
    if (exponentDigits == 0) return false;
  }
  if (i != n) return false;
  const char* begin = ascii.data() + (ascii[0] == '+' ? 1 : 0);
  double parsed = 0;
  const auto result = std::from_chars(begin, ascii.data() + ascii.size(), parsed);
  // Values beyond double's range, such as "1e400", fail here.
  if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size() ||
      !std::isfinite(parsed))
    return false;
  value = parsed;
  return true;
}

}  // namespace

// ---------------------------------------------------------------- public

FormatSettings FormatSettings::English() {
  // Only the month and day names come from US English; separators and formats keep the values
  // FormatSettings starts with.
  FormatSettings s;
  FillNames(s, QLocale(QLocale::English, QLocale::UnitedStates));
  return s;
}

FormatSettings FormatSettings::FromLocale(const QLocale& Locale) {
  FormatSettings s;
  // Only the first character of each locale separator is taken; an empty one leaves the default.
  if (!Locale.decimalPoint().isEmpty()) s.DecimalSeparator = Locale.decimalPoint()[0];
  if (!Locale.groupSeparator().isEmpty()) s.ThousandSeparator = Locale.groupSeparator()[0];
  s.ShortDateFormat = FromQtDateTimeFormat(Locale.dateFormat(QLocale::ShortFormat));
  s.LongDateFormat = FromQtDateTimeFormat(Locale.dateFormat(QLocale::LongFormat));
  s.ShortTimeFormat = FromQtDateTimeFormat(Locale.timeFormat(QLocale::ShortFormat));
  s.LongTimeFormat = FromQtDateTimeFormat(Locale.timeFormat(QLocale::LongFormat));
  // The date separator is read from the translated short date format and the time separator from
  // the translated long time format.
  s.DateSeparator = FirstSeparator(s.ShortDateFormat, u'/');
  s.TimeSeparator = FirstSeparator(s.LongTimeFormat, u':');
  if (!Locale.amText().isEmpty()) s.TimeAMString = Locale.amText();
  if (!Locale.pmText().isEmpty()) s.TimePMString = Locale.pmText();
  if (!Locale.currencySymbol().isEmpty()) s.CurrencyString = Locale.currencySymbol();
  FillNames(s, Locale);
  return s;
}

const FormatSettings& CurrentFormatSettings() {
  return Current();
}

void SetFormatSettings(const FormatSettings& Settings) {
  Current() = Settings;
}

QString FormatFloat(const QString& Format, double Value) {
  return FormatFloat(Format, Value, CurrentFormatSettings());
}

namespace {

// A chart formats the same few label values many times a frame (spacing
// the labels, sizing the axis, drawing them), and each call parses the
// picture format afresh, so recent results are remembered. A text depends
// only on the format, the value's bits and the two separators. Each value
// has a set of Ways places: round label values differ only in their top
// bits, and a frame's hundred or so of them must not push each other out.
class TFormatFloatMemo {
 public:
  static TFormatFloatMemo& Instance() {
    // thread_local gives each thread its own memo, so Find and Remember need no lock and one
    // thread's results are not seen by another.
    thread_local TFormatFloatMemo Memo;
    return Memo;
  }

  // The remembered text, or nullptr.
  const QString* Find(const QString& Format, double Value, const FormatSettings& Settings) const {
    // The value is compared by its bit pattern, so 0.0 and -0.0 are kept apart and a NaN still
    // matches itself.
    const std::uint64_t B = Bits(Value);
    const std::size_t First = SetOf(Format, B) * Ways;
    for (std::size_t W = First; W < First + Ways; ++W) {
      const TEntry& E = FEntries[W];
      if (E.Used && E.Bits == B && E.Decimal == Settings.DecimalSeparator &&
          E.Thousand == Settings.ThousandSeparator && E.Format == Format)
        return &E.Text;
    }
    return nullptr;
  }
  // Takes the set's oldest place. Long formats and texts (a chart file's
  // literal axis format) are not kept: the memo stays small whatever the
  // files hold, with the bound the canvas's text memo uses.
  void Remember(const QString& Format, double Value, const FormatSettings& Settings,
                const QString& Text) {
    if (Format.size() > MaxLength || Text.size() > MaxLength) return;
    const std::size_t Set = SetOf(Format, Bits(Value));
    std::uint8_t& Next = FNextWay[Set];
    // Next cycles through 0..3, so the place overwritten is the one in this set written longest
    // ago.
    FEntries[Set * Ways + Next] = {
        true, Format, Bits(Value), Settings.DecimalSeparator, Settings.ThousandSeparator, Text};
    Next = static_cast<std::uint8_t>((Next + 1) % Ways);
  }

 private:
  struct TEntry {
    bool Used = false;
    QString Format;
    std::uint64_t Bits = 0;
    QChar Decimal;
    QChar Thousand;
    QString Text;
  };
  static constexpr qsizetype MaxLength = 256;
  static constexpr int SetBits = 8;
  static constexpr std::size_t Sets = std::size_t(1) << SetBits;
  static constexpr std::size_t Ways = 4;

  static std::uint64_t Bits(double Value) { return std::bit_cast<std::uint64_t>(Value); }
  // Every bit of the value and of the format's hash stirred into the top
  // bits, which pick the set.
  static std::size_t SetOf(const QString& Format, std::uint64_t ValueBits) {
    std::uint64_t X = ValueBits ^ qHash(Format);
    X = (X ^ (X >> 30)) * 0xBF58476D1CE4E5B9ull;
    X = (X ^ (X >> 27)) * 0x94D049BB133111EBull;
    X ^= X >> 31;
    return static_cast<std::size_t>(X >> (64 - SetBits));
  }

  std::array<TEntry, Sets * Ways> FEntries;
  std::array<std::uint8_t, Sets> FNextWay{};
};

QString FormatFloatAfresh(const QString& Format, double Value, const FormatSettings& Settings) {
  // Empty formats and magnitudes of 1e18 or more use general form with 15 digits instead of a
  // picture.
  if (!std::isfinite(Value)) return NonFinite(Value);
  if (Format.isEmpty() || std::fabs(Value) >= 1e18)
    return FloatToStrF(Value, TFloatFormat::ffGeneral, 15, 0, Settings);
  const QStringList sections = SplitSections(Format);
  bool negative = Value < 0;
  int chosen = 0;
  // A second section that is present and not empty formats negatives without an automatic minus;
  // an empty one falls back to the first section with a minus.
  if (negative && sections.size() >= 2 && !sections[1].isEmpty()) {
    chosen = 1;
    negative = false;  // the negative section writes its own sign
  }
  Section section = ParseSection(sections[chosen]);
  Rounded rounded = RoundForSection(Value, section);
  // A value that rounds to zero loses its minus, and a non-empty third section takes over: with
  // "0.0;(0.0);-", -0.04 rounds to zero under "(0.0)" and shows "-".
  if (rounded.value.Digits.empty()) {
    negative = false;  // nothing is left to be negative
    if (sections.size() >= 3 && !sections[2].isEmpty()) {
      section = ParseSection(sections[2]);
      rounded = RoundForSection(0.0, section);
    }
  }
  return RenderSection(section, rounded, negative, Settings);
}

}  // namespace

QString FormatFloat(const QString& Format, double Value, const FormatSettings& Settings) {
  TFormatFloatMemo& Memo = TFormatFloatMemo::Instance();
  // A hit skips parsing; a miss formats afresh and is remembered for later calls with the same
  // format, value bits and separators.
  if (const QString* Known = Memo.Find(Format, Value, Settings)) return *Known;
  QString Text = FormatFloatAfresh(Format, Value, Settings);
  Memo.Remember(Format, Value, Settings, Text);
  return Text;
}

QString FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits) {
  return FloatToStrF(Value, Format, Precision, Digits, CurrentFormatSettings());
}

QString FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits,
                    const FormatSettings& Settings) {
  if (!std::isfinite(Value)) return NonFinite(Value);
  switch (Format) {
    case TFloatFormat::ffGeneral: return GeneralText(Value, Precision, Digits, Settings);
    case TFloatFormat::ffExponent: return ExponentFormText(Value, Precision, Digits, Settings);
    case TFloatFormat::ffFixed:
    case TFloatFormat::ffNumber:
    case TFloatFormat::ffCurrency: {
      // Precision is clamped to 1..18 and Digits to 0..18; the value is taken to 15 significant
      // digits before rounding to Digits decimals.
      Precision = std::clamp(Precision, 1, 18);
      Digits = std::clamp(Digits, 0, 18);
      Decimal d = ToDecimal(Value, 15);
      // ffFixed with more integer digits than Precision switches to exponent form with three
      // exponent digits: 123456 at precision 4 gives "1.235E+005".
      if (d.Exponent > Precision && Format == TFloatFormat::ffFixed)
        return ExponentFormText(Value, Precision, 3, Settings);
      RoundDigits(d, d.Exponent + Digits);
      const QString sign = Value < 0 && !d.Digits.empty() ? QStringLiteral("-") : QString();
      // ffNumber and ffCurrency group thousands, and ffCurrency puts CurrencyString between sign
      // and digits: -1234.5 with Digits 2 and ',' grouping gives "-", the currency, then
      // "1,234.50".
      const QString number = FixedText(d, Digits, Format != TFloatFormat::ffFixed, Settings);
      if (Format == TFloatFormat::ffCurrency) return sign + Settings.CurrencyString + number;
      return sign + number;
    }
  }
  return QString();
}

QString FloatToStr(double Value) {
  return FloatToStrF(Value, TFloatFormat::ffGeneral, 15, 0, CurrentFormatSettings());
}

QString IntToStr(long long Value) {
  return QString::number(Value);
}

// Each spec is %[index:][-][width][.precision]type, with '*' taking width or precision from the
// next integer argument, clamped to ±1,000,000, and "%%" writing '%'. Type letters are
// case-insensitive; a missing argument, a wrong type or an unknown letter raises EConvertError
// through BadFormat.
QString Format(const QString& Fmt, std::initializer_list<FormatArg> Args) {
  const FormatSettings& fs = CurrentFormatSettings();
  const std::vector<FormatArg> args(Args);
  size_t next = 0;
  auto take = [&](size_t index) -> const FormatArg& {
    if (index >= args.size()) BadFormat(Fmt);
    return args[index];
  };
  auto takeInt = [&]() {
    const auto* value = std::get_if<long long>(&take(next++).Value());
    if (value == nullptr) BadFormat(Fmt);
    return static_cast<int>(std::clamp<long long>(*value, -1000000, 1000000));
  };
  QString out;
  for (int i = 0; i < Fmt.size(); ++i) {
    if (Fmt[i] != u'%') {
      out += Fmt[i];
      continue;
    }
    if (++i >= Fmt.size()) BadFormat(Fmt);
    if (Fmt[i] == u'%') {
      out += u'%';
      continue;
    }
    // [index:]
    int number = 0;
    const int save = i;
    if (ReadNumber(Fmt, i, number) && i < Fmt.size() && Fmt[i] == u':') {
      // An index moves the argument counter, so later specs continue after it: "%1:s %s" takes
      // arguments 1 and 2.
      next = static_cast<size_t>(number);
      ++i;
    } else {
      i = save;
    }
    bool leftAlign = false;
    if (i < Fmt.size() && Fmt[i] == u'-') {
      leftAlign = true;
      ++i;
    }
    int width = -1;
    if (i < Fmt.size() && Fmt[i] == u'*') {
      width = takeInt();
      ++i;
    } else if (!ReadNumber(Fmt, i, width)) {
      // ReadNumber leaves 0 when it finds no digits, so the no-width mark is restored.
      width = -1;
    }
    int precision = -1;
    if (i < Fmt.size() && Fmt[i] == u'.') {
      ++i;
      if (i < Fmt.size() && Fmt[i] == u'*') {
        precision = takeInt();
        ++i;
      } else if (!ReadNumber(Fmt, i, precision)) {
        precision = 0;
      }
    }
    if (i >= Fmt.size()) BadFormat(Fmt);
    const QChar type = Fmt[i].toLower();
    const auto& value = take(next++).Value();
    QString text;
    if (type == u'd' || type == u'u' || type == u'x') {
      const auto* integer = std::get_if<long long>(&value);
      if (integer == nullptr || (type == u'u' && *integer < 0)) BadFormat(Fmt);
      const bool negative = *integer < 0 && type == u'd';
      // Negating through unsigned arithmetic keeps the most negative long long from overflowing.
      // For x a negative value is not negated and shows its 64-bit two's complement, -1 as
      // FFFFFFFFFFFFFFFF.
      const unsigned long long magnitude = negative
                                               ? 0ull - static_cast<unsigned long long>(*integer)
                                               : static_cast<unsigned long long>(*integer);
      text = QString::number(magnitude, type == u'x' ? 16 : 10).toUpper();
      // Precision pads the digits with zeros before the minus is added: "%.4d" of -7 gives
      // "-0007".
      if (precision > text.size()) text = QString(precision - text.size(), u'0') + text;
      if (negative) text.prepend(u'-');
    } else if (type == u'e' || type == u'f' || type == u'g' || type == u'n' || type == u'm') {
      double number = 0;
      if (const auto* real = std::get_if<double>(&value)) {
        number = *real;
      } else if (const auto* integer = std::get_if<long long>(&value)) {
        number = static_cast<double>(*integer);
      } else {
        BadFormat(Fmt);
      }
      // Integer arguments are accepted and converted; without a precision e and g use 15 digits, f
      // and n 2 decimals, and m the settings' CurrencyDecimals.
      if (type == u'e')
        text = FloatToStrF(number, TFloatFormat::ffExponent, precision < 0 ? 15 : precision, 3, fs);
      if (type == u'f')
        text = FloatToStrF(number, TFloatFormat::ffFixed, 18, precision < 0 ? 2 : precision, fs);
      if (type == u'g')
        text = FloatToStrF(number, TFloatFormat::ffGeneral, precision < 0 ? 15 : precision, 0, fs);
      if (type == u'n')
        text = FloatToStrF(number, TFloatFormat::ffNumber, 18, precision < 0 ? 2 : precision, fs);
      if (type == u'm')
        text = FloatToStrF(number, TFloatFormat::ffCurrency, 18,
                           precision < 0 ? fs.CurrencyDecimals : precision, fs);
    } else if (type == u's') {
      const auto* string = std::get_if<QString>(&value);
      if (string == nullptr) BadFormat(Fmt);
      text = precision >= 0 ? string->left(precision) : *string;
    } else {
      BadFormat(Fmt);
    }
    // Width pads with spaces, on the left unless '-' was given, and never cuts a longer text.
    if (width > text.size()) {
      const QString pad(width - text.size(), u' ');
      text = leftAlign ? text + pad : pad + text;
    }
    out += text;
  }
  return out;
}

int StrToInt(const QString& Text) {
  int value = 0;
  if (!TryStrToInt(Text, value))
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Text));
  return value;
}

// Accepts a sign, then "$" or "0x" for hexadecimal, then digits only: "-$80000000" gives
// -2147483648.
bool TryStrToInt(const QString& Text, int& Value) {
  QString text = Text.trimmed();
  bool negative = false;
  if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) {
    negative = text[0] == u'-';
    text.remove(0, 1);
  }
  int base = 10;
  if (text.startsWith(u'$')) {
    base = 16;
    text.remove(0, 1);
  } else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    base = 16;
    text.remove(0, 2);
  }
  if (text.isEmpty()) return false;
  long long magnitude = 0;
  for (QChar c : text) {
    const int digit = c.isDigit() ? c.digitValue()
                      : (base == 16 && c.toLower() >= u'a' && c.toLower() <= u'f')
                          ? c.toLower().unicode() - 'a' + 10
                          : -1;
    // QChar::isDigit is true for digits of other scripts too, so characters above 127 are refused
    // here.
    if (digit < 0 || c.unicode() > 127) return false;
    magnitude = magnitude * base + digit;
    // The magnitude may reach 2147483648 for the negative limit, which keeps the next
    // multiplication within long long; the positive limit is checked after the sign is applied.
    if (magnitude > 2147483648LL) return false;
  }
  const long long value = negative ? -magnitude : magnitude;
  if (value > 2147483647LL) return false;
  Value = static_cast<int>(value);
  return true;
}

double StrToFloat(const QString& Text) {
  double value = 0;
  if (!TryStrToFloat(Text, value))
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(Text));
  return value;
}

bool TryStrToFloat(const QString& Text, double& Value) {
  return TryStrToFloat(Text, Value, CurrentFormatSettings());
}

bool TryStrToFloat(const QString& Text, double& Value, const FormatSettings& Settings) {
  return ParseDecimalText(Text, Settings.DecimalSeparator, Value);
}
