// The tables "PDFEditRead" and "PDFEditWrite": a page's content as a tree of elements, which the host owns.
#pragma once

#include "sdk/entry.h"
#include "sdk/types.h"

KX_DECLARE_TABLE(PDFEditRead, "PDFEditRead", 0x90000, 64);
KX_DECLARE_TABLE(PDFEditWrite, "PDFEditWrite", 0x90000, 2);

// Imported by the plug-ins, which call none of their entries.
KX_DECLARE_TABLE(PDFEditPrivate, "PDFEditPrivate", 0x50000, 0);
KX_DECLARE_TABLE(PagePDEContent, "PagePDEContent", 0x60000, 0);
KX_DECLARE_TABLE(PDSysFont, "PDSysFont", 0x40000, 0);

using PDEContent = struct _t_PDEContent*;
using PDEColorSpace = struct _t_PDEColorSpace*;

enum class PDEType : int32_t { kText = 1, kPath = 2, kImage = 3, kForm = 4, kShading = 5, kContainer = 12 };

inline constexpr Entry<PDFEditReadTable, 4, int32_t(PDEContent content)> PDEContentGetNumElems;
inline constexpr Entry<PDFEditReadTable, 5, PDEElement(PDEContent content, int32_t index)> PDEContentGetElem;
inline constexpr Entry<PDFEditReadTable, 50, PDEType(PDEElement element)> PDEElementGetType;
/// The name of the colour space's family.
inline constexpr Entry<PDFEditReadTable, 44, KSAtom(PDEColorSpace space)> PDEColorSpaceGetName;
inline constexpr Entry<PDFEditReadTable, 62, PDEContent(PDEContainer container)> PDEContainerGetContent;
inline constexpr Entry<PDFEditReadTable, 60, KSAtom(PDEContainer container)> PDEContainerGetTag;
/// False when it has no property dictionary. The dictionary is live: an edit reaches the written content.
inline constexpr Entry<PDFEditReadTable, 61, KSBool(PDEContainer container, MoxObj* dict)> PDEContainerGetDict;

inline constexpr Entry<PDFEditWriteTable, 1, void(PDEContainer container, KSAtom tag)> PDEContainerSetTag;
inline constexpr Entry<PDFEditWriteTable, 2, void(PDEContainer container, MoxObj dict, KSBool writeInline)>
    PDEContainerSetDict;
