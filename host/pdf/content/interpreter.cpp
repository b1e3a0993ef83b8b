#include "host/pdf/content/interpreter.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/pdf/content/content_program.h"
#include "host/pdf/content/recorder.h"
#include "host/pdf/content/text_arrays.h"
#include "host/pdf/content/typography.h"
#include "host/pdf/content/unmeasured_glyphs.h"
#include "host/pdf/document.h"
#include "host/pdf/mupdf.h"
#include "host/pdf/page_runner.h"

namespace host {
namespace {

/// A marked-content point with this tag and a number tells which operation of a program comes next.
constexpr std::string_view kOperationTag = "KxOperation";
/// One with this tag tells that the next text-showing operation draws what was kept of an operation of a program.
constexpr std::string_view kShownTag = "KxShown";

/// A text-showing operation that is not drawn again, as in `ShownPoint`.
struct ShownPiece {
  uint32_t operation = 0;
  uint32_t begin = 0;
  uint32_t end = 0;
};

/// What an interpretation is given besides the content, and what it gives back besides what the content draws.
struct Aids {
  const TextArrays* arrays = nullptr;  ///< Those taken out of the content, if any.
  ShownGlyphs* keep = nullptr;         ///< Where each operation's glyphs are kept, if they are.
  const ShownGlyphs* shown = nullptr;  ///< Where the glyphs of operations that are not drawn again come from.
  bool* shownMismatch = nullptr;       ///< Set where a piece could not be taken from `shown`.
};

/// The state of one interpretation. The library's run processor does the work and reports to a device; some of its
/// operators are wrapped to learn what a device is not told.
struct Run {
  Recorder recorder;
  pdf_processor inner{};  ///< The operators as they were before they were wrapped.
  std::exception_ptr failure;
  const TextArrays* arrays = nullptr;  ///< Those taken out of the content, if any.
  const ShownGlyphs* shown = nullptr;  ///< Where the glyphs of operations that are not drawn again come from.
  std::optional<ShownPiece> next;      ///< The piece that the next text-showing operation stands for.
  bool shownMismatch = false;          ///< A piece could not be taken from `shown`.
  /// For each number of `arrays`, an array of it alone, as the library's lexer makes it.
  std::vector<mupdf::Owned<pdf_obj>> moves;
  /// Of the forms being drawn. The points that the interpretation puts into the content are not theirs to make.
  int formDepth = 0;
};

/// The run processor has no room for a pointer of its client's. No interpretation starts inside another.
Run* gRun = nullptr;

/// Makes `run` the one that the library's calls back report to, until it ends.
class CurrentRun {
 public:
  explicit CurrentRun(Run& run) { gRun = &run; }
  CurrentRun(const CurrentRun&) = delete;
  CurrentRun& operator=(const CurrentRun&) = delete;
  ~CurrentRun() { gRun = nullptr; }
};

/// Tells the recorder something, and keeps an exception from passing through the library. True when it was told.
template <typename Step>
bool Record(Step step) noexcept {
  if (gRun->failure) return false;
  try {
    step(gRun->recorder);
    return true;
  } catch (...) {
    gRun->failure = std::current_exception();
    return false;
  }
}

void ConnectText(fz_device& device) {
  device.fill_text = [](fz_context*, fz_device*, const fz_text* text, fz_matrix matrix, fz_colorspace* space,
                        const float* color, float, fz_color_params) {
    Record([&](Recorder& r) { r.AddText(*text, matrix, {space, color}); });
  };
  device.stroke_text = [](fz_context*, fz_device*, const fz_text* text, const fz_stroke_state*, fz_matrix matrix,
                          fz_colorspace* space, const float* color, float, fz_color_params) {
    Record([&](Recorder& r) { r.AddStrokedText(*text, matrix, {space, color}); });
  };
  device.ignore_text = [](fz_context*, fz_device*, const fz_text* text, fz_matrix matrix) {
    Record([&](Recorder& r) { r.AddText(*text, matrix, {}); });
  };
}

void ConnectDrawings(fz_device& device) {
  device.fill_path = [](fz_context*, fz_device*, const fz_path* path, int, fz_matrix matrix, fz_colorspace* space,
                        const float* color, float, fz_color_params) {
    Record([&](Recorder& r) { r.AddPath(*path, nullptr, matrix, {space, color}); });
  };
  device.stroke_path = [](fz_context*, fz_device*, const fz_path* path, const fz_stroke_state* stroke, fz_matrix matrix,
                          fz_colorspace* space, const float* color, float, fz_color_params) {
    Record([&](Recorder& r) { r.AddPath(*path, stroke, matrix, {space, color}); });
  };
  device.fill_shade = [](fz_context* context, fz_device*, fz_shade* shade, fz_matrix matrix, float, fz_color_params) {
    const fz_rect box = fz_bound_shade(context, shade, matrix);
    Record([&](Recorder& r) { r.AddShading(mupdf::Wrap(box)); });
  };
  device.fill_image = [](fz_context*, fz_device*, fz_image* image, fz_matrix matrix, float, fz_color_params) {
    Record([&](Recorder& r) { r.AddImage(image, mupdf::Wrap(matrix)); });
  };
  device.fill_image_mask = [](fz_context*, fz_device*, fz_image* image, fz_matrix matrix, fz_colorspace*, const float*,
                              float, fz_color_params) {
    Record([&](Recorder& r) { r.AddImage(image, mupdf::Wrap(matrix)); });
  };
}

void PushClip(fz_rect box) {
  Record([&](Recorder& r) { r.PushClip(mupdf::Wrap(box)); });
}

void ConnectClips(fz_device& device) {
  device.clip_path = [](fz_context* context, fz_device*, const fz_path* path, int, fz_matrix matrix, fz_rect) {
    PushClip(fz_bound_path(context, path, nullptr, matrix));
  };
  device.clip_stroke_path = [](fz_context* context, fz_device*, const fz_path* path, const fz_stroke_state* stroke,
                               fz_matrix matrix, fz_rect) { PushClip(fz_bound_path(context, path, stroke, matrix)); };
  device.clip_text = [](fz_context*, fz_device*, const fz_text* text, fz_matrix matrix, fz_rect) {
    Record([&](Recorder& r) { r.AddText(*text, matrix, {}); });
    PushClip(fz_infinite_rect);
  };
  device.clip_stroke_text = [](fz_context*, fz_device*, const fz_text*, const fz_stroke_state*, fz_matrix, fz_rect) {
    PushClip(fz_infinite_rect);
  };
  device.clip_image_mask = [](fz_context*, fz_device*, fz_image*, fz_matrix, fz_rect) { PushClip(fz_infinite_rect); };
  device.pop_clip = [](fz_context*, fz_device*) { Record([](Recorder& r) { r.PopClip(); }); };
}

/// Runs a text-showing operator and has its glyphs sent to the device at once. The processor would otherwise batch them
/// across marked content. Its "ET" does nothing but send them.
template <typename Operator>
void Show(fz_context* context, pdf_processor* processor, ShownStrings strings, Operator show) {
  if (const std::optional<ShownPiece> piece = std::exchange(gRun->next, std::nullopt); piece && gRun->shown) {
    // Nothing after it in its text object is drawn again, so the text matrix need not advance.
    Record([&](Recorder& r) {
      gRun->shownMismatch |= !r.ShowAgain(*gRun->shown, piece->operation, piece->begin, piece->end);
    });
    return;
  }
  if (!Record([&](Recorder& r) { r.BeginShow(strings); })) fz_throw(context, FZ_ERROR_ABORT, "the page is given up");
  fz_try(context) {
    show();
    gRun->inner.op_ET(context, processor);
  }
  fz_always(context) {
    Record([](Recorder& r) { r.EndShow(); });
  }
  fz_catch(context) { fz_rethrow(context); }
}

void WrapText(pdf_processor& processor) {
  processor.op_Tf = [](fz_context* context, pdf_processor* self, const char* name, pdf_font_desc* font, float size) {
    Record([&](Recorder& r) { r.NoteFont(name, font); });
    gRun->inner.op_Tf(context, self, name, font, size);
  };
  processor.op_TJ = [](fz_context* context, pdf_processor* self, pdf_obj* array) {
    Show(context, self, {.array = array}, [=] { gRun->inner.op_TJ(context, self, array); });
  };
  processor.op_Tj = [](fz_context* context, pdf_processor* self, char* bytes, size_t length) {
    Show(context, self, {.bytes = {bytes, length}}, [=] { gRun->inner.op_Tj(context, self, bytes, length); });
  };
  processor.op_squote = [](fz_context* context, pdf_processor* self, char* bytes, size_t length) {
    Show(context, self, {.bytes = {bytes, length}}, [=] { gRun->inner.op_squote(context, self, bytes, length); });
  };
  processor.op_dquote = [](fz_context* context, pdf_processor* self, float word, float letter, char* bytes,
                           size_t length) {
    Show(context, self, {.bytes = {bytes, length}},
         [=] { gRun->inner.op_dquote(context, self, word, letter, bytes, length); });
  };
}

std::optional<ShownPiece> ParseShownPoint(std::string_view numbers) {
  ShownPiece piece;
  uint32_t* const fields[] = {&piece.operation, &piece.begin, &piece.end};
  const char* at = numbers.data();
  const char* const end = numbers.data() + numbers.size();
  for (uint32_t* field : fields) {
    if (at != numbers.data() && (at == end || *at++ != '_')) return std::nullopt;
    const auto [next, error] = std::from_chars(at, end, *field);
    if (error != std::errc()) return std::nullopt;
    at = next;
  }
  return at == end ? std::optional(piece) : std::nullopt;
}

/// Shows a text array that was taken out of the content as the library's "TJ" shows it: a string as "Tj" does, and a
/// number as "TJ" does one alone.
void ShowArray(fz_context* context, pdf_processor* processor, const TextArrays::Array& array) {
  const TextArrays& arrays = *gRun->arrays;
  const std::span<const TextArrayElement> elements = arrays.ElementsOf(array);
  Show(context, processor, {.elements = elements}, [&] {
    for (const TextArrayElement& element : elements) {
      if (element.IsString()) {
        // The library only reads the bytes.
        gRun->inner.op_Tj(context, processor, const_cast<char*>(element.bytes), element.length);
      } else {
        gRun->inner.op_TJ(context, processor, gRun->moves[element.number].get());
      }
    }
  });
}

/// The number that follows `prefix` in `tag`, if it begins so.
std::optional<uint32_t> NumberAfter(std::string_view tag, std::string_view prefix) {
  if (!tag.starts_with(prefix)) return std::nullopt;
  uint32_t number = 0;
  std::from_chars(tag.data() + prefix.size(), tag.data() + tag.size(), number);
  return number;
}

void WrapMarkedContent(pdf_processor& processor) {
  processor.op_BMC = [](fz_context*, pdf_processor*, const char* tag) {
    Record([&](Recorder& r) { r.BeginMark(tag, nullptr); });
  };
  processor.op_BDC = [](fz_context*, pdf_processor*, const char* tag, pdf_obj*, pdf_obj* properties) {
    Record([&](Recorder& r) { r.BeginMark(tag, properties); });
  };
  processor.op_EMC = [](fz_context*, pdf_processor*) { Record([](Recorder& r) { r.EndMark(); }); };
  processor.op_MP = [](fz_context* context, pdf_processor* self, const char* name) {
    if (gRun->formDepth > 0) return;
    if (const std::string_view tag = name; tag.starts_with(kShownTag)) {
      gRun->next = ParseShownPoint(tag.substr(kShownTag.size()));
      return;
    }
    if (const std::optional<uint32_t> operation = NumberAfter(name, kOperationTag)) {
      Record([&](Recorder& r) { r.NoteOperation(*operation); });
    } else if (const std::optional<uint32_t> array = NumberAfter(name, kTextArrayTag);
               array && gRun->arrays != nullptr && *array < gRun->arrays->arrays.size()) {
      ShowArray(context, self, gRun->arrays->arrays[*array]);
    }
  };
}

void RunForm(fz_context* context, pdf_processor* processor, const char* name, pdf_obj* form, pdf_obj* resources) {
  if (!Record([&](Recorder& r) { r.BeginForm(form); })) return;
  ++gRun->formDepth;
  fz_try(context) { gRun->inner.op_Do_form(context, processor, name, form, resources); }
  fz_always(context) {
    --gRun->formDepth;
    Record([](Recorder& r) { r.EndForm(); });
  }
  fz_catch(context) { fz_rethrow(context); }
}

/// Patterns and soft masks have content of their own, which is not the page's. Black stands in for a pattern.
void LeaveOutTextures(pdf_processor& processor) {
  processor.op_sc_pattern = [](fz_context* context, pdf_processor* self, const char*, pdf_pattern*, int, float*) {
    self->op_g(context, self, 0);
  };
  processor.op_SC_pattern = [](fz_context* context, pdf_processor* self, const char*, pdf_pattern*, int, float*) {
    self->op_G(context, self, 0);
  };
  processor.op_sc_shade = [](fz_context* context, pdf_processor* self, const char*, fz_shade*) {
    self->op_g(context, self, 0);
  };
  processor.op_SC_shade = [](fz_context* context, pdf_processor* self, const char*, fz_shade*) {
    self->op_G(context, self, 0);
  };
  processor.op_gs_SMask = [](fz_context*, pdf_processor*, pdf_obj*, pdf_obj*, float*, int) {};
}

/// An array that holds the number spelled `number` alone, as the library's lexer reads it within a text object.
mupdf::Owned<pdf_obj> MoveOf(pdf_document* document, std::string_view number) {
  return mupdf::Own([&](fz_context* context) {
    pdf_obj* array = nullptr;
    fz_stream* spelling = nullptr;
    pdf_lexbuf buffer;
    pdf_lexbuf_init(context, &buffer, PDF_LEXBUF_SMALL);
    fz_var(array);
    fz_var(spelling);
    fz_try(context) {
      spelling = fz_open_memory(context, reinterpret_cast<const unsigned char*>(number.data()), number.size());
      const pdf_token token = pdf_lex(context, spelling, &buffer);
      array = pdf_new_array(context, document, 1);
      if (token == PDF_TOK_INT) {
        pdf_array_push_int(context, array, buffer.i);
      } else if (token == PDF_TOK_REAL) {
        pdf_array_push_real(context, array, buffer.f);
      } else {
        fz_throw(context, FZ_ERROR_GENERIC, "not a number");
      }
    }
    fz_always(context) {
      fz_drop_stream(context, spelling);
      pdf_lexbuf_fin(context, &buffer);
    }
    fz_catch(context) {
      pdf_drop_obj(context, array);
      fz_rethrow(context);
    }
    return array;
  });
}

/// `feed` passes the content to the processor, under the rules of `mupdf::Try`.
template <typename Feed>
PageContent Interpret(const Page& page, Object resources, Feed feed, Aids aids = {}) {
  const auto device = mupdf::Own([](fz_context* context) { return fz_new_device_of_size(context, sizeof(fz_device)); });
  ConnectText(*device);
  ConnectDrawings(*device);
  ConnectClips(*device);

  Run run{
      .recorder = Recorder(page.Owner(), resources), .failure = nullptr, .arrays = aids.arrays, .shown = aids.shown};
  if (aids.keep != nullptr) run.recorder.KeepShown(*aids.keep);
  if (aids.arrays != nullptr) {
    run.moves.reserve(aids.arrays->numbers.size());
    for (const std::string& number : aids.arrays->numbers) {
      run.moves.push_back(MoveOf(mupdf::Native(page.Owner()), number));
    }
  }
  auto runner = std::make_unique<PageRunner>(page, resources, *device, fz_identity, nullptr);
  pdf_processor& processor = runner->Processor();
  run.inner = processor;
  WrapText(processor);
  WrapMarkedContent(processor);
  LeaveOutTextures(processor);
  processor.op_Do_form = RunForm;

  {
    // The library is done with the run when it leaves early, by running out of memory.
    const CurrentRun current(run);
    const UnmeasuredGlyphs unmeasured;
    mupdf::Try([&](fz_context* context) {
      runner->Begin(context);
      feed(context, &processor);
    });
    mupdf::Try([&](fz_context* context) { runner->End(context); });
    mupdf::Try([&](fz_context* context) { fz_close_device(context, device.get()); });
    runner.reset();
  }

  if (run.failure) std::rethrow_exception(run.failure);
  if (aids.shownMismatch != nullptr) *aids.shownMismatch = run.shownMismatch;
  PageContent content = run.recorder.Finish();
  InferTypography(content);
  return content;
}

/// The library reads content of any length. One filter expands a file only so far; where there are several, or a stream
/// is used again, the content is measured first.
void RefuseEndlessContent(const Page& page) {
  std::unordered_set<uint64_t> seen;
  const auto mayBeEndless = [&](Object stream) {
    return stream.Get("Filter").Size() > 1 || !seen.insert(stream.Id()).second;
  };
  if (std::ranges::any_of(page.Dict().Get("Contents").Elements(), mayBeEndless)) page.Content();
}

/// The content bounds of those pages that were interpreted since the document's latest edit.
class KnownBounds {
 public:
  explicit KnownBounds(const Document& document) : document_(document) {}

  std::unordered_map<int32_t, Rect>& ByPage() {
    if (std::exchange(editCount_, document_.EditCount()) != document_.EditCount()) byPage_.clear();
    return byPage_;
  }

 private:
  const Document& document_;
  uint64_t editCount_ = 0;
  std::unordered_map<int32_t, Rect> byPage_;
};

/// The page's content as the library's lexer reads it, where it is short enough to be held twice over; nothing where it
/// cannot be read to its end.
std::optional<std::string> ContentAsRead(const Page& page) {
  constexpr size_t kLongest = size_t{8} << 20;
  constexpr size_t kChunk = size_t{64} << 10;
  const auto stream = mupdf::Own([&](fz_context* context) {
    return pdf_open_contents_stream(context, mupdf::Native(page.Owner()), mupdf::Native(page.Dict().Get("Contents")));
  });
  std::string content;
  const auto chunk = std::make_unique_for_overwrite<unsigned char[]>(kChunk);
  for (size_t read = kChunk; read > 0;) {
    if (!mupdf::Try([&](fz_context* context) { read = fz_read(context, stream.get(), chunk.get(), kChunk); })) {
      return std::nullopt;
    }
    if (content.size() + read > kLongest) return std::nullopt;
    content.append(reinterpret_cast<const char*>(chunk.get()), read);
  }
  return content;
}

/// Interprets `text`, content of the page with these resources.
PageContent InterpretText(const Page& page, Object resources, std::string_view text, Aids aids) {
  const auto buffer = mupdf::Own([&](fz_context* context) {
    return fz_new_buffer_from_shared_data(context, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  });
  pdf_document* document = mupdf::Native(page.Owner());
  pdf_obj* nativeResources = mupdf::Native(resources);
  const auto feed = [&](fz_context* context, pdf_processor* processor) {
    pdf_process_glyph(context, processor, document, nativeResources, buffer.get());
  };
  return Interpret(page, resources, feed, aids);
}

}  // namespace

std::string ShownPoint(uint32_t operation, uint32_t begin, uint32_t end) {
  return "/" + std::string(kShownTag) + std::to_string(operation) + "_" + std::to_string(begin) + "_" +
         std::to_string(end) + " MP\n";
}

PageContent InterpretPage(const Page& page) {
  RefuseEndlessContent(page);
  const Object resources = page.Resources();
  pdf_document* document = mupdf::Native(page.Owner());
  pdf_obj* nativeResources = mupdf::Native(resources);
  pdf_obj* contents = mupdf::Native(page.Dict().Get("Contents"));
  // What was read is interpreted as it is where its arrays cannot be taken out, rather than inflated again.
  std::optional<std::string> read = contents != nullptr ? ContentAsRead(page) : std::nullopt;
  const std::optional<TextArrays> arrays = read ? TakeTextArrays(*read) : std::nullopt;
  if (arrays) std::string().swap(*read);
  PageContent content = arrays ? InterpretText(page, resources, arrays->content, {.arrays = &*arrays})
                        : read
                            ? InterpretText(page, resources, *read, {})
                            : Interpret(page, resources, [&](fz_context* context, pdf_processor* processor) {
                                pdf_process_contents(context, processor, document, nativeResources, contents, nullptr);
                              });

  KnowContentBounds(page, ContentBoundsOf(page, content));
  return content;
}

PageContent InterpretProgram(const Page& page, const ContentProgram& program, ShownGlyphs* shown) {
  std::string text;
  for (size_t index = 0; const Operation& operation : program.Operations()) {
    if (operation.Paints()) text.append("/").append(kOperationTag).append(std::to_string(index)).append(" MP ");
    text.append(operation.text).append("\n");
    ++index;
  }

  const std::optional<TextArrays> arrays = TakeTextArrays(text);
  if (!arrays) return InterpretText(page, program.Resources(), text, {.keep = shown});
  std::string().swap(text);  // The arrays hold all that is read of it.
  return InterpretText(page, program.Resources(), arrays->content, {.arrays = &*arrays, .keep = shown});
}

std::optional<PageContent> InterpretRewritten(const Page& page, Object resources, std::string_view content,
                                              const ShownGlyphs& shown) {
  bool mismatch = false;
  PageContent drawn = InterpretText(page, resources, content, {.shown = &shown, .shownMismatch = &mismatch});
  if (mismatch) return std::nullopt;
  return drawn;
}

Rect ContentBoundsOf(const Page& page, const PageContent& content) {
  const Rect bounds = Intersection(content.Bounds().value_or(Rect{}), page.MediaBox());
  return bounds.HasArea() ? bounds : Rect{};
}

void KnowContentBounds(const Page& page, Rect bounds) {
  page.Owner().Attachment<KnownBounds>().ByPage()[page.Number()] = bounds;
}

Rect ContentBounds(const Page& page) {
  KnownBounds& known = page.Owner().Attachment<KnownBounds>();
  if (!known.ByPage().contains(page.Number())) InterpretPage(page);
  return known.ByPage()[page.Number()];
}

}  // namespace host
