/*
 * Reads a dialog layout by recursive descent, straight from the characters. Each method consumes
 * its part of the grammar from the front of `rest_`, and Take alone moves that forward, which
 * keeps the line number right. Expressions are worked out as they are read, so a variable must be
 * assigned before its use and the resulting elements hold finished values. A fault raises at once,
 * with its line.
 */
#include "host/dialogs/layout.h"

#include <algorithm>
#include <charconv>

#include "host/dialogs/text_metrics.h"
#include "host/runtime/encodings.h"

namespace host {
namespace {

// Limits the recursion, so that deeply nested input raises an error before it can exhaust the
// stack. Elements, arguments and `max` each add a level.
constexpr int kMaxDepth = 32;
constexpr int64_t kMaxNumber = INT16_MAX;
constexpr std::string_view kKeyMark = "$$$";

[[noreturn]] void FailAt(int line, const std::string& fault) {
  Fail("Line " + std::to_string(line) + " of a dialog layout: " + fault + ".");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameCharacter(char c) { return IsDigit(c) || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

class Parser {
 public:
  // The source is only viewed, so it has to outlive the parser.
  Parser(std::string_view source, KStringDictionary dictionary) : rest_(source), dictionary_(dictionary) {}

  LayoutElement Layout() {
    std::string name = Name();
    // A name may start an assignment or the outermost element, and only the "=" behind it tells
    // which. The name is therefore read first and handed to Element.
    for (; Accept('='); name = Name()) {
      // The value is worked out before it is stored, so `w = w * 2;` builds on the earlier `w`.
      LayoutValue value = Expression(0);
      variables_[name] = std::move(value);
      Expect(';');
    }
    LayoutElement root = Element(name, 0);
    SkipSpace();
    if (!rest_.empty()) Reject("there is more after the dialog");
    return root;
  }

 private:
  [[noreturn]] void Reject(const std::string& fault) const { FailAt(line_, fault); }

  std::string_view Take(size_t count) {
    // `count` may be npos, when a search found nothing: substr then takes all that is left.
    // SkipSpace and Text rely on this at the end of the source.
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(taken.size());
    line_ += static_cast<int>(std::ranges::count(taken, '\n'));
    return taken;
  }

  void SkipSpace() { Take(rest_.find_first_not_of(" \t\r\n")); }

  bool Accept(char mark) {
    SkipSpace();
    // Take(1) cannot be empty after the match; it is there to consume the mark.
    return rest_.starts_with(mark) && !Take(1).empty();
  }

  void Expect(char mark) {
    if (!Accept(mark)) Reject(std::string("expected \"") + mark + '"');
  }

  std::string Name() {
    SkipSpace();
    // A name may begin with a digit, because Factor reads integers through here too.
    std::string name(Take(std::ranges::find_if_not(rest_, IsNameCharacter) - rest_.begin()));
    if (name.empty()) Reject("expected a name");
    return name;
  }

  LayoutElement Element(const std::string& name, int depth) {
    if (depth > kMaxDepth) Reject("nested too deeply");
    Expect('(');
    LayoutElement element = WithArguments(name, depth);
    if (Accept('{')) {
      while (!Accept('}')) element.children.push_back(Element(Name(), depth + 1));
    } else {
      Expect(';');
    }
    return element;
  }

  /// Reads from behind the opening parenthesis.
  LayoutElement WithArguments(const std::string& name, int depth) {
    LayoutElement call{.name = name, .line = line_};
    if (Accept(')')) return call;
    do {
      const std::string argument = Name();
      Expect(':');
      // emplace keeps the first value and reports false when the argument is already there.
      if (!call.arguments.emplace(argument, Expression(depth + 1)).second) Reject(argument + " is given twice");
    } while (Accept(','));
    Expect(')');
    return call;
  }

  LayoutValue Expression(int depth) {
    if (depth > kMaxDepth) Reject("nested too deeply");
    // A lone factor can be of any kind; a number is demanded only once a "*" follows. `2 * 3 * 4`
    // goes from 2 to 6 to 24, with the limit checked at each product. Two factors within the limit
    // cannot overflow the 64-bit product.
    LayoutValue value = Factor(depth);
    while (Accept('*')) value = InRange(int64_t{Number(value)} * Number(Factor(depth)));
    return value;
  }

  LayoutValue Factor(int depth) {
    if (Accept('\'')) return Text();
    const std::string name = Name();
    if (IsDigit(name.front())) return Integer(name);
    if (Accept('(')) return name == "max" ? Maximum(depth) : Call(WithArguments(name, depth));
    const auto variable = variables_.find(name);
    if (variable == variables_.end()) Reject("there is no variable " + name);
    return variable->second;
  }

  std::u16string Text() {
    // There is no escape, so a text cannot contain an apostrophe. Without a closing one, Take
    // swallows the rest and Expect raises.
    const std::string_view text = Take(rest_.find('\''));
    Expect('\'');
    if (!text.starts_with(kKeyMark)) return FromUtf8(text);
    const std::string key(text.substr(kKeyMark.size()));
    const std::u16string* found = dictionary_->Find(key);
    if (found == nullptr) Reject("the dictionary has no key " + key);
    return *found;
  }

  int32_t Integer(const std::string& digits) const {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // All characters were digits only if parsing stopped at the string's terminating zero: `12px`
    // stops at "p" and is rejected.
    if (error != std::errc() || *end != '\0') Reject(digits + " is no number");
    return InRange(value);
  }

  int32_t Maximum(int depth) {
    // Starting at 0 loses nothing, since the grammar has no minus sign. `max(3, 5 * 2, 7)` gives
    // 10.
    int32_t maximum = 0;
    do {
      maximum = std::max(maximum, Number(Expression(depth + 1)));
    } while (Accept(','));
    Expect(')');
    return maximum;
  }

  int32_t Call(const LayoutElement& call) const {
    if (call.name == "max_char_width") return kCharWidth;
    if (call.name != "kstring_width") Reject("there is no function " + call.name);
    const std::optional<std::u16string> text = call.Get<std::u16string>("kstring");
    // This names the line where the call began, while the parser's own Reject names the line
    // reached so far.
    if (!text) call.Reject("needs a kstring");
    return InRange(LabelWidth(*text));
  }

  int32_t Number(const LayoutValue& value) const {
    if (!std::holds_alternative<int32_t>(value)) Reject("expected a number");
    return std::get<int32_t>(value);
  }

  int32_t InRange(int64_t number) const {
    if (number > kMaxNumber) Reject("a number is too large");
    return static_cast<int32_t>(number);
  }

  std::string_view rest_;
  int line_ = 1;
  KStringDictionary dictionary_;
  // These share the map with the layout's own variables, so an assignment can replace them.
  std::map<std::string, LayoutValue> variables_{{"gStaticTextHeight", kLineHeight},
                                                {"align_left", Alignment::kLeft},
                                                {"align_row", Alignment::kRow},
                                                {"align_fill", Alignment::kFill},
                                                {"align_distribute", Alignment::kDistribute}};
};

}  // namespace

void LayoutElement::Reject(const std::string& fault) const { FailAt(line, name + " " + fault); }

LayoutElement ParseLayout(std::string_view source, KStringDictionary dictionary) {
  return Parser(source, dictionary).Layout();
}

}  // namespace host
