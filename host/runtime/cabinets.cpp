// Cabinets: typed values under string keys.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "host/runtime/encodings.h"
#include "host/runtime/errors.h"
#include "host/runtime/live_handles.h"
#include "host/runtime/owned.h"
#include "host/runtime/paths.h"
#include "host/runtime/services.h"
#include "host/runtime/table.h"
#include "host/runtime/texts.h"
#include "sdk/ks_extra.h"

namespace host {

HandleCount gLiveCabinets("cabinet");

/// Copies of an entry share the pointer.
struct CabPointer {
  std::string type;
  // The release set by PutPointer runs when the last copy of the entry goes.
  std::shared_ptr<void> pointer;

  bool operator==(const CabPointer&) const = default;
};

/// A string carries one more zero byte, so that an FE FF one ends with a zero unit.
using CabValue = std::variant<bool, int32_t, KSAtom, double, std::string, OwnedText, CabPointer, OwnedCab, uint32_t>;

/// The types of `CabValue`'s alternatives.
constexpr KSCabValueType kCabValueTypes[] = {KSCabValueType::kBool,    KSCabValueType::kInt,     KSCabValueType::kAtom,
                                             KSCabValueType::kDouble,  KSCabValueType::kString,  KSCabValueType::kText,
                                             KSCabValueType::kPointer, KSCabValueType::kCabinet, KSCabValueType::kUns};

}  // namespace host

// Each key stands once in `keys` and once in `values`. Put is what adds them and nothing here
// removes one, so the two stay in step and `values.at(key)` finds every listed key.
struct _t_KSCabinet {
  /// In the order of their insertion.
  std::vector<std::string> keys;
  std::unordered_map<std::string, host::CabValue> values;
  host::Counted<host::gLiveCabinets> counted;
};

namespace host {
namespace {

const CabValue* Find(KSCab cab, const char* key) {
  if (cab == nullptr || key == nullptr) return nullptr;
  const auto found = cab->values.find(key);
  return found != cab->values.end() ? &found->second : nullptr;
}

template <typename T>
const T* Find(KSCab cab, const char* key) {
  // get_if gives null for a null variant too, so a missing entry and one of another type look
  // alike.
  return std::get_if<T>(Find(cab, key));
}

template <typename T>
T Get(KSCab cab, const char* key, T fallback) {
  // No conversion takes place: an unsigned 5 asked for as an int gives the fallback.
  const T* value = Find<T>(cab, key);
  return value != nullptr ? *value : fallback;
}

// The cabinet stays the owner: what is given is good until the entry is replaced or the cabinet
// destroyed.
template <typename Holder>
typename Holder::pointer GetHeld(KSCab cab, const char* key) {
  const Holder* holder = Find<Holder>(cab, key);
  return holder != nullptr ? holder->get() : nullptr;
}

int32_t GetInt(KSCab cab, const char* key, int32_t fallback) {
  const bool* flag = Find<bool>(cab, key);
  return flag != nullptr ? static_cast<int32_t>(*flag) : Get(cab, key, fallback);
}

const char* GetString(KSCab cab, const char* key) {
  const auto* string = Find<std::string>(cab, key);
  return string != nullptr ? string->c_str() : nullptr;
}

void* GetPointer(KSCab cab, const char* key, const char* type) {
  const auto* entry = Find<CabPointer>(cab, key);
  return entry != nullptr && type != nullptr && entry->type == type ? entry->pointer.get() : nullptr;
}

template <typename T>
void Put(KSCab cab, const char* key, T value) {
  if (cab == nullptr || key == nullptr) Raise(kErrBadParameter);
  // `second` is true only for a new key. A replaced value keeps its key's old place in the order.
  if (cab->values.insert_or_assign(key, CabValue(std::move(value))).second) cab->keys.emplace_back(key);
}

void PutPointer(KSCab cab, const char* key, const char* type, void* pointer, KSCabPointerDestroyProc destroy) {
  const auto release = [destroy](void* released) {
    // The release runs inside a destructor, which nothing may be thrown out of. It runs for a null
    // pointer too, as a shared_ptr with a deleter does.
    if (destroy != nullptr) Try([&] { destroy(released); });
  };
  Put(cab, key, CabPointer{type, {pointer, release}});
}

void PutPathName(KSCab cab, const char* key, KSFileSys /*fileSys*/, KSPathName path) {
  // The cabinet owns the path from here on. KSCabGetPointer gives it when asked for the type
  // "KSPathName".
  Put(cab, key, CabPointer{"KSPathName", OwnedPath(path)});
}

void Copy(KSCab source, KSCab destination);

// A null cabinet gives an empty one, since Copy does nothing without a source.
KSCab Dup(KSCab cab) {
  auto copy = std::make_unique<_t_KSCabinet>();
  Copy(cab, copy.get());
  return copy.release();
}

// Texts and nested cabinets have a single owner, so these are copied in depth. The two exact
// overloads win over the generic one, which copies the rest, pointers being shared.
struct Duplicate {
  CabValue operator()(const OwnedText& text) const { return OwnedText(NewText(std::u16string(Units(text.get())))); }
  CabValue operator()(const OwnedCab& cab) const { return OwnedCab(Dup(cab.get())); }
  CabValue operator()(const auto& plain) const { return plain; }
};

// Entries of the destination under other keys stay as they are.
void Copy(KSCab source, KSCab destination) {
  if (source == nullptr || source == destination) return;
  for (const std::string& key : source->keys)
    Put(destination, key.c_str(), std::visit(Duplicate(), source->values.at(key)));
}

int32_t NumEntries(KSCab cab) { return cab != nullptr ? static_cast<int32_t>(cab->keys.size()) : 0; }

KSBool Equal(KSCab a, KSCab b);

bool SameValue(const CabValue& a, const CabValue& b) {
  // The types must agree first: the int 1 and the flag true are different.
  if (a.index() != b.index()) return false;
  if (const auto* text = std::get_if<OwnedText>(&a)) return Units(text->get()) == Units(std::get<OwnedText>(b).get());
  if (const auto* cab = std::get_if<OwnedCab>(&a)) return Equal(cab->get(), std::get<OwnedCab>(b).get());
  // The two owners are dealt with above because == would compare their addresses, not what they
  // hold.
  return a == b;
}

KSBool Equal(KSCab a, KSCab b) {
  const auto isInB = [b](const auto& entry) {
    const CabValue* other = Find(b, entry.first.c_str());
    return other != nullptr && SameValue(entry.second, *other);
  };
  // Keys are unique, so with equal counts it is enough that each entry of one is in the other.
  // Order plays no part, and null equals an empty cabinet.
  return NumEntries(a) == NumEntries(b) && (a == nullptr || std::ranges::all_of(a->values, isInB));
}

void Enumerate(KSCab cab, KSCabEnumProc visit, void* data) {
  if (cab == nullptr) return;
  // Over a copy of the keys, since the visitor may add entries.
  for (const std::string& key : std::vector(cab->keys)) {
    // The variant's index picks the type, so kCabValueTypes must follow the order of CabValue: a
    // double is alternative 3, and item 3 is kDouble. Entries that the visitor adds are not
    // visited.
    if (!visit(cab, key.c_str(), kCabValueTypes[cab->values.at(key).index()], data)) return;
  }
}

}  // namespace

void ServeCabinets() {
  const auto table = Table<KSExtraTable>::Serve();
  table.Bind<KSCabNew>([] { return new _t_KSCabinet(); });
  table.Bind<KSCabDup>(&Dup);
  table.Bind<KSCabDestroy>([](KSCab cab) { delete cab; });
  table.Bind<KSCabNumEntries>(&NumEntries);
  table.Bind<KSCabKnown>([](KSCab cab, const char* key) -> KSBool { return Find(cab, key) != nullptr; });
  table.Bind<KSCabEnum>(&Enumerate);
  table.Bind<KSCabCopy>(&Copy);
  table.Bind<KSCabEqual>(&Equal);

  table.Bind<KSCabGetBool>(
      [](KSCab cab, const char* key, KSBool fallback) -> KSBool { return GetInt(cab, key, fallback) != 0; });
  table.Bind<KSCabGetInt>(&GetInt);
  table.Bind<KSCabGetUns>(&Get<uint32_t>);
  table.Bind<KSCabGetAtom>(&Get<KSAtom>);
  table.Bind<KSCabGetDouble>(&Get<double>);
  table.Bind<KSCabGetString>(&GetString);
  table.Bind<KSCabGetText>(&GetHeld<OwnedText>);
  table.Bind<KSCabGetCab>(&GetHeld<OwnedCab>);
  table.Bind<KSCabGetPointer>(&GetPointer);

  table.Bind<KSCabPutBool>([](KSCab cab, const char* key, KSBool value) { Put(cab, key, value != 0); });
  table.Bind<KSCabPutInt>(&Put<int32_t>);
  table.Bind<KSCabPutUns>(&Put<uint32_t>);
  table.Bind<KSCabPutAtom>(&Put<KSAtom>);
  table.Bind<KSCabPutDouble>(&Put<double>);
  table.Bind<KSCabPutString>([](KSCab cab, const char* key, const char* value) {
    // With the string's own terminator this makes two zero bytes, a whole zero unit. A null value
    // is stored as an empty string.
    Put(cab, key, std::string(TerminatedPDText(value)) + '\0');
  });
  table.Bind<KSCabPutText>([](KSCab cab, const char* key, KSText value) { Put(cab, key, OwnedText(value)); });
  // Taken over, as the text above is; it goes with its entry.
  table.Bind<KSCabPutCab>([](KSCab cab, const char* key, KSCab value) { Put(cab, key, OwnedCab(value)); });
  table.Bind<KSCabPutPointer>(&PutPointer);
  table.Bind<KSCabPutPathName>(&PutPathName);
}

}  // namespace host
