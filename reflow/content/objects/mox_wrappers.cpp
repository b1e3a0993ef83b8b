#include "reflow/content/objects/mox_wrappers.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "foundation/errors/guard.h"
#include "reflow/content/errors/error_families.h"
#include "reflow/content/objects/mox_access.h"
#include "sdk/core_tool.h"
#include "sdk/kest_support.h"
#include "sdk/ks_extra.h"
#include "sdk/pd_model.h"

namespace {

constexpr KSErrorCode kErrNoStreamDict = 1;

/// Revisions come newest first. An end that lies behind the one before it belongs to the same, linearised, revision.
struct RevisionTally {
  int32_t wanted = 0;
  int32_t previous = INT32_MAX;
  int32_t largest = 0;
  int32_t count = 0;
  int32_t newer = 0;
  bool found = false;

  void Add(int32_t offset) {
    largest = std::max(largest, offset);
    if (offset <= previous) ++count;
    previous = offset;
    found = found || std::abs(int64_t{offset} - wanted) <= 1;
    if (!found) ++newer;
  }
};

KSTimeRec Now() {
  const HostHandle<KSDate, KSDateDestroy> date(KSDateNew());
  KSTimeRec now;
  KSDateGetTimeRec(date.get(), &now);
  return now;
}

}  // namespace

void CMoxObj::destroy() {
  MoxObjDestroy(object_);
  clear();
}

void CMoxObj::revert() {
  if (gCoreToolHFT != nullptr) MoxObjRevert(object_);
}

std::string_view CMoxString::value() const { return MoxAsString(*this).value_or(""); }

KSText CMoxString::getNewKSText() const {
  const std::string_view bytes = value();
  if (bytes.empty()) return nullptr;
  return miGuarded([&] { return KSTextFromSizedPDText(bytes.data(), static_cast<int32_t>(bytes.size())); });
}

CMoxDict CMoxStream::dict() const {
  const MoxObj dict = MoxStreamDict(*this);
  if (!MoxIsDict(dict)) RAISE_NoMessage(kErrNoStreamDict);
  return dict;
}

void CKSStm::init(std::string_view bytes) { stream_.reset(KSMemStmRdOpen(bytes.data(), bytes.size())); }

int32_t CKSStm::read(char* buffer, int32_t itemSize, int32_t count) const {
  return stream_ ? KSStmRead(buffer, itemSize, count, stream_.get()) : 0;
}

void CMoxDoc::create(uint32_t flags) {
  if (doc_ == nullptr) doc_ = MoxDocCreate(flags);
}

void CMoxDoc::close() {
  if (doc_ != nullptr) MoxDocClose(std::exchange(doc_, nullptr));
}

PDDoc CMoxDoc::getPDDoc() const {
  return miGuarded([&] { return PDDocFromMoxDoc(doc_); });
}

CMoxString CMoxDoc::newString(std::string_view bytes, bool indirect, bool hex) const {
  const MoxObj string = MoxNewString(doc_, indirect, bytes.data(), static_cast<int32_t>(bytes.size()));
  if (hex) MoxStringSetHexFlag(string, true);
  return string;
}

CMoxString CMoxDoc::newString(KSConstText text, bool indirect, bool hex) const {
  int32_t length = 0;
  const HostBlock<char> bytes(KSTextGetPDTextCopy(text, &length));
  return newString(bytes ? std::string_view(bytes.get(), static_cast<size_t>(length)) : "", indirect, hex);
}

CMoxString CMoxDoc::newDateString(const KSTimeRec* time, bool indirect) const {
  const KSTimeRec moment = time != nullptr ? *time : Now();
  const HostBlock<char> date(KSTimeRecToPDFDate(&moment));
  return newString(std::string_view(date.get()), indirect, false);
}

CMoxStream CMoxDoc::newStream(const CKSStm& source, const CMoxDict& attributes, const CMoxDict& encodeParameters,
                              int32_t start, int32_t length, bool encode) const {
  return MoxNewStream(doc_, true, source.get(), start, encode, attributes, encodeParameters, length);
}

int32_t CMoxDoc::countRevs(int32_t revision, int32_t* count, int32_t* largest) const {
  if (doc_ == nullptr) return -1;
  RevisionTally tally{.wanted = revision};
  const MoxRevisionProc add = [](MoxDoc /*doc*/, int32_t offset, void* data) -> KSBool {
    static_cast<RevisionTally*>(data)->Add(offset);
    return true;
  };
  MoxDocEnumRevisions(doc_, add, &tally);
  if (count != nullptr) *count = tally.count;
  if (largest != nullptr) *largest = tally.largest;
  if (revision < 1) return tally.count;
  return tally.found ? tally.count - tally.newer : -1;
}
