// The state that the elements, the managers and the writer share during one export run.
#pragma once

#include <cstdint>
#include <memory>

#include "export/core/writer/cell_data.h"
#include "export/core/writer/server.h"
#include "export/features/settings/settings.h"
#include "sdk/trelli.h"

class RTFColorMgr;
class RTFDomWalker;
class RTFFontMgr;
class RTFListMgr;
class RTFMetadataMgr;
class RTFPageMgr;
class RTFStatusMon;
class RTFStyleMgr;
class RTFTableMgr;
class TableBorderMgr;

enum class ExportMode { kTaggedDocument, kInferredDocument, kStructNode, kTextSelection };

/// The page of the current section. Lengths are in twips unless they are fixed-point numbers.
struct SectionLayout {
  int32_t pageHeight = 0;
  int32_t pageWidth = 0;
  int32_t marginTop = 1444;
  int32_t marginLeft = 1396;
  int32_t marginRight = 2014;
  int32_t marginBottom = 1788;
  KSFixed topOffset = 0;   ///< From the top of the page down to its content.
  KSFixed leftOffset = 0;  ///< From the left of the page to its content.
  bool rightMarginReplaced = false;
  /// The room that a reader leaves for what stands on a page, within the paper and the margins; 0 before the first
  /// section.
  int32_t textHeight = 0;
  int32_t textWidth = 0;
};

struct PageRotation {
  bool rotated = false;  ///< By a quarter turn, either way.
  int32_t angle = 0;     ///< 90 or 270 when the first page of the walk is rotated, else 0.
  bool verticalText = false;
};

/// The page manager's current block of columns.
struct ColumnBlockState {
  TrelliNode firstNode = nullptr;
  TrelliNode lastNode = nullptr;
  bool sectionWritten = false;
  bool multiColumnSectionOpen = false;
};

/// The font size that comes back after a superscript or subscript.
struct SizeRestore {
  int32_t size = 0;
  bool pending = false;
};

struct WorkbookState {
  int32_t sheetCount = 0;
  int32_t cellNumber = 0;
  bool worksheetOpen = false;
  CellData cell;
};

class RTFContext : public CmiAlloc {
 public:
  /// Creates the writer on `output`, and the managers. Neither argument is owned.
  RTFContext(KSCab settings, KSStm output);
  RTFContext(const RTFContext&) = delete;
  RTFContext& operator=(const RTFContext&) = delete;
  ~RTFContext();

  TextLayout PageTextStyle() const;
  bool IsFlowing() const { return PageTextStyle() == TextLayout::kFlowing; }
  bool IsCommentsIncluded() const;
  bool RetainColumns() const;
  bool IsImagesIncluded() const;
  ImageFormat GetImageFormat() const;
  ImageColorSpace GetImageColorspace() const;
  ImageResolution GetImageResolution() const;
  bool DoChangeResolution() const;

  bool IsTextSelection() const { return mode == ExportMode::kTextSelection; }
  /// Whether a table is open.
  bool InTable() const;
  /// The character formatting in effect. It follows from the markup that is written.
  const RunFormat& Run() const { return server.Reader().Format(); }

  ExportMode mode = ExportMode::kTaggedDocument;
  bool spreadsheet = false;  ///< The run writes a workbook, not RTF.
  bool collecting = false;   ///< The first pass, in which nothing is written.
  PDDoc doc = nullptr;
  TrelliDoc structureDoc = nullptr;
  RTFDomWalker* walker = nullptr;  ///< The one that walks now.

  RTFServer server;
  std::unique_ptr<RTFStatusMon> statusMon;  ///< May be null.
  const std::unique_ptr<RTFFontMgr> fontMgr;
  const std::unique_ptr<RTFColorMgr> colorMgr;
  const std::unique_ptr<RTFListMgr> listMgr;
  const std::unique_ptr<RTFStyleMgr> styleMgr;
  const std::unique_ptr<RTFMetadataMgr> metadataMgr;
  const std::unique_ptr<RTFTableMgr> tableMgr;
  const std::unique_ptr<RTFPageMgr> pageMgr;
  const std::unique_ptr<TableBorderMgr> borderMgr;

  SectionLayout section;
  PageRotation rotation;
  ColumnBlockState columnBlock;
  SizeRestore sizeRestore;
  WorkbookState workbook;

  int32_t blockNesting = 0;
  bool pageLayoutWritten = true;  ///< Clear while no block is there to write it.
  bool writePageMargins = true;   ///< Cleared by a paragraph that begins left of the margin.
  bool firstParagraph = true;     ///< No paragraph has begun yet.
  bool croppedCopy = false;       ///< A selection is being copied from a cropped page.
  bool keepTabs = true;
  bool insideListBody = false;
  bool insideWarichu = false;

 private:
  KSCab settings_;
  TextLayout textLayout_;
};
