#include <optional>
#include <string>

#include "host/cli/command.h"
#include "host/cli/output_file.h"
#include "host/cli/refusal_words.h"
#include "host/cli/session.h"
#include "host/cli/terminal.h"
#include "host/pdf/diagnostics.h"
#include "host/pdf/writer.h"
#include "host/runtime/errors.h"
#include "host/viewer/alerts.h"
#include "host/viewer/reflow.h"

namespace host {
namespace {

constexpr Option kWidthOption{"--width", Option::Kind::kValue};
constexpr Option kPagesOption{"--pages", Option::Kind::kValue};
constexpr Option kUndoOption{"--undo"};

// The limits of a page's size (ISO 32000-1, C.2).
constexpr int kMinWidth = 3;
constexpr int kMaxWidth = 14400;

/// Counted from 1, with both ends included.
struct PageRange {
  int first = 1;
  int last = 1;
};

double WidthFrom(const Arguments& arguments) {
  const std::optional<double> width = ParseNumber(arguments.Value(kWidthOption).value_or(""));
  if (width && *width >= kMinWidth && *width <= kMaxWidth) return *width;
  throw UsageError("--width must give a number of points from " + std::to_string(kMinWidth) + " to " +
                   std::to_string(kMaxWidth) + ".");
}

std::optional<PageRange> PagesFrom(const Arguments& arguments) {
  const std::optional<std::string> text = arguments.Value(kPagesOption);
  if (!text) return std::nullopt;
  const size_t dash = text->find('-');
  const std::optional<int> first = ParseInteger(text->substr(0, dash));
  const std::optional<int> last = dash != std::string::npos ? ParseInteger(text->substr(dash + 1)) : first;
  if (first && last && *first >= 1 && *first <= *last) return PageRange{*first, *last};
  throw UsageError("--pages must give a page, such as 3, or a range, such as 3-7. Pages count from 1.");
}

/// Names the pages that are refused, and returns the count of the others. Stops at a page that the document's own
/// limits refuse, since every other page would meet them again.
int ReflowPages(View& view, PageRange pages, double width, const std::string& input) {
  const int total = pages.last - pages.first + 1;
  int reflowed = 0;
  for (int page = pages.first; page <= pages.last; ++page) {
    StopIfInterrupted();
    const std::string name = "page " + std::to_string(page);
    ShowProgress({.running = true, .value = page - pages.first, .duration = total, .text = "Reflowing " + name});
    const ReflowOutcome outcome = ReflowPage(view, page - 1, width);
    if (const std::string& refusal = FirstLibraryRefusal(); !refusal.empty()) Concerning(input, [&] { Fail(refusal); });
    if (outcome.reflowed) {
      ++reflowed;
    } else {
      Say(name + " is left as it was" + (outcome.reason.empty() ? "." : ": " + InPlainWords(outcome.reason)));
    }
  }
  return reflowed;
}

void Reflow(const Arguments& arguments) {
  const std::string& input = arguments.Operands()[0];
  const std::string& target = arguments.Operands()[1];
  const double width = WidthFrom(arguments);
  const std::optional<PageRange> chosen = PagesFrom(arguments);
  Session session(arguments);
  // What matters of the alerts is told with the page that it concerns.
  if (!arguments.Has(kVerboseOption)) State<Alerts>().listener = nullptr;

  View& view = session.OpenInput();
  const PageRange pages = chosen.value_or(PageRange{1, view.document.PageCount()});
  session.RequirePage(pages.last);
  OutputFile output(target, input);
  if (ReflowPages(view, pages, width, input) == 0) Fail(input + ": No page could be reflowed.");

  SaveOptions options;
  if (!arguments.Has(kUndoOption)) {
    // The undo data would put every page into the file twice.
    options.omittedKeyPrefixes = {"FLOW_", "FLOWOld_", "FLOWOnly_"};
  } else if (!Unreflow(view)) {
    Fail(input + ": The reflow could not be undone.");
  }
  Concerning(target, [&] { SaveCopy(view.document, output.Path(), options); });
  output.Commit();
}

}  // namespace

Command ReflowCommand() {
  return {.name = "reflow",
          .synopsis = "IN.pdf OUT.pdf --width POINTS [--pages A-B] [--undo]",
          .summary = "Lay the pages out in one column of that width; with --undo, restore them again before saving.",
          .operandCount = 2,
          .options = {kWidthOption, kPagesOption, kUndoOption, kPasswordFileOption},
          .run = &Reflow};
}

}  // namespace host
