// Finds the end of an inline image whose data is text, without the host's help.
#pragma once

#include "reflow/content/tokens/tokenizer.h"

/// Reads from behind "BI" through "EI". It fails for any first filter but the hexadecimal and the base-85 one.
TokenResult SkipASCIIImage(_t_Tokenizer& tokenizer);
