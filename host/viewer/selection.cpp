/*
 * Manages the selection of a view, copies it as RTF into the Clipboard state, and plays the user's
 * part in the context and hover menus. Plug-ins register procedures under a service name; opening
 * a menu calls those of its service, which fill in a record on the stack, and the chosen item is
 * then run from that record. SelectText and ClearSelection keep the view and the plug-ins'
 * notifications in step.
 */
#include "host/viewer/selection.h"

#include <map>

#include "host/pdf/content/text_selection.h"
#include "host/runtime/atoms.h"
#include "host/runtime/errors.h"
#include "host/runtime/host.h"
#include "host/runtime/table.h"
#include "host/viewer/menubar.h"
#include "host/viewer/notifications.h"
#include "host/viewer/registry.h"
#include "host/viewer/viewer.h"
#include "sdk/core_tool.h"
#include "sdk/kest_view_ui.h"

/// The context menu has one item.
struct _t_KVMenu {
  _t_KVMenuItem copyWithFormatting;
};

namespace host {
namespace {

constexpr std::string_view kTextType = "Text";

using Services = std::map<std::string, Registry<HFTEntry>>;

/// Calls each procedure of the service `name`. One's error does not concern the others.
template <typename Procedure, typename Subject>
void CallService(const char* name, Subject subject) {
  // The entry is cast back to the type it is called with, so `Procedure` must match what plug-ins
  // register under this name. A name without registrations gets an empty registry.
  State<Services>()[name].ForEach(
      [&](HFTEntry procedure, void* data) { Try([&] { reinterpret_cast<Procedure>(procedure)(subject, data); }); });
}

void UnregisterServices(void* data) {
  for (auto& [name, service] : State<Services>()) {
    // Removal needs the procedure and its data together, so each procedure is tried with `data`,
    // and those registered with other data stay. ForEach walks a copy, which allows removing
    // during the visit.
    service.ForEach(
        [&registry = service, data](HFTEntry procedure, void* /*other*/) { registry.Remove(procedure, data); });
  }
}

/// Asks for the length first, and then for the bytes.
KSBool CopyText(KVDoc view, void* selection) {
  const StoredPagesScope storedPages(KVDocGetPDDoc(view));
  // Emptied first, so that a refusal or an error below does not leave the previous copy behind.
  std::optional<std::string>& rtf = State<Clipboard>().rtf = std::nullopt;
  const int32_t length = PDTextSelectGetRTF(static_cast<PDTextSelect>(selection), nullptr, 0);
  if (length <= 0) return false;
  std::string bytes(length, '\0');
  // The size includes the string's own terminator. The bytes are kept only if the second call
  // reports the same length as the first.
  if (PDTextSelectGetRTF(static_cast<PDTextSelect>(selection), bytes.data(), length + 1) == length)
    rtf = std::move(bytes);
  return rtf.has_value();
}

KVSelectionServerRec* GetSelectionServer(KSAtom type) {
  // Static, so the pointer stays valid after the return.
  static KVSelectionServerRec textServer{.copy = &CopyText};
  return AtomName(type) == kTextType ? &textServer : nullptr;
}

KVMenuItem FindItem(KVMenu menu, const char* name) {
  return name == kCopyWithFormattingItem ? &menu->copyWithFormatting : nullptr;
}

}  // namespace

bool SelectText(View& view, int32_t pageNumber, const Rect& area) {
  // The old selection goes first, so a failed attempt leaves none, and plug-ins hear of the
  // clearing even when nothing was selected.
  ClearSelection(view);
  view.selection = TextSelection::Create(view.document.PageAt(pageNumber), area);
  return view.selection != nullptr;
}

void ClearSelection(View& view) {
  view.selection = nullptr;
  // Sent after the reset, so a plug-in that asks for the selection now gets null.
  Notify(kViewDocDidClearSelection, view.Handle());
}

bool CopySelection(View& view) {
  bool copied = false;
  // Try holds the error until the copying has been left; it is then raised again by its code.
  if (const std::optional<Error> error = Try([&] { copied = CopyText(view.Handle(), view.selection); }))
    Raise(error->code());
  return copied;
}

void ChooseContextMenuItem(std::string_view name) {
  // The menu lives for this call alone, so a plug-in must not keep a pointer to it or to its item.
  _t_KVMenu menu;
  CallService<KVContextMenuProc>(kContextMenuService, &menu);
  Choose(FindItem(&menu, std::string(name).c_str()));
}

void ChooseHoverMenuItem(std::string_view name) {
  KVHoverMenuItemRec record{.name = Atom(name)};
  CallService<KVHoverMenuProc>(kHoverMenuService, &record);
  // The procedures have had their turn by now; what they left in the record becomes the item.
  const _t_KVMenuItem item{record.execute, record.data};
  Choose(&item);
}

void ServeSelection() {
  const auto table = Table<KestViewTable>::Serve();
  table.Bind<KVDocGetSelectionType>(
      [](KVDoc view) { return View::From(view).selection != nullptr ? Atom(kTextType) : kNoAtom; });
  table.Bind<KVDocGetSelection>([](KVDoc view) -> void* { return View::From(view).selection; });
  table.Bind<KVAppGetSelectionServer>(&GetSelectionServer);
  table.Bind<KVAppRegisterService>(
      [](const char* name, HFTEntry procedure, void* data) { State<Services>()[name].Add(procedure, data); });

  const auto interface = Table<KestViewUserInterfaceTable>::Serve();
  interface.Bind<KVAppUnregisterServices>(&UnregisterServices);
  interface.Bind<KVMenuFindItemByName>(&FindItem);
}

}  // namespace host
