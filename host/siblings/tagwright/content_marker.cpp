#include "host/siblings/tagwright/content_marker.h"

#include <algorithm>
#include <span>
#include <utility>

#include "host/pdf/content/shown_glyphs.h"
#include "host/pdf/document.h"
#include "host/runtime/atoms.h"

namespace host::tagwright {
namespace {

using Kind = Operation::Kind;

constexpr int32_t kNothingPainted = -2;
constexpr int32_t kSeveralParts = -3;
/// The width of the added space character, in ems.
constexpr double kBlankWidth = 0.25;

/// A stretch of what one operation paints.
struct Cut {
  int32_t part = kNoPart;
  uint32_t codeEnd = 0;
  bool blankAfter = false;
  double em = 1;  ///< Of its font.
  bool black = false;
};

int32_t Combined(int32_t a, int32_t b) {
  if (a == kNothingPainted || b == kNothingPainted) return a == kNothingPainted ? b : a;
  return a == b ? a : kSeveralParts;
}

std::vector<std::vector<Cut>> CutsOf(std::span<const Operation> operations, const PageContent& content,
                                     const Assignment& assignment) {
  std::vector<std::vector<Cut>> cuts(operations.size());
  // An operation that is not text cannot be cut: it goes to the first part that has a share in it.
  const auto add = [&](uint32_t operation, const Cut& cut) {
    if (operation >= cuts.size()) return;
    std::vector<Cut>& own = cuts[operation];
    const bool divisible = operations[operation].kind == Kind::kShow;
    if (own.empty() || (divisible && (own.back().part != cut.part || own.back().blankAfter))) {
      own.push_back(cut);
    } else if (divisible || own.back().part == kNoPart) {
      own.back() = cut;
    }
  };
  for (size_t index = 0; const Glyph& glyph : content.glyphs) {
    add(glyph.operation, {assignment.partOfGlyph[index], glyph.codeEnd, assignment.blankAfterGlyph[index],
                          content.RunOf(glyph).em, assignment.blackGlyph[index]});
    ++index;
  }
  for (size_t index = 0; const Drawing& drawing : content.drawings)
    add(drawing.operation, {assignment.partOfDrawing[index++]});
  // What an author marked as an artifact stays as it is.
  std::vector<bool> inArtifact{false};
  for (size_t index = 0; index < operations.size(); ++index) {
    const Operation& operation = operations[index];
    if (operation.kind == Kind::kBeginMark)
      inArtifact.push_back(inArtifact.back() || operation.text.starts_with("/Artifact"));
    if (operation.kind == Kind::kEndMark && inArtifact.size() > 1) inArtifact.pop_back();
    if (operation.Paints() && cuts[index].empty() && !inArtifact.back())
      cuts[index].push_back({assignment.unrecordedMarks});
  }
  return cuts;
}

bool Opens(Kind kind) { return kind == Kind::kSave || kind == Kind::kBeginText || kind == Kind::kBeginMark; }

/// The kind that `kind` closes, or `kOther`.
Kind OpeningOf(Kind kind) {
  if (kind == Kind::kRestore) return Kind::kSave;
  if (kind == Kind::kEndText) return Kind::kBeginText;
  return kind == Kind::kEndMark ? Kind::kBeginMark : Kind::kOther;
}

/// A pair of operators such as "BT" and "ET", with all between them.
struct Group {
  size_t last = 0;
  int32_t part = kSeveralParts;
};

/// The group that each operation opens. Sequences must nest with these.
std::vector<Group> GroupsOf(std::span<const Operation> operations, const std::vector<std::vector<Cut>>& cuts) {
  std::vector<Group> groups(operations.size());
  std::vector<std::pair<size_t, int32_t>> open;
  const auto note = [&](int32_t part) {
    if (!open.empty()) open.back().second = Combined(open.back().second, part);
  };
  for (size_t index = 0; index < operations.size(); ++index) {
    for (const Cut& cut : cuts[index]) note(cut.part);
    const Kind kind = operations[index].kind;
    if (Opens(kind)) open.emplace_back(index, kNothingPainted);
    if (OpeningOf(kind) == Kind::kOther || open.empty()) continue;
    const auto [first, painted] = open.back();
    open.pop_back();
    groups[first] = {index, operations[first].kind == OpeningOf(kind) ? painted : kSeveralParts};
    note(groups[first].part);
  }
  return groups;
}

/// One "TJ" for each cut of a text-showing operation.
std::vector<std::string> Divide(const Operation& operation, std::span<const Cut> cuts, Document& document) {
  std::vector<std::string> pieces(cuts.size(), "[");
  size_t piece = 0;
  size_t shown = 0;
  OperationReader reader(operation.text, document, {});
  for (const Token& token : reader.Next()) {
    if (token.kind == Token::Kind::kNumber) pieces[piece].append(" ").append(token.source);
    std::string_view bytes = token.kind == Token::Kind::kString ? token.value : std::string_view();
    while (!bytes.empty()) {
      const bool isLast = piece + 1 == cuts.size();
      const size_t room = isLast ? bytes.size() : std::max<size_t>(cuts[piece].codeEnd, shown) - shown;
      const std::string_view taken = bytes.substr(0, room);
      pieces[piece] += StringSyntax(taken);
      bytes.remove_prefix(taken.size());
      shown += taken.size();
      if (!isLast && shown >= cuts[piece].codeEnd) ++piece;
    }
  }
  for (std::string& text : pieces) text += "] TJ";
  return pieces;
}

/// A font with a space character, which a subset may lack. There is one for each document.
class BlankFont {
 public:
  explicit BlankFont(Document& document) {
    const Object font = document.NewDict();
    font.Put("Type", Object::Name("Font"));
    font.Put("Subtype", Object::Name("Type1"));
    font.Put("BaseFont", Object::Name("Times-Roman"));
    font.Put("Encoding", Object::Name("WinAnsiEncoding"));
    dict_ = document.MakeIndirect(font);
  }

  Object Dict() const { return dict_; }

 private:
  Object dict_;
};

class Marker {
 public:
  Marker(ContentProgram& program, std::vector<std::vector<Cut>> cuts)
      : program_(program),
        document_(*program.Resources().Owner()),
        operations_(program.Operations()),
        cuts_(std::move(cuts)) {}

  MarkedContent Write() {
    const std::vector<Group> groups = GroupsOf(operations_, cuts_);
    for (size_t index = 0; index < operations_.size(); ++index) {
      const Kind kind = operations_[index].kind;
      if (Opens(kind) && groups[index].part >= 0) {
        Enter(groups[index].part);
        for (const size_t last = groups[index].last; index < last; ++index) WriteOperation(index);
      } else if (Opens(kind) || OpeningOf(kind) != Kind::kOther) {
        Enter(kNoPart);
      }
      WriteOperation(index);
    }
    Enter(kNoPart);
    size_t kept = 0;
    for (size_t index = 0; index < marked_.shown.size(); ++index) {
      if (shownObjects_[textObjectOfShown_[index]]) marked_.shown[kept++] = marked_.shown[index];
    }
    marked_.shown.resize(kept);
    return std::move(marked_);
  }

 private:
  struct TextState {
    const Operation* font = nullptr;
    std::string_view fillSpace;
    std::string_view fillColor;
    double characterSpacing = 0;
    double wordSpacing = 0;
    const Operation* wordSpacingSet = nullptr;  ///< The operation that set it, if any.
  };

  static constexpr size_t kOutsideText = static_cast<size_t>(-1);

  /// Makes `part` the one that is being written. What only set the state since the last painting goes with it.
  void Enter(int32_t part) {
    if (part != part_) {
      if (part_ != kNoPart) marked_.text += "EMC\n";
      if (part != kNoPart) marked_.sequences.push_back({.part = part, .offset = marked_.text.size()});
      part_ = part;
    }
    marked_.text += std::exchange(pending_, {});
  }

  void WriteOperation(size_t index) {
    const Operation& operation = operations_[index];
    const std::vector<Cut>& cuts = cuts_[index];
    Follow(operation);
    if (cuts.empty()) {
      pending_.append(operation.text).append("\n");
      if (Opens(operation.kind) || OpeningOf(operation.kind) != Kind::kOther) Enter(part_);
      return;
    }
    const std::vector<std::string> pieces =
        cuts.size() > 1 ? Divide(operation, cuts, document_) : std::vector{operation.text};
    for (size_t piece = 0; piece < cuts.size(); ++piece) {
      Enter(cuts[piece].part);
      const bool recolored = cuts[piece].black && operation.kind == Kind::kShow;
      if (recolored) marked_.text += "0 g ";
      if (operation.kind == Kind::kShow) NoteShown(index, cuts, piece, recolored, pieces[piece].size());
      marked_.text.append(pieces[piece]).append("\n");
      if (recolored) marked_.text.append(state_.fillSpace).append(" ").append(state_.fillColor).append("\n");
      if (cuts[piece].blankAfter && operation.kind == Kind::kShow) WriteBlank(cuts[piece].em);
    }
  }

  /// Piece `piece` of text-showing operation `index` is written next. Its glyphs stand as first read unless its text
  /// object gets a space character, which moves those after it, or the operation's pieces cannot be told apart.
  void NoteShown(size_t index, std::span<const Cut> cuts, size_t piece, bool recolored, size_t length) {
    if (textObject_ == kOutsideText) return;
    const bool ascending = std::ranges::adjacent_find(cuts, std::ranges::greater_equal(), &Cut::codeEnd) == cuts.end();
    if (recolored || !ascending) shownObjects_[textObject_] = false;
    const uint32_t begin = piece == 0 ? 0 : cuts[piece - 1].codeEnd;
    const uint32_t end = piece + 1 == cuts.size() ? ShownGlyphs::kNone : cuts[piece].codeEnd;
    marked_.shown.push_back({marked_.text.size(), length, static_cast<uint32_t>(index), begin, end});
    textObjectOfShown_.push_back(textObject_);
  }

  void Follow(const Operation& operation) {
    if (operation.kind == Kind::kBeginText) {
      textObject_ = shownObjects_.size();
      shownObjects_.push_back(true);
    }
    if (operation.kind == Kind::kEndText) textObject_ = kOutsideText;
    if (operation.kind == Kind::kWordSpacing) state_.wordSpacingSet = &operation;
    if (operation.kind == Kind::kOther && operation.text.ends_with("gs")) stateFromDictionary_ = true;
    if (operation.kind == Kind::kFont) state_.font = &operation;
    if (operation.kind == Kind::kFillSpace) {
      state_.fillSpace = operation.text;
      state_.fillColor = {};
    }
    if (operation.kind == Kind::kFillColor) state_.fillColor = operation.text;
    if (operation.kind == Kind::kCharacterSpacing) state_.characterSpacing = operation.number;
    if (operation.kind == Kind::kWordSpacing) state_.wordSpacing = operation.number;
    if (operation.kind == Kind::kSave) saved_.push_back(state_);
    if (operation.kind == Kind::kRestore && !saved_.empty()) {
      state_ = saved_.back();
      saved_.pop_back();
    }
  }

  /// Word spacing takes back the space's advance, so it has its width again for whoever sets the words anew.
  void WriteBlank(double em) {
    if (state_.font == nullptr) return;
    if (textObject_ == kOutsideText) {
      marked_.blanksKeepState = false;
    } else {
      shownObjects_[textObject_] = false;
    }
    // The font comes back as it was set unless a dictionary of graphics state may have set it since, and the word
    // spacing as it was set only if it is written as it was.
    const Operation* spacing = state_.wordSpacingSet;
    const std::string_view spacingSet =
        spacing == nullptr ? "0" : std::string_view(spacing->text).substr(0, spacing->text.find_first_of(" \t\r\n"));
    if (stateFromDictionary_ || spacingSet != NumberSyntax(state_.wordSpacing)) marked_.blanksKeepState = false;
    const double size = state_.font->number * em;
    const std::string font = NameSyntax(program_.AddResource("Font", document_.Attachment<BlankFont>().Dict()));
    marked_.text += font + " " + NumberSyntax(size) + " Tf " +
                    NumberSyntax(-kBlankWidth * size - state_.characterSpacing) + " Tw ( ) Tj " +
                    NumberSyntax(state_.wordSpacing) + " Tw " + state_.font->text + "\n";
  }

  ContentProgram& program_;
  Document& document_;
  std::span<const Operation> operations_;
  std::vector<std::vector<Cut>> cuts_;
  MarkedContent marked_;
  std::string pending_;
  int32_t part_ = kNoPart;
  TextState state_;
  std::vector<TextState> saved_;
  size_t textObject_ = kOutsideText;       ///< The one being written, counted from the first.
  std::vector<bool> shownObjects_;         ///< Of each text object, whether its glyphs stand as first read.
  std::vector<size_t> textObjectOfShown_;  ///< Of each of `marked_.shown`.
  bool stateFromDictionary_ = false;       ///< A dictionary of graphics state has been set.
};

}  // namespace

namespace {

/// `marked.text` with the openings of its sequences, into `data`; with `withShown`, also the same with a point in place
/// of each of `marked.shown` there. Each opening is written out once for both.
void Compose(const MarkedContent& marked, std::string& data, std::string* withShown) {
  const std::string& text = marked.text;
  std::span<const MarkedContent::Shown> shown;
  if (withShown != nullptr) shown = marked.shown;
  size_t written = 0;
  size_t writtenShown = 0;
  const auto writeUpTo = [&](size_t offset) {
    data.append(text, written, offset - written);
    written = offset;
    if (withShown == nullptr) return;
    withShown->append(text, writtenShown, offset - writtenShown);
    writtenShown = offset;
  };
  // What the operation shows is not read again.
  const auto writeShown = [&](const MarkedContent::Shown& point) {
    withShown->append(text, writtenShown, point.offset - writtenShown);
    *withShown += ShownPoint(point.operation, point.begin, point.end) + "()Tj";
    writtenShown = point.offset + point.length;
  };
  for (const MarkedContent::Sequence& sequence : marked.sequences) {
    for (; !shown.empty() && shown.front().offset < sequence.offset; shown = shown.subspan(1))
      writeShown(shown.front());
    writeUpTo(sequence.offset);
    const ContentElement& container = sequence.container;
    std::string opening = NameSyntax(AtomName(container.tag));
    opening += container.properties.IsDict() ? " " + ObjectSyntax(container.properties) + " BDC\n" : " BMC\n";
    data += opening;
    if (withShown != nullptr) *withShown += opening;
  }
  for (const MarkedContent::Shown& point : shown) writeShown(point);
  writeUpTo(text.size());
}

}  // namespace

std::string MarkedContent::Finish(std::string* withShown) const {
  std::string data;
  Compose(*this, data, withShown);
  return data;
}

MarkedContent MarkParts(ContentProgram& program, const PageContent& content, const Assignment& assignment) {
  return Marker(program, CutsOf(program.Operations(), content, assignment)).Write();
}

}  // namespace host::tagwright
