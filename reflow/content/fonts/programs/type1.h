// The encoding of a Type 1 font program.
#pragma once

#include "reflow/content/fonts/glyph_encoding.h"
#include "reflow/content/fonts/programs/stm_tokenizer.h"

/// Reads the clear text only. Where that is malformed, the entries before the fault count.
GlyphEncoding ParseType1Ex(StmReadProc program);
