/*
 * Gives elements their page, attributes and identifiers, and links them to structure nodes through
 * client data. The attribute list is built on first use and then kept.
 */
#include "export/core/elements/base.h"

#include "foundation/atoms.h"
#include "foundation/errors/guard.h"
#include "foundation/util/md5.h"
#include "sdk/kest_support.h"

namespace {

KSUUID NewUUID() {
  KSUUID uuid;
  KSUUIDGenerate(&uuid);
  return uuid;
}

}  // namespace

// Gives null for a node without a page, and also when acquiring the page raises an error.
TrelliPage RTFBaseLSE::GetPage() const {
  const int32_t number = GetPageNumber();
  TrelliPage page = nullptr;
  if (number >= 0) miTry([&] { page = TrelliDocAcquirePage(TrelliNodeGetDoc(node_), number); });
  return page;
}

RTFPropList& RTFBaseLSE::Props() const { return props_ ? *props_ : BuildPropList(); }

// Replaces the list in place, so references obtained from Props earlier are no longer valid.
RTFPropList& RTFBaseLSE::BuildPropList() const { return props_.emplace(node_); }

uint32_t RTFBaseLSE::GenUniqueTag() { return NewUUID().head; }

miString RTFBaseLSE::GenUUIDAsStr() {
  const KSUUID uuid = NewUUID();
  char text[kUUIDTextSize] = {};
  KSUUIDToCString(&uuid, text);
  return text;
}

miString RTFBaseLSE::GenHashUUIDAsStr() {
  constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  const miString uuid = GenUUIDAsStr();
  MD5Context md5;
  uint8_t digest[kMD5DigestSize];
  MD5Init_common(&md5);
  MD5Update_common(&md5, uuid.data(), uuid.size());
  MD5Final_common(digest, &md5);

  miString hash;
  // The alphabet has 64 characters, which divides 256 evenly, so each is equally likely. A byte of
  // 200 gives 200 % 64 = 8, which is "I".
  for (const uint8_t byte : digest) hash += kAlphabet[byte % kAlphabet.size()];
  return hash;
}

RTFBaseLSE* ElementOf(TrelliNode node) {
  return node != nullptr ? static_cast<RTFBaseLSE*>(TrelliNodeGetClientData(node, RTFNode_K)) : nullptr;
}

// The node stores a bare pointer that it does not own. It must be stored as the base type, because
// ElementOf casts it back to exactly that.
void SetElementOf(TrelliNode node, RTFBaseLSE* element) {
  const TrelliClientDataRec notOwned;
  TrelliNodeSetClientData(node, RTFNode_K, element, &notOwned);
}
