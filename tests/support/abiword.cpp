/*
 * Converts a file by running AbiWord with a fresh output folder that also serves as its home.
 */
#include "tests/support/abiword.h"

#include <filesystem>
#include <stdexcept>

std::string AbiWordConvert(const TempFolder& folder, const std::string& source, std::string_view target) {
  // The count of entries numbers the folder: two entries give "abiword-2", which makes three for
  // the next call.
  const std::string output = folder / ("abiword-" + std::to_string(folder.Names().size()));
  std::filesystem::create_directories(output);
  const std::string result = output / std::filesystem::path(source).filename().replace_extension(std::string(target));
  const ProgramResult run =
      RunProgram({"env", "HOME=" + output, "abiword", "--to=" + std::string(target), "-o", result, source});
  // The result file decides, not the exit status.
  if (!FileExists(result)) throw std::runtime_error("AbiWord did not convert " + source + ": " + run.err);
  return result;
}
