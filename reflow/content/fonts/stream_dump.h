// Listings of content streams and font programs, to be called from a debugger.
#pragma once

#include <cstdio>

#include "reflow/content/fonts/programs/cff_tokenizers.h"
#include "reflow/content/fonts/programs/stm_tokenizer.h"

// Both list the decoded data, and do nothing for an object that is no stream.

/// Each byte in hexadecimal, over the character that it stands for.
void DumpStreamHex(std::FILE* file, MoxObj stream);
/// The tokens, and then why they ended. It follows the encryption of a Type 1 program down to its charstrings.
void DumpStream(std::FILE* file, MoxObj stream);

miString OutputToken(const _t_StmToken& token);
/// With a blank behind it.
miString FormatCharstringToken(const _t_CSToken& token);
/// Whether the two would run together.
bool TokenNeedsBlank(StmTokenKind previous, StmTokenKind kind);
