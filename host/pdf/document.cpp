#include "host/pdf/document.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "host/pdf/library_budget.h"
#include "host/pdf/object_copier.h"
#include "host/pdf/object_store.h"
#include "host/pdf/page_tree.h"
#include "host/pdf/stream_data.h"
#include "host/runtime/errors.h"

namespace host {
namespace {

using mupdf::Call;
using mupdf::Context;
using mupdf::Native;
using mupdf::Own;

/// Set in the result of `pdf_authenticate_password` for the owner's password.
constexpr int kOwnerAuthenticated = 4;
/// The first revision of the standard security handler with a permission of its own for accessibility.
constexpr int kAccessibilityRevision = 3;
/// Room asked for in advance is only a hint, and a limited one.
constexpr int32_t kMaxCapacity = 1024;

/// The library seeks and reads anew for every object, so a file of moderate size is better read at once.
mupdf::Owned<fz_stream> OpenStream(const std::string& path, off_t size) {
  constexpr off_t kLargestInMemory = 16 << 20;
  if (size > kLargestInMemory) return Own([&](fz_context* context) { return fz_open_file(context, path.c_str()); });
  const auto bytes = Own([&](fz_context* context) { return fz_read_file(context, path.c_str()); });
  return Own([&](fz_context* context) { return fz_open_buffer(context, bytes.get()); });
}

/// A file as it is now: another file, or the same one written again, is named differently.
std::string Identity(const struct stat& status) {
  return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino) + ":" + std::to_string(status.st_size) +
         ":" + std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec);
}

/// Who shares which file's allowance: the documents of a file, and of the copies that the host wrote of them.
struct SharedAllowances {
  /// The file whose allowance each copy shares, by the copy's file as it is now.
  std::map<std::string, std::string> copies;
  /// How many documents are open on each allowance. A copy is known while one is.
  std::map<std::string, int32_t> openDocuments;
};

SharedAllowances& Allowances() {
  static SharedAllowances allowances;
  return allowances;
}

/// `allowance` is set, to the file whose allowance its streams expand against, once they may expand.
mupdf::Owned<pdf_document> OpenNative(const std::string& path, std::optional<std::string>& allowance) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 || access(path.c_str(), R_OK) != 0) Raise(SystemErrorCode(errno));
  if (!S_ISREG(status.st_mode)) Fail("This is not a file.");
  const std::string identity = Identity(status);
  SharedAllowances& allowances = Allowances();
  const auto copy = allowances.copies.find(identity);
  allowance = copy != allowances.copies.end() ? copy->second : identity;
  mupdf::AllowExpansion(*allowance, status.st_size);
  ++allowances.openDocuments[*allowance];
  const mupdf::Owned<fz_stream> file = OpenStream(path, status.st_size);
  pdf_document* native = nullptr;
  if (!mupdf::Try([&](fz_context* context) { native = pdf_open_document_with_stream(context, file.get()); })) {
    Fail(std::string("This is not a PDF file that can be read (") + fz_caught_message(Context()) + ").");
  }
  return mupdf::Owned<pdf_document>(native);
}

/// The library rebuilds a damaged cross-reference table when it first meets the damage, and then forgets every object
/// and every edit. Reading all objects now lets that happen before there are handles.
void SettleCrossReferences(pdf_document* native) {
  for (int number = 1; number < pdf_xref_len(Context(), native) && native->repair_attempted == 0; ++number) {
    mupdf::Try([&](fz_context* context) {
      const pdf_xref_entry* const entry = pdf_get_xref_entry(context, native, number);
      if (entry != nullptr && (entry->type == 'n' || entry->type == 'o')) pdf_cache_object(context, native, number);
    });
  }
  native->repair_attempted = 1;
}

}  // namespace

Document::Document() = default;
/// The copies of a file are forgotten when the last document that shares its allowance closes: until then, a copy
/// opened again shares it too, however many copies lie between it and the file.
Document::~Document() {
  if (!allowance_) return;
  mupdf::WithdrawExpansion(*allowance_);
  SharedAllowances& allowances = Allowances();
  const auto open = allowances.openDocuments.find(*allowance_);
  if (open == allowances.openDocuments.end() || --open->second > 0) return;
  allowances.openDocuments.erase(open);
  std::erase_if(allowances.copies, [&](const auto& copy) { return copy.second == *allowance_; });
}

void Document::NoteCopyAt(const std::string& path) const {
  struct stat status {};
  if (allowance_ && stat(path.c_str(), &status) == 0) Allowances().copies[Identity(status)] = *allowance_;
}

size_t Document::KnownCopies() { return Allowances().copies.size(); }

std::unique_ptr<Document> Document::Open(const std::string& path) {
  std::unique_ptr<Document> document(new Document);
  document->path_ = path;
  document->store_ = std::make_unique<ObjectStore>(*document, OpenNative(path, document->allowance_));
  document->Unlock("");
  return document;
}

std::unique_ptr<Document> Document::CreateScratch() {
  std::unique_ptr<Document> document(new Document);
  document->store_ = std::make_unique<ObjectStore>(*document, Own(pdf_create_document));
  document->pages_ = std::make_unique<PageTree>(*document);
  return document;
}

Document& Document::From(PDDoc handle) {
  auto* const document = reinterpret_cast<Document*>(handle);
  if (!ObjectStore::IsOpen(document)) Raise(kErrBadParameter);
  return *document;
}

Document& Document::From(MoxDoc handle) { return From(reinterpret_cast<PDDoc>(handle)); }

bool Document::Unlock(const std::string& password) {
  pdf_document* const native = Native(*this);
  const auto authenticate = [&](const std::string& attempt) {
    return Call([&](fz_context* context) { return pdf_authenticate_password(context, native, attempt.c_str()); });
  };
  const int granted = authenticate(password);
  if (granted == 0) {
    // A failed attempt spoils the key of a document that was open.
    if (!IsLocked()) authenticate(password_);
    return false;
  }
  password_ = password;
  openedByOwner_ = openedByOwner_ || (granted & kOwnerAuthenticated) != 0;
  if (IsLocked()) Load();
  return true;
}

void Document::Load() {
  SettleCrossReferences(Native(*this));
  auto pages = std::make_unique<PageTree>(*this);
  if (pages->Count() == 0) Fail("The document has no pages.");
  pages_ = std::move(pages);
  modified_ = false;
}

bool Document::Permits(PDPermOperation operation) const {
  pdf_crypt* const crypt = Native(*this)->crypt;
  if (crypt == nullptr || openedByOwner_) return true;
  int sufficient = PDF_PERM_COPY;
  if (operation == PDPermOperation::kAccessible && pdf_crypt_revision(Context(), crypt) >= kAccessibilityRevision) {
    sufficient |= PDF_PERM_ACCESSIBILITY;
  }
  return !IsLocked() && (pdf_crypt_permissions(Context(), crypt) & sufficient) != 0;
}

Object Document::Trailer() { return store_->Wrap(pdf_trailer(Context(), Native(*this))); }

Object Document::ObjectNumbered(int32_t number) {
  return store_->Wrap(
      Own([&](fz_context* context) { return pdf_new_indirect(context, Native(*this), number, 0); }).get());
}

bool Document::IsTagged() {
  const Object kids = Catalog().Get("StructTreeRoot").Get("K");
  return Catalog().Get("MarkInfo").Get("Marked").AsBoolean() && (kids.IsDict() || kids.Size() > 0);
}

std::vector<int64_t> Document::RevisionEnds() const {
  const pdf_document* const native = Native(*this);
  std::vector<int64_t> ends;
  if (IsScratch()) return ends;
  for (int i = native->num_incremental_sections; i < native->num_xref_sections; ++i) {
    ends.push_back(native->xref_sections[i].end_ofs);
  }
  return ends;
}

int32_t Document::PageCount() const { return pages_ ? pages_->Count() : 0; }

Page& Document::PageAt(int32_t number) {
  if (IsLocked()) Raise(kErrBadParameter);
  return pages_->At(number);
}

int32_t Document::PageNumberOf(Object dict) const { return pages_ ? pages_->NumberOf(dict) : -1; }

Object Document::NewString(std::string_view bytes) {
  const char* const start = bytes.empty() ? "" : bytes.data();
  return store_->Wrap(Own([&](fz_context* context) { return pdf_new_string(context, start, bytes.size()); }).get());
}

Object Document::NewArray(int32_t capacity) {
  const int32_t room = std::clamp(capacity, 0, kMaxCapacity);
  return store_->Wrap(Own([&](fz_context* context) { return pdf_new_array(context, Native(*this), room); }).get());
}

Object Document::NewDict(int32_t capacity) {
  const int32_t room = std::clamp(capacity, 0, kMaxCapacity);
  return store_->Wrap(Own([&](fz_context* context) { return pdf_new_dict(context, Native(*this), room); }).get());
}

Object Document::NewRect(const Rect& rect) {
  const Object array = NewArray(4);
  for (const double value : {rect.x0, rect.y0, rect.x1, rect.y1}) array.Append(Object::Real(value));
  return array;
}

Object Document::NewStream(std::string_view data, Object attributes) {
  const Object stream = MakeIndirect(attributes.IsDict() ? CopyDirect(attributes, *this) : NewDict());
  SetStreamData(Native(stream), data);
  return stream;
}

Object Document::MakeIndirect(Object value) {
  if (value.IsIndirect() || value.IsNull()) return value;
  const auto native = mupdf::ToNative(value);
  const auto reference = Own([&](fz_context* context) { return pdf_add_object(context, Native(*this), native.get()); });
  NoteEdit();
  return store_->Wrap(reference.get());
}

Object Document::Copy(Object object, bool copyIndirect) { return CopyObject(object, *this, copyIndirect); }

void Document::Destroy(Object object) {
  if (object.Owner() != this) return;
  store_->Destroy(HandleBits(object));
  if (object.IsIndirect()) NoteEdit();
}

void Document::NoteEdit() {
  modified_ = true;
  ++editCount_;
}

}  // namespace host
