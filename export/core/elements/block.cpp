/*
 * Writes the layout and paragraph resets around grouped content. The collecting pass finds out
 * which blocks are nested, and the writing pass uses that to leave page layout to the outermost
 * ones.
 */
#include "export/core/elements/block.h"

#include "foundation/atoms.h"
#include "sdk/mox.h"

bool RTFBlockLSE::Enter(RTFContext& ctx) {
  if (ctx.collecting) {
    // For a "Sect" in a "Document", the outer block counts 1 and is not nested; the inner counts 2
    // and is. Exit has to undo the count.
    nested_ = ++ctx.blockNesting > 1;
    ctx.pageLayoutWritten = true;
    return true;
  }

  // A page layout or a reset of the paragraph would break up the row.
  nested_ |= ctx.InTable();
  const miString properties = Props().GetElementProperty(ctx);
  if (nested_ && properties.empty()) return true;
  CopyTag(ctx, properties);
  if (!nested_) WritePageLayout(ctx);
  if (!ctx.InTable()) CopyTag(ctx, Props().GetIndentProperty(Node()));
  return true;
}

void RTFBlockLSE::Exit(RTFContext& ctx) {
  if (ctx.collecting) {
    --ctx.blockNesting;
  } else if (!nested_ && TrelliNodeGetNextSibling(Node()) != nullptr) {
    CopyTag(ctx, "\\par", CopyMode::kGroupStart);
    CopyTag(ctx, "\\pard\\plain", CopyMode::kGroupStart);
  }
}

void RTFBlockLSE::WritePageLayout(RTFContext& ctx) const {
  const miString layout = RTFPropList::GetPageLayoutProperty(ctx, *this);
  if (layout.empty()) return;
  if (!ctx.server.page.cropped) CopyTag(ctx, "\\par\\pard\\plain", CopyMode::kGroupStart);
  CopyTag(ctx, layout);
}

void RTFBlockLSE::InheritColumnProps() {
  for (const KSAtom name : {ColumnCount_K, ColumnGap_K, ColumnWidths_K}) {
    FetchInheritedProp(name, Layout_K, {Sect_K, Part_K, Document_K});
  }
}

void RTFBlockLSE::FetchInheritedProp(KSAtom name, KSAtom owner, std::initializer_list<KSAtom> types) {
  const MoxObj value = Props().GetInheritedPropAsMoxObj(Node(), types, name, owner);
  // If no block around has a value, the block's own attribute stays as it is.
  if (MoxObjGetType(value) != MoxType::kNull) Props().SetPropAsMoxObj(name, value);
}
