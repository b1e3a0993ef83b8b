// Why text that stands as a table's would is left as text, told when the plug-ins' debug notes are shown.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/pdf/geometry.h"

namespace host::tagwright {

/// Whether the notes are told: as the user asks, whatever the plug-ins' own debug notes are set to meanwhile.
void ShowTableNotes(bool show);

/// Whether the notes are shown now, so that what only a note tells need not be worked out otherwise.
bool TableNotesShown();

/// While it lives, the notes say that they are of the page numbered `page` from 0.
class NotesOfPage {
 public:
  explicit NotesOfPage(int32_t page);
  ~NotesOfPage();
  NotesOfPage(const NotesOfPage&) = delete;
  NotesOfPage& operator=(const NotesOfPage&) = delete;

 private:
  int32_t before_ = -1;
};

/// While it lives, the boxes that the notes tell are in the space that `toPage` takes to user space, as those of the
/// text of a page read turned are.
class NotesInSpace {
 public:
  explicit NotesInSpace(const Matrix& toPage);
  ~NotesInSpace();
  NotesInSpace(const NotesInSpace&) = delete;
  NotesInSpace& operator=(const NotesInSpace&) = delete;

 private:
  Matrix before_;
};

/// Tells, on standard error and only while the notes are shown, why the text within `box` stays text, so that a table
/// that is missed or a lookalike that is caught can be traced to the measure that decided it.
void NoteLeftAsText(const Rect& box, std::string_view reason);

}  // namespace host::tagwright
