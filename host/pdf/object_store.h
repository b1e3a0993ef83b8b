// How handles name a document's objects. Private to this folder.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "host/pdf/mupdf.h"

namespace host {

/// The 64 bits of a handle: its kind, and then either a value, or a store's serial number and an index. Neither serial
/// numbers nor indexes are used twice, so a stale handle names nothing.
struct HandleBits {
  enum class Kind : uint8_t {
    kNull,
    kInteger,
    kReal,
    kFixed,
    kBoolean,
    kName,
    kIndirect,  ///< The index is the object's number.
    kDirect,    ///< A string, array or dictionary; the index is its slot.
  };
  static constexpr int kKindBits = 4;
  static constexpr int kIndexBits = 32;

  explicit HandleBits(Object object)
      : kind(static_cast<Kind>(object.Id() & ((1U << kKindBits) - 1))),
        value(static_cast<int64_t>(object.Id()) >> kKindBits) {}

  static Object Pack(Kind kind, int64_t value) {
    return MoxObj{static_cast<uint64_t>(value) << kKindBits | static_cast<uint64_t>(kind)};
  }
  static Object Pack(Kind kind, uint32_t serial, uint32_t index) {
    return Pack(kind, int64_t{serial} << kIndexBits | index);
  }

  bool IsStored() const { return kind == Kind::kIndirect || kind == Kind::kDirect; }
  uint32_t Serial() const { return static_cast<uint32_t>(value >> kIndexBits); }
  uint32_t Index() const { return static_cast<uint32_t>(value); }

  Kind kind;
  int64_t value;
};

/// The library's document, and a reference to each direct object that has a handle.
class ObjectStore {
 public:
  ObjectStore(Document& owner, mupdf::Owned<pdf_document> native);
  ~ObjectStore();
  ObjectStore(const ObjectStore&) = delete;
  ObjectStore& operator=(const ObjectStore&) = delete;

  /// The store that a handle points into, or null.
  static ObjectStore* Of(HandleBits handle);
  static bool IsOpen(const Document* document);

  Document& Owner() const { return owner_; }
  pdf_document* Native() const { return native_.get(); }

  Object Wrap(pdf_obj* object);
  /// Borrowed; a reference for an indirect object.
  pdf_obj* Find(HandleBits handle);
  /// The generation number that references to the object must have.
  int Generation(int number) const;
  void Destroy(HandleBits handle);

 private:
  void ReleaseIfUnshared(pdf_obj* object, int otherHolders);

  Document& owner_;
  const uint32_t serial_;
  mupdf::Owned<pdf_document> native_;
  std::vector<mupdf::Owned<pdf_obj>> references_;  ///< By object number, made on demand.
  std::vector<mupdf::Owned<pdf_obj>> slots_;
  std::unordered_map<pdf_obj*, uint32_t> slotOf_;
};

/// Calls `visit` with each value of a direct dictionary or array, without following references.
template <typename Visit>
void ForEachChild(pdf_obj* object, Visit visit) {
  fz_context* const context = mupdf::Context();
  if (pdf_is_indirect(context, object)) return;
  for (int i = 0, count = pdf_dict_len(context, object); i < count; ++i) visit(pdf_dict_get_val(context, object, i));
  for (int i = 0, count = pdf_array_len(context, object); i < count; ++i) visit(pdf_array_get(context, object, i));
}

}  // namespace host
