// PDF objects: what a `MoxObj` handle stands for, and all that can be done with it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/pdf/geometry.h"
#include "sdk/mox.h"

namespace host {

class Document;

/// A handle to a PDF object, as cheap to copy as the `MoxObj` that it converts to and from. References are resolved.
/// A read of the wrong kind, of a missing entry, or of an object that was destroyed or whose document has closed gives
/// null or 0 and never raises. An edit of the wrong kind raises.
class Object {
 public:
  Object() = default;
  Object(MoxObj handle) : bits_(handle.bits) {}  // NOLINT(google-explicit-constructor)
  operator MoxObj() const { return {bits_}; }    // NOLINT(google-explicit-constructor)

  // These live in the handle alone, and belong to no document.
  static Object Integer(int64_t value);
  static Object Real(double value);
  static Object Fixed(KSFixed value);
  static Object Boolean(bool value);
  static Object Name(KSAtom name);
  static Object Name(std::string_view name);

  /// The same for all handles of one indirect object, dictionary or array, so it can be the key of a map.
  uint64_t Id() const { return bits_; }
  /// A total order: by identity for indirect objects, dictionaries and arrays, and by value for the rest.
  int Compare(Object other) const;
  bool operator==(Object other) const { return bits_ == other.bits_ || Compare(other) == 0; }

  MoxType Type() const;
  bool IsNull() const { return Type() == MoxType::kNull; }
  bool IsInteger() const { return Type() == MoxType::kInteger; }
  bool IsNumber() const { return IsInteger() || Type() == MoxType::kReal; }
  bool IsName() const { return Type() == MoxType::kName; }
  bool IsName(std::string_view name) const { return IsName() && AsName() == name; }
  bool IsString() const { return Type() == MoxType::kString; }
  bool IsArray() const { return Type() == MoxType::kArray; }
  bool IsDict() const { return Type() == MoxType::kDict; }
  bool IsStream() const { return Type() == MoxType::kStream; }
  bool IsIndirect() const;
  /// Null for what lives in the handle alone.
  Document* Owner() const;

  /// Truncates a real, and saturates.
  int32_t AsInteger() const;
  double AsNumber() const;
  KSFixed AsFixed() const;
  bool AsBoolean() const;
  KSAtom AsAtom() const;
  std::string_view AsName() const;
  /// A string's own bytes, which a zero byte follows.
  std::string_view AsBytes() const;
  /// The characters of a text string, text stream or name.
  std::u16string AsText() const;
  /// An array of four numbers, put in order.
  std::optional<Rect> AsRect() const;

  // Dictionaries. A stream stands for its dictionary. An entry that is null counts as absent.

  Object Get(const char* key) const;
  Object Get(KSAtom key) const;
  /// The entry of this dictionary, or else of the nearest one along /Parent that has it.
  Object GetInherited(const char* key) const;
  /// A snapshot of the keys and values.
  std::vector<std::pair<KSAtom, Object>> Entries() const;
  /// Raises for a value of another document, and for one that would come to contain itself.
  void Put(const char* key, Object value) const;
  void Remove(const char* key) const;

  // Arrays

  int32_t Size() const;
  Object At(int32_t index) const;
  /// A snapshot of an array's elements. Any other object but null is its own only element.
  std::vector<Object> Elements() const;
  /// An index equal to the size appends.
  void PutAt(int32_t index, Object value) const;
  /// An index beyond the end appends.
  void InsertAt(int32_t index, Object value) const;
  void Append(Object value) const { InsertAt(kMoxArrayEnd, value); }
  void RemoveAt(int32_t index) const;

  // Streams

  Object StreamDict() const;
  /// The data, as far as it can be read. Raises when this is no stream.
  std::string StreamData(MoxOpenMode mode = MoxOpenMode::kDecoded) const;

 private:
  uint64_t bits_ = 0;
};

}  // namespace host
