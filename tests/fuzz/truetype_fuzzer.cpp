/*
 * Gives the whole input to ParseType2Ex and ignores the result.
 */
#include "reflow/content/fonts/programs/truetype.h"
#include "tests/fuzz/fuzz_support.h"

void FuzzOne(std::string_view input) { ParseType2Ex(input); }
