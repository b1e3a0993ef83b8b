/*
 * Serves the entries for whole documents: opening, closing, copying, trailer values, flags and
 * permissions, with number trees, optional content, inline images and the structure root. A PDDoc
 * or MoxDoc handle is turned back into its Document at each call. What belongs to one document,
 * such as its file handle or the mark that a plug-in opened it, hangs on that Document as an
 * attachment.
 */
#include "host/pdf/inline_image.h"
#include "host/pdf/number_tree.h"
#include "host/pdf/open_documents.h"
#include "host/pdf/optional_content.h"
#include "host/pdf/tables/tables.h"
#include "host/pdf/writer.h"
#include "host/runtime/errors.h"
#include "host/runtime/host.h"
#include "host/runtime/live_handles.h"
#include "host/runtime/memory.h"
#include "host/runtime/owned.h"
#include "host/runtime/paths.h"
#include "host/runtime/table.h"
#include "sdk/core_tool.h"
#include "sdk/pd_model.h"
#include "sdk/pds.h"

namespace host {
namespace {

constexpr int32_t kPermissionRefused = 1;

HandleCount gLiveDocuments("documents");

/// Counts a document that a plug-in has opened, and so must close.
struct OpenedByPlugIn {
  // The document is not needed, but an attachment is built from the one that it hangs on.
  explicit OpenedByPlugIn(Document& /*document*/) {}
  Counted<gLiveDocuments> counted;
};

/// The file behind a document, as a handle.
struct DocumentFile {
  // A file that cannot be opened leaves `file` empty rather than raising, so PDDocGetFile then
  // answers null.
  explicit DocumentFile(Document& document) {
    KSFile opened = nullptr;
    if (KSFileSysOpenFile(nullptr, NewPath(document.Path()).get(), kFileRead, &opened) == 0) file.reset(opened);
  }
  OwnedFile file;
};

// Until AdoptDocument takes it, the document belongs to this function, so a failure on the way
// destroys it. The mark for plug-ins is attached only once the document is unlocked, so refused
// ones are not counted.
PDDoc Open(KSPathName path, KSFileSys /*fileSys*/, PDAuthProc authorize, void* data, KSBool /*repair*/) {
  std::unique_ptr<Document> document = Document::Open(PathString(path));
  // The callback gets a handle with which to unlock the document. Its own answer is not used: the
  // next line asks the document again.
  if (document->IsLocked() && authorize != nullptr) authorize(document->Handle(), data);
  if (document->IsLocked()) Fail("The document needs a password.");
  document->Attachment<OpenedByPlugIn>();
  return AdoptDocument(std::move(document)).Handle();
}

void CopyToFile(PDDoc doc, const PDDocCopyParamsRec* params) {
  Document& document = Document::From(doc);
  // The observer must run before the copy is written, so that what it changes in the document can
  // still reach the copy.
  State<DocumentObserver>().willSave(document);
  SaveCopy(document, PathString(params->path));
}

// With a null buffer the result is the full length. Otherwise it is the number of bytes copied,
// with no terminator added: an ID of 16 bytes and a size of 10 give 10. A negative size copies
// nothing.
int32_t GetID(PDDoc doc, int32_t element, char* buffer, int32_t size) {
  const std::string_view id = Document::From(doc).Trailer().Get("ID").At(element).AsBytes();
  return static_cast<int32_t>(buffer != nullptr ? id.copy(buffer, static_cast<size_t>(std::max(size, 0))) : id.size());
}

// Gives the bytes of the string as they stand in the dictionary, without converting them to
// another encoding.
int32_t GetInfo(PDDoc doc, const char* key, char* buffer, int32_t size) {
  const std::string_view value = Document::From(doc).Trailer().Get("Info").Get(key).AsBytes();
  return static_cast<int32_t>(buffer != nullptr ? CopyToBuffer(value, buffer, size) : value.size());
}

void BindDocuments(Table<PDModelTable> table) {
  table.Bind<PDDocOpen>(&Open);
  table.Bind<PDDocClose>([](PDDoc doc) { CloseDocument(Document::From(doc)); });
  table.Bind<PDDocCopyToFile>(&CopyToFile);
  table.Bind<PDDocGetMoxDoc>([](PDDoc doc) { return Document::From(doc).MoxHandle(); });
  // A scratch document is known to plug-ins only as a MoxDoc, so it has no PDDoc to give, just
  // like null.
  table.Bind<PDDocFromMoxDoc>([](MoxDoc doc) {
    return doc == nullptr || Document::From(doc).IsScratch() ? nullptr : Document::From(doc).Handle();
  });
  table.Bind<PDDocGetFile>([](PDDoc doc) { return Document::From(doc).Attachment<DocumentFile>().file.get(); });
  table.Bind<PDDocGetID>(&GetID);
  table.Bind<PDDocGetInfo>(&GetInfo);
  table.Bind<PDDocGetFlags>([](PDDoc doc) { return Document::From(doc).IsModified() ? kPDDocModified : 0; });
  // Only the modified bit can be cleared; other bits of the mask have no effect.
  table.Bind<PDDocClearFlags>([](PDDoc doc, uint32_t mask) {
    if ((mask & kPDDocModified) != 0) Document::From(doc).SetModified(false);
  });
  table.Bind<PDDocPermRequest>([](PDDoc doc, PDPermObject /*object*/, PDPermOperation operation, void* /*data*/) {
    return Document::From(doc).Permits(operation) ? kPDPermGranted : kPermissionRefused;
  });
  table.Bind<PDDocGetNumPages>([](PDDoc doc) { return Document::From(doc).PageCount(); });
}

void BindContentHelpers(Table<PDModelTable> table) {
  table.Bind<PDNumTreeFromMoxObj>([](MoxObj dict) { return PDNumTree{dict.bits}; });
  table.Bind<PDNumTreeGet>(
      [](PDNumTree tree, int32_t key) -> MoxObj { return FindInNumberTree(MoxObj{tree.bits}, key); });
  // The context is the document's handle under another type. PDOCIsVisible does not look at it, so
  // it must not be taken for a pointer to a structure.
  table.Bind<PDDocGetOCContext>([](PDDoc doc) { return reinterpret_cast<PDOCContext>(doc); });
  table.Bind<PDOCIsVisible>([](MoxObj membership, PDOCContext /*context*/) -> KSBool { return IsVisible(membership); });
  table.Bind<PDParseInlineImage>([](KSStm stream, MoxDoc doc, MoxObj resources) -> MoxObj {
    return ParseInlineImage(stream, Document::From(doc), resources);
  });
}

void ServeStructureRoot() {
  const auto table = Table<PDSReadTable>::Serve();
  table.Bind<PDDocGetStructTreeRoot>([](PDDoc doc, MoxObj* root) -> KSBool {
    const Object found = Document::From(doc).Catalog().Get("StructTreeRoot");
    // `root` may be null when the caller only asks whether there is a tree. An entry that is not a
    // dictionary counts as absent and gives a null object.
    if (root != nullptr) *root = found.IsDict() ? found : Object();
    return found.IsDict();
  });
  table.Bind<PDSTreeRootGetNumKids>(
      [](MoxObj root) { return static_cast<int32_t>(Object(root).Get("K").Elements().size()); });
}

}  // namespace

void ServeDocuments() {
  const auto model = Table<PDModelTable>::Serve();
  model.Bind<PDGetPlatformEncoding>([] { return kPlatformEncoding; });
  BindDocuments(model);
  BindContentHelpers(model);
  ServeStructureRoot();

  const auto tools = Table<CoreToolTable>::Serve();
  tools.Bind<PDDocHasTags>([](PDDoc doc) -> KSBool { return Document::From(doc).IsTagged(); });
  tools.Bind<PDDocForbidsReflow>([](PDDoc doc) -> KSBool { return Document::From(doc).IsDynamicForm(); });
}

}  // namespace host
