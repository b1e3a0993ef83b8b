/*
 * Keeps the text selections of a document and hands out their addresses as opaque handles, which
 * are later cast back.
 */
#include "host/pdf/content/text_selection.h"

#include <algorithm>
#include <deque>

#include "host/pdf/content/interpreter.h"
#include "host/pdf/document.h"
#include "host/runtime/errors.h"

namespace host {
namespace {

struct Selections {
  explicit Selections(const Document& /*document*/) {}
  // A deque, as appending to it moves no element and so leaves earlier handles valid.
  std::deque<TextSelection> all;
};

}  // namespace

PDTextSelect TextSelection::Create(const Page& page, const Rect& area) {
  const TextSelection selection{&page, area};
  const PageContent content = InterpretPage(page);
  if (std::ranges::none_of(content.glyphs, [&](const Glyph& glyph) { return selection.Includes(content, glyph); })) {
    return nullptr;
  }
  return reinterpret_cast<PDTextSelect>(&page.Owner().Attachment<Selections>().all.emplace_back(selection));
}

const TextSelection& TextSelection::From(PDTextSelect handle) {
  if (handle == nullptr) Raise(kErrBadParameter);
  // Only null is caught; any other handle must come from `Create`.
  return *reinterpret_cast<const TextSelection*>(handle);
}

}  // namespace host
