#include "host/siblings/tagwright/tagwright.h"

#include <map>

#include "host/runtime/errors.h"
#include "host/runtime/host.h"
#include "host/runtime/table.h"
#include "host/siblings/tagwright/client_sink.h"
#include "host/siblings/tagwright/document_sink.h"
#include "host/siblings/tagwright/page_tagger.h"

namespace host {
namespace {

struct UpdateClient {
  TectraUpdateProc procedure = nullptr;
  void* data = nullptr;
};

using UpdateClients = std::map<KSAtom, UpdateClient>;

void AnnounceNewStructure(Document& document) {
  // A client may leave while it is told.
  const UpdateClients clients = State<UpdateClients>();
  for (const auto& entry : clients) {
    const UpdateClient& client = entry.second;
    Try([&] { client.procedure(document.Handle(), TectraAction::kStructureChanged, client.data); });
  }
}

void CheckCancel(const KVStatusMonitorProcs* monitor) {
  if (monitor != nullptr && monitor->cancel != nullptr && monitor->cancel(monitor->cancelData)) Raise(kErrCancelled);
}

/// The pages read ahead while pages are inferred one at a time to be laid out anew, kept from one request to the next.
/// What they show holds while the document changes only as a page is laid out anew or given back its own content,
/// which changes what no other page shows; any other edit lets them go.
class LaidOutReadAhead {
 public:
  explicit LaidOutReadAhead(Document& document) : document_(document), ahead_(document) {}

  tagwright::PagesReadAhead& Current() {
    if (!layoutKeepsThem_ && editCount_ != document_.EditCount()) ahead_.Clear();
    return ahead_;
  }
  /// What was read holds for the document as it is now, and for the rest of a page's layout.
  void Settle() {
    editCount_ = document_.EditCount();
    layoutKeepsThem_ = layingOut_;
  }

  void BeginLayout() {
    layingOut_ = true;
    layoutKeepsThem_ = editCount_ == document_.EditCount();
  }
  void EndLayout() {
    layingOut_ = false;
    if (layoutKeepsThem_) Settle();
  }

 private:
  Document& document_;
  uint64_t editCount_ = 0;
  bool layingOut_ = false;
  bool layoutKeepsThem_ = false;  ///< A page is being laid out, and nothing else changed since they were read.
  tagwright::PagesReadAhead ahead_;
};

void InferDocument(Document& document, const KVStatusMonitorProcs* monitor) {
  tagwright::DocumentSink sink(document);
  tagwright::PagesReadAhead ahead(document, /*keepsShown=*/true);
  tagwright::PageTagger tagger(document, sink, ahead);
  for (int32_t number = 0; number < document.PageCount(); ++number) {
    CheckCancel(monitor);
    const Page& page = document.PageAt(number);
    sink.BeginPage(page);
    tagger.Tag(page, tagwright::Purpose::kStandsForPage);
  }
  sink.Commit();
}

KSBool TagDocument(PDDoc doc, const TectraOptions* options) {
  Document& document = Document::From(doc);
  if (options == nullptr) Raise(kErrBadParameter);
  if (document.IsTagged()) return true;

  const bool hasAuthorsTree = !document.Catalog().Get("StructTreeRoot").Get("K").Elements().empty();
  if (hasAuthorsTree) {
    tagwright::MarkAsTagged(document);
  } else {
    InferDocument(document, options->monitor);
  }
  AnnounceNewStructure(document);
  return true;
}

KSBool InferPage(PDPage handle, const TectraOptions* options) {
  const Page& page = Page::From(handle);
  if (options == nullptr) Raise(kErrBadParameter);
  tagwright::ClientSink sink(*options);
  LaidOutReadAhead& kept = page.Owner().Attachment<LaidOutReadAhead>();
  tagwright::PageTagger(page.Owner(), sink, kept.Current()).Tag(page, tagwright::Purpose::kLaidOutAnew);
  kept.Settle();
  return true;
}

}  // namespace

PageLayoutEdits::PageLayoutEdits(Document& document) : document_(document) {
  document_.Attachment<LaidOutReadAhead>().BeginLayout();
}

PageLayoutEdits::~PageLayoutEdits() { document_.Attachment<LaidOutReadAhead>().EndLayout(); }

void ServeTagwright() {
  const auto table = Table<TectraTable>::Serve();
  table.Bind<TectraTagDocument>(&TagDocument);
  table.Bind<TectraInferPage>(&InferPage);
  table.Bind<TectraRegisterUpdateProc>([](KSAtom client, TectraUpdateProc procedure, void* data) {
    if (procedure == nullptr) Raise(kErrBadParameter);
    State<UpdateClients>()[client] = {procedure, data};
  });
  table.Bind<TectraUnregisterUpdateProc>([](KSAtom client) { State<UpdateClients>().erase(client); });
}

}  // namespace host
