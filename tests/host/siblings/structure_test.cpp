/*
 * Opens Trelli's view of a host document and turns its nodes into strings, boxes and lists that
 * tests can compare. OpenStructure opens a new view on each call and keeps it in open_, PageText
 * and the header's shortcuts go through it, and the destructor closes them all. Outline builds on
 * the other node helpers.
 */
#include "tests/host/siblings/structure_test.h"

#include "host/runtime/atoms.h"
#include "host/runtime/owned.h"
#include "host/runtime/texts.h"

std::string ShownText(double x, double y, const std::string& text, const std::string& font) {
  // The text goes in unescaped, so a backslash or an unpaired parenthesis would break the string.
  // std::to_string writes no exponents, which PDF numbers do not allow.
  return "BT " + font + " Tf " + std::to_string(x) + " " + std::to_string(y) + " Td (" + text + ") Tj ET\n";
}

StructureTest::~StructureTest() {
  // This runs before the destructor of HostTest, so the views are closed while the base still
  // stands.
  for (TrelliDoc doc : open_) TrelliDocClose(kNoAtom, doc);
}

TrelliDoc StructureTest::OpenStructure(host::Document& document) {
  const TrelliConfigRec config{.flags = kTrelliFlagsDocument};
  const TrelliPrivConfigRec privateConfig{.makeSpans = true, .makeStyles = true};
  return open_.emplace_back(TrelliDocOpen(document.Handle(), kNoAtom, &config, &privateConfig));
}

std::string StructureTest::PageText(host::Document& document, int32_t page) {
  return TextOf(TrelliPageGetNode(TrelliDocAcquirePage(OpenStructure(document), page)));
}

std::vector<TrelliNode> StructureTest::KidsOf(TrelliNode node) {
  std::vector<TrelliNode> kids;
  for (TrelliNode kid = TrelliNodeGetFirstKid(node); kid != nullptr; kid = TrelliNodeGetNextSibling(kid))
    kids.push_back(kid);
  return kids;
}

std::string StructureTest::TextOf(TrelliNode node) {
  // The temporary OwnedText frees Trelli's text once the string is made.
  return host::Utf8(host::OwnedText(TrelliNodeGetText(node)).get());
}

std::vector<std::string> StructureTest::TextsOf(const std::vector<TrelliNode>& nodes) {
  std::vector<std::string> texts;
  texts.reserve(nodes.size());
  for (TrelliNode node : nodes) texts.push_back(TextOf(node));
  return texts;
}

host::Rect StructureTest::BoxOf(TrelliNode node) {
  KSFixedRect box;
  TrelliNodeGetBBox(node, &box);
  return host::FromFixedRect(box);
}

host::Object StructureTest::AttributeOf(TrelliNode node, const char* name, const char* owner) {
  TrelliAttr attribute = TrelliNodeFindAttr(node, host::Atom(name), host::Atom(owner));
  // A missing attribute gives an empty object, so Outline can ask for a number or name without
  // checking first.
  return attribute == nullptr ? MoxObj() : TrelliAttrGetValue(attribute);
}

std::string StructureTest::Outline(TrelliNode node) {
  if (TrelliNodeGetCategory(node) == TrelliCategory::kObjectReference) return "@";
  if (TrelliNodeGetCategory(node) == TrelliCategory::kMarkedContent) {
    return TrelliNodeGetType(TrelliNodeGetParent(node)) == host::Atom("AutoSpan") ? TextOf(node) : "#";
  }
  std::string inner;
  for (TrelliNode kid : KidsOf(node)) inner += Outline(kid);
  const std::string type(host::AtomName(TrelliNodeGetType(node)));
  if (type != "AutoSpan") return type + "(" + inner + ")";

  // The marks are joined in a fixed order and repeated unreversed after the text: a raised bold 2
  // comes out as ^*2^*. A weight of exactly 500 is not marked.
  const int32_t shift = AttributeOf(node, "BaselineShift", "Layout").AsInteger();
  std::string marks = shift > 0 ? "^" : "";
  if (shift < 0) marks += "_";
  if (AttributeOf(node, "FontWeight", "AutoTextStyle").AsInteger() > 500) marks += "*";
  if (AttributeOf(node, "FontStyle", "AutoTextStyle").IsName("Italic")) marks += "/";
  return marks + inner + marks;
}
