#include "host/siblings/tagwright/page_tagger.h"

#include <cmath>

#include "host/pdf/content/characters.h"
#include "host/pdf/content/interpreter.h"
#include "host/pdf/document.h"
#include "host/runtime/atoms.h"
#include "host/runtime/encodings.h"
#include "host/siblings/tagwright/parts.h"

namespace host::tagwright {

void PageTagger::Tag(const Page& page, Purpose purpose) {
  ContentProgram program(page);
  PageContent content = InterpretProgram(page, program);
  const std::vector<Block> blocks = AnalyzePage(content, page.CropBox(), Scope::kAllContent);
  Division division = DivideIntoParts(page, content, blocks);
  if (purpose == Purpose::kLaidOutAnew) DarkenPaleText(content, blocks, division.assignment);
  MarkedContent marked = MarkParts(program, content, division.assignment);

  std::vector<std::vector<ContentElement*>> containers(division.parts.size());
  for (MarkedContent::Sequence& sequence : marked.sequences) containers[sequence.part].push_back(&sequence.container);
  const Part* previous = nullptr;
  for (size_t index = 0; index < containers.size(); ++index) {
    if (containers[index].empty()) continue;
    const Object element = ElementFor(division.parts[index], previous);
    for (ContentElement* container : containers[index]) {
      container->tag = element.Get("S").AsAtom();
      sink_.AddContent(element, *container);
    }
    previous = &division.parts[index];
  }
  sink_.SetContents(document_.NewStream(marked.Finish()), program.Resources());
}

Object PageTagger::ElementFor(const Part& part, const Part* previous) {
  const bool startsBlock = previous == nullptr || previous->block != part.block;
  if (startsBlock) {
    if (previous != nullptr || !Continues(lastBlock_, *part.block)) blockElement_ = AddBlock(*part.block);
    lastBlock_ = {.size = part.block->size, .endsMidSentence = part.block->endsMidSentence};
  }
  if (!part.link.IsNull() && (startsBlock || previous->link != part.link)) {
    linkElement_ = sink_.AddElement(blockElement_, "Link");
    sink_.AddAnnotation(linkElement_, part.link);
  }
  const Object element = part.link.IsNull() ? blockElement_ : linkElement_;
  if (!part.isSoftHyphen && part.baselineShift == 0) return element;

  const Object span = sink_.AddElement(element, "Span");
  if (part.baselineShift != 0) sink_.SetAttribute(span, "BaselineShift", "Layout", Object::Integer(part.baselineShift));
  if (part.isSoftHyphen) {
    sink_.SetAttribute(span, "ActualText", nullptr, document_.NewString("\xFE\xFF" + ToBigEndian({&kSoftHyphen, 1})));
  }
  return span;
}

Object PageTagger::AddBlock(const Block& block) {
  const Object element = sink_.AddElement({}, block.isFigure ? "Figure" : "P");
  const auto set = [&](const char* key, Object value) { sink_.SetAttribute(element, key, "Layout", value); };
  const auto setLength = [&](const char* key, double points) {
    if (points >= 1) set(key, Object::Real(std::round(points * 10) / 10));
  };
  if (block.isFigure) {
    set("Placement", Object::Name("Block"));
    set("BBox", document_.NewRect(block.box));
  }
  setLength("SpaceBefore", block.spaceBefore);
  setLength("TextIndent", block.textIndent);
  if (block.centred) set("TextAlign", Object::Name("Center"));
  return element;
}

}  // namespace host::tagwright
