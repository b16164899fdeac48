#include "common/LearnersNames.h"

#include <QByteArrayView>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringDecoder>

namespace common {

namespace {

bool IsBlank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The characters of UTF-8 text, each as it is written: a byte order mark is kept as a
// character like any other, a byte sequence that is no character is U+FFFD.
QList<uint> Characters(const std::string& text) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  const QString decoded = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  return decoded.toUcs4();
}

}  // namespace

std::string fLearnersName(const std::string& typed, NameFault& fault) {
  size_t first = 0;
  size_t last = typed.size();
  while (first < last && IsBlank(static_cast<unsigned char>(typed[first]))) ++first;
  while (last > first && IsBlank(static_cast<unsigned char>(typed[last - 1]))) --last;
  const std::string name = typed.substr(first, last - first);
  fault = NameFault::None;
  const QList<uint> characters = Characters(name);
  for (const uint c : characters) {
    // Control characters (C0, DEL, C1) break the lines a name is shown in; format
    // characters (direction marks and overrides, zero-width characters) are not seen,
    // yet change how a name shows: "abc" U+202E "fed" shows as "abcdef".
    const QChar::Category category = QChar::category(static_cast<char32_t>(c));
    if (category == QChar::Other_Control) {
      fault = NameFault::ControlCharacter;
      return name;
    }
    if (category == QChar::Other_Format) {
      fault = NameFault::FormatCharacter;
      return name;
    }
  }
  if (name.empty()) fault = NameFault::Empty;
  else if (characters.size() > static_cast<qsizetype>(kLongestName)) fault = NameFault::TooLong;
  return name;
}

std::string fNameFaultMessage(NameFault fault) {
  switch (fault) {
    case NameFault::TooLong: return "Please use a Name of at most " + std::to_string(kLongestName) + " characters";
    case NameFault::ControlCharacter:
      return "Please use a Name without tabs, line breaks or other control characters";
    case NameFault::FormatCharacter:
      return "Please use a Name without invisible formatting characters (marks that turn the text's direction, "
             "zero-width characters)";
    case NameFault::None:
    case NameFault::Empty: break;
  }
  return "";
}

}  // namespace common
