// Inferring the structure of pages, and handing it to a sink.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "host/pdf/content/content_program.h"
#include "host/pdf/content/shown_glyphs.h"
#include "host/pdf/document.h"
#include "host/siblings/tagwright/furniture.h"
#include "host/siblings/tagwright/page_analysis.h"
#include "host/siblings/tagwright/page_layout.h"
#include "host/siblings/tagwright/structure_sink.h"

namespace host::tagwright {

struct Division;
struct MarkedContent;
struct Part;

/// What the tagged content is for.
enum class Purpose {
  kStandsForPage,
  kLaidOutAnew,  ///< Without what is left unmarked.
};

/// A page's content, read once for the pages around it and for itself.
struct ProgramReading {
  ContentProgram program;
  PageReading page;
  /// The glyphs of each of the program's operations as read, kept where the content written anew from it is digested
  /// for its next reader.
  std::optional<ShownGlyphs> shown;
};

/// The pages that were read for the margin lines of the pages around them before their own turn, kept for it.
class PagesReadAhead {
 public:
  /// With `keepsShown`, each reading keeps what its operations showed, so that the content written anew from it can
  /// be digested without drawing that again.
  explicit PagesReadAhead(Document& document, bool keepsShown = false) : document_(document), keepsShown_(keepsShown) {}

  /// What page `number` shows, read now unless it was read ahead.
  std::unique_ptr<ProgramReading> Take(int32_t number);
  /// What page `number` shows, for a page around it: it stays to be taken.
  ProgramReading& Ahead(int32_t number);
  /// Lets go of the pages that lie too far from `number` to be asked for soon, whatever the order in which the pages
  /// are tagged. Any that is let go is read again when it is asked for.
  void KeepNear(int32_t number);
  void Clear() { readings_.clear(); }

 private:
  std::unique_ptr<ProgramReading> Read(int32_t number);

  Document& document_;
  bool keepsShown_ = false;
  std::map<int32_t, std::unique_ptr<ProgramReading>> readings_;
};

/// A paragraph may run on from one page that is tagged to the next, and a running head is told by the pages around.
class PageTagger {
 public:
  /// `ahead` keeps the pages that it reads ahead of their turn, for this tagger or others after it.
  PageTagger(Document& document, StructureSink& sink, PagesReadAhead& ahead)
      : document_(document), sink_(sink), ahead_(ahead) {}

  /// Only the sink changes the page.
  void Tag(const Page& page, Purpose purpose);

 private:
  /// The element that gets the part's content. `previous` is the page's part before it, or null.
  Object ElementFor(const Part& part, const Part* previous);
  Object AddBlock(const Block& block);
  /// The element of a label that is drawn, within `span`: a figure in the line, which the span reads as the bullet
  /// that it shows.
  Object DrawnLabel(Object span, const Block& label);
  /// A form field's element within `parent`, with the widget that shows it.
  void AddField(Object parent, Object widget);
  /// The element of the page's group `index`, made together with those before it that are not made yet, so that an
  /// empty group stands in its place; null for no group.
  Object GroupElement(int32_t index);
  Object AddGroup(const Group& group);
  /// The element of the group at the top of the page's tree that holds `group`.
  Object TopElementOf(const std::vector<Group>& groups, int32_t group) const;
  Object ArtifactProperties(ArtifactKind kind);

  void TagSequences(const Division& division, const std::vector<Group>& groups, MarkedContent& marked);

  Document& document_;
  StructureSink& sink_;
  PagesReadAhead& ahead_;
  Block lastBlock_;
  Object blockElement_;
  Object linkElement_;
  const std::vector<Group>* groups_ = nullptr;  ///< The page's.
  std::vector<Object> groupElements_;           ///< Of the page's groups made so far, in their order.
  Object lastList_;  ///< The list that the page before ends in, which a list at the top of the page may go on with.
};

}  // namespace host::tagwright
