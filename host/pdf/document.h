// An open PDF file, or a scratch document: the owner of objects and pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "host/pdf/object.h"
#include "sdk/pd_model.h"

namespace host {

class ObjectStore;
class Page;
class PageTree;

/// What both `PDDoc` and `MoxDoc` point to.
class Document {
 public:
  /// Opens a file for reading; it is never written to. One that needs a password stays locked, without objects or
  /// pages, until `Unlock` succeeds. Raises, with a message for the user, when the file cannot be used.
  static std::unique_ptr<Document> Open(const std::string& path);
  /// An empty document without a file.
  static std::unique_ptr<Document> CreateScratch();
  ~Document();

  /// These raise for a handle that is null or closed.
  static Document& From(PDDoc handle);
  static Document& From(MoxDoc handle);
  PDDoc Handle() { return reinterpret_cast<PDDoc>(this); }
  MoxDoc MoxHandle() { return reinterpret_cast<MoxDoc>(this); }

  bool IsScratch() const { return path_.empty(); }
  const std::string& Path() const { return path_; }
  /// The file at `path` was written as a copy of this document. A document opened from it is the same file's, and its
  /// streams may expand no further than this one's together with it.
  void NoteCopyAt(const std::string& path) const;
  /// For tests: how many files written as copies are known.
  static size_t KnownCopies();

  bool IsLocked() const { return pages_ == nullptr; }
  /// Takes the user's password or the owner's. The owner's also lifts the restrictions of an open document.
  bool Unlock(const std::string& password);
  /// Unlocks this document with the password that unlocked `other`.
  bool UnlockLike(const Document& other) { return Unlock(other.password_); }
  bool Permits(PDPermOperation operation) const;

  Object Trailer();
  Object Catalog() { return Trailer().Get("Root"); }
  /// The indirect object with this number, or null.
  Object ObjectNumbered(int32_t number);
  /// Whether /MarkInfo says so, and there is a structure tree with something in it.
  bool IsTagged();
  /// Whether it is a form that is laid out anew each time it is shown, with only placeholders for pages.
  bool IsDynamicForm() { return Catalog().Get("NeedsRendering").AsBoolean(); }
  /// Where each revision ends in the file, the latest first.
  std::vector<int64_t> RevisionEnds() const;

  int32_t PageCount() const;
  /// Counts from 0, and raises on a bad number. The page lives as long as the document.
  Page& PageAt(int32_t number);
  /// Negative when `dict` is none of this document's pages.
  int32_t PageNumberOf(Object dict) const;

  // New objects are direct, but for streams.

  Object NewString(std::string_view bytes);
  Object NewArray(int32_t capacity = 0);
  Object NewDict(int32_t capacity = 0);
  Object NewRect(const Rect& rect);
  /// `data` is encoded already, as the /Filter of `attributes` says. The stream gets a copy of `attributes`.
  Object NewStream(std::string_view data, Object attributes = {});
  /// A new indirect object with a direct one as its value.
  Object MakeIndirect(Object value);
  /// Copies an object of any document into this one. Indirect objects that it refers to are shared, unless
  /// `copyIndirect` is set or they are another document's.
  Object Copy(Object object, bool copyIndirect);
  /// Frees an object and the direct ones that only it holds; their handles read as null from then on. A direct object
  /// that is still in a dictionary or array stays.
  void Destroy(Object object);

  bool IsModified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  /// Grows with every edit. What was derived from the objects is good for as long as it stays the same.
  uint64_t EditCount() const { return editCount_; }
  void NoteEdit();

  /// This document's one `T`, which is made from the document on first use and ends before its objects do.
  template <typename T>
  T& Attachment() {
    std::shared_ptr<void>& attachment = attachments_[typeid(T)];
    if (!attachment) attachment = std::make_shared<T>(*this);
    return *static_cast<T*>(attachment.get());
  }

  /// For this folder alone.
  ObjectStore& Store() const { return *store_; }

 private:
  Document();
  void Load();

  std::string path_;
  std::string password_;
  /// The file whose allowance its streams expand against: its own, or the one that it is a copy of; none for a scratch
  /// document.
  std::optional<std::string> allowance_;
  std::unique_ptr<ObjectStore> store_;
  std::unique_ptr<PageTree> pages_;
  std::map<std::type_index, std::shared_ptr<void>> attachments_;
  bool openedByOwner_ = false;
  bool modified_ = false;
  uint64_t editCount_ = 0;
};

}  // namespace host
