// Collects a `PageContent` from what the library reports while it runs a page. Private to this folder.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/pdf/content/glyph_reader.h"
#include "host/pdf/content/page_content.h"
#include "host/pdf/content/shown_glyphs.h"
#include "host/pdf/mupdf.h"

namespace host {

/// A colour as the library passes it. Without a space it is black.
struct Paint {
  fz_colorspace* space = nullptr;
  const float* color = nullptr;
};

/// Every operation may raise: the page is too large, or its forms are nested too deeply.
class Recorder {
 public:
  Recorder(Document& document, Object resources);

  void NoteOperation(uint32_t operation) { operation_ = operation; }
  /// Has each text-showing operation's glyphs kept in `shown`, as they are read, by the operation noted for them.
  void KeepShown(ShownGlyphs& shown) { keptShown_ = &shown; }
  /// `name` is the font's in the resources.
  void NoteFont(const char* name, pdf_font_desc* font);

  /// Text arrives between these two. Whatever else does belongs to the glyphs of a Type 3 font.
  void BeginShow(ShownStrings strings);
  void EndShow();
  /// Instead of a text-showing operation that is not drawn again: the glyphs that `shown` kept of `operation` whose
  /// bytes lie after `begin` and up to `end`. False when they cannot be told apart.
  bool ShowAgain(const ShownGlyphs& shown, uint32_t operation, uint32_t begin, uint32_t end);
  void AddText(const fz_text& text, const fz_matrix& matrix, Paint paint);
  void AddStrokedText(const fz_text& text, const fz_matrix& matrix, Paint paint);

  /// `stroke` is null for a filled path.
  void AddPath(const fz_path& path, const fz_stroke_state* stroke, const fz_matrix& matrix, Paint paint);
  void AddImage(fz_image* image, const Matrix& matrix);
  void AddShading(const Rect& box);
  void PushClip(const Rect& box);
  void PopClip();

  /// `properties` may be null.
  void BeginMark(std::string_view tag, pdf_obj* properties);
  void EndMark();
  void BeginForm(pdf_obj* form);
  void EndForm();

  PageContent Finish();

 private:
  struct Mark {
    Marking marking;
    size_t firstGlyph = 0;
    std::optional<std::u16string> actualText;
  };
  /// The page, or a form that is being drawn.
  struct Stream {
    Object resources;
    uint64_t id = 0;  ///< As in `SequenceId`.
    size_t outerMarks = 0;
  };

  /// Ends a text-showing operation whose glyphs from `run.firstGlyph` on have been added.
  void Close(TextRun run);
  void Keep(const TextRun& run);
  Marking CurrentMarking() const { return marks_.empty() ? Marking{} : marks_.back().marking; }
  void AddDrawing(Drawing drawing);
  void ReplaceText(size_t firstGlyph, std::u16string_view text);
  void CloseMarksOfStream();
  void CheckSize() const;

  Document& document_;
  PageContent content_;
  std::unordered_map<const fz_font*, LoadedFont> fonts_;
  std::vector<Stream> streams_;
  std::vector<Mark> marks_;
  std::vector<Rect> clips_;
  size_t formCount_ = 0;
  int actualTextDepth_ = 0;
  uint32_t operation_ = 0;
  GlyphReader reader_;
  std::optional<TextRun> shown_;  ///< The run of the text-showing operation in progress.
  ShownGlyphs* keptShown_ = nullptr;
};

}  // namespace host
