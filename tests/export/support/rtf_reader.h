// Reads RTF the way a word processor would, as far as tests need to see it. It shares no code with the plug-in.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

/// Text of one look. A character beyond ASCII is spelled `<U+00E9>`.
struct RtfRun {
  std::string text;
  /// The control words in effect, each with its parameter, or 1 when it has none. Those at 0 are absent.
  std::map<std::string, int> words;

  /// The parameter of `word`, or 0.
  int operator[](const std::string& word) const;
};

struct RtfParagraph {
  std::string Text() const;

  std::vector<RtfRun> runs;
};

class RtfDocument {
 public:
  /// Fails the test when the groups do not balance.
  explicit RtfDocument(std::string_view rtf);

  /// Each paragraph or cell that has text, without the blanks at its ends.
  std::vector<std::string> Texts() const;
  /// The first run that holds `text`. Fails the test when there is none.
  RtfRun RunOf(std::string_view text) const;

  /// The empty ones too.
  std::vector<RtfParagraph> paragraphs;
};
