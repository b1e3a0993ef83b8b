// What a page context keeps while it reads a table or a ruby twice.
#pragma once

#include <memory>
#include <optional>

#include "reflow/content/tokens/text_params.h"
#include "reflow/engine/relocation/reloc_rec.h"
#include "reflow/engine/ruby/ruby_rec.h"
#include "reflow/engine/tables/table_rec.h"

/// Where the cursor stands after a step that may end a table or ruby.
enum class Reading : bool {
  kGoesOn,    ///< At the content after the step.
  kWentBack,  ///< Back at a table's or ruby's start: the content from there is read again.
};

enum class PassState : int32_t {
  kNone,
  kScanning,  ///< The content is only measured.
  kReflowing,
};

/// A place in the content to which the cursor can go back.
struct CursorMark {
  int32_t offset = 0;
  GraphicsStateQ graphicsStates;
  s_textparams_cxdsew textParams;
};

/// How the page stood when a table began. A scan and a failed reflow are taken back to it.
struct TableStart {
  CursorMark cursor;
  int32_t textObjectStart = -1;  ///< Of a text object that was open then.
  RelocRec::Mark reloc;
  size_t patchCount = 0;
  size_t figureCount = 0;
  size_t releasedClipCount = 0;
};

struct TablePhase {
  PassState state = PassState::kNone;
  MoxObj element;
  std::unique_ptr<TableRec> table;
  std::optional<TableStart> start;
  TableCellRec* cell = nullptr;  ///< The one that is being filled.
  bool hasStrayContent = false;  ///< The scan met text or a figure that no cell holds.
};

struct RubyPhase {
  PassState state = PassState::kNone;
  std::unique_ptr<RubyRec> ruby;
  CursorMark start;
  std::optional<MoxObj> failed;  ///< The element that is being laid out as inline text.
  bool annotActive = false;      ///< The line is set aside for the annotation.
  bool endsLine = false;
};
