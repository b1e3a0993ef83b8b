/*
 * Examines the active document for accessibility basics and shows the findings in a modal dialog.
 * The command runs CheckFrontDocument under an error guard; that collects the messages about
 * permission, tags, structure and fonts through Findings and hands the text to the dialog. Without
 * an active document nothing is shown.
 */
#include "export/features/quick_check/quick_check.h"

#include <utility>

#include "export/core/run/host_errors.h"
#include "foundation/atoms.h"
#include "foundation/dialogs/kest_dialog.h"
#include "foundation/entry/plug_in_main.h"
#include "foundation/resources/resource_context.h"
#include "foundation/text/ks_text.h"
#include "sdk/core_tool.h"
#include "sdk/kest_view.h"
#include "sdk/pds.h"

namespace {

constexpr int32_t kLayout = 7000;
constexpr WDGItemID kResultItem = WDGMakeID("resu");

// Holds its own text, so the string stays alive for as long as the dialog is open.
class QuickCheckDlg : public CKestWDGDialog {
 public:
  explicit QuickCheckDlg(CKSText text) : text_(std::move(text)) {}

  void InitSelf() override { dialog().GetItem(kResultItem).SetText(text_.get()); }
  bool ValidateAndSave() override { return true; }
  void DestroySelf() override {}

 private:
  CKSText text_;
};

bool IsEdition(KSAtom edition) {
  const char* product = KSGetConfiguration(Product_K);
  // A missing product name matches no edition, so the callers take their second string.
  return product != nullptr && KSAtomFromString(product) == edition;
}

KSBool QuickCheckFontFoundProc(PDFont /*font*/, void* /*flags*/, void* found) {
  *static_cast<bool*>(found) = true;
  // False ends the enumeration, as a single font answers the question.
  return false;
}

bool UsesAnyFont(PDDoc doc) {
  bool found = false;
  // Pages count from 0, hence the last one is the count less 1.
  PDDocEnumFonts(doc, 0, PDDocGetNumPages(doc) - 1, &QuickCheckFontFoundProc, &found, nullptr, nullptr);
  return found;
}

CKSText Findings(PDDoc doc) {
  CKSText text;
  if (PDDocPermRequest(doc, PDPermObject::kDocument, PDPermOperation::kAccessible, nullptr) != kPDPermGranted) {
    text += IDS_QUICKCHECK_PROTECTED;
    text += "\n\n";
  }
  if (MoxObj root; PDDocGetStructTreeRoot(doc, &root)) {
    // A structure root alone is not enough; a document that has one but is not tagged gets its own
    // message.
    if (!PDDocHasTags(doc)) text += IDS_QUICKCHECK_UNTAGGED;
  } else if (UsesAnyFont(doc)) {
    text += IDS_QUICKCHECK_NOSTRUCT;
  } else {
    text += IsEdition(Vistel_K) ? IDS_QUICKCHECK_NOFONTS_VISTEL : IDS_QUICKCHECK_NOFONTS;
  }
  // Tested last, so the good result appears only if neither the permission nor the structure check
  // wrote anything.
  if (text.isEmpty()) text = IsEdition(Maxen_K) ? IDS_QUICKCHECK_OK : IDS_QUICKCHECK_OK_VISTEL;
  return text;
}

void CheckFrontDocument() {
  KVDoc view = KVAppGetActiveDoc();
  PDDoc doc = view != nullptr ? KVDocGetPDDoc(view) : nullptr;
  if (doc == nullptr) return;
  QuickCheckDlg dialog(Findings(doc));
  const StWDGResourceContext context;
  dialog.Modal(eDialogType::kUIT, PWGetPlugIn(gExtensionID), CKestWDGDialog::DefaultParent(), "Quick Check Results",
               kLayout);
}

}  // namespace

void QuickAccCheckCommand(void* /*data*/) {
  // The error is caught and raised again only after CheckFrontDocument has been left, so its
  // dialog and text are gone by then.
  if (const KSErrorCode code = CatchError(CheckFrontDocument)) miRaise(code);
}
