#include "export/features/figures/figure_image.h"

#include "export/core/structure/node.h"
#include "foundation/holders.h"
#include "sdk/pdf_edit.h"

namespace {

/// Takes the first image or path in `container` as `drawing`. False as soon as there is a second one.
bool FindImagePDEObject(PDEElement container, PDEElement& drawing, int depth) {
  if (container == nullptr || PDEElementGetType(container) != PDEType::kContainer) return true;
  CheckStructureDepth(depth);
  PDEContent content = PDEContainerGetContent(container);
  for (int32_t i = 0, count = PDEContentGetNumElems(content); i < count; ++i) {
    PDEElement element = PDEContentGetElem(content, i);
    const PDEType type = PDEElementGetType(element);
    if (type == PDEType::kImage || type == PDEType::kPath) {
      if (drawing != nullptr) return false;
      drawing = element;
    } else if (!FindImagePDEObject(element, drawing, depth + 1)) {
      return false;
    }
  }
  return true;
}

}  // namespace

PDEImage GetImagePDEObject(TrelliNode node) {
  const HostHandle<TrelliIterator, TrelliIteratorDestroy> walk(
      TrelliIteratorCreate(TrelliNodeGetDoc(node), node, kTrelliIterateMarkedContent, nullptr, true));
  PDEElement drawing = nullptr;
  while (TrelliNode content = TrelliIteratorNext(walk.get())) {
    if (!IsMarkedContent(content)) continue;
    bool alone = true;
    // Content that cannot be read is passed over.
    miTry([&] { alone = FindImagePDEObject(TrelliContentGetContainer(TrelliNodeGetContent(content)), drawing, 0); });
    if (!alone) return nullptr;
  }
  return drawing != nullptr && PDEElementGetType(drawing) == PDEType::kImage ? drawing : nullptr;
}
