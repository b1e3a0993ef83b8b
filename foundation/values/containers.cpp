// The members of `CAgg` that work on its maps and vectors.
#include <algorithm>
#include <iterator>

#include "foundation/errors/guard.h"
#include "foundation/values/agg.h"
#include "foundation/values/keys.h"

namespace {

template <typename AnyMap>
const CAgg* ValueIn(const AnyMap& map, const typename AnyMap::key_type& key) {
  const auto found = map.find(key);
  return found != map.end() ? &found->second : nullptr;
}

template <typename AnyMap>
void KeepCommon(AnyMap& map, const AnyMap& other) {
  std::erase_if(map, [&](const auto& entry) {
    const CAgg* value = ValueIn(other, entry.first);
    return value == nullptr || *value != entry.second;
  });
}

/// A last key without a value is dropped.
template <typename AnyMap, typename KeyOf>
Boxed<AnyMap> Paired(CAgg::Vector& flat, KeyOf keyOf) {
  Boxed<AnyMap> map;
  for (size_t i = 0; i + 1 < flat.size(); i += 2) map->insert_or_assign(keyOf(flat[i]), std::move(flat[i + 1]));
  return map;
}

}  // namespace

CAgg& CAgg::operator[](int32_t index) {
  Vector& elements = toVector();
  if (CheckedIndex(index, elements.size()) >= elements.size()) elements.resize(size_t{1} + index);
  return elements[index];
}

CAgg& CAgg::operator[](const CEStr& key) {
  return getType() == kKSAtomMap ? toKSAtomMap()[AtomKey(key)] : toMap()[key];
}

CAgg& CAgg::operator[](KSAtom key) { return getType() == kMap ? toMap()[TextKey(key)] : toKSAtomMap()[key]; }

const CAgg* CAgg::Find(const CEStr& key) const {
  if (const auto* map = std::get_if<kMap>(&payload_)) return ValueIn(**map, key);
  const KSAtom atom = getType() == kKSAtomMap ? ExistingAtomKey(key) : kNoAtom;
  return atom != kNoAtom ? Find(atom) : nullptr;
}

const CAgg* CAgg::Find(KSAtom key) const {
  if (const auto* map = std::get_if<kKSAtomMap>(&payload_)) return ValueIn(**map, key);
  return getType() == kMap ? Find(TextKey(key)) : nullptr;
}

bool CAgg::hasSameValue(KSAtom key, const CAgg& value) const {
  const CAgg* own = Find(key);
  return own != nullptr && *own == value;
}

template <typename Visit>
bool CAgg::VisitMaps(CAgg& a, const CAgg& b, Visit visit) {
  if (a.getType() != b.getType()) return false;
  if (a.getType() == kMap) visit(a.toMap(), *std::get<kMap>(b.payload_));
  if (a.getType() == kKSAtomMap) visit(a.toKSAtomMap(), *std::get<kKSAtomMap>(b.payload_));
  return a.getType() == kMap || a.getType() == kKSAtomMap;
}

template <typename AnyMap>
void CAgg::Subtract(AnyMap& map, const AnyMap& other, bool deep) {
  const auto isTakenAway = [&](CAgg& own, const CAgg& theirs) {
    const bool nested =
        deep && VisitMaps(own, theirs, [](auto& inner, const auto& others) { Subtract(inner, others, true); });
    return nested ? own.isCollectionTypeEmpty() : own == theirs;
  };
  for (auto entry = map.begin(); entry != map.end();) {
    const CAgg* theirs = ValueIn(other, entry->first);
    entry = theirs != nullptr && isTakenAway(entry->second, *theirs) ? map.erase(entry) : std::next(entry);
  }
}

template <typename AnyMap>
void CAgg::Merge(AnyMap& map, const AnyMap& other, bool deep) {
  for (const auto& [key, theirs] : other) {
    CAgg& own = map[key];
    const bool nested =
        deep && VisitMaps(own, theirs, [](auto& inner, const auto& others) { Merge(inner, others, true); });
    if (!nested) own = theirs;
  }
}

// The other map is copied first, because it may be a part of this value.
// NOLINTBEGIN(performance-unnecessary-copy-initialization)

void CAgg::intersect(const Map& other) {
  const Map copy = other;
  KeepCommon(toMap(), copy);
}

void CAgg::intersect(const AtomMap& other) {
  const AtomMap copy = other;
  KeepCommon(toKSAtomMap(), copy);
}

void CAgg::difference(const Map& other, bool deep) {
  const Map copy = other;
  Subtract(toMap(), copy, deep);
}

void CAgg::difference(const AtomMap& other, bool deep) {
  const AtomMap copy = other;
  Subtract(toKSAtomMap(), copy, deep);
}

void CAgg::combine(const Map& other, bool deep) {
  const Map copy = other;
  Merge(toMap(), copy, deep);
}

void CAgg::combine(const AtomMap& other, bool deep) {
  const AtomMap copy = other;
  Merge(toKSAtomMap(), copy, deep);
}

// NOLINTEND(performance-unnecessary-copy-initialization)

void CAgg::intersect(CAgg& other) {
  other.getType() == kKSAtomMap ? intersect(other.toKSAtomMap()) : intersect(other.toMap());
}

void CAgg::difference(CAgg& other, bool deep) {
  other.getType() == kKSAtomMap ? difference(other.toKSAtomMap(), deep) : difference(other.toMap(), deep);
}

void CAgg::combine(CAgg& other, bool deep) {
  other.getType() == kKSAtomMap ? combine(other.toKSAtomMap(), deep) : combine(other.toMap(), deep);
}

CAgg::Vector& CAgg::map2VectorPERLStyle() {
  Boxed<Vector> flat;
  const auto flatten = [&](auto& map) {
    flat->reserve(2 * map.size());
    for (auto& [key, value] : map) {
      flat->push_back(CAgg(Payload(key)));
      flat->push_back(std::move(value));
    }
  };
  getType() == kKSAtomMap ? flatten(toKSAtomMap()) : flatten(toMap());
  return *payload_.emplace<kVector>(std::move(flat));
}

CAgg::Map& CAgg::vector2MapPERLStyle() {
  return *payload_.emplace<kMap>(Paired<Map>(toVector(), [](CAgg& key) { return TextKey(key.toEStr()); }));
}

CAgg::AtomMap& CAgg::vector2KSAtomMapPERLStyle() {
  return *payload_.emplace<kKSAtomMap>(Paired<AtomMap>(toVector(), [](CAgg& key) { return key.toKSAtom(); }));
}

CAgg::Vector& CAgg::joinVector() {
  size_t total = 0;
  for (CAgg& part : toVector()) total += part.toVector().size();
  Boxed<Vector> joined;
  joined->reserve(total);
  for (CAgg& part : toVector()) std::ranges::move(part.toVector(), std::back_inserter(*joined));
  return *payload_.emplace<kVector>(std::move(joined));
}

CAgg::Vector& CAgg::splitVector(int32_t partSize) {
  if (partSize < 1) miThrowHostError(kErrBadParameter);
  Vector& elements = toVector();
  Boxed<Vector> parts(Vector((elements.size() + partSize - 1) / partSize));
  for (size_t i = 0; i < elements.size(); ++i) (*parts)[i / partSize].toVector().push_back(std::move(elements[i]));
  return *payload_.emplace<kVector>(std::move(parts));
}
