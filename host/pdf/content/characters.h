// What reading a page needs to know about characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host {

inline constexpr char16_t kSoftHyphen = u'\u00AD';

/// As `AppendPlain`, for a character other than printable ASCII.
void AppendPlainUnusual(std::u16string& text, char32_t character);

/// Appends a character as running text has it: ligatures as their letters, white space of controls as a blank, and
/// nothing for other controls.
inline void AppendPlain(std::u16string& text, char32_t character) {
  if (character >= U' ' && character <= U'~') {
    text += static_cast<char16_t>(character);
  } else {
    AppendPlainUnusual(text, character);
  }
}

bool IsLetter(char16_t character);
bool IsLowercase(char16_t character);
bool IsUppercase(char16_t character);
bool IsDigit(char16_t character);
bool IsSpace(char16_t character);
bool IsHyphen(char16_t character);

/// The text without the blanks at its ends.
std::u16string_view Trimmed(std::u16string_view text);
bool HasRightToLeftClass(char16_t character);
/// The letter without its accents, as "o" for "\u00F6", which is where an alphabetical order sorts it.
char16_t BaseLetterOf(char16_t character);
/// The same, and quick for the scripts that come before Hebrew.
inline bool IsRightToLeft(char16_t character) { return character >= u'\u0590' && HasRightToLeftClass(character); }
/// Whether it is of a script that puts no blanks between words.
bool IsUnspaced(char16_t character);

/// The mark that an accent stands for when it is drawn over or under a letter.
std::optional<char16_t> CombiningFormOf(char16_t accent);
/// A letter with a combining mark, as one character where there is one.
std::u16string Composed(char16_t letter, char16_t mark);

}  // namespace host
