#include <filesystem>

#include "host/cli/command.h"
#include "host/cli/export_settings.h"
#include "host/cli/output_file.h"
#include "host/cli/session.h"
#include "host/cli/terminal.h"
#include "host/pdf/diagnostics.h"
#include "host/viewer/conversions.h"

namespace host {
namespace {

const KVConversionHandlerRec& HandlerFor(const std::string& target) {
  const std::string extension = std::filesystem::path(target).extension();
  if (const KVConversionHandlerRec* handler = FindConversionHandler(extension.substr(extension.empty() ? 0 : 1))) {
    return *handler;
  }
  std::string known;
  for (const KVConversionHandlerRec* handler : ConversionHandlers()) {
    known.append(known.empty() ? "." : ", .").append(handler->filters->extension);
  }
  throw UsageError("The name of the output file must end in one of " + known + ".");
}

/// The first report names the cause; those after it only say that the export has failed.
std::string CauseOfFailure() {
  const std::vector<Report>& reports = State<Status>().reports;
  return reports.empty() ? "The document could not be exported." : reports.front().text;
}

void Export(const Arguments& arguments) {
  const std::string& input = arguments.Operands()[0];
  const std::string& target = arguments.Operands()[1];
  const ExportSettings changes(arguments);
  Session session(arguments);
  const KVConversionHandlerRec& handler = HandlerFor(target);
  const OwnedCab settings = DefaultSettings(handler);
  changes.ApplyTo(settings.get());

  const View& view = session.OpenInput();
  OutputFile output(target, input);
  const KVConversionStatus status = SaveAs(handler, settings.get(), view.document, output.Path());
  StopIfInterrupted();
  // The plug-in goes on without a picture that cannot be drawn, but one that the document's limits refuse is a loss
  // to report; it also explains any failure that follows from it.
  if (const std::string& refusal = FirstLibraryRefusal(); !refusal.empty()) Fail(input + ": " + refusal);
  if (status != KVConversionStatus::kSuccess) Fail(input + ": " + CauseOfFailure());
  for (const Report& report : State<Status>().reports) Say(report.text);
  output.Commit();
}

}  // namespace

Command ExportCommand() {
  return {.name = "export",
          .synopsis = "IN.pdf OUT.{rtf,doc,xml,txt} [--set KEY=VALUE]...",
          .summary = "Save the document as rich text, its tables as a workbook, or its text alone.",
          .operandCount = 2,
          .options = {kSetOption, kPasswordFileOption},
          .run = &Export};
}

}  // namespace host
