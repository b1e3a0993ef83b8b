// What Reflow remembers about one page between requests.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/memory/cmi_alloc.h"
#include "reflow/engine/context/source_page.h"
#include "reflow/engine/inference/inferred_structure.h"
#include "sdk/types.h"

class ReflowClassMapRec;
class ReflowRoleMapRec;
struct ReflowControl_vcxfdsrewfds;
struct _t_FTData;

/// Where the pages around a page show their tagged content. It may read them, so it is asked only when needed.
using BodiesAround = std::function<std::vector<SourceBounds>()>;

inline constexpr KSFixed kDefaultReflowWidth = 360 * kFixedOne;

/// Says, in the page's dictionary, which reflow made its content.
struct ClientInfo {
  KSAtom id = kNoAtom;
  int32_t number = 0;

  bool operator==(const ClientInfo&) const = default;
};

class PageInfoRec : public CmiAlloc {
 public:
  /// Whether the page shows reflowed content.
  bool IsReflowed() const { return reflowed_.has_value(); }
  void SetIsReflowed(KSFixed width, KSFixed zoom) { reflowed_ = {width, zoom}; }
  /// Whether the page may hold changes, if only those of an undo that failed.
  bool NeedsUndo() const { return needsUndo_; }
  bool PageNeedsReflow(KSFixed width, KSFixed zoom) const;

  /// One of its tables has failed, so they are placed as figures.
  bool DontReflowTables() const { return dontReflowTables_; }
  void SetDontReflowTables(bool value) { dontReflowTables_ = value; }
  /// It was refused, and is not tried again.
  bool DontReflowThisPage() const { return dontReflowThisPage_; }
  void SetDontReflowThisPage(bool value) { dontReflowThisPage_ = value; }
  void SetHasVerticalText(bool value) { hasVerticalText_ = value; }

  /// The structure of an untagged page. It is inferred once, and kept until the page is unreflowed.
  bool IsStructObjsCached() const { return inferred_ != nullptr; }
  const InferredStructure& GetCachedStructObjs() const { return *inferred_; }
  void SetCachedStructObjs(std::unique_ptr<InferredStructure> inferred) { inferred_ = std::move(inferred); }

  /// Where the page showed its tagged content the last time that its layout read all of it; nothing before, or when
  /// it has none. It tells the pages around where the document's body stands.
  const std::optional<SourceBounds>& Body() const { return body_; }
  void SetBody(const SourceBounds& tagged) { body_ = tagged.IsEmpty() ? std::nullopt : std::optional(tagged); }

  static std::optional<ClientInfo> GetClientInfo(PDPage page);

  /// Lays the page out anew. False when it shows this very reflow already, when it has interactive annotations, or
  /// when it is too narrow and the view was zoomed out instead. It raises for any other failure. Unless it was up to
  /// date, a page that fails is as it was before any reflow. A null `control` stands for the default one.
  /// `bodiesAround` tells where the pages around show their tagged content.
  bool ReflowPage(PDPage page, const ReflowRoleMapRec& roleMap, const ReflowClassMapRec& classMap,
                  const ReflowControl_vcxfdsrewfds* control, _t_FTData* fontContext, const BodiesAround& bodiesAround);
  /// Takes back all that reflowing did to the page and added to the document for it.
  void UnreflowPage(PDPage page);

 private:
  struct Request {
    KSFixed width = 0;
    KSFixed zoom = 0;

    bool operator==(const Request&) const = default;
  };

  static void SetClientInfo(PDPage page, const ClientInfo& client);
  static void ClearClientInfo(PDPage page);

  bool UndoLastOrDoNothing(PDPage page, const ClientInfo& client);
  bool CanReflowAnnotsOnThisPage(PDPage page);
  void UndoAndCleanup(PDPage page);

  std::optional<Request> reflowed_;
  bool needsUndo_ = false;
  bool dontReflowTables_ = false;
  bool dontReflowThisPage_ = false;
  bool hasVerticalText_ = false;
  std::unique_ptr<InferredStructure> inferred_;
  std::optional<SourceBounds> body_;
};
