#include "host/cli/command.h"
#include "host/cli/session.h"
#include "host/cli/terminal.h"
#include "host/dialogs/manager.h"
#include "host/runtime/encodings.h"
#include "host/runtime/host.h"
#include "host/viewer/menubar.h"

namespace host {
namespace {

constexpr WDGItemID kResultItem = WDGMakeID("resu");

void Check(const Arguments& arguments) {
  std::string result;
  Session session(arguments);
  session.OpenInput();
  State<Dialogs>().user = [&](const DialogUser& user) {
    result = ToUtf8(user[kResultItem].text);
    user.Click(kWDGOKItem);
  };
  Concerning(arguments.Operands().front(), [&] {
    ChooseMenuItem(kQuickCheckItem);
    if (result.empty()) Fail("The check gave no result.");
  });
  StopIfInterrupted();
  Print(result.substr(0, result.find_last_not_of('\n') + 1) + '\n');
}

}  // namespace

Command CheckCommand() {
  return {.name = "check",
          .synopsis = "IN.pdf",
          .summary = "Print the findings of the accessibility Quick Check.",
          .operandCount = 1,
          .options = {kPasswordFileOption},
          .run = &Check};
}

}  // namespace host
