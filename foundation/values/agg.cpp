/*
 * Builds, compares and converts dynamic values. A constructor selects the alternative of the
 * payload variant, and that alternative's index is the kind. Conversions run through one function
 * that rewrites the payload in place and then settles the anchor, which keeps a temporary
 * document's object alive while plain handles refer to it. Comparison and the recursive operations
 * descend into containers through their elements.
 */
#include "foundation/values/agg.h"

#include <algorithm>

#include "foundation/util/color_value.h"
#include "foundation/values/conversions.h"

namespace {

/// Whether two payloads of one kind are equal.
struct SamePayload {
  bool operator()(MoxObj a, MoxObj b) const { return MoxObjEqual(a, b); }
  bool operator()(PDAnnot a, PDAnnot b) const { return PDAnnotEqual(a, b); }
  bool operator()(const CEStr& a, const CEStr& b) const { return EStrCmp(a.get(), b.get()) == 0; }
  // Compares the handles, neither the contents nor who closes the stream.
  bool operator()(const CKSStmThing& a, const CKSStmThing& b) const { return a.stream == b.stream; }
  bool operator()(const CMoxObjShadow& a, const CMoxObjShadow& b) const {
    return (*this)(a.getMoxObj(), b.getMoxObj());
  }
  bool operator()(PDColorValueRec a, PDColorValueRec b) const { return KFPDColorValueEqual(&a, &b); }

  bool operator()(const PageReference& a, const PageReference& b) const {
    // A null page equals only another null page, and is never asked for its document.
    if (a.page == nullptr || b.page == nullptr) return a.page == b.page;
    // Two handles to one page count as equal, even when the pointers differ.
    return PDPageGetDoc(a.page) == PDPageGetDoc(b.page) && PDPageGetNumber(a.page) == PDPageGetNumber(b.page);
  }

  template <typename Container>
  bool operator()(const Boxed<Container>& a, const Boxed<Container>& b) const {
    // Compares in order, and containers of different length are unequal. Map entries come back to
    // the pair overload, vector elements to the general one.
    return std::ranges::equal(*a, *b, *this);
  }

  template <typename Key>
  bool operator()(const std::pair<const Key, CAgg>& a, const std::pair<const Key, CAgg>& b) const {
    return (*this)(a.first, b.first) && a.second == b.second;
  }

  template <typename Plain>
  bool operator()(const Plain& a, const Plain& b) const {
    // For a vector element this is the value's own comparison, which closes the recursion.
    return a == b;
  }
};

}  // namespace

CAgg::Kinds::Kinds(const std::vector<CAggType>& kinds) {
  for (const CAggType kind : kinds) bits_ |= Kinds(kind).bits_;
}

CAgg::Kinds::Kinds(const bool (&isMember)[kKindCount]) {
  // The array index is the kind's number: a true at index 3 sets bit 3, the annotation kind.
  for (size_t kind = 0; kind < kKindCount; ++kind) bits_ |= static_cast<uint32_t>(isMember[kind]) << kind;
}

CAgg::CAgg() = default;
CAgg::CAgg(MoxObj object) : payload_(object) {}
CAgg::CAgg(MoxDoc doc) : payload_(doc) {}
CAgg::CAgg(PDPage page) : payload_(PageReference::To(page)) {}
CAgg::CAgg(PDDoc doc) : payload_(doc) {}
CAgg::CAgg(int32_t number) : payload_(number) {}
CAgg::CAgg(double number) : payload_(number) {}
CAgg::CAgg(const PDColorValueRec& color) : payload_(color) {}
CAgg::CAgg(const KSTimeRec& time) : payload_(time) {}
CAgg::CAgg(const KSFixedPoint& point) : payload_(point) {}
CAgg::CAgg(const KSFixedRect& rect) : payload_(rect) {}
CAgg::CAgg(const KSFixedQuad& quad) : payload_(quad) {}
CAgg::CAgg(const KSFixedMatrix& matrix) : payload_(matrix) {}
CAgg::CAgg(const PDTextSelectRangeRec& range) : payload_(range) {}
CAgg::CAgg(const CFPRect& rect) : payload_(rect) {}
CAgg::CAgg(ConstEStr string) : CAgg(CEStr(string)) {}
// A null string still gives a value of the string kind, holding a default string.
CAgg::CAgg(CEStr string) : payload_(string.get() != nullptr ? std::move(string) : CEStr()) {}
CAgg::CAgg(const CLazyAtom& atom) : payload_(KSAtom{atom}) {}
CAgg::CAgg(const CKSText& text) : payload_(text) {}
CAgg::CAgg(const CMoxObjShadow& shadow) : payload_(shadow) {}
CAgg::CAgg(KSStm stream, bool own) : payload_(CKSStmThing(stream, own)) {}
CAgg::CAgg(PDActionClipboardData data) : payload_(ClipboardReference(data)) {}
CAgg::CAgg(Payload payload) : payload_(std::move(payload)) {}

CAgg::CAgg(const CAgg& other) = default;
// Moving a variant alone would leave the source its old kind with emptied content; the exchange
// makes it void.
CAgg::CAgg(CAgg&& other) noexcept : anchor_(std::move(other.anchor_)), payload_(std::exchange(other.payload_, {})) {}
CAgg::~CAgg() = default;

// Taking the argument by value detaches it first, so that assigning an element of this value to
// the value itself works. The old payload is replaced while the old anchor still exists.
CAgg& CAgg::operator=(CAgg other) noexcept {
  payload_ = std::move(other.payload_);
  anchor_ = std::move(other.anchor_);
  return *this;
}

bool CAgg::isCollectionTypeEmpty() const {
  if (const auto* map = std::get_if<kMap>(&payload_)) return (*map)->empty();
  if (const auto* map = std::get_if<kKSAtomMap>(&payload_)) return (*map)->empty();
  return false;
}

bool CAgg::operator==(const CAgg& other) const {
  const auto isSame = [&]<typename T>(const T& own) { return SamePayload()(own, std::get<T>(other.payload_)); };
  // The kinds are compared first, because fetching the other payload by type throws when it holds
  // another alternative.
  return getType() == other.getType() && std::visit(isSame, payload_);
}

template <typename Visit>
void CAgg::ForEachElement(Visit visit) {
  // Visits direct elements alone; callers that need more depth recurse in their visitor. The
  // accessors convert nothing here, as the kind already fits.
  if (getType() == kVector) std::ranges::for_each(toVector(), visit);
  if (getType() == kMap) std::ranges::for_each(toMap(), visit, &Map::value_type::second);
  if (getType() == kKSAtomMap) std::ranges::for_each(toKSAtomMap(), visit, &AtomMap::value_type::second);
}

void CAgg::convert(Kinds accepted, MoxDoc doc) {
  // With a document the work goes on even for an accepted kind, since the object may have to be
  // copied into that document.
  if (accepted.HasAnyOf(getType()) && doc == nullptr) return;
  const auto* shadow = std::get_if<kCMoxObjShadow>(&payload_);
  // Saved before the conversion overwrites the shadow, whose object the new payload may refer to.
  if (shadow != nullptr && shadow->isCopy()) anchor_ = *shadow;
  ConvertPayload(payload_, accepted, doc);
  // Clears the anchor and hands it out anew, so it stays only where a handle needs it. A result
  // such as a number drops it.
  if (anchor_.isCopy()) Anchor(std::exchange(anchor_, {}));
}

void CAgg::Anchor(const CMoxObjShadow& anchor) {
  if (Kinds({kMoxObj, kMoxDoc, kPDAnnot}).HasAnyOf(getType())) anchor_ = anchor;
  // An array turned into a vector leaves its handles in the elements, so they take the anchor
  // over.
  ForEachElement([&](CAgg& element) { element.Anchor(anchor); });
}

void CAgg::makeIndependent() {
  convertAway({kMoxObj, kKSStm});
  ForEachElement([](CAgg& element) { element.makeIndependent(); });
}

KSStm& CAgg::toKSStm(bool own) {
  // This converts to a stream if need be; the second call then finds the kind in place and returns
  // the handle.
  To<kKSStm>().own = own;
  return toKSStm();
}

PDActionClipboardData& CAgg::toPDActionClipboardData(bool keep) {
  CPDActionClipboardData& holder = *To<kPDActionClipboardData>().holder;
  if (keep) holder.acquire();
  return holder.data;
}

CAgg::Map& CAgg::toMapOf(Kinds kinds) {
  // Elements are converted without a document, so no PDF objects are made for them. Keys stay as
  // they are.
  for (auto& [key, element] : toMap()) element.convert(kinds);
  return toMap();
}

CAgg::AtomMap& CAgg::toKSAtomMapOf(Kinds kinds) {
  for (auto& [key, element] : toKSAtomMap()) element.convert(kinds);
  return toKSAtomMap();
}

CAgg::Vector& CAgg::toVectorOf(Kinds kinds) {
  for (CAgg& element : toVector()) element.convert(kinds);
  return toVector();
}
