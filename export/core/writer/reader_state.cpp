/*
 * Models what an RTF reader would know after the markup passed in. ReadMarkup walks the
 * characters: an opening brace saves the current format, a closing one brings it back, and a
 * backslash hands over to ReadControl, which splits off word and parameter for Apply. State
 * carries over between calls, so markup has to arrive in document order. Plain characters in
 * markup set no content flag; ReadText reports text instead.
 */
#include "export/core/writer/reader_state.h"

#include <algorithm>
#include <charconv>

#include "foundation/text/characters.h"

namespace {

std::string_view TakeWord(std::string_view& markup) {
  const std::string_view word(markup.begin(), std::find_if_not(markup.begin(), markup.end(), IsASCIILetter));
  markup.remove_prefix(word.size());
  return word;
}

// Without digits nothing is taken off and the result is nullopt. A number that overflows int32_t
// is taken off, but yields nullopt as well.
std::optional<int32_t> TakeParameter(std::string_view& markup) {
  int32_t parameter = 0;
  const auto [end, error] = std::from_chars(markup.data(), markup.data() + markup.size(), parameter);
  markup.remove_prefix(end - markup.data());
  return error == std::errc() ? std::optional(parameter) : std::nullopt;
}

}  // namespace

void ReaderState::ReadMarkup(std::string_view markup) {
  while (!markup.empty()) {
    const char c = markup.front();
    markup.remove_prefix(1);
    endsInControlWord_ = false;
    if (c == '\\') {
      ReadControl(markup);
    } else if (c == '{') {
      outerFormats_.push_back(format_);
    } else if (c == '}' && !outerFormats_.empty()) {
      format_ = outerFormats_.back();
      outerFormats_.pop_back();
      // An \annotation read at depth 2 stores 2. The brace that brings the depth down to 1
      // therefore closes the comment's group.
      if (outerFormats_.size() < commentDepth_) commentDepth_ = 0;
    }
  }
}

void ReaderState::ReadText() { paragraphHasText_ = pageHasContent_ = true; }

void ReaderState::ReadControl(std::string_view& markup) {
  const std::string_view word = TakeWord(markup);
  if (word.empty()) {
    if (!markup.empty()) markup.remove_prefix(1);
    return;
  }
  Apply(word, TakeParameter(markup));
  endsInControlWord_ = true;
}

void ReaderState::Apply(std::string_view word, std::optional<int32_t> parameter) {
  if (word == "plain") {
    format_ = kDefaultRunFormat;
  } else if (word == "b") {
    // A bare \b has no parameter, and nullopt differs from 0, so it turns bold on; \b0 turns it
    // off.
    format_.bold = parameter != 0;
  } else if (word == "i") {
    format_.italic = parameter != 0;
  } else if (word == "cf") {
    format_.color = parameter.value_or(kDefaultRunFormat.color);
  } else if (word == "f") {
    format_.font = parameter.value_or(kDefaultRunFormat.font);
  } else if (word == "fs") {
    format_.size = parameter.value_or(kDefaultRunFormat.size);
  } else if (commentDepth_ == 0) {
    ApplyToParagraph(word);
  }
}

void ReaderState::ApplyToParagraph(std::string_view word) {
  if (word == "annotation") {
    commentDepth_ = outerFormats_.size();
  } else if (word == "pard") {
    ++paragraphResets_;
    inFrame_ = false;
  } else if (word == "absw") {
    inFrame_ = true;
  } else if (word == "pict") {
    pageHasContent_ = true;
  } else if (word == "pagebb" || word == "page") {
    emptyLinesOnPage_ = 0;
    pageHasContent_ = false;
  } else if (word == "par" || word == "cell" || word == "nestcell" || word == "sect") {
    // At size 24 an empty paragraph adds 24 * 25 / 2 = 300 twips.
    if (word == "par" && !pageHasContent_) emptyLinesOnPage_ += LineHeightOf(format_.size);
    paragraphHasText_ = false;
    followsFrame_ = inFrame_;
  }
}
