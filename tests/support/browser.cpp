#include "tests/support/browser.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

std::string BrowserPdf(const TempFolder& folder, std::string_view name, std::string_view html, Tagging tagging) {
  const std::string page = folder.Write(name, html);
  const std::string result = std::filesystem::path(page).replace_extension("pdf");
  std::vector<std::string> command = {
      "chromium",
      "--headless",
      "--disable-gpu",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--user-data-dir=" + folder / ("browser-" + std::to_string(folder.Names().size())),
      "--no-pdf-header-footer",
      "--print-to-pdf=" + result};
  // The sandbox does not start for the superuser.
  if (geteuid() == 0) command.emplace_back("--no-sandbox");
  if (tagging == Tagging::kUntagged) command.emplace_back("--disable-pdf-tagging");
  command.push_back("file://" + page);
  const ProgramResult run = RunProgram(command);
  if (!FileExists(result)) throw std::runtime_error("Chromium did not print " + page + ": " + run.err);
  return result;
}
