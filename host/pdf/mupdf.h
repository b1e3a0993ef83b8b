// The PDF library, and the safe way to call it. Only this folder's sources and private headers include this.
#pragma once

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <memory>
#include <type_traits>

#include "host/pdf/geometry.h"
#include "host/pdf/object.h"

namespace host::mupdf {

/// The process's one context.
fz_context* Context();

/// Runs `body`. False when the library reported an error.
bool RunProtected(void (*body)(fz_context* context, void* data), void* data) noexcept;
/// Raises when the last call into the library failed because its limits held it back, unless a call is still under way:
/// the outermost call decides.
void CheckLimits();
/// Raises the error that the library reported last.
[[noreturn]] void RaiseLastError();

/// Calls `body(context)`; false when the library failed. The library leaves by `longjmp`, so `body` must hold no object
/// with a destructor while it calls the library. It must not throw either. When the library failed, raises as
/// `CheckLimits` does; a call that succeeded may have made something that its caller is yet to own, so it never raises.
template <typename Body>
bool Try(Body body) {
  const bool done = RunProtected([](fz_context* context, void* data) { (*static_cast<Body*>(data))(context); }, &body);
  if (!done) CheckLimits();
  return done;
}

/// As `Try`, but gives the result of `body`, and raises a host error when the library failed.
template <typename Body>
auto Call(Body body) {
  using Result = std::invoke_result_t<Body, fz_context*>;
  if constexpr (std::is_void_v<Result>) {
    if (!Try(body)) RaiseLastError();
  } else {
    Result result{};
    if (!Try([&](fz_context* context) { result = body(context); })) RaiseLastError();
    return result;
  }
}

struct Drop {
  void operator()(fz_buffer* buffer) const { fz_drop_buffer(Context(), buffer); }
  void operator()(fz_colorspace* space) const { fz_drop_colorspace(Context(), space); }
  void operator()(fz_default_colorspaces* spaces) const { fz_drop_default_colorspaces(Context(), spaces); }
  void operator()(fz_device* device) const { fz_drop_device(Context(), device); }
  void operator()(fz_display_list* list) const { fz_drop_display_list(Context(), list); }
  void operator()(fz_font* font) const { fz_drop_font(Context(), font); }
  void operator()(fz_image* image) const { fz_drop_image(Context(), image); }
  void operator()(fz_output* output) const { fz_drop_output(Context(), output); }
  void operator()(fz_pixmap* pixmap) const { fz_drop_pixmap(Context(), pixmap); }
  void operator()(fz_stream* stream) const { fz_drop_stream(Context(), stream); }
  void operator()(pdf_document* document) const { pdf_drop_document(Context(), document); }
  void operator()(pdf_font_desc* font) const { pdf_drop_font(Context(), font); }
  void operator()(pdf_obj* object) const { pdf_drop_obj(Context(), object); }
  void operator()(pdf_processor* processor) const { pdf_drop_processor(Context(), processor); }
};

/// One reference to something of the library's.
template <typename T>
using Owned = std::unique_ptr<T, Drop>;

/// As `Call`, for a `body` that returns a new reference.
template <typename Body>
auto Own(Body body) {
  auto* made = Call(body);
  return Owned<std::remove_pointer_t<decltype(made)>>(made);
}

// Between the host's objects and the library's. Reading objects (`pdf_dict_get`, `pdf_to_int` and their like) never
// fails and needs no protection. Edit only through `Object`.

pdf_document* Native(const Document& document);
/// Borrowed. A reference for an indirect object; null for what lives in the handle alone.
pdf_obj* Native(Object object);
/// A new reference, for an object of any kind.
Owned<pdf_obj> ToNative(Object object);
/// The handle of an object of `document`, which keeps the object alive.
Object Wrap(Document& document, pdf_obj* object);

inline fz_matrix Native(const Matrix& m) {
  const auto narrow = [](double value) { return static_cast<float>(value); };
  return {narrow(m.a), narrow(m.b), narrow(m.c), narrow(m.d), narrow(m.e), narrow(m.f)};
}
inline Matrix Wrap(const fz_matrix& m) { return {m.a, m.b, m.c, m.d, m.e, m.f}; }
inline fz_rect Native(const Rect& r) {
  const auto narrow = [](double value) { return static_cast<float>(value); };
  return {narrow(r.x0), narrow(r.y0), narrow(r.x1), narrow(r.y1)};
}
inline Rect Wrap(const fz_rect& rect) { return {rect.x0, rect.y0, rect.x1, rect.y1}; }

inline std::string_view Bytes(const fz_buffer& buffer) {
  return {reinterpret_cast<const char*>(buffer.data), buffer.len};
}

}  // namespace host::mupdf
