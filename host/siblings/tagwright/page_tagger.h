// Inferring the structure of pages, and handing it to a sink.
#pragma once

#include <map>
#include <memory>

#include "host/pdf/content/content_program.h"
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

/// A paragraph may run on from one page that is tagged to the next, and a running head is told by the pages around.
class PageTagger {
 public:
  PageTagger(Document& document, StructureSink& sink) : document_(document), sink_(sink) {}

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

  /// A page's content, read once for the pages around it and for itself.
  struct Reading {
    ContentProgram program;
    PageReading page;
  };

  std::unique_ptr<Reading> TakeReading(int32_t number);
  /// A page that is to be tagged later.
  Reading& ReadAhead(int32_t number);
  std::unique_ptr<Reading> Read(int32_t number);
  void TagSequences(const Division& division, const std::vector<Group>& groups, MarkedContent& marked);

  Document& document_;
  StructureSink& sink_;
  Block lastBlock_;
  Object blockElement_;
  Object linkElement_;
  const std::vector<Group>* groups_ = nullptr;  ///< The page's.
  std::vector<Object> groupElements_;           ///< Of the page's groups made so far, in their order.
  std::map<int32_t, std::unique_ptr<Reading>> readAhead_;
  Object lastList_;  ///< The list that the page before ends in, which a list at the top of the page may go on with.
                     ///< ///< For the margin lines of pages before they are tagged.
};

}  // namespace host::tagwright
