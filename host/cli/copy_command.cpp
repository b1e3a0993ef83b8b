#include <array>
#include <cmath>

#include "host/cli/command.h"
#include "host/cli/session.h"
#include "host/cli/terminal.h"
#include "host/pdf/diagnostics.h"
#include "host/pdf/page.h"
#include "host/runtime/errors.h"
#include "host/viewer/selection.h"
#include "sdk/core_tool.h"

namespace host {
namespace {

constexpr Option kPageOption{"--page", Option::Kind::kValue};
constexpr Option kRectOption{"--rect", Option::Kind::kValue};

int PageFrom(const Arguments& arguments) {
  const std::optional<int> page = ParseInteger(arguments.Value(kPageOption).value_or(""));
  if (!page || *page < 1) throw UsageError("--page must give the number of a page. Pages count from 1.");
  return *page;
}

std::optional<Rect> RectFrom(const Arguments& arguments) {
  const std::optional<std::string> text = arguments.Value(kRectOption);
  if (!text) return std::nullopt;
  std::string_view rest = *text;
  std::array<double, 4> edges{};
  for (double& edge : edges) {
    const std::string_view field = rest.substr(0, &edge == &edges.back() ? rest.size() : rest.find(','));
    edge = ParseNumber(field).value_or(NAN);
    rest.remove_prefix(std::min(field.size() + 1, rest.size()));
  }
  const auto [left, bottom, right, top] = edges;
  if (left < right && bottom < top) return Rect{left, bottom, right, top};
  throw UsageError("--rect must give the left, bottom, right and top edges in points, such as 72,400,540,720.");
}

std::string CauseOfFailure(const View& view) {
  const std::vector<Report>& reports = State<Status>().reports;
  if (!reports.empty()) return reports.front().text;
  return PDDocHasTags(view.document.Handle()) ? "The text could not be copied."
                                              : "Only a tagged document can be copied with formatting.";
}

void Copy(const Arguments& arguments) {
  const int page = PageFrom(arguments);
  const std::optional<Rect> rect = RectFrom(arguments);
  Session session(arguments);
  View& view = session.OpenInput();
  session.RequirePage(page);

  Concerning(arguments.Operands()[0], [&] {
    view.GoToPage(page - 1);
    // What the document's limits refuse explains any failure that follows from it.
    const auto stopIfRefused = [] {
      if (const std::string& refusal = FirstLibraryRefusal(); !refusal.empty()) Fail(refusal);
    };
    const bool selected = SelectText(view, page - 1, rect.value_or(view.document.PageAt(page - 1).CropBox()));
    stopIfRefused();
    if (!selected) Fail("There is no text there.");
    const bool copied = CopySelection(view);
    stopIfRefused();
    if (!copied) Fail(CauseOfFailure(view));
  });
  Print(State<Clipboard>().rtf.value_or("") + "\n");
}

}  // namespace

Command CopyCommand() {
  return {.name = "copy",
          .synopsis = "IN.pdf --page N [--rect L,B,R,T]",
          .summary = "Copy a page, or a rectangle of it, with formatting: RTF on standard output.",
          .operandCount = 1,
          .options = {kPageOption, kRectOption, kPasswordFileOption},
          .run = &Copy};
}

}  // namespace host
