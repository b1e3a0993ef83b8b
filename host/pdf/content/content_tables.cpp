/*
 * Fills the entries for page content, its containers and text selections in four function tables.
 * The handlers turn handles into elements, pages, documents or selections, and raise
 * kErrBadParameter for an element of the wrong type, an index out of range or a missing rectangle.
 * Container and content handles both stand for the same ContentElement, so access to kids, tag or
 * properties passes through one type check.
 */
#include "host/pdf/content/content_tables.h"

#include "host/pdf/content/content_element.h"
#include "host/pdf/content/interpreter.h"
#include "host/pdf/content/text_selection.h"
#include "host/pdf/document.h"
#include "host/runtime/errors.h"
#include "host/runtime/table.h"
#include "sdk/core_tool.h"
#include "sdk/pd_model.h"

namespace host {
namespace {

ContentElement& ContainerOf(PDEContainer handle) {
  ContentElement& element = ContentElement::From(handle);
  if (element.type != PDEType::kContainer) Raise(kErrBadParameter);
  return element;
}

// A content handle is the address of its container element under another type, as
// PDEContainerGetContent makes it, so casting it back leads to the same type check.
std::vector<ContentElement>& KidsOf(PDEContent content) {
  return ContainerOf(reinterpret_cast<PDEContainer>(content)).kids;
}

void ServeReading() {
  const auto table = Table<PDFEditReadTable>::Serve();
  table.Bind<PDEContentGetNumElems>([](PDEContent content) { return static_cast<int32_t>(KidsOf(content).size()); });
  // With three kids, indices 0 to 2 pass, while -1 and 3 raise; an empty container refuses every
  // index.
  table.Bind<PDEContentGetElem>([](PDEContent content, int32_t index) {
    std::vector<ContentElement>& kids = KidsOf(content);
    if (index < 0 || index >= std::ssize(kids)) Raise(kErrBadParameter);
    return kids[index].Handle();
  });
  table.Bind<PDEElementGetType>([](PDEElement element) { return ContentElement::From(element).type; });
  // No entry hands out a colour space, so none is valid.
  table.Bind<PDEColorSpaceGetName>([](PDEColorSpace) -> KSAtom { Raise(kErrBadParameter); });
  table.Bind<PDEContainerGetContent>(
      [](PDEContainer container) { return reinterpret_cast<PDEContent>(&ContainerOf(container)); });
  table.Bind<PDEContainerGetTag>([](PDEContainer container) { return ContainerOf(container).tag; });
  // `dict` is written even when the result is false, and may be null if only the answer is wanted.
  table.Bind<PDEContainerGetDict>([](PDEContainer container, MoxObj* dict) -> KSBool {
    const Object properties = ContainerOf(container).properties;
    if (dict != nullptr) *dict = properties;
    return properties.IsDict();
  });
}

void ServeWriting() {
  const auto table = Table<PDFEditWriteTable>::Serve();
  table.Bind<PDEContainerSetTag>([](PDEContainer container, KSAtom tag) { ContainerOf(container).tag = tag; });
  table.Bind<PDEContainerSetDict>([](PDEContainer container, MoxObj dict, KSBool /*writeInline*/) {
    // Checked before the assignment, so a refused value leaves the old properties in place.
    if (!Object(dict).IsDict()) Raise(kErrBadParameter);
    ContainerOf(container).properties = dict;
  });
}

void ServeSelections() {
  Table<PDModelTable>::Serve().Bind<PDDocCreateTextSelect>([](PDDoc doc, int32_t pageNumber, const KSFixedRect* rect) {
    if (rect == nullptr) Raise(kErrBadParameter);
    return TextSelection::Create(Document::From(doc).PageAt(pageNumber), FromFixedRect(*rect));
  });
  const auto table = Table<CoreToolTable>::Serve();
  table.Bind<PDTextSelectGetDoc>(
      [](PDTextSelect selection) { return TextSelection::From(selection).page->Owner().Handle(); });
  // A selection is made on one page, so it is a single piece.
  table.Bind<PDTextSelectGetNext>([](PDTextSelect) -> PDTextSelect { return nullptr; });
  table.Bind<PDTextSelectGetRTF>([](PDTextSelect, char*, int32_t) { return -1; });
}

}  // namespace

void ServePageContent() {
  ServeReading();
  ServeWriting();
  ServeSelections();
  // ServeSelections binds into PDModelTable too, so that table gets its entries from more than one
  // place.
  Table<PDModelTable>::Serve().Bind<PDPageGetBBox>([](PDPage page, KSFixedRect* box) {
    if (box == nullptr) Raise(kErrBadParameter);
    *box = ToFixedRect(ContentBounds(Page::From(page)));
  });
}

}  // namespace host
