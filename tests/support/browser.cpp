#include "tests/support/browser.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

std::string BrowserPdf(const TempFolder& folder, std::string_view name, std::string_view html) {
  const std::string source = folder.Write(name, html);
  const std::string printed = std::filesystem::path(source).replace_extension(".printed.pdf");
  // Each run has a profile of its own, so tests can run side by side.
  const std::string profile = folder / ("browser-" + std::to_string(folder.Names().size()));
  std::vector<std::string> command = {"chromium",
                                      "--headless",
                                      "--disable-gpu",
                                      "--no-first-run",
                                      "--no-pdf-header-footer",
                                      "--user-data-dir=" + profile,
                                      "--print-to-pdf=" + printed};
  if (geteuid() == 0) command.emplace_back("--no-sandbox");
  command.push_back("file://" + source);
  const ProgramResult print = RunProgram(command);
  if (!FileExists(printed)) throw std::runtime_error("Chromium did not print " + source + ": " + print.err);

  const std::string untagged = std::filesystem::path(source).replace_extension(".pdf");
  const std::string script = folder.Write("untag.js",
                                          "var document = new PDFDocument(scriptArgs[0]);\n"
                                          "var catalogue = document.getTrailer().get('Root');\n"
                                          "catalogue.delete('StructTreeRoot');\n"
                                          "catalogue.delete('MarkInfo');\n"
                                          "document.save(scriptArgs[1], 'garbage');\n");
  const ProgramResult untag = RunProgram({"mutool", "run", script, printed, untagged});
  if (untag.status != 0 || !FileExists(untagged))
    throw std::runtime_error("mutool did not untag " + printed + ": " + untag.err);
  return untagged;
}
