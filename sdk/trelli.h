// The tables "Trelli" and "TrelliPriv": a document's logical structure as a tree of nodes.
//
// Nodes, lists and attributes belong to their structure document, and a node has the same handle every time.
#pragma once

#include "sdk/conversion.h"
#include "sdk/entry.h"
#include "sdk/types.h"

KX_DECLARE_TABLE(Trelli, "Trelli", 0x20002, 190);
KX_DECLARE_TABLE(TrelliPriv, "TrelliPriv", 0x10005, 20);

using TrelliDoc = struct _t_TrelliDoc*;
using TrelliPage = struct _t_TrelliPage*;
using TrelliNode = struct _t_TrelliNode*;
using TrelliNodeList = struct _t_TrelliNodeList*;
using TrelliAttr = struct _t_TrelliAttr*;
using TrelliAttrList = struct _t_TrelliAttrList*;
using TrelliClassMap = struct _t_TrelliClassMap*;
using TrelliContent = struct _t_TrelliContent*;
using TrelliIterator = struct _t_TrelliIterator*;

// Documents and pages

inline constexpr uint32_t kTrelliFlagsDocument = 0x1000402;
inline constexpr uint32_t kTrelliFlagsSelection = 0x82;
inline constexpr uint32_t kTrelliFlagsText = 0x00F00DFF;

struct TrelliConfigRec {
  uint32_t size = sizeof(TrelliConfigRec);
  uint16_t version = 1;
  uint32_t flags = 0;
  uint32_t detail = 3;
  uint32_t reserved = 0;
};

struct TrelliPrivConfigRec {
  uint32_t size = sizeof(TrelliPrivConfigRec);
  KSAtom client = kNoAtom;
  uint32_t layoutFlags = 0;
  KSBool makeSpans = false;
  KSBool makeStyles = false;
  uint32_t readingOrder = 0;
  uint32_t reserved = 0;
  KSBool forSelection = false;
  uint32_t reservedTail[4] = {};
};

/// Also opens a document without tags. Raises on failure.
inline constexpr Entry<TrelliPrivTable, 12,
                       TrelliDoc(PDDoc doc, KSAtom client, const TrelliConfigRec* config,
                                 const TrelliPrivConfigRec* privateConfig)>
    TrelliDocOpen;
inline constexpr Entry<TrelliTable, 2, void(KSAtom client, TrelliDoc doc)> TrelliDocClose;
inline constexpr Entry<TrelliTable, 50, TrelliNode(TrelliDoc doc)> TrelliDocGetRoot;
inline constexpr Entry<TrelliTable, 64, PDDoc(TrelliDoc doc)> TrelliDocGetPDDoc;
/// Null when the document has none.
inline constexpr Entry<TrelliTable, 52, TrelliClassMap(TrelliDoc doc)> TrelliDocGetClassMap;
inline constexpr Entry<TrelliTable, 63, TrelliPage(TrelliDoc doc, int32_t pageNumber)> TrelliDocAcquirePage;
inline constexpr Entry<TrelliPrivTable, 20, void(TrelliDoc doc, TrelliPage page)> TrelliDocReleasePage;
inline constexpr Entry<TrelliTable, 127, TrelliDoc(TrelliPage page)> TrelliPageGetDoc;
inline constexpr Entry<TrelliTable, 129, int32_t(TrelliPage page)> TrelliPageGetNumber;
/// The node that holds the page's text.
inline constexpr Entry<TrelliTable, 128, TrelliNode(TrelliPage page)> TrelliPageGetNode;
/// The tree cut down to the selected text, with its ancestors, or null. The caller releases it.
inline constexpr Entry<TrelliPrivTable, 17,
                       TrelliNode(PDDoc doc, PDTextSelect piece, const TrelliConfigRec* config,
                                  const TrelliPrivConfigRec* privateConfig)>
    TrelliNodeFromSelection;
/// Releases the node of a selection or of a page.
inline constexpr Entry<TrelliPrivTable, 15, void(TrelliNode node)> TrelliNodeRelease;
inline constexpr Entry<TrelliTable, 45, TrelliNode(KVStructNode node)> TrelliNodeFromViewerNode;

// Nodes

enum class TrelliCategory : int32_t { kElement = 0, kRoot = 9, kPage = 12, kObjectReference = 13, kMarkedContent = 15 };

inline constexpr uint32_t kTrelliNodeHasText = 1;
/// Flags from this value on ask for the text to be read with `TrelliNodeGetTextWithOptions`.
inline constexpr uint32_t kTrelliNodeNeedsTextOptions = 64;
inline constexpr uint32_t kTrelliTextOptions = 130;

struct TrelliNodeInfoRec {
  uint32_t size = sizeof(TrelliNodeInfoRec);
  uint32_t flags = 0;
  int32_t pageNumber = -1;  ///< From 0; negative when unknown.
  uint32_t reserved = 0;
};

struct TrelliClientDataRec {
  uint32_t size = sizeof(TrelliClientDataRec);
  void (*destroy)(void* data) = nullptr;
};

inline constexpr Entry<TrelliTable, 18, TrelliCategory(TrelliNode node)> TrelliNodeGetCategory;
/// "StructTreeRoot" for the root.
inline constexpr Entry<TrelliTable, 15, KSAtom(TrelliNode node)> TrelliNodeGetName;
/// The type as written; "PdfMC" for marked content.
inline constexpr Entry<TrelliTable, 79, KSAtom(TrelliNode node)> TrelliNodeGetType;
/// The standard type that the role map leads to, or `kNoAtom`.
inline constexpr Entry<TrelliTable, 80, KSAtom(TrelliNode node)> TrelliNodeGetStandardType;
inline constexpr Entry<TrelliTable, 26, TrelliDoc(TrelliNode node)> TrelliNodeGetDoc;
/// The element's dictionary; the null object for a node that the service made up.
inline constexpr Entry<TrelliTable, 97, MoxObj(TrelliNode element)> TrelliNodeGetMoxObj;
/// The annotation or widget dictionary behind an object reference.
inline constexpr Entry<TrelliTable, 187, MoxObj(TrelliNode reference)> TrelliNodeGetReferencedObject;
inline constexpr Entry<TrelliTable, 44, void(TrelliNode node, TrelliNodeInfoRec* info)> TrelliNodeGetInfo;
/// The bounds of the node's content in user space; all zero when it has none.
inline constexpr Entry<TrelliTable, 43, void(TrelliNode node, KSFixedRect* box)> TrelliNodeGetBBox;
/// The same, measured from the lower left of the crop box, with y up.
inline constexpr Entry<TrelliTable, 186, void(TrelliNode node, KSFixedRect* box)> TrelliNodeGetBBoxOnPage;
/// A new text, the caller's. A page's has line feeds, and U+FFFC for objects.
inline constexpr Entry<TrelliTable, 41, KSText(TrelliNode node)> TrelliNodeGetText;
inline constexpr Entry<TrelliTable, 185, KSText(TrelliNode node, uint32_t options)> TrelliNodeGetTextWithOptions;
inline constexpr Entry<TrelliTable, 39, void*(TrelliNode node, KSAtom key)> TrelliNodeGetClientData;
inline constexpr Entry<TrelliTable, 40,
                       void(TrelliNode node, KSAtom key, void* data, const TrelliClientDataRec* handling)>
    TrelliNodeSetClientData;

// Moving through the tree, in reading order. Null stands for "none".

inline constexpr uint32_t kTrelliIterateMarkedContent = 2048;

inline constexpr Entry<TrelliTable, 19, TrelliNode(TrelliNode node)> TrelliNodeGetParent;
inline constexpr Entry<TrelliTable, 31, KSBool(TrelliNode node)> TrelliNodeHasKids;
/// Null, not empty, for a node without kids.
inline constexpr Entry<TrelliTable, 20, TrelliNodeList(TrelliNode node)> TrelliNodeGetKids;
inline constexpr Entry<TrelliTable, 21, TrelliNode(TrelliNode node)> TrelliNodeGetFirstKid;
inline constexpr Entry<TrelliTable, 23, TrelliNode(TrelliNode node)> TrelliNodeGetPreviousSibling;
inline constexpr Entry<TrelliTable, 24, TrelliNode(TrelliNode node)> TrelliNodeGetNextSibling;
inline constexpr Entry<TrelliTable, 5, int32_t(TrelliNodeList list)> TrelliNodeListGetLength;
inline constexpr Entry<TrelliTable, 6, TrelliNode(TrelliNodeList list, int32_t index)> TrelliNodeListGetItem;
/// A walk over the marked content below `top`. The caller destroys it.
inline constexpr Entry<TrelliTable, 65,
                       TrelliIterator(TrelliDoc doc, TrelliNode top, uint32_t what, void* filter, KSBool deep)>
    TrelliIteratorCreate;
inline constexpr Entry<TrelliTable, 35, TrelliNode(TrelliIterator iterator)> TrelliIteratorNext;
inline constexpr Entry<TrelliTable, 143, void(TrelliIterator iterator)> TrelliIteratorDestroy;

// Attributes: each is one name and one value of one owner. An owner of `kNoAtom` matches any.

/// The node's own attributes, without those of its classes.
inline constexpr Entry<TrelliTable, 25, TrelliAttrList(TrelliNode node)> TrelliNodeGetAttrs;
inline constexpr Entry<TrelliTable, 88, TrelliAttr(TrelliNode node, KSAtom name, KSAtom owner)> TrelliNodeFindAttr;
/// A new text of a name or string, the caller's. Also finds the element's own entries, such as "ActualText".
inline constexpr Entry<TrelliTable, 85, KSText(TrelliNode element, KSAtom name, KSAtom owner)> TrelliNodeGetAttrText;
inline constexpr Entry<TrelliTable, 82, int32_t(TrelliNode node)> TrelliNodeGetNumClasses;
inline constexpr Entry<TrelliTable, 94, KSAtom(TrelliNode node, int32_t index)> TrelliNodeGetClass;
inline constexpr Entry<TrelliTable, 73, TrelliAttrList(TrelliClassMap map, KSAtom className)> TrelliClassMapGetAttrs;
inline constexpr Entry<TrelliTable, 9, int32_t(TrelliAttrList list)> TrelliAttrListGetLength;
inline constexpr Entry<TrelliTable, 10, TrelliAttr(TrelliAttrList list, int32_t index)> TrelliAttrListGetItem;
inline constexpr Entry<TrelliTable, 11, TrelliAttr(TrelliAttrList list, KSAtom name, KSAtom owner)> TrelliAttrListFind;
inline constexpr Entry<TrelliTable, 98, KSAtom(TrelliAttr attribute)> TrelliAttrGetName;
inline constexpr Entry<TrelliTable, 104, MoxObj(TrelliAttr attribute)> TrelliAttrGetValue;

// Marked content

inline constexpr Entry<TrelliTable, 122, TrelliContent(TrelliNode markedContent)> TrelliNodeGetContent;
/// The container of its drawing elements, or null.
inline constexpr Entry<TrelliTable, 130, PDEContainer(TrelliContent content)> TrelliContentGetContainer;
inline constexpr Entry<TrelliTable, 133, void(TrelliContent content, KSFixedRect* box)> TrelliContentGetBBox;
inline constexpr Entry<TrelliTable, 134, TrelliPage(TrelliContent content)> TrelliContentGetPage;
