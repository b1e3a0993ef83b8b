// The viewer's windows: one view for each document.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "host/pdf/document.h"
#include "sdk/kest_view.h"

namespace host {

/// What `KVDoc`, `KVPageView` and a document's `KVWindow` point to.
struct View {
  /// These raise for a view that is not open.
  static View& From(KVDoc handle);
  static View& From(KVPageView handle);
  KVDoc Handle() { return reinterpret_cast<KVDoc>(this); }

  /// Brings one page into view.
  void GoToPage(int32_t number) { firstPage = lastPage = number; }

  Document& document;
  /// The pages in view, both included.
  int32_t firstPage = 0;
  int32_t lastPage = 0;
  KSFixed zoom = kFixedOne;
  PDTextSelect selection = nullptr;
  /// Set once the window has been told to close, which stops the work on its document.
  bool closing = false;
  /// The pages that plug-ins have asked to have drawn again.
  std::set<int32_t> pagesToRedraw;
};

/// Opens a file in a new front window. Raises, with a message for the user, when that cannot be done.
View& OpenView(const std::string& path, const std::string& password = "");

/// Shows an adopted document in a new front window, which takes it over.
View& ShowDocument(Document& document);

/// Closes a window with its document, unless a plug-in objects. Windows that are left close when the host ends.
bool CloseView(View& view);

/// The window that shows `document`, or null.
View* ViewOf(const Document* document);

}  // namespace host
