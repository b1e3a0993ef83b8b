#include "foundation/smart_page.h"

#include "foundation/errors/guard.h"
#include "sdk/pd_model.h"

namespace {

template <typename Work>
void InPlugInsManner(Work work) {
  if constexpr (kConvertsHostErrors) {
    const _miExceptionPushPop guard;
    work();
  } else {
    work();
  }
}

}  // namespace

CSmartPDPage& CSmartPDPage::operator=(CSmartPDPage&& other) noexcept {
  CSmartPDPage taken(std::move(other));
  std::swap(page_, taken.page_);
  return *this;
}

CSmartPDPage::~CSmartPDPage() {
  if (page_ != nullptr) miIgnoreErrors([&] { Reset(); });
}

void CSmartPDPage::AcquirePage(PDDoc doc, int32_t pageNumber) {
  Reset();
  AssignPage(doc, pageNumber);
}

void CSmartPDPage::AssignPage(PDDoc doc, int32_t pageNumber) {
  InPlugInsManner([&] { page_ = PDDocAcquirePage(doc, pageNumber); });
}

void CSmartPDPage::Reset() {
  if (page_ != nullptr) InPlugInsManner([&] { PDPageRelease(std::exchange(page_, nullptr)); });
}
