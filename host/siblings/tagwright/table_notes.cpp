#include "host/siblings/tagwright/table_notes.h"

#include <cstdio>

namespace host::tagwright {
namespace {

bool gShowNotes = false;
int32_t gPage = -1;  ///< Of the notes told now, from 0; -1 where no page is said.
Matrix gToPage;      ///< From the space of the boxes told now to user space.

}  // namespace

void ShowTableNotes(bool show) { gShowNotes = show; }

bool TableNotesShown() { return gShowNotes; }

NotesOfPage::NotesOfPage(int32_t page) : before_(gPage) { gPage = page; }

NotesOfPage::~NotesOfPage() { gPage = before_; }

NotesInSpace::NotesInSpace(const Matrix& toPage) : before_(gToPage) { gToPage = toPage; }

NotesInSpace::~NotesInSpace() { gToPage = before_; }

void NoteLeftAsText(const Rect& box, std::string_view reason) {
  if (!gShowNotes) return;
  const Rect shown = gToPage.Apply(box);
  if (gPage >= 0) std::fprintf(stderr, "Tagwright: on page %d, ", gPage + 1);
  std::fprintf(stderr, "%sthe text from (%.0f, %.0f) to (%.0f, %.0f) is no table: %.*s.\n",
               gPage >= 0 ? "" : "Tagwright: ", shown.x0, shown.y0, shown.x1, shown.y1, static_cast<int>(reason.size()),
               reason.data());
}

}  // namespace host::tagwright
