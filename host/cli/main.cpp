// kxhost runs the plug-ins on PDF files.

#include <langinfo.h>

#include <algorithm>
#include <clocale>
#include <cstdio>

#include "host/cli/command.h"
#include "host/cli/export_settings.h"
#include "host/cli/heap.h"
#include "host/cli/terminal.h"
#include "host/runtime/errors.h"

namespace host {
namespace {

enum class ExitStatus { kDone = 0, kFailed = 1, kWrongUsage = 2, kCancelled = 3 };

std::vector<Command> Commands() {
  return {ExportCommand(), ReflowCommand(), CopyCommand(), CheckCommand(), SettingsCommand()};
}

std::string Synopsis(const Command& command) {
  return std::string("kxhost ").append(command.name).append(" ").append(command.synopsis);
}

std::string Help() {
  std::string help = "Usage:\n";
  for (const Command& command : Commands()) {
    help.append("  ").append(Synopsis(command)).append("\n      ").append(command.summary).append("\n");
  }
  return help +
         "\nOptions:\n"
         "  --password-file FILE  The first line of FILE is the document's password.\n"
         "  --verbose             Show the plug-ins' debug notes and the PDF library's warnings.\n"
         "\nSettings:\n" +
         DescribeAcceptedSettings() +
         "\nPages count from 1. Exit status: 0 done, 1 failed, 2 wrong usage, 3 cancelled.\n";
}

/// The plug-ins write plain text in the locale's encoding. Where that is only ASCII, UTF-8 loses less.
void AdoptLocale() {
  std::setlocale(LC_ALL, "");
  if (std::string_view(nl_langinfo(CODESET)) == "ANSI_X3.4-1968") std::setlocale(LC_CTYPE, "C.UTF-8");
}

void Dispatch(const std::vector<std::string>& words) {
  std::vector<Command> commands = Commands();
  const auto command = std::ranges::find(commands, words.front(), &Command::name);
  if (command == commands.end()) throw UsageError("There is no command " + words.front() + ". Try kxhost --help.");
  command->options.push_back(kVerboseOption);
  const Arguments arguments({words.begin() + 1, words.end()}, command->options);
  if (arguments.Operands().size() != command->operandCount) throw UsageError("Usage: " + Synopsis(*command));
  command->run(arguments);
}

ExitStatus Run(const std::vector<std::string>& words) {
  if (words.empty()) {
    std::fputs(Help().c_str(), stderr);
    return ExitStatus::kWrongUsage;
  }
  if (std::ranges::any_of(words, [](const std::string& word) { return word == "--help" || word == "-h"; })) {
    std::fputs(Help().c_str(), stdout);
    return ExitStatus::kDone;
  }
  try {
    Dispatch(words);
    return ExitStatus::kDone;
  } catch (const UsageError& error) {
    Say(error.what());
    return ExitStatus::kWrongUsage;
  } catch (const Error& error) {
    Say(error.what());
    return error.code() == kErrCancelled ? ExitStatus::kCancelled : ExitStatus::kFailed;
  } catch (const std::exception& error) {
    Say(error.what());
    return ExitStatus::kFailed;
  }
}

}  // namespace
}  // namespace host

int main(int argc, char** argv) {
  host::PreferLargePages();
  host::AdoptLocale();
  host::CatchInterrupts();
  return static_cast<int>(host::Run({argv + 1, argv + argc}));
}
