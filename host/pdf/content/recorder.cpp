/*
 * Turns the drawing calls of one page into runs, glyphs and drawings. A text-showing operation is
 * bracketed by `BeginShow` and `EndShow`: the glyphs read in between are appended to `content_`,
 * and `Close` then gives them a run and the current marking. While `shown_` is set, drawings are
 * dropped. Forms, marks and clips are stacks, and each form remembers how many marks were open
 * when it began, so that ends inside it cannot reach the marks outside. `Finish` closes what is
 * left open and moves the content out.
 */
#include "host/pdf/content/recorder.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "host/pdf/content/characters.h"
#include "host/pdf/document.h"
#include "host/runtime/errors.h"

namespace host {
namespace {

// Forms that draw each other many times can make a small file endless.
constexpr size_t kMostFormDepth = 40;
// Counts the forms begun over the whole page, not those open at one time.
constexpr size_t kMostForms = 500'000;
// Glyphs, drawings and open marks count together against this.
constexpr size_t kMostItems = 2'000'000;
constexpr size_t kMostCharacters = 20'000'000;

// Only sizes the first reservation; a fuller page still grows past it.
constexpr size_t kGlyphsOfAFullPage = 8192;
constexpr uint32_t kWhite = 0xFFFFFF;
// The bottom of the clip stack, so that intersecting with the innermost clip needs no special
// case.
constexpr Rect kEverywhere{-1e6, -1e6, 1e6, 1e6};

// Each flag starts true and can only be cleared, since one part that fails decides for the whole
// path.
struct PathShape {
  bool rectilinear = true;
  bool closed = true;  ///< Every part of it ends where it began.
  /// Every part of it is a box with rounded corners, or a line: its level and upright lines turn through short curves.
  bool rounded = true;
};

/// A corner's curve spans no more than this share of the shorter side of the box that it rounds.
constexpr double kRoundedCornerShare = 0.25;

// Walks the path with a pen that tracks the current part. A part is judged only when the next one
// starts, because the size of its box is not known before then.
PathShape ShapeOf(const fz_path& path) {
  struct Pen {
    Point start;
    Point at;
    bool open = false;
    PathShape shape;
    Rect part;              ///< The bounds of the part being drawn.
    double widestTurn = 0;  ///< Of its curves, the longest side of the box of one.

    void MoveTo(Point to) {
      shape.closed = shape.closed && !open;
      // The curves are measured against the finished box: in one of 40 by 20, a curve may span up
      // to 5 along either axis.
      shape.rounded = shape.rounded && widestTurn <= kRoundedCornerShare * std::min(part.Width(), part.Height());
      start = at = to;
      open = false;
      part = {to.x, to.y, to.x, to.y};
      widestTurn = 0;
    }
    // For a curve, `to` is its end point. The control points are ignored, so both the curve's box
    // and the part's bounds come from end points alone.
    void LineTo(Point to, bool straight) {
      const bool levelOrUpright = at.x == to.x || at.y == to.y;
      shape.rectilinear = shape.rectilinear && straight && levelOrUpright;
      if (straight) {
        shape.rounded = shape.rounded && levelOrUpright;
      } else {
        widestTurn = std::max({widestTurn, std::abs(to.x - at.x), std::abs(to.y - at.y)});
      }
      part = Union(part, {to.x, to.y, to.x, to.y});
      at = to;
      open = at.x != start.x || at.y != start.y;
    }
    void Close() {
      at = start;
      open = false;
    }
  } pen;
  fz_path_walker walker{};
  walker.moveto = [](fz_context*, void* data, float x, float y) { static_cast<Pen*>(data)->MoveTo({x, y}); };
  walker.lineto = [](fz_context*, void* data, float x, float y) { static_cast<Pen*>(data)->LineTo({x, y}, true); };
  walker.curveto = [](fz_context*, void* data, float, float, float, float, float x, float y) {
    static_cast<Pen*>(data)->LineTo({x, y}, false);
  };
  walker.closepath = [](fz_context*, void* data) { static_cast<Pen*>(data)->Close(); };
  walker.rectto = [](fz_context*, void* data, float x0, float y0, float x1, float y1) {
    Pen& pen = *static_cast<Pen*>(data);
    pen.MoveTo({x0, y0});
    for (const Point corner : {Point{x1, y0}, Point{x1, y1}, Point{x0, y1}}) pen.LineTo(corner, true);
    pen.Close();
  };
  mupdf::Try([&](fz_context* context) { fz_walk_path(context, &path, &walker, &pen); });
  // No part follows the last one, so this move stands in for it and has the last part judged too.
  pen.MoveTo(pen.at);
  return pen.shape;
}

/// By the plain formulas of ISO 32000-1, 10.3, under which the black of any space is black.
uint32_t ColorOf(Paint paint) {
  // Gray, RGB and CMYK are computed here and other spaces are converted by the library. CMYK 0, 1,
  // 1, 0 gives 1, 0, 0 and so 0xFF0000. Heavy ink can take a component below zero, as 1 - 0.2 -
  // 0.9 does, and the packing below turns that into 0.
  if (paint.space == nullptr) return 0;
  const float* c = paint.color;
  float rgb[3] = {};
  switch (fz_colorspace_type(mupdf::Context(), paint.space)) {
    case FZ_COLORSPACE_GRAY:
      std::ranges::fill(rgb, c[0]);
      break;
    case FZ_COLORSPACE_RGB:
      std::copy_n(c, 3, rgb);
      break;
    case FZ_COLORSPACE_CMYK:
      std::transform(c, c + 3, rgb, [&](float ink) { return 1 - ink - c[3]; });
      break;
    default:
      mupdf::Try([&](fz_context* context) {
        fz_convert_color(context, paint.space, c, fz_device_rgb(context), rgb, nullptr, fz_default_color_params);
      });
  }
  uint32_t packed = 0;
  for (const float part : rgb)
    packed = packed << 8 | (part > 0 ? static_cast<uint32_t>(std::lround(std::min(part, 1.0F) * 255)) : 0);
  return packed;
}

// Both runs must already have a glyph, as the baselines are read from their first ones. A long run
// is therefore compared by where it began, and small steps cannot add up to a drift.
bool Continues(const TextRun& run, const TextRun& next, const PageContent& content) {
  constexpr double kBaselineTolerance = 0.01;
  return run.style == next.style && run.marking == next.marking && run.direction.x == next.direction.x &&
         run.direction.y == next.direction.y &&
         std::abs(content.glyphs[run.firstGlyph].baseline - content.glyphs[next.firstGlyph].baseline) <
             kBaselineTolerance;
}

std::u16string PlainTextOf(pdf_obj* string) {
  const char* utf8 = mupdf::Call([&](fz_context* context) { return pdf_to_text_string(context, string); });
  std::u16string text;
  while (*utf8 != '\0') {
    int character = 0;
    utf8 += fz_chartorune(&character, utf8);
    AppendPlain(text, static_cast<char32_t>(character));
  }
  return text;
}

/// Copies `glyphs` to the end of `to`, and their characters, from `text`, to the end of `toText`. A run's glyphs mostly
/// hold their characters one after another, and then these are copied at once.
void CopyGlyphs(std::span<const Glyph> glyphs, std::u16string_view text, std::vector<Glyph>& to,
                std::u16string& toText) {
  if (glyphs.empty()) return;
  const size_t first = to.size();
  to.insert(to.end(), glyphs.begin(), glyphs.end());
  const std::span<Glyph> copied = std::span(to).subspan(first);
  const uint32_t from = glyphs.front().textStart;
  uint32_t next = from;
  bool inOrder = true;
  for (const Glyph& glyph : glyphs) {
    inOrder = inOrder && glyph.textStart == next;
    next += glyph.textLength;
  }
  if (inOrder) {
    // The shift may wrap around, and the unsigned addition undoes it: with characters from 100
    // going to 30, it is 2^32 - 70, and 100 plus that is 30 again.
    const uint32_t shift = static_cast<uint32_t>(toText.size()) - from;
    toText.append(text.substr(from, next - from));
    for (Glyph& glyph : copied) glyph.textStart += shift;
    return;
  }
  // Characters that do not follow one another are copied glyph by glyph, which leaves them in
  // glyph order in `toText`.
  for (Glyph& glyph : copied) {
    const std::u16string_view characters = text.substr(glyph.textStart, glyph.textLength);
    glyph.textStart = static_cast<uint32_t>(toText.size());
    toText += characters;
  }
}

}  // namespace

Recorder::Recorder(Document& document, Object resources)
    : document_(document), streams_{{.resources = resources}}, clips_{kEverywhere} {
  content_.glyphs.reserve(kGlyphsOfAFullPage);
  content_.text.reserve(kGlyphsOfAFullPage);
}

// Has to come before the text that uses the font, since `AddText` skips spans whose font is not in
// `fonts_`. The name is looked up in the resources of the innermost stream, and a font already
// noted keeps its first entry.
void Recorder::NoteFont(const char* name, pdf_font_desc* font) {
  if (font == nullptr || fonts_.contains(font->font)) return;
  fonts_.try_emplace(font->font, document_, font, streams_.back().resources.Get("Font").Get(name));
}

void Recorder::BeginShow(ShownStrings strings) {
  reader_.Begin(strings);
  // Setting `shown_` is what marks the operation as in progress, for text and drawings alike.
  shown_.emplace().firstGlyph = static_cast<uint32_t>(content_.glyphs.size());
}

void Recorder::AddText(const fz_text& text, const fz_matrix& matrix, Paint paint) {
  if (!shown_ || reader_.IsDone()) return;
  const Matrix toUser = mupdf::Wrap(matrix);
  for (const fz_text_span* span = text.head; span != nullptr; span = span->next) {
    const auto font = fonts_.find(span->font);
    if (font == fonts_.end()) continue;
    // `RunFor` supplies a whole new run, so the start of the operation is carried over by hand.
    // With several spans, the last one read gives the run its style and direction.
    const uint32_t firstGlyph = shown_->firstGlyph;
    shown_ = font->second.RunFor(mupdf::Wrap(span->trm).Then(toUser));
    shown_->firstGlyph = firstGlyph;
    shown_->style.color = ColorOf(paint);
    reader_.Read(*span, font->second, toUser, shown_->direction, content_);
  }
}

void Recorder::AddStrokedText(const fz_text& text, const fz_matrix& matrix, Paint paint) {
  // Filling and then stroking is how a font without a bold face is made bold.
  if (shown_ && reader_.IsDone()) shown_->style.bold = true;
  // If filling has already read all the strings, this returns at once and the glyphs are not added
  // twice.
  AddText(text, matrix, paint);
}

void Recorder::EndShow() {
  std::optional<TextRun> run = std::exchange(shown_, std::nullopt);
  if (!run || run->firstGlyph == content_.glyphs.size()) return;
  // Keeping comes before closing, because `Close` writes run, operation and `opensShowing` into
  // the glyphs, and the kept ones are to be as they were read.
  if (keptShown_ != nullptr) Keep(*run);
  Close(*run);
}

// With `begin` 4 and `end` 10, a glyph whose `codeEnd` is 4 is left out, and one at 6 is taken in
// and becomes 2, counted from the new start. An operation that kept nothing succeeds without
// adding anything; one drawn several times returns false before the content is touched.
bool Recorder::ShowAgain(const ShownGlyphs& shown, uint32_t operation, uint32_t begin, uint32_t end) {
  const uint32_t show = operation < shown.showOf.size() ? shown.showOf[operation] : ShownGlyphs::kNone;
  if (show == ShownGlyphs::kSeveral) return false;
  if (show == ShownGlyphs::kNone) return true;
  TextRun run = shown.shows[show];
  const auto kept = std::span(shown.glyphs).subspan(run.firstGlyph, run.endGlyph - run.firstGlyph);
  run.firstGlyph = static_cast<uint32_t>(content_.glyphs.size());
  const auto within = [&](const Glyph& glyph) { return glyph.codeEnd > begin && glyph.codeEnd <= end; };
  // Mostly the operation is shown again whole.
  if (std::ranges::all_of(kept, within)) {
    CopyGlyphs(kept, shown.text, content_.glyphs, content_.text);
    for (Glyph& glyph : std::span(content_.glyphs).subspan(run.firstGlyph)) glyph.codeEnd -= begin;
  } else {
    for (Glyph glyph : kept) {
      if (!within(glyph)) continue;
      const auto characters = std::u16string_view(shown.text).substr(glyph.textStart, glyph.textLength);
      glyph.textStart = static_cast<uint32_t>(content_.text.size());
      glyph.codeEnd -= begin;
      content_.text += characters;
      content_.glyphs.push_back(glyph);
    }
  }
  if (run.firstGlyph < content_.glyphs.size()) Close(run);
  return true;
}

void Recorder::Keep(const TextRun& run) {
  ShownGlyphs& shown = *keptShown_;
  // Operations skipped over have drawn no glyphs so far and are filled in as `kNone`.
  if (shown.showOf.size() <= operation_) shown.showOf.resize(operation_ + 1, ShownGlyphs::kNone);
  uint32_t& show = shown.showOf[operation_];
  // A second drawing of the same operation, as in a form used twice, makes its entry ambiguous for
  // good. The glyphs of the first stay stored, but `showOf` no longer leads to them.
  if (show != ShownGlyphs::kNone) {
    show = ShownGlyphs::kSeveral;
    return;
  }
  show = static_cast<uint32_t>(shown.shows.size());
  TextRun& kept = shown.shows.emplace_back(run);
  // The kept run indexes the glyphs in `shown`, not those of the page, so both its ends are set
  // anew.
  kept.firstGlyph = static_cast<uint32_t>(shown.glyphs.size());
  CopyGlyphs(std::span(content_.glyphs).subspan(run.firstGlyph), content_.text, shown.glyphs, shown.text);
  kept.endGlyph = static_cast<uint32_t>(shown.glyphs.size());
}

// Needs at least one glyph from `run.firstGlyph` on, and these must be the last in the content.
// That lets the previous run absorb them just by moving its end. The marking is set first, since
// `Continues` compares it.
void Recorder::Close(TextRun run) {
  run.marking = CurrentMarking();
  if (content_.runs.empty() || !Continues(content_.runs.back(), run, content_)) content_.runs.push_back(run);
  content_.runs.back().endGlyph = static_cast<uint32_t>(content_.glyphs.size());
  content_.glyphs[run.firstGlyph].opensShowing = true;
  for (Glyph& glyph : std::span(content_.glyphs).subspan(run.firstGlyph)) {
    glyph.run = static_cast<uint32_t>(content_.runs.size() - 1);
    glyph.operation = operation_;
  }
  CheckSize();
}

void Recorder::AddPath(const fz_path& path, const fz_stroke_state* stroke, const fz_matrix& matrix, Paint paint) {
  if (shown_) return;
  // The library would allow for the longest mitre that the stroke could have.
  const double pen = stroke == nullptr ? 0 : std::abs(stroke->linewidth) * fz_matrix_expansion(matrix) / 2;
  // Bounded without the stroke, then widened by half the line width as scaled: a width of 2 under
  // an expansion of 3 adds 3 on each side.
  const Rect line =
      mupdf::Wrap(mupdf::Call([&](fz_context* context) { return fz_bound_path(context, &path, nullptr, matrix); }));
  Drawing drawing;
  drawing.box = {line.x0 - pen, line.y0 - pen, line.x1 + pen, line.y1 + pen};
  const PathShape shape = ShapeOf(path);
  drawing.rectilinear = shape.rectilinear;
  // The two flags exclude each other: a plain box would pass as rounded too, having no curves that
  // are too wide.
  drawing.rounded = !shape.rectilinear && shape.rounded;
  // Filling closes each part of a path.
  drawing.closed = stroke == nullptr || shape.closed;
  drawing.filled = stroke == nullptr;
  drawing.white = ColorOf(paint) == kWhite;
  AddDrawing(std::move(drawing));
}

void Recorder::AddImage(fz_image* image, const Matrix& matrix) {
  Drawing drawing;
  drawing.kind = Drawing::Kind::kImage;
  drawing.box = matrix.Apply(Rect{0, 0, 1, 1});
  drawing.image = std::make_shared<PlacedImage>(PlacedImage{Image(image), matrix});
  AddDrawing(std::move(drawing));
}

void Recorder::AddShading(const Rect& box) {
  Drawing drawing;
  drawing.kind = Drawing::Kind::kShading;
  drawing.box = box;
  AddDrawing(std::move(drawing));
}

void Recorder::AddDrawing(Drawing drawing) {
  drawing.box = Intersection(drawing.box, clips_.back());
  // Equal edges count as visible, so a level line without any height is kept.
  const bool visible = drawing.box.x0 <= drawing.box.x1 && drawing.box.y0 <= drawing.box.y1;
  if (shown_ || !visible) return;
  drawing.marking = CurrentMarking();
  drawing.operation = operation_;
  content_.drawings.push_back(std::move(drawing));
  CheckSize();
}

// Each entry already includes the clips around it, so the last alone is enough to cut a drawing.
void Recorder::PushClip(const Rect& box) { clips_.push_back(Intersection(clips_.back(), box)); }

void Recorder::PopClip() {
  // The first entry stays even if there are more pops than pushes, which keeps `clips_.back()`
  // valid.
  if (clips_.size() > 1) clips_.pop_back();
}

void Recorder::BeginMark(std::string_view tag, pdf_obj* properties) {
  fz_context* context = mupdf::Context();
  // Starts from the enclosing marking, so a nested mark with neither an identifier nor the
  // artifact tag passes on what surrounds it.
  Mark mark{CurrentMarking(), content_.glyphs.size(), std::nullopt};
  // A form that is drawn as part of a sequence may bring the identifiers of the file that it was taken from.
  const bool foreign = streams_.back().outerMarks > 0 && marks_[streams_.back().outerMarks - 1].marking.IsTagged();
  // An accepted identifier wins over the tag and replaces the enclosing marking whole, artifact
  // flag included. Inside a tagged sequence of the caller, the form's own identifiers are passed
  // over.
  if (pdf_obj* mcid = pdf_dict_gets(context, properties, "MCID"); pdf_is_int(context, mcid) != 0 && !foreign) {
    mark.marking = {.sequence = {streams_.back().id, pdf_to_int(context, mcid)}};
  } else if (tag == "Artifact") {
    mark.marking = {.sequence = {}, .artifact = true};
  }
  if (pdf_obj* text = pdf_dict_gets(context, properties, "ActualText"); pdf_is_string(context, text) != 0) {
    // An empty replacement is none, as it is for a structure element.
    if (std::u16string replacement = PlainTextOf(text); !replacement.empty()) {
      mark.actualText = std::move(replacement);
      ++actualTextDepth_;
    }
  }
  marks_.push_back(std::move(mark));
  CheckSize();
}

void Recorder::EndMark() {
  // An end without a beginning in this stream is ignored, or a form could close a mark of whoever
  // draws it.
  if (marks_.size() <= streams_.back().outerMarks) return;
  const Mark& mark = marks_.back();
  // Of nested replacements only the outermost is applied, as it covers the inner ones. `mark`
  // refers into `marks_`, so it is popped last.
  if (mark.actualText && --actualTextDepth_ == 0) ReplaceText(mark.firstGlyph, *mark.actualText);
  marks_.pop_back();
}

// The first glyph takes the whole text and the rest are emptied, so reading them in turn gives the
// replacement once. A mark that drew no glyphs has nothing to carry it, and its text is dropped.
void Recorder::ReplaceText(size_t firstGlyph, std::u16string_view text) {
  if (firstGlyph >= content_.glyphs.size()) return;
  content_.SetText(content_.glyphs[firstGlyph], text);
  for (Glyph& glyph : std::span(content_.glyphs).subspan(firstGlyph + 1)) {
    glyph.textLength = 0;
    glyph.absorbed = true;
  }
}

void Recorder::BeginForm(pdf_obj* form) {
  // The page itself is one of the streams, so forty forms may be nested and the next one fails.
  if (streams_.size() > kMostFormDepth || ++formCount_ > kMostForms) {
    Fail("a page draws too many forms within forms");
  }
  const Object stream = mupdf::Wrap(document_, form);
  const Object resources = stream.Get("Resources");
  // A form without resources uses those of the stream that draws it. Only one with an integer
  // `StructParents` numbers its sequences itself; otherwise they count as the outer stream's.
  streams_.push_back({.resources = resources.IsDict() ? resources : streams_.back().resources,
                      .id = stream.Get("StructParents").IsInteger() ? stream.Id() : streams_.back().id,
                      .outerMarks = marks_.size()});
}

void Recorder::EndForm() {
  // Comes before the pop, because the limit down to which marks are closed is stored in the
  // stream.
  CloseMarksOfStream();
  streams_.pop_back();
}

PageContent Recorder::Finish() {
  // Marks that the page never ended still get their replacement text applied here.
  CloseMarksOfStream();
  return std::move(content_);
}

void Recorder::CloseMarksOfStream() {
  while (marks_.size() > streams_.back().outerMarks) EndMark();
}

void Recorder::CheckSize() const {
  // Called after each addition, so a runaway page is stopped while it is being read, not once it
  // is complete.
  if (content_.glyphs.size() + content_.drawings.size() + marks_.size() > kMostItems ||
      content_.text.size() > kMostCharacters) {
    Fail("a page draws too much");
  }
}

}  // namespace host
