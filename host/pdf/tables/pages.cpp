/*
 * Serves the entries for pages: finding and holding them, their place in the document, their
 * geometry and their annotations. A PDPage handle is turned back into its Page at each call, and
 * boxes and matrices are converted to fixed-point numbers on the way out. Holds taken by acquiring
 * a page are given up through PDPageRelease.
 */
#include "host/pdf/document.h"
#include "host/pdf/page.h"
#include "host/pdf/tables/tables.h"
#include "host/runtime/table.h"
#include "sdk/pd_model.h"

namespace host {

void ServePages() {
  const auto table = Table<PDModelTable>::Serve();
  table.Bind<PDDocAcquirePage>([](PDDoc doc, int32_t number) { return Document::From(doc).PageAt(number).Acquire(); });
  table.Bind<PDPageAcquire>([](PDPage page) { Page::From(page).Acquire(); });
  table.Bind<PDPageRelease>([](PDPage page) { Page::From(page).Release(); });
  table.Bind<PDPageGetNumber>([](PDPage page) { return Page::From(page).Number(); });
  table.Bind<PDPageGetDoc>([](PDPage page) { return Page::From(page).Owner().Handle(); });
  table.Bind<PDPageGetMoxObj>([](PDPage page) -> MoxObj { return Page::From(page).Dict(); });
  // An object that no document owns cannot be a page, and gives -1. Otherwise the owner looks the
  // dictionary up.
  table.Bind<PDPageNumFromMoxObj>([](MoxObj dict) {
    const Document* const owner = Object(dict).Owner();
    return owner != nullptr ? owner->PageNumberOf(dict) : -1;
  });

  table.Bind<PDPageGetRotate>([](PDPage page) { return Page::From(page).Rotation(); });
  table.Bind<PDPageGetMediaBox>([](PDPage page, KSFixedRect* box) { *box = ToFixedRect(Page::From(page).MediaBox()); });
  table.Bind<PDPageGetCropBox>([](PDPage page, KSFixedRect* box) { *box = ToFixedRect(Page::From(page).CropBox()); });
  table.Bind<PDPageGetDefaultMatrix>(
      [](PDPage page, KSFixedMatrix* matrix) { *matrix = ToFixedMatrix(Page::From(page).DefaultMatrix()); });
  table.Bind<PDPageGetFlippedMatrix>(
      [](PDPage page, KSFixedMatrix* matrix) { *matrix = ToFixedMatrix(Page::From(page).FlippedMatrix()); });

  table.Bind<PDPageGetNumAnnots>([](PDPage page) { return Page::From(page).Dict().Get("Annots").Size(); });
  // The annotation's handle is the id of its object, which the entries for annotations turn back
  // into the dictionary.
  table.Bind<PDPageGetAnnot>(
      [](PDPage page, int32_t index) { return PDAnnot{Page::From(page).Dict().Get("Annots").At(index).Id()}; });
}

}  // namespace host
