// The fixture of tests that look at a document through Trelli.
#pragma once

#include <string>
#include <vector>

#include "sdk/trelli.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

/// Content that shows `text` at (x, y), outside marked content.
std::string ShownText(double x, double y, const std::string& text, const std::string& font = "/F1 10");

class StructureTest : public HostTest {
 protected:
  ~StructureTest() override;

  /// It is closed when the test ends.
  TrelliDoc OpenStructure(host::Document& document);
  TrelliNode RootOf(host::Document& document) { return TrelliDocGetRoot(OpenStructure(document)); }
  /// The kids of the Document element.
  std::vector<TrelliNode> BlocksOf(host::Document& document) { return KidsOf(TrelliNodeGetFirstKid(RootOf(document))); }
  std::string PageText(host::Document& document, int32_t page = 0);

  static std::vector<TrelliNode> KidsOf(TrelliNode node);
  static std::string TextOf(TrelliNode node);
  static std::vector<std::string> TextsOf(const std::vector<TrelliNode>& nodes);
  static host::Rect BoxOf(TrelliNode node);
  static host::Object AttributeOf(TrelliNode node, const char* name, const char* owner);
  /// The subtree as in "P(plain *bold*/italic/^raised^_lowered_Link(text @))", where @ is an object reference and #
  /// content without text.
  static std::string Outline(TrelliNode node);

 private:
  std::vector<TrelliDoc> open_;
};
