// What the fuzz targets share. Each of them defines `FuzzOne`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "reflow/content/fonts/programs/stm_tokenizer.h"

/// Runs with the host's runtime started. It may raise, but nothing else may go wrong.
void FuzzOne(std::string_view input);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

/// Delivers `input`, which must outlive it.
StmReadProc ReadFrom(std::string_view input);
