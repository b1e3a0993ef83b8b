// Typed handles of PDF objects. Copying one copies no object, and none checks that its object is of its type.
#pragma once

#include <string>
#include <string_view>

#include "foundation/holders.h"
#include "sdk/mox.h"

class CMoxObj {
 public:
  CMoxObj() = default;
  CMoxObj(MoxObj object) : object_(object) {}  // NOLINT(google-explicit-constructor)
  operator MoxObj() const { return object_; }  // NOLINT(google-explicit-constructor)

  bool operator==(const CMoxObj& other) const { return MoxObjEqual(object_, other.object_); }
  MoxType getType() const { return MoxObjGetType(object_); }
  bool isIndirect() const { return MoxObjIsIndirect(object_); }
  MoxDoc getMoxDoc() const { return MoxObjGetDoc(object_); }

  void clear() { object_ = MoxNewNull(); }
  /// Removes the object from its document, and clears the handle.
  void destroy();
  /// Drops the changes made to the object, where the host offers that.
  void revert();

 private:
  MoxObj object_;
};

class CMoxDict : public CMoxObj {
 public:
  using CMoxObj::CMoxObj;

  CMoxObj get(KSAtom key) const { return MoxDictGet(*this, key); }
  bool known(KSAtom key) const { return MoxDictKnown(*this, key); }
  void put(KSAtom key, const CMoxObj& value) const { MoxDictPut(*this, key, value); }
  void remove(KSAtom key) const { MoxDictRemove(*this, key); }
};

class CMoxArray : public CMoxObj {
 public:
  using CMoxObj::CMoxObj;

  CMoxObj get(int32_t index) const { return MoxArrayGet(*this, index); }
  int32_t size() const { return MoxArrayLength(*this); }
  int32_t length() const { return size(); }
  void put(int32_t index, const CMoxObj& value) { MoxArrayPut(*this, index, value); }
  void insert(int32_t index, const CMoxObj& value) { MoxArrayInsert(*this, index, value); }
  void removeNth(int32_t index) { MoxArrayRemoveNth(*this, index); }
  /// Removes the first element equal to `value`.
  void remove(MoxObj value) { MoxArrayRemove(*this, value); }
};

class CMoxInteger : public CMoxObj {
 public:
  using CMoxObj::CMoxObj;
  int32_t value() const { return MoxIntegerValue(*this); }
};

class CMoxFixed : public CMoxObj {
 public:
  using CMoxObj::CMoxObj;
  KSFixed value() const { return MoxFixedValue(*this); }
};

class CMoxBoolean : public CMoxObj {
 public:
  using CMoxObj::CMoxObj;
  bool value() const { return MoxBooleanValue(*this); }
};

class CMoxName : public CMoxObj {
 public:
  using CMoxObj::CMoxObj;
  KSAtom value() const { return MoxNameValue(*this); }
};

class CMoxString : public CMoxObj {
 public:
  using CMoxObj::CMoxObj;

  /// The object's own bytes; empty when it is no string.
  std::string_view value() const;
  std::string stringValue() const { return std::string(value()); }
  /// A new text, which the caller destroys; null when there are no bytes.
  KSText getNewKSText() const;
};

class CMoxStream : public CMoxObj {
 public:
  using CMoxObj::CMoxObj;

  /// Of the encoded data.
  int32_t length() const { return MoxStreamLength(*this); }
  /// Raises when the object is no stream.
  CMoxDict dict() const;
  /// The caller closes it.
  KSStm openStream(MoxOpenMode mode) const { return MoxStreamOpenStm(*this, mode); }
  CMoxObj get(KSAtom key) const { return dict().get(key); }
  void put(KSAtom key, const CMoxObj& value) const { dict().put(key, value); }
};

/// A host read stream over bytes that outlive it.
class CKSStm {
 public:
  CKSStm() = default;
  explicit CKSStm(std::string_view bytes) { init(bytes); }

  void init(std::string_view bytes);
  /// The number of items read; 0 when closed.
  int32_t read(char* buffer, int32_t itemSize, int32_t count) const;
  void close() { stream_.reset(); }
  KSStm get() const { return stream_.get(); }

 private:
  ScopedStm stream_;
};

/// The objects of one document, and the maker of new ones.
class CMoxDoc {
 public:
  CMoxDoc() = default;
  explicit CMoxDoc(MoxDoc doc) : doc_(doc) {}
  explicit CMoxDoc(const CMoxObj& member) : doc_(member.getMoxDoc()) {}

  MoxDoc get() const { return doc_; }
  /// Makes a scratch document unless one is held. The caller ends it with `close`.
  void create(uint32_t flags);
  void close();

  void setDirty(bool dirty) const { MoxDocSetModified(doc_, dirty); }
  PDDoc getPDDoc() const;
  CMoxDict getRoot() const { return MoxDocGetRoot(doc_); }
  CMoxDict getInfoDict() const { return MoxDocGetInfoDict(doc_); }

  CMoxArray newArray(int32_t capacity, bool indirect) const { return MoxNewArray(doc_, indirect, capacity); }
  CMoxDict newDict(int32_t capacity, bool indirect) const { return MoxNewDict(doc_, indirect, capacity); }
  CMoxInteger newInteger(int32_t value, bool indirect) const { return MoxNewInteger(doc_, indirect, value); }
  CMoxFixed newFixed(KSFixed value, bool indirect) const { return MoxNewFixed(doc_, indirect, value); }
  CMoxBoolean newBoolean(bool value, bool indirect) const { return MoxNewBoolean(doc_, indirect, value); }
  CMoxName newName(KSAtom name, bool indirect) const { return MoxNewName(doc_, indirect, name); }
  CMoxString newString(std::string_view bytes, bool indirect, bool hex) const;
  /// As a PDF text string.
  CMoxString newString(KSConstText text, bool indirect, bool hex) const;
  /// A null `time` is the present.
  CMoxString newDateString(const KSTimeRec* time, bool indirect) const;
  /// Indirect. The arguments are those of `MoxNewStream`.
  CMoxStream newStream(const CKSStm& source, const CMoxDict& attributes, const CMoxDict& encodeParameters,
                       int32_t start, int32_t length, bool encode) const;

  /// The number of revisions saved up to the one that ends at the offset `revision`, or of all for an offset below 1;
  /// -1 when there is no such revision. `count` and `largest` may be null.
  int32_t countRevs(int32_t revision, int32_t* count, int32_t* largest) const;

 private:
  MoxDoc doc_ = nullptr;
};
