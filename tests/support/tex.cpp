/*
 * Writes a TeX source to a folder, has pdflatex set it there, and returns the path of the PDF
 * file.
 */
#include "tests/support/tex.h"

#include <filesystem>
#include <stdexcept>

std::string TexPdf(const TempFolder& folder, const std::string& name, const std::string& source) {
  // There is a single run, so references that need a second one stay unresolved.
  const ProgramResult run = RunProgram({"pdflatex", "-interaction=batchmode", "-halt-on-error",
                                        "-output-directory=" + folder.path(), folder.Write(name, source)});
  const std::string pdf = folder / std::filesystem::path(name).replace_extension("pdf").string();
  if (run.status != 0 || !FileExists(pdf)) throw std::runtime_error("TeX did not set " + name + ": " + run.out);
  return pdf;
}
