#include "tests/support/browser.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

/// Takes the structure out of a PDF file: `mutool run` gives it the files to read and to write.
constexpr std::string_view kUntagScript = R"(var document = new PDFDocument(scriptArgs[0]);
var catalog = document.getTrailer().get("Root");
catalog.delete("StructTreeRoot");
catalog.delete("MarkInfo");
document.save(scriptArgs[1], "garbage");
)";

void Check(const ProgramResult& run, const std::string& result, std::string_view what) {
  if (run.status != 0 || !FileExists(result))
    throw std::runtime_error(std::string(what) + " failed with status " + std::to_string(run.status) + ": " + run.err);
}

}  // namespace

std::string BrowserPdf(const TempFolder& folder, std::string_view name, std::string_view html, Tagging tagging) {
  const std::string source = folder.Write(name, html);
  const std::string stem = std::filesystem::path(source).stem().string();
  const std::string printed = folder / (stem + ".printed.pdf");
  // Each run has a profile of its own, so tests can run side by side.
  std::vector<std::string> command = {"chromium",
                                      "--headless",
                                      "--disable-gpu",
                                      "--no-first-run",
                                      "--disable-background-networking",
                                      "--disable-component-update",
                                      "--disable-sync",
                                      "--user-data-dir=" + folder / (stem + "-browser"),
                                      "--no-pdf-header-footer",
                                      "--print-to-pdf=" + printed};
  // The sandbox does not start for the superuser.
  if (geteuid() == 0) command.emplace_back("--no-sandbox");
  command.push_back("file://" + source);
  Check(RunProgram(command), printed, "Chromium");
  if (tagging == Tagging::kTagged) return printed;
  const std::string untagged = folder / (stem + ".pdf");
  Check(RunProgram({"mutool", "run", folder.Write(stem + "-untag.js", kUntagScript), printed, untagged}), untagged,
        "Taking the tags out");
  return untagged;
}
