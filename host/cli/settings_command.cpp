#include "host/cli/command.h"
#include "host/cli/export_settings.h"
#include "host/cli/session.h"
#include "host/cli/terminal.h"
#include "host/runtime/errors.h"
#include "host/viewer/conversions.h"

namespace host {
namespace {

void ShowSettings(const Arguments& arguments) {
  const ExportSettings changes(arguments);
  const Session session(arguments);
  const KVConversionHandlerRec* handler = FindConversionHandler("rtf");
  if (handler == nullptr) Fail("No plug-in saves rich text.");
  const OwnedCab settings = DefaultSettings(*handler);
  changes.ApplyTo(settings.get());
  for (const std::string& line : DescribeSettings(*handler, settings.get())) Print(line + '\n');
}

}  // namespace

Command SettingsCommand() {
  return {.name = "settings",
          .synopsis = "[--set KEY=VALUE]...",
          .summary = "Print the settings that an export with these options would use.",
          .options = {kSetOption},
          .run = &ShowSettings};
}

}  // namespace host
