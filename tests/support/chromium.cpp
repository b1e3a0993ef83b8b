#include "tests/support/chromium.h"

#include <filesystem>
#include <stdexcept>

namespace {

/// Takes the structure out of a PDF file: `mutool run` gives it the files to read and to write.
constexpr std::string_view kUntagScript = R"(var document = new PDFDocument(scriptArgs[0]);
var catalog = document.getTrailer().Root;
catalog.delete("StructTreeRoot");
catalog.delete("MarkInfo");
document.save(scriptArgs[1], "garbage");
)";

void Check(const ProgramResult& run, const std::string& result, std::string_view what) {
  if (run.status != 0 || !FileExists(result))
    throw std::runtime_error(std::string(what) + " failed with status " + std::to_string(run.status) + ": " + run.err);
}

}  // namespace

std::string ChromiumPdf(const TempFolder& folder, std::string_view name, std::string_view html, Tagging tagging) {
  const std::string source = folder.Write(name, html);
  const std::string printed = std::filesystem::path(source).replace_extension("pdf");
  // Each run has a profile of its own, so tests can run side by side.
  const std::string profile = folder / (std::filesystem::path(source).stem().string() + "-chromium");
  Check(RunProgram({"chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                    "--user-data-dir=" + profile, "--no-pdf-header-footer", "--print-to-pdf=" + printed,
                    "file://" + source}),
        printed, "Chromium");
  if (tagging == Tagging::kTagged) return printed;
  const std::string untagged = folder / (std::filesystem::path(source).stem().string() + "-untagged.pdf");
  const std::string script = folder.Write("untag.js", kUntagScript);
  Check(RunProgram({"mutool", "run", script, printed, untagged}), untagged, "Taking the tags out");
  return untagged;
}
