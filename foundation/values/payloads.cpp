#include "foundation/values/payloads.h"

#include "foundation/errors/guard.h"
#include "sdk/kest_support.h"

PageReference PageReference::To(PDPage page) {
  if (page != nullptr) PDPageAcquire(page);
  return PageReference(page);
}

PageReference& PageReference::operator=(PageReference other) noexcept {
  std::swap(page, other.page);
  return *this;
}

PageReference::~PageReference() {
  if (page != nullptr) miIgnoreErrors([this] { PDPageRelease(page); });
}

CKSStmThing& CKSStmThing::operator=(CKSStmThing other) noexcept {
  std::swap(stream, other.stream);
  std::swap(own, other.own);
  return *this;
}

CKSStmThing::~CKSStmThing() {
  if (own && stream != nullptr) miIgnoreErrors([this] { KSStmClose(stream); });
}

CPDActionClipboardData::~CPDActionClipboardData() {
  miIgnoreErrors([this] { PDActionDestroyClipboardData(data); });
}

ClipboardReference& ClipboardReference::operator=(ClipboardReference other) noexcept {
  std::swap(holder, other.holder);
  return *this;
}
