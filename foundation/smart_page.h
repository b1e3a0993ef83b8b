// The scoped holder of an acquired page.
#pragma once

#include <cstdint>
#include <utility>

#include "sdk/types.h"

/// A host error leaves as `_miExceptionInfo` in Ruvelo, and passes on to the caller's frame in Reflow.
class CSmartPDPage {
 public:
  CSmartPDPage() = default;
  CSmartPDPage(PDDoc doc, int32_t pageNumber) { AssignPage(doc, pageNumber); }
  CSmartPDPage(CSmartPDPage&& other) noexcept : page_(std::exchange(other.page_, nullptr)) {}
  CSmartPDPage& operator=(CSmartPDPage&& other) noexcept;
  ~CSmartPDPage();

  /// Releases the page held, and acquires another.
  void AcquirePage(PDDoc doc, int32_t pageNumber);
  /// Acquires a page without releasing the one held.
  void AssignPage(PDDoc doc, int32_t pageNumber);
  void Reset();

  /// Null when no page is held.
  PDPage get() const { return page_; }
  operator PDPage() const { return page_; }

 private:
  PDPage page_ = nullptr;
};
