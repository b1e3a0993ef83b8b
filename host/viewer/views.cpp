/*
 * Keeps the open windows as a list of views, front one first, and answers the plug-ins' questions
 * about them. Handles are resolved by searching that list, so a handle is good just as long as its
 * view is in it. OpenView and ShowDocument add a view at the front; CloseView asks the registered
 * guards, notifies plug-ins, and removes the view before its document is closed.
 */
#include "host/viewer/views.h"

#include <list>

#include "host/pdf/open_documents.h"
#include "host/runtime/errors.h"
#include "host/runtime/host.h"
#include "host/runtime/table.h"
#include "host/viewer/notifications.h"
#include "host/viewer/registry.h"
#include "host/viewer/selection.h"
#include "host/viewer/viewer.h"
#include "sdk/kest_view_ui.h"

namespace host {
namespace {

constexpr int32_t kCloseWindow = 0;
/// The distance between the lines of the grid.
constexpr int64_t kGridStep = int64_t{18} * kFixedOne;

struct Windows {
  // A list, because references to views are handed out and have to survive the opening and closing
  // of others.
  std::list<View> views;  ///< The front one first.
  Registry<KVCanCloseProc> guards;
};

template <typename Matches>
View* FindView(Matches matches) {
  std::list<View>& views = State<Windows>().views;
  const auto found = std::ranges::find_if(views, matches);
  return found != views.end() ? &*found : nullptr;
}

KVDoc HandleOf(View* view) { return view != nullptr ? view->Handle() : nullptr; }

bool MayClose(View& view) {
  bool allowed = true;
  State<Windows>().guards.ForEach([&](KVCanCloseProc guard, void* data) {
    KSBool mayClose = true;
    // The guard is called first in the expression, so all are asked even after a refusal. One that
    // returns false has no say; one that returns true and clears mayClose refuses. If it raises,
    // the assignment is skipped and the answer so far stands.
    Try([&] { allowed = (!guard(view.Handle(), kCloseWindow, &mayClose, data) || mayClose) && allowed; });
  });
  return allowed;
}

/// The user is not asked again for a password that has opened a window: a copy of that document has the same.
KSBool Authorize(PDDoc doc) {
  Document& document = Document::From(doc);
  // The search tries to unlock the document like those in the open views and stops at the first
  // success; with none it gives null, and so false.
  return !document.IsLocked() || FindView([&](const View& view) { return document.UnlockLike(view.document); });
}

KSFixed Snapped(KSFixed value) {
  // Division truncates towards zero, so half a step with the value's sign rounds to the nearest
  // line: 25 gives 34 / 18 = 1 and thus 18, 27 gives 36, and -10 gives -18. The 64-bit sum cannot
  // overflow, and the clamp keeps the result within KSFixed.
  const int64_t half = value < 0 ? -kGridStep / 2 : kGridStep / 2;
  return static_cast<KSFixed>(std::clamp<int64_t>((value + half) / kGridStep * kGridStep, kFixedMin, kFixedMax));
}

KSBool SnapPoint(KVPageView /*view*/, KSFixedPoint* point, KSBool force) {
  // `force` overrides the preference. When false is returned, the point is unchanged.
  if (!force && !KVAppGetBoolPref("Originals", "SnapToGrid", false)) return false;
  *point = {Snapped(point->h), Snapped(point->v)};
  return true;
}

void RedrawPage(PDDoc doc, int32_t pageNumber) {
  // Just notes the page in the view; a document without a window is ignored.
  if (View* view = ViewOf(&Document::From(doc))) view->pagesToRedraw.insert(pageNumber);
}

void BindDocumentViews(Table<KestViewTable> table) {
  table.Bind<KVAppGetActiveDoc>([] { return HandleOf(FindView([](const View&) { return true; })); });
  // The pointer is merely compared with the addresses of the shown documents, so null or an
  // unknown one gives null instead of an error.
  table.Bind<KVDocFromPDDoc>([](PDDoc doc) { return HandleOf(ViewOf(reinterpret_cast<Document*>(doc))); });
  table.Bind<KVDocGetPDDoc>([](KVDoc view) { return View::From(view).document.Handle(); });
  // View, page view and window share one handle value; View::From relies on this when it casts a
  // page view back.
  table.Bind<KVDocGetPageView>([](KVDoc view) { return reinterpret_cast<KVPageView>(view); });
  table.Bind<KVDocGetWindow>([](KVDoc view) { return reinterpret_cast<KVWindow>(view); });
  table.Bind<KVDocIsClosing>([](KVDoc view) -> KSBool { return View::From(view).closing; });
  table.Bind<KVDocPermits>([](KVDoc view, PDPermObject /*object*/, PDPermOperation operation) -> KSBool {
    return View::From(view).document.Permits(operation);
  });
  table.Bind<KVAuthorizeDoc>(&Authorize);
}

void BindPageViews(Table<KestViewTable> table) {
  table.Bind<KVPageViewGetPageNum>([](KVPageView view) { return View::From(view).firstPage; });
  table.Bind<KVPageViewGetFirstPage>([](KVPageView view) { return View::From(view).firstPage; });
  table.Bind<KVPageViewGetLastPage>([](KVPageView view) { return View::From(view).lastPage; });
  table.Bind<KVPageViewGetZoom>([](KVPageView view) { return View::From(view).zoom; });
  table.Bind<KVPageViewZoomTo>([](KVPageView view, int32_t /*zoomType*/, KSFixed zoom) {
    // Refused before the view is touched, so a view's zoom cannot become zero or negative through
    // this entry.
    if (zoom <= 0) Raise(kErrBadParameter);
    View::From(view).zoom = zoom;
  });
  table.Bind<KVPageViewSnapPoint>(&SnapPoint);
  table.Ignore<KVPageViewWillChangeContent>();
}

}  // namespace

View& View::From(KVDoc handle) {
  // The handle is compared and not dereferenced, so null or that of a closed view raises an error.
  View* const view = FindView([&](View& candidate) { return candidate.Handle() == handle; });
  if (view == nullptr) Raise(kErrBadParameter);
  return *view;
}

View& View::From(KVPageView handle) { return From(reinterpret_cast<KVDoc>(handle)); }

View& OpenView(const std::string& path, const std::string& password) {
  std::unique_ptr<Document> document = Document::Open(path);
  if (!password.empty()) document->Unlock(password);
  // The lock decides, not the result of Unlock. On failure the document is still owned here and
  // goes away with the pointer.
  if (document->IsLocked()) Fail(password.empty() ? "The document needs a password." : "The password is wrong.");
  return ShowDocument(AdoptDocument(std::move(document)));
}

View& ShowDocument(Document& document) { return State<Windows>().views.emplace_front(View{document}); }

bool CloseView(View& view) {
  // Asked before anything changes, so a refusal leaves the view as it was.
  if (!MayClose(view)) return false;
  // Set before the notifications, so that plug-ins asking during them learn that the view is
  // closing. The view is still in the list then, and its handle still resolves.
  view.closing = true;
  ClearSelection(view);
  Notify(kViewDocWillClose, view.Handle());
  // Taken out of the view first, because the removal below destroys the view. The caller's
  // reference is dead once this returns true.
  Document& document = view.document;
  State<Windows>().views.remove_if([&](const View& candidate) { return &candidate == &view; });
  CloseDocument(document);
  return true;
}

View* ViewOf(const Document* document) {
  return FindView([&](const View& view) { return &view.document == document; });
}

void ServeViews() {
  const auto table = Table<KestViewTable>::Serve();
  BindDocumentViews(table);
  BindPageViews(table);
  const auto interface = Table<KestViewUserInterfaceTable>::Serve();
  interface.Bind<KVDocRedrawPage>(&RedrawPage);
  interface.Bind<KVAppRegisterCanCloseProc>(
      [](KVCanCloseProc guard, void* data) { State<Windows>().guards.Add(guard, data); });
}

}  // namespace host
