/*
 * Builds the simple document and the object snapshots that the request tests share. A snapshot
 * walks from the catalog and writes each indirect object as text, so two snapshots can be compared
 * by identity.
 */
#include "tests/reflow/records/request_test.h"

#include <sstream>

#include "sdk/core.h"

namespace {

/// Adds the indirect objects that `object` refers to to `pending`.
std::string Describe(host::Object object, std::vector<host::Object>& pending) {
  // An indirect part is written as its number only and queued. Cycles such as /Parent therefore
  // end, and a change shows in the object that holds it.
  const auto describePart = [&](host::Object part) {
    if (!part.IsIndirect()) return Describe(part, pending);
    pending.push_back(part);
    return "@" + std::to_string(part.Id());
  };
  std::ostringstream text;
  text << "(" << static_cast<int>(object.Type()) << " " << object.AsName() << object.AsBytes();
  // Hexadecimal floats are exact, so a tiny change of a number is not rounded away.
  if (object.IsNumber()) text << std::hexfloat << object.AsNumber();
  if (object.AsBoolean()) text << "true";
  for (int32_t i = 0; object.IsArray() && i < object.Size(); ++i) text << describePart(object.At(i));
  std::map<std::string, std::string> entries;
  for (const auto& [key, value] : object.Entries()) entries[KSAtomGetString(key)] = describePart(value);
  for (const auto& [key, value] : entries) text << " /" << key << value;
  if (object.IsStream()) text << object.StreamData();
  return text.str() + ")";
}

}  // namespace

PdfBuilder OneParagraph(std::string_view pageEntries, std::string_view moreContent) {
  PdfBuilder pdf;
  pdf.AddPage(MarkedText(0, 72, 700, kProse) + std::string(moreContent), pageEntries);
  pdf.Tag({{"P", {0}}});
  return pdf;
}

std::vector<double> Numbers(host::Object array) {
  std::vector<double> numbers;
  for (const host::Object number : array.Elements()) numbers.push_back(number.AsNumber());
  return numbers;
}

std::map<uint64_t, std::string> DescribeObjects(host::Document& document) {
  std::map<uint64_t, std::string> described;
  for (std::vector<host::Object> pending{document.Catalog()}; !pending.empty();) {
    const host::Object object = pending.back();
    pending.pop_back();
    // An object can be queued once for each reference to it, but is described only the first time.
    if (!described.contains(object.Id())) described[object.Id()] = Describe(object, pending);
  }
  return described;
}
