#include "host/siblings/tagwright/table_notes.h"

#include <cstdio>

namespace host::tagwright {
namespace {

bool gShowNotes = false;
int32_t gPage = -1;  ///< Of the notes told now, from 0; -1 where no page is said.

}  // namespace

void ShowTableNotes(bool show) { gShowNotes = show; }

bool TableNotesShown() { return gShowNotes; }

NotesOfPage::NotesOfPage(int32_t page) : before_(gPage) { gPage = page; }

NotesOfPage::~NotesOfPage() { gPage = before_; }

void NoteLeftAsText(const Rect& box, std::string_view reason) {
  if (!gShowNotes) return;
  if (gPage >= 0) std::fprintf(stderr, "Tagwright: on page %d, ", gPage + 1);
  std::fprintf(stderr, "%sthe text from (%.0f, %.0f) to (%.0f, %.0f) is no table: %.*s.\n",
               gPage >= 0 ? "" : "Tagwright: ", box.x0, box.y0, box.x1, box.y1, static_cast<int>(reason.size()),
               reason.data());
}

}  // namespace host::tagwright
