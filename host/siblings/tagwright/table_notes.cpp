#include "host/siblings/tagwright/table_notes.h"

#include <cstdio>

namespace host::tagwright {
namespace {

bool gShowNotes = false;

}  // namespace

void ShowTableNotes(bool show) { gShowNotes = show; }

bool TableNotesShown() { return gShowNotes; }

void NoteLeftAsText(const Rect& box, std::string_view reason) {
  if (!gShowNotes) return;
  std::fprintf(stderr, "Tagwright: the text from (%.0f, %.0f) to (%.0f, %.0f) is no table: %.*s.\n", box.x0, box.y0,
               box.x1, box.y1, static_cast<int>(reason.size()), reason.data());
}

}  // namespace host::tagwright
