#include "export/core/elements/block.h"
#include "export/core/structure/class_map.h"
#include "export/core/structure/structure_doc.h"
#include "foundation/atoms.h"
#include "sdk/mox.h"
#include "tests/export/support/export_test.h"

namespace {

/// A section inside a division inside a part, each with attributes.
class StructureAttributes : public ExportTest {
 protected:
  static PdfBuilder Sample() {
    TaggedPdf pdf;
    const Element section =
        pdf.Line("Sect", "text",
                 Attributes("Layout", "/ColumnGap 9 /BorderThickness [1 2 3 4] /BorderColor [1 0 0] /Padding 5"));
    const Element division = Group("Div", {section}, Attributes("Layout", "/ColumnCount 7 /Padding 6"));
    return pdf.Tagged({Group("Part", {division}, Attributes("Layout", "/ColumnCount 2 /ColumnWidths [100 200]"))});
  }

  StructureDoc structure{OpenPdf(Sample()).Handle(), {.flags = kTrelliFlagsDocument}, {}};
  TrelliNode node = Kids(Kids(Kids(Kids(TrelliDocGetRoot(structure.get()))[0])[0])[0])[0];
};

TEST_F(StructureAttributes, AreInheritedFromTheNearestAncestorThatCounts) {
  EXPECT_EQ(RTFPropList::GetInheritedPropAsInt(node, Padding_K, Layout_K), 5);
  EXPECT_EQ(MoxIntegerValue(RTFPropList::GetInheritedPropAsMoxObj(node, Padding_K, Layout_K)), 6);
  EXPECT_EQ(RTFPropList::GetInheritedPropAsInt(node, Padding_K, Table_K), 0);

  RTFSect section;
  section.SetDomNode(node);
  section.InheritColumnProps();
  EXPECT_EQ(section.Props().GetColumnProperty(), R"(\cols2\colno1\colw2000 \colsr180\colno2\colw4000 )");
}

TEST_F(StructureAttributes, OfBordersAreSplitOnlyWhenTheyHaveFourValues) {
  const RTFPropList props(node);
  EXPECT_EQ(MoxIntegerValue(props.GetPropAsBorderDict(BorderThickness_K)->at(2)), 3);
  EXPECT_EQ(MoxArrayLength(props.GetPropAsBorderDict(BorderColor_K)->at(3)), 3);
  EXPECT_FALSE(props.GetPropAsBorderDict(BorderStyle_K));
}

TEST_F(StructureAttributes, AreFoundInAStoredClassMap) {
  const MoxObj map = ParseObject("<< /P << /O /Layout >> /Table [<< >> << /O /Table >>] >>");
  EXPECT_EQ(ClassMapGetNumAttrObjs(map, P_K), 1);
  EXPECT_EQ(ClassMapGetNumAttrObjs(map, Table_K), 2);
  EXPECT_EQ(ClassMapGetNumAttrObjs(map, Span_K), 0);
  EXPECT_EQ(AttrObjGetOwner(ClassMapGetAttrObj(map, Table_K, 1)), Table_K);
  EXPECT_EQ(RaisedBy([&] { AttrObjGetOwner(ClassMapGetAttrObj(map, Table_K, 0)); }), kErrGeneral);
  EXPECT_EQ(RaisedBy([&] { ClassMapGetNumAttrObjs(MoxObj(), P_K); }), kErrBadParameter);
}

}  // namespace
