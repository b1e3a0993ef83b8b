// The table "PDModel": documents, pages, annotations and fonts.
#pragma once

#include "sdk/entry.h"
#include "sdk/ks_extra.h"
#include "sdk/types.h"

KX_DECLARE_TABLE(PDModel, "PDModel", 0x90000, 550);

inline constexpr Entry<PDModelTable, 306, KSEncoding()> PDGetPlatformEncoding;

// Documents

inline constexpr uint32_t kPDDocModified = 1;
inline constexpr uint32_t kPDDocAllSaveFlags = 7;

enum class PDPermObject : int32_t { kDocument = 1 };
enum class PDPermOperation : int32_t { kCopy = 5, kAccessible = 6 };
inline constexpr int32_t kPDPermGranted = 0;

/// Asked for a document that needs a password. Returns true when it has authorised it.
using PDAuthProc = KSBool (*)(PDDoc doc, void* data);

struct PDDocCopyParamsRec {
  uint32_t size = sizeof(PDDocCopyParamsRec);
  KSPathName path = nullptr;
  KSFileSys fileSys = nullptr;
  void* reserved[4] = {};
  KSBool saveChanges = true;
  uint16_t flags = 0;
};

/// Raises on failure. The caller closes the document.
inline constexpr Entry<PDModelTable, 291,
                       PDDoc(KSPathName path, KSFileSys fileSys, PDAuthProc authorize, void* data, KSBool repair)>
    PDDocOpen;
inline constexpr Entry<PDModelTable, 71, void(PDDoc doc)> PDDocClose;
/// Saves a copy with the unsaved edits and the encryption, and leaves the document as it is.
inline constexpr Entry<PDModelTable, 360, void(PDDoc doc, const PDDocCopyParamsRec* params)> PDDocCopyToFile;
inline constexpr Entry<PDModelTable, 78, MoxDoc(PDDoc doc)> PDDocGetMoxDoc;
/// Null for a scratch document.
inline constexpr Entry<PDModelTable, 310, PDDoc(MoxDoc doc)> PDDocFromMoxDoc;
/// The document's own open file, or null.
inline constexpr Entry<PDModelTable, 79, KSFile(PDDoc doc)> PDDocGetFile;
/// Copies an element of the file identifier (0 is the permanent one) and returns the byte count.
inline constexpr Entry<PDModelTable, 80, int32_t(PDDoc doc, int32_t element, char* buffer, int32_t size)> PDDocGetID;
/// Copies and terminates the raw bytes of an information entry and returns their count; a null buffer asks the length.
inline constexpr Entry<PDModelTable, 104, int32_t(PDDoc doc, const char* key, char* buffer, int32_t size)> PDDocGetInfo;
inline constexpr Entry<PDModelTable, 73, uint32_t(PDDoc doc)> PDDocGetFlags;
inline constexpr Entry<PDModelTable, 263, void(PDDoc doc, uint32_t mask)> PDDocClearFlags;
/// `kPDPermGranted`, or another value when the operation is refused.
inline constexpr Entry<PDModelTable, 361,
                       int32_t(PDDoc doc, PDPermObject object, PDPermOperation operation, void* data)>
    PDDocPermRequest;
inline constexpr Entry<PDModelTable, 83, int32_t(PDDoc doc)> PDDocGetNumPages;
/// A selection of the text in `rect`, or null when there is none. The document owns it.
inline constexpr Entry<PDModelTable, 103, PDTextSelect(PDDoc doc, int32_t pageNumber, const KSFixedRect* rect)>
    PDDocCreateTextSelect;

/// A stretch of a page's text, from a place in one word to a place in another.
struct PDTextSelectRangeRec {
  int32_t start = 0;
  int32_t end = 0;
  int32_t startOffset = 0;
  int32_t endOffset = 0;

  bool operator==(const PDTextSelectRangeRec&) const = default;
};

// Pages count from 0. Each acquisition needs its release.

/// Raises on a bad number.
inline constexpr Entry<PDModelTable, 84, PDPage(PDDoc doc, int32_t pageNumber)> PDDocAcquirePage;
inline constexpr Entry<PDModelTable, 517, void(PDPage page)> PDPageAcquire;
inline constexpr Entry<PDModelTable, 138, void(PDPage page)> PDPageRelease;
inline constexpr Entry<PDModelTable, 137, int32_t(PDPage page)> PDPageGetNumber;
inline constexpr Entry<PDModelTable, 139, PDDoc(PDPage page)> PDPageGetDoc;
/// The live dictionary, without the entries that it inherits.
inline constexpr Entry<PDModelTable, 140, MoxObj(PDPage page)> PDPageGetMoxObj;
/// Negative when `pageDict` is no page.
inline constexpr Entry<PDModelTable, 141, int32_t(MoxObj pageDict)> PDPageNumFromMoxObj;
/// 0, 90, 180 or 270.
inline constexpr Entry<PDModelTable, 142, int32_t(PDPage page)> PDPageGetRotate;
inline constexpr Entry<PDModelTable, 144, void(PDPage page, KSFixedRect* box)> PDPageGetMediaBox;
inline constexpr Entry<PDModelTable, 146, void(PDPage page, KSFixedRect* box)> PDPageGetCropBox;
/// The bounds of what the page draws, in user space.
inline constexpr Entry<PDModelTable, 148, void(PDPage page, KSFixedRect* box)> PDPageGetBBox;
/// From user space to the page as shown: rotated, with the origin at the crop box's lower left and y up.
inline constexpr Entry<PDModelTable, 149, void(PDPage page, KSFixedMatrix* matrix)> PDPageGetDefaultMatrix;
/// The same, with the origin at the top left and y down.
inline constexpr Entry<PDModelTable, 150, void(PDPage page, KSFixedMatrix* matrix)> PDPageGetFlippedMatrix;
inline constexpr Entry<PDModelTable, 158, int32_t(PDPage page)> PDPageGetNumAnnots;
/// In the order of /Annots.
inline constexpr Entry<PDModelTable, 153, PDAnnot(PDPage page, int32_t index)> PDPageGetAnnot;

// Annotations

enum class PDColorSpace : uint8_t { kGray = 0, kRGB = 1, kCMYK = 2, kNone = 127 };

struct PDColorValueRec {
  PDColorSpace space = PDColorSpace::kGray;
  KSFixed value[4] = {};
};

/// Raises when `dict` is no dictionary.
inline constexpr Entry<PDModelTable, 27, PDAnnot(MoxObj dict)> PDAnnotFromMoxObj;
inline constexpr Entry<PDModelTable, 26, MoxObj(PDAnnot annot)> PDAnnotGetMoxObj;
inline constexpr Entry<PDModelTable, 15, KSBool(PDAnnot annot)> PDAnnotIsValid;
inline constexpr Entry<PDModelTable, 19, KSBool(PDAnnot a, PDAnnot b)> PDAnnotEqual;
inline constexpr Entry<PDModelTable, 16, KSAtom(PDAnnot annot)> PDAnnotGetSubtype;
inline constexpr Entry<PDModelTable, 20, void(PDAnnot annot, PDColorValueRec* color)> PDAnnotGetColor;
/// False when it has no date.
inline constexpr Entry<PDModelTable, 24, KSBool(PDAnnot annot, KSTimeRec* date)> PDAnnotGetDate;
/// Copies and terminates a PDF text string and returns its byte count; a null buffer asks the length.
inline constexpr Entry<PDModelTable, 22, int32_t(PDAnnot annot, char* buffer, int32_t size)> PDAnnotGetTitle;
inline constexpr Entry<PDModelTable, 28, int32_t(PDAnnot annot, char* buffer, int32_t size)> PDAnnotGetContents;
inline constexpr Entry<PDModelTable, 13, void(PDAnnot annot, KSAtom key)> PDAnnotNotifyWillChange;
inline constexpr Entry<PDModelTable, 14, void(PDAnnot annot, KSAtom key, KSErrorCode error)> PDAnnotNotifyDidChange;

using PDActionClipboardData = struct _t_PDActionClipboardData*;
/// `data` may be null.
inline constexpr Entry<PDModelTable, 399, void(PDActionClipboardData data)> PDActionDestroyClipboardData;

// Fonts. The document owns them.

inline constexpr int32_t kPDMacRomanEncodingIndex = 0;
inline constexpr int32_t kPDWinAnsiEncodingIndex = 2;
inline constexpr int32_t kPDOtherEncodingIndex = -1;

/// Measures one font's codes. The receiver ends it with `release`.
struct PDFontWidthsRec {
  KSFixed (*measure)(PDFontWidthsRec* self, uint32_t code) = nullptr;  ///< At a size of 1.
  void (*release)(PDFontWidthsRec* self) = nullptr;
};

/// Returns true to go on.
using PDFontEnumProc = KSBool (*)(PDFont font, void* unused, void* data);

inline constexpr Entry<PDModelTable, 95,
                       void(PDDoc doc, int32_t firstPage, int32_t lastPage, PDFontEnumProc visit, void* data,
                            void* progress, void* progressData)>
    PDDocEnumFonts;
inline constexpr Entry<PDModelTable, 520, PDFont(MoxObj dict)> PDFontFromMoxObj;
inline constexpr Entry<PDModelTable, 521, MoxObj(PDFont font)> PDFontGetMoxObj;
/// The script of the font's character collection; Roman when it has none.
inline constexpr Entry<PDModelTable, 522, KSScript(PDFont font)> PDFontGetCollectionScript;
/// The script of the font's codes, which may be `kScriptUnicode` or `kScriptOwnEncoding`.
inline constexpr Entry<PDModelTable, 523, KSScript(PDFont font)> PDFontGetCodeScript;
/// "Registry-Ordering" of a composite font, else `kNoAtom`.
inline constexpr Entry<PDModelTable, 524, KSAtom(PDFont font)> PDFontGetCIDSystemInfo;
inline constexpr Entry<PDModelTable, 525, int32_t(PDFont font)> PDFontGetEncodingIndex;
inline constexpr Entry<PDModelTable, 526, KSEncoding(PDFont font)> PDFontGetScriptEncoding;
inline constexpr Entry<PDModelTable, 527, KSEncoding(PDFont font)> PDFontGetOwnEncoding;
/// The encoding of "WinAnsiEncoding" or "MacRomanEncoding".
inline constexpr Entry<PDModelTable, 528, KSEncoding(KSAtom name)> PDGetEncodingByName;
inline constexpr Entry<PDModelTable, 529, PDFontWidthsRec*(PDFont font)> PDFontAcquireWidths;
/// Codes to big-endian UTF-16. Returns the size needed; `buffer` may be null.
inline constexpr Entry<PDModelTable, 530,
                       int32_t(PDFont font, const char* codes, int32_t length, char* buffer, int32_t size)>
    PDFontCodesToUnicode;
/// Stores the first code's character in two bytes, high byte first.
inline constexpr Entry<PDModelTable, 531, void(PDFont font, const char* codes, int32_t length, char* unit)>
    PDFontFirstCodeToUCS;

// Number trees, optional content and inline images

struct PDNumTree {
  uint64_t bits = 0;
};
using PDOCContext = struct _t_PDOCContext*;

inline constexpr Entry<PDModelTable, 535, PDNumTree(MoxObj dict)> PDNumTreeFromMoxObj;
/// The null object when the key is absent.
inline constexpr Entry<PDModelTable, 536, MoxObj(PDNumTree tree, int32_t key)> PDNumTreeGet;
/// The document's current layer states. The document owns them.
inline constexpr Entry<PDModelTable, 537, PDOCContext(PDDoc doc)> PDDocGetOCContext;
/// Whether content of an optional-content group or membership dictionary is shown. True for any other object.
inline constexpr Entry<PDModelTable, 538, KSBool(MoxObj membership, PDOCContext context)> PDOCIsVisible;
/// Reads one inline image, from just behind "BI" exactly through "EI", and returns its dictionary.
inline constexpr Entry<PDModelTable, 539, MoxObj(KSStm stream, MoxDoc doc, MoxObj resources)> PDParseInlineImage;
