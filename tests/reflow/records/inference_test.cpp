/*
 * Checks the callbacks through which page inference builds a structure tree. A replacement for
 * TectraInferPage calls them in place of the real inference, and the test then reads the resulting
 * tree through host objects.
 */
#include "foundation/atoms.h"
#include "reflow/engine/inference/tectra_client.h"
#include "tests/reflow/records/request_test.h"

namespace {

using testing::ElementsAre;
using ReflowInference = RequestTest;

TEST_F(ReflowInference, BuildsKidsAndAttributesAsTagwrightAsks) {
  ReplaceEntry<TectraInferPage>([](PDPage /*page*/, const TectraOptions* options) -> KSBool {
    void* client = options->clientData;
    const MoxObj element = options->createElement(P_K, {}, client);
    options->addElementKid(options->getRoot(client), element, 0, client);
    // Each call passes 0, yet the kids are expected in the order 1, 2, 3, so 0 must not put a kid
    // before the earlier ones.
    for (const int value : {1, 2, 3}) options->addObjRefKid(element, host::Object::Integer(value), 0, client);
    options->setAttribute(element, Width_K, Layout_K, host::Object::Integer(4), client);
    options->setAttribute(element, RowSpan_K, Table_K, host::Object::Integer(5), client);
    // Shares its owner with Width, so it must join that dictionary although a Table attribute came
    // between. R, which has no owner, goes on the element itself.
    options->setAttribute(element, Height_K, Layout_K, host::Object::Integer(6), client);
    options->setAttribute(element, R_K, kNoAtom, host::Object::Integer(7), client);
    // The element holds object references but no marked content.
    EXPECT_EQ(options->findLastMCIDContainer(element, client), nullptr);
    return true;
  });
  Show(OneParagraph());
  auto inferred = CTectra(document().Handle(), 0).generatePageStruct();

  const host::Object root = inferred->root;
  const host::Object element = root.Get("K");
  EXPECT_TRUE(element.Get("S").IsName("P") && element.Get("P") == root);
  const host::Object kids = element.Get("K");
  const host::Object attributes = element.Get("A");
  EXPECT_EQ(attributes.Size(), 2);
  std::vector<int32_t> values;
  for (const host::Object value :
       {kids.At(0).Get("Obj"), kids.At(1).Get("Obj"), kids.At(2).Get("Obj"), attributes.At(0).Get("Width"),
        attributes.At(1).Get("RowSpan"), attributes.At(0).Get("Height"), element.Get("R")}) {
    values.push_back(value.AsInteger());
  }
  EXPECT_THAT(values, ElementsAre(1, 2, 3, 4, 5, 6, 7));

  // Fetched while the tree exists, so that the check below covers a nested object too.
  const host::Object layout = attributes.At(0);
  inferred.reset();
  EXPECT_TRUE(root.IsNull() && element.IsNull() && layout.IsNull()) << "its objects end with it";
}

}  // namespace
