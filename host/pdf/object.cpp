/*
 * Answers questions about a PDF object from the bits of its handle, and edits it. Values packed
 * into the handle are read straight from it; for the rest, the handle leads to the library's
 * object, and what is found inside is wrapped again through the store of the parent's document.
 * Edits share one path: the container is resolved and its kind checked, the edit is noted with the
 * document, the value is converted, and only then does the library change anything, under
 * `mupdf::Call`.
 */
#include "host/pdf/object.h"

#include <bit>
#include <cmath>
#include <compare>
#include <limits>
#include <vector>

#include "host/pdf/document.h"
#include "host/pdf/object_store.h"
#include "host/pdf/stream_data.h"
#include "host/runtime/atoms.h"
#include "host/runtime/encodings.h"
#include "host/runtime/errors.h"
#include "host/runtime/fixed.h"

namespace host {
namespace {

using Kind = HandleBits::Kind;
using mupdf::Context;
using mupdf::Native;

// Ends the walk even when /Parent entries form a cycle. The starting dictionary has depth 0, so up
// to 257 are asked.
constexpr int kMaxInheritanceDepth = 256;
// The kind takes `kKindBits` of the 64 bits, which leaves integers this much smaller a range.
constexpr int64_t kMaxInteger = std::numeric_limits<int64_t>::max() >> HandleBits::kKindBits;

/// The library's object behind a handle, with references resolved.
pdf_obj* Resolved(Object object) { return pdf_resolve_indirect_chain(Context(), Native(object)); }

/// The library's name of each atom, made once and kept while the process lasts. A standard name is the library's own
/// constant, which a dictionary finds by its address rather than by its spelling.
pdf_obj* NameOf(KSAtom atom) {
  static auto* const names = new std::vector<pdf_obj*>;  // Never freed, like the library's context.
  if (atom >= names->size()) names->resize(size_t{atom} + 1, nullptr);
  // This refers into the vector, so nothing may grow the vector before the name is stored. When
  // making the name raises, the slot stays null and the next call tries again.
  pdf_obj*& name = (*names)[atom];
  if (name == nullptr)
    name = mupdf::Own([&](fz_context* context) { return pdf_new_name(context, AtomName(atom).data()); }).release();
  return name;
}

// The child is tested first because a parent that lives in the handle alone has no store; the
// library finds no child in it, so the store is never asked for.
Object WrapChild(Object parent, pdf_obj* child) {
  return child != nullptr ? ObjectStore::Of(HandleBits(parent))->Wrap(child) : Object();
}

// Whether there is a stream is asked of the reference, not of the resolved value: the library
// finds a stream by its object number, which the bare dictionary does not give.
MoxType TypeOf(pdf_obj* reference) {
  fz_context* const context = Context();
  pdf_obj* const value = pdf_resolve_indirect_chain(context, reference);
  if (pdf_is_dict(context, value)) return pdf_is_stream(context, reference) ? MoxType::kStream : MoxType::kDict;
  if (pdf_is_array(context, value)) return MoxType::kArray;
  if (pdf_is_string(context, value)) return MoxType::kString;
  if (pdf_is_name(context, value)) return MoxType::kName;
  if (pdf_is_int(context, value)) return MoxType::kInteger;
  if (pdf_is_real(context, value)) return MoxType::kReal;
  return pdf_is_bool(context, value) ? MoxType::kBoolean : MoxType::kNull;
}

// A string may be stored, yet counts as a value: equal strings of two documents compare equal, and
// `ChildFor` accepts one from elsewhere.
bool HasIdentity(Object object) { return object.IsIndirect() || (HandleBits(object).IsStored() && !object.IsString()); }

// Values sort before objects with identity, then by type, so integer 1 and real 1.0 differ. The
// last line gives a consistent order of handle bits, not necessarily a numeric one.
std::strong_ordering Order(Object a, Object b) {
  if (HasIdentity(a) != HasIdentity(b)) return HasIdentity(a) <=> HasIdentity(b);
  if (HasIdentity(a)) return a.Id() <=> b.Id();
  if (a.Type() != b.Type()) return a.Type() <=> b.Type();
  if (a.IsString()) return a.AsBytes() <=> b.AsBytes();
  // Reals come as `kReal` or `kFixed` with different bits, so 1.5 in one form equals 1.5 in the
  // other only when compared as numbers.
  if (a.Type() == MoxType::kReal) return std::strong_order(a.AsNumber(), b.AsNumber());
  return a.Id() <=> b.Id();
}

// Compares by address, which is why `ChildFor` passes the container resolved.
bool Contains(pdf_obj* outer, pdf_obj* inner) {
  bool found = outer == inner;
  ForEachChild(outer, [&](pdf_obj* child) { found = found || Contains(child, inner); });
  return found;
}

/// The dictionary or array that is about to be changed.
pdf_obj* BeginEdit(Object container, int (*isRightKind)(fz_context*, pdf_obj*)) {
  pdf_obj* const native = Resolved(container);
  // A container without an owner resolves to null and fails here, so the owner below exists. A
  // refused kind is not noted as an edit.
  if (!isRightKind(Context(), native)) Raise(kErrBadParameter);
  container.Owner()->NoteEdit();
  return native;
}

/// `value` in the form in which `container` can hold it.
mupdf::Owned<pdf_obj> ChildFor(Object container, Object value) {
  // A value that lives in the handle has no owner and fits into any document.
  const bool isForeign = value.Owner() != nullptr && value.Owner() != container.Owner();
  if (isForeign && HasIdentity(value)) Raise(kErrBadParameter);
  mupdf::Owned<pdf_obj> child = mupdf::ToNative(value);
  // Putting an array into itself matches at once and raises. If it were let through, recursive
  // walks such as `Contains` would not end.
  if (Contains(child.get(), Resolved(container))) Raise(kErrBadParameter);
  return child;
}

}  // namespace

Object Object::Integer(int64_t value) {
  return HandleBits::Pack(Kind::kInteger, std::clamp(value, -kMaxInteger, kMaxInteger));
}

Object Object::Real(double value) {
  constexpr double kMax = std::numeric_limits<float>::max();
  // NaN would pass through the clamp, and negative zero would order apart from zero, so both
  // become 0. Clamping comes before the cast, which is undefined beyond the range of float: 1e300
  // becomes the largest float.
  const float real = std::isnan(value) || value == 0 ? 0.0F : static_cast<float>(std::clamp(value, -kMax, kMax));
  return HandleBits::Pack(Kind::kReal, std::bit_cast<uint32_t>(real));
}

Object Object::Fixed(KSFixed value) { return HandleBits::Pack(Kind::kFixed, value); }
Object Object::Boolean(bool value) { return HandleBits::Pack(Kind::kBoolean, value ? 1 : 0); }
Object Object::Name(KSAtom name) { return HandleBits::Pack(Kind::kName, name); }
Object Object::Name(std::string_view name) { return Name(Atom(name)); }

int Object::Compare(Object other) const {
  const std::strong_ordering order = Order(*this, other);
  return std::is_lt(order) ? -1 : std::is_gt(order) ? 1 : 0;
}

MoxType Object::Type() const {
  switch (HandleBits(*this).kind) {
    case Kind::kInteger:
      return MoxType::kInteger;
    case Kind::kReal:
    case Kind::kFixed:
      return MoxType::kReal;
    case Kind::kBoolean:
      return MoxType::kBoolean;
    case Kind::kName:
      return MoxType::kName;
    case Kind::kIndirect:
    case Kind::kDirect:
      return TypeOf(Native(*this));
    default:
      return MoxType::kNull;
  }
}

bool Object::IsIndirect() const { return HandleBits(*this).kind == Kind::kIndirect; }

Document* Object::Owner() const {
  const ObjectStore* const store = ObjectStore::Of(HandleBits(*this));
  return store != nullptr ? &store->Owner() : nullptr;
}

// Clamped while still a double, since casting a value out of range is undefined: 3e9 gives
// 2147483647, and 2.9 gives 2.
int32_t Object::AsInteger() const { return static_cast<int32_t>(std::clamp<double>(AsNumber(), INT32_MIN, INT32_MAX)); }

double Object::AsNumber() const {
  const HandleBits handle(*this);
  switch (handle.kind) {
    case Kind::kInteger:
      return static_cast<double>(handle.value);
    case Kind::kReal:
      return std::bit_cast<float>(static_cast<uint32_t>(handle.value));
    case Kind::kFixed:
      return ToDouble(static_cast<KSFixed>(handle.value));
    case Kind::kIndirect:
      // Wraps the number again without its reference and reads that. This relies on the store
      // packing numbers into the handle, as a `kDirect` handle reads as 0 here.
      return IsNumber() ? WrapChild(*this, Resolved(*this)).AsNumber() : 0;
    default:
      return 0;
  }
}

KSFixed Object::AsFixed() const { return ToFixed(AsNumber()); }

bool Object::AsBoolean() const {
  const HandleBits handle(*this);
  return handle.kind == Kind::kBoolean ? handle.value != 0 : pdf_to_bool(Context(), Native(*this)) != 0;
}

KSAtom Object::AsAtom() const {
  const HandleBits handle(*this);
  if (handle.kind == Kind::kName) return static_cast<KSAtom>(handle.value);
  return IsName() ? Atom(pdf_to_name(Context(), Native(*this))) : kNoAtom;
}

std::string_view Object::AsName() const { return AtomName(AsAtom()); }

// The view points into the library's string and must not outlive it.
std::string_view Object::AsBytes() const {
  size_t length = 0;
  const char* const bytes = pdf_to_string(Context(), Native(*this), &length);
  return {bytes, length};
}

std::u16string Object::AsText() const {
  if (IsName()) return FromUtf8(AsName());
  return IsStream() ? DecodePDText(StreamData()) : DecodePDText(AsBytes());
}

std::optional<Rect> Object::AsRect() const {
  const Object numbers[] = {At(0), At(1), At(2), At(3)};
  // `At` gives null for a missing element or when this is no array, so both end here. Elements
  // after the fourth are ignored. [100 200 0 50] spans 0 to 100 across and 50 to 200 up.
  if (!std::ranges::all_of(numbers, &Object::IsNumber)) return std::nullopt;
  return Spanning({numbers[0].AsNumber(), numbers[1].AsNumber()}, {numbers[2].AsNumber(), numbers[3].AsNumber()});
}

Object Object::Get(const char* key) const { return WrapChild(*this, pdf_dict_gets(Context(), Native(*this), key)); }
Object Object::Get(KSAtom key) const { return WrapChild(*this, pdf_dict_get(Context(), Native(*this), NameOf(key))); }

Object Object::GetInherited(const char* key) const {
  Object node = *this;
  for (int depth = 0; depth <= kMaxInheritanceDepth && node.IsDict(); ++depth, node = node.Get("Parent")) {
    // A null entry does not hide the one of a parent.
    if (const Object value = node.Get(key); !value.IsNull()) return value;
  }
  return {};
}

std::vector<std::pair<KSAtom, Object>> Object::Entries() const {
  fz_context* const context = Context();
  pdf_obj* const dict = Resolved(*this);
  std::vector<std::pair<KSAtom, Object>> entries;
  for (int i = 0, count = pdf_dict_len(context, dict); i < count; ++i) {
    const Object value = WrapChild(*this, pdf_dict_get_val(context, dict, i));
    // Also leaves out a reference that resolves to null, in keeping with `Get`.
    if (value.IsNull()) continue;
    entries.emplace_back(Atom(pdf_to_name(context, pdf_dict_get_key(context, dict, i))), value);
  }
  return entries;
}

void Object::Put(const char* key, Object value) const {
  if (value.IsNull()) return Remove(key);
  pdf_obj* const dict = BeginEdit(*this, pdf_is_dict);
  // Held outside the call below, since a `longjmp` out of that would skip its destructor. The
  // dictionary takes a reference of its own.
  const mupdf::Owned<pdf_obj> child = ChildFor(*this, value);
  mupdf::Call([&](fz_context* context) { pdf_dict_puts(context, dict, key, child.get()); });
}

void Object::Remove(const char* key) const {
  // Notes an edit even when the key is absent.
  pdf_obj* const dict = BeginEdit(*this, pdf_is_dict);
  mupdf::Call([&](fz_context* context) { pdf_dict_dels(context, dict, key); });
}

int32_t Object::Size() const { return pdf_array_len(Context(), Native(*this)); }
Object Object::At(int32_t index) const { return WrapChild(*this, pdf_array_get(Context(), Native(*this), index)); }

std::vector<Object> Object::Elements() const {
  if (!IsArray()) return IsNull() ? std::vector<Object>() : std::vector{*this};
  std::vector<Object> elements;
  elements.reserve(static_cast<size_t>(Size()));
  ForEachChild(Resolved(*this), [&](pdf_obj* child) { elements.push_back(WrapChild(*this, child)); });
  return elements;
}

void Object::PutAt(int32_t index, Object value) const {
  // With three elements, index 2 replaces, 3 appends and 4 raises. What is no array has size 0, so
  // index 0 goes on to `Append`, which raises.
  if (index < 0 || index > Size()) Raise(kErrBadParameter);
  if (index == Size()) return Append(value);
  pdf_obj* const array = BeginEdit(*this, pdf_is_array);
  const mupdf::Owned<pdf_obj> child = ChildFor(*this, value);
  mupdf::Call([&](fz_context* context) { pdf_array_put(context, array, index, child.get()); });
}

void Object::InsertAt(int32_t index, Object value) const {
  if (index < 0) Raise(kErrBadParameter);
  pdf_obj* const array = BeginEdit(*this, pdf_is_array);
  const mupdf::Owned<pdf_obj> child = ChildFor(*this, value);
  // Brings `kMoxArrayEnd` from `Append`, or index 10 in an array of three, down to the size, where
  // the library appends.
  const int32_t position = std::min(index, Size());
  mupdf::Call([&](fz_context* context) { pdf_array_insert(context, array, child.get(), position); });
}

void Object::RemoveAt(int32_t index) const {
  // An index out of range is ignored without noting an edit; what is no array goes on to
  // `BeginEdit`, which raises.
  if (IsArray() && (index < 0 || index >= Size())) return;
  pdf_obj* const array = BeginEdit(*this, pdf_is_array);
  mupdf::Call([&](fz_context* context) { pdf_array_delete(context, array, index); });
}

// Without its reference, the dictionary has type `kDict` rather than `kStream`.
Object Object::StreamDict() const { return IsStream() ? WrapChild(*this, Resolved(*this)) : Object(); }

std::string Object::StreamData(MoxOpenMode mode) const {
  if (!IsStream()) Raise(kErrBadParameter);
  // Passes the reference unresolved, since the object number leads to the data.
  return ReadStreamData(Native(*this), mode);
}

}  // namespace host
