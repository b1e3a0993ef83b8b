// The host's side of the dialog suites.
#pragma once

#include <string>
#include <utility>

#include "host/runtime/suites.h"
#include "host/runtime/table.h"

namespace host {

// Each is in the file of that name.
void ServeDialogSuites();
void ServeItemSuite();
void ServeListSuites();
void ServeUITSuites();

/// Offers the suite `Description`, with all its slots yet to be filled. It has them as a table does, but it is not
/// found among the tables, and the host does not import it: only a plug-in that acquires it holds it.
template <typename Description>
Table<Description> ServeSuite() {
  HFT held = Description::Imported();
  const auto suite = Table<Description>::Serve();
  Withhold(Description::kName);
  OfferSuite(Description::kName, Description::kVersion, std::exchange(Description::Imported(), held));
  return suite;
}

/// Fills the three procedures that reach the `text` of what `Find` gives for a handle.
template <auto Find, const auto& GetLength, const auto& Get, const auto& Set, typename Description>
void BindText(const Table<Description>& suite) {
  suite.template Bind<GetLength>([](auto handle) { return static_cast<int32_t>(Find(handle).text.size()); });
  suite.template Bind<Set>([](auto handle, const char16_t* text) { Find(handle).text = text; });
  suite.template Bind<Get>([](auto handle, char16_t* buffer, int32_t count) {
    if (count > 0) buffer[Find(handle).text.copy(buffer, count - 1)] = 0;
  });
}

/// Fills a procedure that only stores its second argument in `Member` of what `Find` gives for the first.
template <auto Find, auto Member, const auto& Set, typename Description>
void BindSetter(const Table<Description>& suite) {
  suite.template Bind<Set>([](auto handle, auto value) { Find(handle).*Member = value; });
}

}  // namespace host
