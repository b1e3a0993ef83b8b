// Drives the elements of one structure tree through the passes of an export.
#pragma once

#include <memory>

#include "export/core/elements/base.h"

enum class Pass { kCollecting, kWriting };

/// Creates an element for each node that it meets, and owns them. It must end before its tree and its context do.
class RTFDomWalker : public CmiAlloc {
 public:
  /// `root` itself gets no element.
  RTFDomWalker(TrelliNode root, RTFContext& ctx) : root_(root), ctx_(ctx) {}
  RTFDomWalker(const RTFDomWalker&) = delete;
  RTFDomWalker& operator=(const RTFDomWalker&) = delete;
  ~RTFDomWalker() { DestroyDomNode(); }

  /// One pass over a whole document; in a workbook's run, over its tables.
  void WalkDocStructure(Pass pass);
  /// One pass over one of several trees that make up the output together.
  void WalkTextSelectStructure(Pass pass);
  void WalkPageStructure(Pass pass);

  /// Makes the walks begin at the top of the root's tree, and go straight down to the root. Its content is then written
  /// alone, but with the formatting of its ancestors.
  void CaptureLeadElements();

  /// The node's element, which is created when the node is new; null for a node that is left out. `siblingCount` is
  /// the number of its parent's kids, or 0 when the node is taken by itself.
  RTFBaseLSE* GetRtfElemForDomNode(TrelliNode node, int32_t siblingCount = 0);

  /// Deletes all elements, and takes them off their nodes.
  void DestroyDomNode() noexcept;

 private:
  void Walk(Pass pass);
  void CheckRotation();
  void CheckFirstSect();
  bool BeCopyCroppedPage() const;

  void WalkDomNode(TrelliNode node, int depth);
  void WalkLeadElement(RTFBaseLSE& element, int depth);
  void WalkElement(RTFBaseLSE& element, int depth);
  /// A figure keeps its kids to itself, so its caption is written ahead of it.
  void DoFigureCaption(TrelliNode figure, int depth);

  void WalkDomNodeSpreadsheet(TrelliNode node, int depth);
  void WalkTableDomNodeSpreadsheet(TrelliNode node, bool insideCell, int depth);
  RTFBaseLSE* GetRtfElemForDomNodeSpreadsheet(TrelliNode node, bool insideCell);

  /// Tells the progress monitor and the writer that the walk has reached something on `page`, which may be unknown.
  void Arrive(int32_t page);
  RTFBaseLSE* Adopt(TrelliNode node, std::unique_ptr<RTFBaseLSE> element);

  TrelliNode root_;
  RTFContext& ctx_;
  miVector<std::unique_ptr<RTFBaseLSE>> elements_;
  /// Set by `CaptureLeadElements`: the node to write, and the topmost element above it.
  TrelliNode chosen_ = nullptr;
  RTFBaseLSE* lead_ = nullptr;
};
