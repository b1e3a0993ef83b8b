/*
 * Flattens a page and the forms it draws into one list of operations. Read takes one operator with
 * its operands at a time, gathers path-building operators until another operator follows, and
 * passes both to Add, which appends to operations_. For a Do, Add first tries WriteOut, which
 * calls Read again one level deeper. If the form must stay whole, WriteOut cuts the list back to
 * where it stood and Add writes the Do itself. Names that a form's content uses go through
 * AddResource into resources_, since they may mean something else on the page.
 */
#include "host/pdf/content/content_program.h"

#include <algorithm>
#include <span>
#include <unordered_map>
#include <utility>

#include "host/pdf/document.h"
#include "host/runtime/atoms.h"

namespace host {
namespace {

using Kind = Operation::Kind;

constexpr int kMostFormDepth = 12;
// Tested before a form's bytes are added, so the total can pass it by one form.
constexpr size_t kMostFormBytes = 32 << 20;
/// What even an empty form is counted as, against `kMostFormBytes`.
constexpr size_t kFormOverhead = 256;

struct OperatorInfo {
  Kind kind = Kind::kOther;
  bool buildsPath = false;
  const char* category = nullptr;  ///< Of the resource that an operand names.
  size_t nameFromEnd = 1;          ///< Which operand that is; the last is 1.
};

const OperatorInfo& InfoOf(std::string_view name) {
  static const auto kOperators = [] {
    std::unordered_map<std::string_view, OperatorInfo> all = {
        {"Tj", {Kind::kShow}},
        {"TJ", {Kind::kShow}},
        {"q", {Kind::kSave}},
        {"Q", {Kind::kRestore}},
        {"BT", {Kind::kBeginText}},
        {"ET", {Kind::kEndText}},
        {"BMC", {Kind::kBeginMark}},
        {"BDC", {.kind = Kind::kBeginMark, .category = "Properties"}},
        {"EMC", {Kind::kEndMark}},
        {"Tc", {Kind::kCharacterSpacing}},
        {"Tw", {Kind::kWordSpacing}},
        {"Tf", {.kind = Kind::kFont, .category = "Font", .nameFromEnd = 2}},
        {"Do", {.kind = Kind::kDraw, .category = "XObject"}},
        {"sh", {.kind = Kind::kDraw, .category = "Shading"}},
        {"gs", {.category = "ExtGState"}},
        {"cs", {.kind = Kind::kFillSpace, .category = "ColorSpace"}},
        {"CS", {.category = "ColorSpace"}},
        {"DP", {.category = "Properties"}},
    };
    for (const char* op : {"m", "l", "c", "v", "y", "h", "re", "W", "W*"}) all[op] = {.buildsPath = true};
    // The operator n is in no list, so "0 0 9 9 re W n" becomes a kOther operation: it clips but
    // paints nothing.
    for (const char* op : {"S", "s", "f", "F", "f*", "B", "B*", "b", "b*", "BI"}) all[op] = {Kind::kDraw};
    for (const char* op : {"g", "rg", "k"}) all[op] = {Kind::kFillSpace};
    for (const char* op : {"sc", "scn"}) all[op] = {Kind::kFillColor};
    return all;
  }();
  static constexpr OperatorInfo kPlain;
  const auto found = kOperators.find(name);
  return found == kOperators.end() ? kPlain : found->second;
}

/// An operand, counted from the last, which is 1. One that is missing is of no kind.
const Token& OperandOf(const std::vector<Token>& tokens, size_t fromEnd) {
  static const Token kMissing;
  // The operator itself stands last: for "/F1 12 Tf", 1 gives 12, 2 gives /F1 and 3 gives
  // kMissing.
  return fromEnd < tokens.size() ? tokens[tokens.size() - 1 - fromEnd] : kMissing;
}

void AppendSource(std::string& text, std::span<const Token> tokens) {
  // A token's source begins where the token before it ended, so the blanks between them come
  // along.
  for (const Token& token : tokens) text += token.source;
}

std::string Trimmed(std::string text) { return text.erase(0, text.find_first_not_of(" \t\r\n")); }

/// A pattern is placed in the space of the content that names it, and an inline image's names cannot be changed.
bool IsBoundToForm(const std::vector<Token>& tokens, Object resources) {
  const std::string_view name = tokens.back().value;
  if (name == "BI") return resources.Get("ColorSpace").IsDict();
  return (name == "scn" || name == "SCN") && OperandOf(tokens, 1).kind == Token::Kind::kName;
}

/// The opening of marked content without its identifier, or nothing when it has none.
std::optional<std::string> WithoutIdentifier(const std::vector<Token>& tokens, Object resources) {
  const auto key = [&](std::string_view name) {
    return std::ranges::find_if(
        tokens, [&](const Token& token) { return token.kind == Token::Kind::kName && token.value == name; });
  };
  const Token& last = OperandOf(tokens, 1);
  const bool named = last.kind == Token::Kind::kName &&
                     resources.Get("Properties").Get(std::string(last.value).c_str()).Get("MCID").IsInteger();
  const auto mcid = key("MCID");
  if (!named && mcid == tokens.end()) return std::nullopt;
  // Properties given by name are dropped whole, as are inline ones without ActualText; only the
  // tag stays.
  if (named || key("ActualText") == tokens.end()) return NameSyntax(tokens[0].value) + " BMC";

  std::string text;
  AppendSource(text, {tokens.begin(), mcid});
  // Skips the key and the one token after it: "/Span <</MCID 3 /ActualText (a)>> BDC" loses "/MCID
  // 3". The minimum keeps the operator even when the key is the last operand.
  AppendSource(text, {std::min(mcid + 1, tokens.end() - 2) + 1, tokens.end()});
  return text;
}

// Indirect values are shared by reference and direct ones copied, so entries put into the copy
// later leave the source dictionary as it was.
Object ShallowCopy(Document& document, Object dict) {
  const Object copy = document.NewDict();
  for (const auto& [key, value] : dict.Entries()) {
    copy.Put(AtomName(key).data(), value.IsIndirect() ? value : document.Copy(value, false));
  }
  return copy;
}

// Does what drawing a form implies: the matrix comes first because the box is in the form's own
// space. Matrix [1 0 0 1 10 20] and box [0 0 100 50] give "1 0 0 1 10 20 cm 0 0 100 50 re W n".
std::string FormOpening(Object form) {
  std::string text;
  if (const Object matrix = form.Get("Matrix"); matrix.Size() == 6) {
    for (const Object number : matrix.Elements()) text += NumberSyntax(number.AsNumber()) + " ";
    text += "cm ";
  }
  if (const std::optional<Rect> box = form.Get("BBox").AsRect()) {
    for (const double number : {box->x0, box->y0, box->Width(), box->Height()}) text += NumberSyntax(number) + " ";
    text += "re W n";
  }
  return text;
}

}  // namespace

ContentProgram::ContentProgram(const Page& page)
    : document_(page.Owner()), resources_(ShallowCopy(document_, page.Resources())) {
  // Names are looked up in the page's own dictionary, while resources_ is the copy that grows. At
  // depth 0 Read can only return true.
  Read(page.Content(), {.resources = page.Resources()});
}

std::string ContentProgram::AddResource(const char* category, Object resource) {
  // A new resource gets an empty entry here, so the count used below is at least 1.
  std::string& name = addedNames_[{category, resource.Id()}];
  if (!name.empty()) return name;

  Object& dict = ownCategories_[category];
  // Until it is copied, a category may be an object shared with the page, and adding to it would
  // change the page.
  if (dict.IsNull()) {
    dict = ShallowCopy(document_, resources_.Get(category));
    resources_.Put(category, dict);
  }
  // The first resource tries "Kx1", and "Kx2" if the category already has that name.
  for (size_t number = addedNames_.size(); name.empty() || !dict.Get(name.c_str()).IsNull(); ++number) {
    name = "Kx" + std::to_string(number);
  }
  dict.Put(name.c_str(), resource.IsIndirect() ? resource : document_.Copy(resource, false));
  return name;
}

bool ContentProgram::Read(std::string_view content, const Source& source) {
  OperationReader reader(content, document_, source.resources);
  std::string path;
  while (true) {
    const std::vector<Token>& tokens = reader.Next();
    if (tokens.empty()) return true;
    // Operations already added from this form stay in the list until WriteOut cuts them off.
    if (source.depth > 0 && IsBoundToForm(tokens, source.resources)) return false;
    if (InfoOf(tokens.back().value).buildsPath) {
      AppendSource(path, tokens);
    } else {
      Add(tokens, std::exchange(path, {}), source);
    }
  }
}

void ContentProgram::Add(const std::vector<Token>& tokens, std::string path, const Source& source) {
  const std::string_view name = tokens.back().value;
  const Token& last = OperandOf(tokens, 1);
  if (name == "'" || name == "\"") return AddQuoted(tokens);
  if (name == "Do" && WriteOut(source.resources.Get("XObject").Get(std::string(last.value).c_str()), source)) return;

  const std::optional<std::string> opening = name == "BDC" ? WithoutIdentifier(tokens, source.resources) : std::nullopt;
  path += opening ? *opening : TextOf(tokens, source);
  // The kind follows the operator as read, so a BDC rewritten as BMC is still kBeginMark.
  operations_.push_back({InfoOf(name).kind, Trimmed(std::move(path)), last.number});
}

std::string ContentProgram::TextOf(const std::vector<Token>& tokens, const Source& source) {
  const OperatorInfo& info = InfoOf(tokens.back().value);
  const Token& operand = OperandOf(tokens, info.nameFromEnd);
  const bool renamed = source.depth > 0 && info.category != nullptr && operand.kind == Token::Kind::kName;
  const Object resource =
      renamed ? source.resources.Get(info.category).Get(std::string(operand.value).c_str()) : Object();

  std::string text;
  for (const Token& token : tokens) {
    // Compares addresses, so only the operand in the naming position changes, not another token
    // spelled alike. A name without a resource, such as /DeviceRGB, usually stays as written.
    if (&token == &operand && !resource.IsNull()) {
      text += NameSyntax(AddResource(info.category, resource));
    } else {
      text += token.source;
    }
  }
  return text;
}

// Splits the operator into its documented steps, so that spacing and text are separate operations:
// 1 0.5 (a) " becomes "1 Tw", "0.5 Tc", "T*" and "<61> Tj".
void ContentProgram::AddQuoted(const std::vector<Token>& tokens) {
  if (tokens.back().value == "\"") {
    const double word = OperandOf(tokens, 3).number;
    const double character = OperandOf(tokens, 2).number;
    operations_.push_back({Kind::kWordSpacing, NumberSyntax(word) + " Tw", word});
    operations_.push_back({Kind::kCharacterSpacing, NumberSyntax(character) + " Tc", character});
  }
  operations_.push_back({Kind::kOther, "T*"});
  operations_.push_back({Kind::kShow, StringSyntax(OperandOf(tokens, 1).value) + " Tj"});
}

bool ContentProgram::WriteOut(Object form, const Source& source) {
  // A form with OC can be hidden as optional content, which its bare operations could not express.
  if (!form.IsStream() || !form.Get("Subtype").IsName("Form") || !form.Get("OC").IsNull()) return false;
  if (source.depth >= kMostFormDepth || formBytes_ > kMostFormBytes || keptForms_.contains(form.Id())) return false;

  const std::string content = form.StreamData();
  formBytes_ += content.size() + kFormOverhead;
  const size_t first = operations_.size();
  operations_.push_back({Kind::kSave, "q"});
  operations_.push_back({Kind::kOther, FormOpening(form)});

  // While it is being read, a form that draws itself finds itself among those to keep.
  keptForms_.insert(form.Id());
  const Object resources = form.Get("Resources");
  // A form without resources of its own uses those of the content that draws it.
  const bool free = Read(content, {resources.IsDict() ? resources : source.resources, source.depth + 1});
  // The identifier stays in keptForms_ on this path, so later draws of the form are refused
  // without reading it again.
  if (!free || std::ranges::count(std::span(operations_).subspan(first), Kind::kShow, &Operation::kind) == 0) {
    operations_.resize(first);
    return false;
  }
  // Lets the next draw of the same form be written out too.
  keptForms_.erase(form.Id());
  // Starts after the opening q, so a stray Q in the form cannot close it.
  Balance(first + 1);
  operations_.push_back({Kind::kRestore, "Q"});
  return true;
}

void ContentProgram::Balance(size_t first) {
  struct Pair {
    Kind opening;
    Kind closing;
    const char* closingText;
  };
  for (const Pair& pair : {Pair{Kind::kBeginMark, Kind::kEndMark, "EMC"}, Pair{Kind::kSave, Kind::kRestore, "Q"}}) {
    size_t open = 0;
    for (Operation& operation : std::span(operations_).subspan(first)) {
      if (operation.kind == pair.opening) ++open;
      if (operation.kind != pair.closing) continue;
      if (open == 0) {
        // A surplus closing is blanked, not erased, so the span being walked stays valid.
        operation = {};
      } else {
        --open;
      }
    }
    // For "Q q q" the Q is blanked and two are appended.
    operations_.insert(operations_.end(), open, {pair.closing, pair.closingText});
  }
}

}  // namespace host
