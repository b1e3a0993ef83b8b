/*
 * Turns RTF into paragraphs of runs in a single pass. Step takes one character at a time and sends
 * it on as a group brace, a control word, a symbol or text. The state in effect sits on a stack of
 * groups, and Add compares it with that of the last run to decide whether a new run begins. A
 * parser serves for one Parse, which moves the paragraphs out.
 */
#include "tests/export/support/rtf_reader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <set>

namespace {

// Text in these groups is dropped, and so are the paragraph ends in them.
const std::set<std::string> kHiddenGroups = {"fonttbl", "colortbl", "stylesheet", "info", "sp", "pict", "nonesttables"};
const std::set<std::string> kParagraphEnds = {"par", "cell", "nestcell", "sect"};
const std::set<std::string> kCharacterWords = {"b", "i", "cf", "f", "fs", "ul", "strike", "up", "cs", "twoinone"};
const std::set<std::string> kParagraphWords = {"s",  "ls", "ilvl", "intbl", "itap", "pagebb", "fi",   "li",   "ri",
                                               "sa", "sb", "sl",   "qc",    "qr",   "qj",     "absw", "posx", "posy"};

class Parser {
 public:
  explicit Parser(std::string_view rtf) : rest_(rtf) {}

  std::vector<RtfParagraph> Parse() {
    while (!rest_.empty() && !groups_.empty()) Step(Take(1).front());
    // The stack starts with one group outside those of the file. A missing closing brace leaves
    // two or more, and a surplus one empties the stack and ends the loop; both fail here.
    EXPECT_EQ(groups_.size(), 1U) << "The groups do not balance.";
    return std::move(paragraphs_);
  }

 private:
  struct Group {
    std::map<std::string, int> words{{"fs", 24}};
    bool hidden = false;
    int fallbackLength = 1;
  };

  std::string_view Take(size_t count) {
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(taken.size());
    return taken;
  }

  void Step(char c) {
    if (c == '{') {
      // A group starts with a copy of the state around it, and its closing brace brings the old
      // state back: in {\b x}y only x is bold.
      groups_.push_back(groups_.back());
    } else if (c == '}') {
      groups_.pop_back();
    } else if (c == '\\' && !rest_.empty()) {
      std::isalpha(static_cast<unsigned char>(rest_.front())) ? ReadWord() : ReadSymbol(Take(1).front());
    } else if (c != '\n') {
      Add(static_cast<unsigned char>(c));
    }
  }

  void ReadSymbol(char symbol) {
    if (symbol == '\'') {
      // The two hex digits are taken as the code point itself, with no code page: \'e9 becomes
      // <U+00E9>.
      Add(std::stoi(std::string(Take(2)), nullptr, 16));
    } else if (symbol == '*') {
      // A shape's instructions hold its text.
      groups_.back().hidden |= !rest_.starts_with("\\shpinst");
    } else {
      Add(symbol);
    }
  }

  void ReadWord() {
    const std::string word(Take(rest_.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")));
    int parameter = 1;
    // Without digits nothing is taken and the parameter stays 1, so \b means 1 and \b0 means 0.
    Take(std::from_chars(rest_.data(), rest_.data() + rest_.size(), parameter).ptr - rest_.data());
    // One blank belongs to the control word; a second would be text.
    if (rest_.starts_with(' ')) Take(1);

    Group& group = groups_.back();
    if (kHiddenGroups.contains(word)) group.hidden = true;
    if (kParagraphEnds.contains(word) && !group.hidden) paragraphs_.emplace_back();
    if (word == "tab") Add('\t');
    if (word == "uc") group.fallbackLength = parameter;
    if (word == "u") {
      Add(parameter);
      toSkip_ = group.fallbackLength;
    }
    Format(group.words, word, parameter);
  }

  static void Format(std::map<std::string, int>& words, const std::string& word, int parameter) {
    // A 0 is stored only to be erased just below, so that text after \b0 has the same words as
    // text that never was bold.
    if (kCharacterWords.contains(word) || kParagraphWords.contains(word)) words[word] = parameter;
    std::erase_if(words, [&](const auto& entry) {
      return entry.second == 0 || (word == "ulnone" && entry.first == "ul") ||
             (word == "pard" && kParagraphWords.contains(entry.first)) ||
             (word == "plain" && kCharacterWords.contains(entry.first));
    });
    // Must follow the erasing, which has just removed fs with the other character words.
    if (word == "plain") words["fs"] = 24;
  }

  void Add(int character) {
    if (toSkip_ > 0) {
      --toSkip_;
      return;
    }
    const Group& group = groups_.back();
    if (group.hidden) return;
    std::vector<RtfRun>& runs = paragraphs_.back().runs;
    // Runs split only where the words differ: a\b b\b0 c gives three, but a\b\b0 c gives one.
    if (runs.empty() || runs.back().words != group.words) runs.push_back({"", group.words});
    char spelled[16];
    std::snprintf(spelled, sizeof spelled, character < 0x80 ? "%c" : "<U+%04X>", character);
    runs.back().text += spelled;
  }

  std::string_view rest_;
  std::vector<Group> groups_{1};
  std::vector<RtfParagraph> paragraphs_{1};
  int toSkip_ = 0;
};

}  // namespace

int RtfRun::operator[](const std::string& word) const { return words.contains(word) ? words.at(word) : 0; }

std::string RtfParagraph::Text() const {
  std::string text;
  for (const RtfRun& run : runs) text += run.text;
  // When all is blank this erases everything, and the line below then erases from 0 of an empty
  // string.
  text.erase(0, text.find_first_not_of(' '));
  return text.erase(text.find_last_not_of(' ') + 1);
}

RtfDocument::RtfDocument(std::string_view rtf) : paragraphs(Parser(rtf).Parse()) {}

std::vector<std::string> RtfDocument::Texts() const {
  std::vector<std::string> texts;
  for (const RtfParagraph& paragraph : paragraphs) {
    if (std::string text = paragraph.Text(); !text.empty()) texts.push_back(std::move(text));
  }
  return texts;
}

RtfRun RtfDocument::RunOf(std::string_view text) const {
  for (const RtfParagraph& paragraph : paragraphs) {
    for (const RtfRun& run : paragraph.runs) {
      // The text must lie within one run, so a phrase whose look changes midway is not found.
      if (run.text.find(text) != std::string::npos) return run;
    }
  }
  ADD_FAILURE() << "No run holds \"" << text << "\".";
  return {};
}
