/*
 * Checks how the layout attributes of a structure element become a style. The constructor reads
 * one element and its classes, Stuff also walks up the ancestors for what is inherited, and Adjust
 * fits the indents to the space there is. Most tests parse a small dictionary and compare single
 * fields in fixed point; those that need ancestors build a real document.
 */
#include "reflow/engine/structure/layout_style.h"

#include "reflow/content/geometry/fixed_math.h"
#include "tests/reflow/structure/structure_test.h"

namespace {

class LayoutStyle : public StructureTest {
 protected:
  static LayoutStyleRec StyleWith(const std::string& attributes) {
    // Wraps the attributes in an /A entry owned by Layout and passes an empty class map, so
    // nothing but them and the defaults can affect the style.
    return {ParseObject("<< /A << /O /Layout " + attributes + " >> >>"), ReflowClassMapRec()};
  }
};

TEST_F(LayoutStyle, AttributesComeFromAThenFromClassesOfTheRightRevision) {
  const ReflowClassMapRec classes(
      ParseObject("<< /One << /O /Layout /SpaceBefore 1 >> /Two [<< /O /Layout /SpaceBefore 2 >> 7] /Bad 5 >>"));
  // An attribute counts if its owner is Layout and its revision equals the element's /R, which is
  // 0 when absent. In the first case Table is skipped, 4 has revision 1, and 5 with revision 0
  // wins. In the third, /Bad is no dictionary and the attributes of /Two have revision 7, so /One
  // supplies 1. Classes carry revisions in /C too: with /R 7, `/Two 7` gives 2 but `/Two 6` gives
  // nothing.
  const std::pair<std::string, int> cases[] = {
      {"/A [<< /O /Table /SpaceBefore 3 >> << /O /Layout /SpaceBefore 4 >> 1 << /O /Layout /SpaceBefore 5 >> 0]", 5},
      {"/A << /O /Layout /SpaceBefore 3 >> /C /One", 3},
      {"/A << /O /Layout /SpaceAfter 3 >> /C [/Bad /Two /One]", 1},
      {"/C /One /R 7", 0},
      {"/C [/One /Two 7] /R 7", 2},
      {"/C [/Two 6] /R 7", 0},
  };
  for (const auto& [entries, space] : cases) {
    EXPECT_EQ(LayoutStyleRec(ParseObject("<< " + entries + " >>"), classes).spaceBeforeSum, IntToFixed(space))
        << entries;
  }

  ReflowClassMapRec copy = classes;
  // Overwrites the class in the copy only; the original must still have its dictionary, so copies
  // may not share their data.
  copy.AddToClassMapData(Atom("One"), {});
  EXPECT_TRUE(host::Object(classes.GetClassMapEntry(Atom("One"), 0)).IsDict());
}

TEST_F(LayoutStyle, OnlyInheritedAttributesAreTakenFromAncestors) {
  Build({{'r', "/Type /StructTreeRoot /ClassMap << /Wide << /O /Layout /EndIndent 9 /TextAlign /End >> >>"},
         {'d', "/P @r /C /Wide /A << /O /Layout /SpaceAfter 5 /LineHeight 14 /WritingMode /TbRl >>"},
         {'p', "/P @d /A << /O /Layout /TextAlign /Center /StartIndent -12 >>"}});
  LayoutStyleRec style;
  style.Stuff(At('p'));
  // The 9 comes from a class of the parent. SpaceAfter is not inherited, so the parent's 5 does
  // not arrive, and the element's own negative StartIndent becomes 0.
  EXPECT_EQ(style.endIndent, IntToFixed(9));
  EXPECT_EQ(style.startIndent, 0);
  EXPECT_EQ(style.spaceAfter, 0);
  EXPECT_EQ(style.textAlign, Atom("Center"));
  EXPECT_EQ(style.lineHeightName, kNoAtom);
  EXPECT_EQ(style.inlineDirection, Progression::kTopToBottom);
  EXPECT_EQ(style.blockDirection, Progression::kRightToLeft);

  style.Default();
  // The second argument ends the walk before that ancestor, so its EndIndent is not seen. Default
  // comes first to clear what the earlier Stuff left in the style.
  style.Stuff(At('p'), At('d'));
  EXPECT_EQ(style.endIndent, 0);
}

TEST_F(LayoutStyle, WhatCannotBeLaidOutRaises) {
  Build({{'a', "/A 1"}, {'c', "/C 1"}, {'w', "/A << /O /Layout /WritingMode /rltb >>"}, {'l', "/P @l"}});
  // RaisedBy gives the code of the error, or 0 if nothing was raised.
  const auto read = [&](char name) { return RaisedBy([&] { LayoutStyleRec(At(name), ReflowClassMapRec()); }); };
  EXPECT_EQ(read('a'), CodeOf(NotMarkedPDFErrors::kBadAttributes));
  EXPECT_EQ(read('c'), CodeOf(NotMarkedPDFErrors::kBadClasses));
  EXPECT_EQ(read('w'), CodeOf(NotMarkedPDFErrors::kRightToLeft));
  EXPECT_EQ(read('l'), 0);
  // This element is its own parent. Reading it alone is fine, as above; only the walk to its
  // ancestors finds the fault.
  EXPECT_EQ(RaisedBy([&] { LayoutStyleRec().Stuff(At('l')); }), CodeOf(NotMarkedPDFErrors::kBadParent));
}

TEST_F(LayoutStyle, SizesComeFromNumbersOrFromTheBox) {
  const LayoutStyleRec style = StyleWith("/BBox [110 70 10 20] /Height 5 /Width /Auto");
  // The corners of the box are in reverse order and still give 110 - 10 = 100. /Auto is no number,
  // so the width falls back to the box, while the explicit height 5 wins over the box's 50.
  EXPECT_EQ(style.GetWidth(), IntToFixed(100));
  EXPECT_EQ(style.GetHeight(), IntToFixed(5));
  // An empty box is still a box; one with an entry that is not a number is none.
  EXPECT_FALSE(StyleWith("/BBox [0 0 0 0]").HasNoBBox());
  EXPECT_TRUE(StyleWith("/BBox [1 2 /x 4]").HasNoBBox());

  const LayoutStyleRec form(ParseObject("<< /S /Form /K << /Obj << /Rect [10 20 110.5 70] >> >> >>"),
                            ReflowClassMapRec());
  // A form takes its size from the rectangle of its annotation. That is 100.5 wide, but the result
  // is a whole 100.
  EXPECT_EQ(form.GetWidth(), IntToFixed(100));
  EXPECT_EQ(form.placement, Atom("Inline"));
}

TEST_F(LayoutStyle, BordersAreOneValueOrFour) {
  // Three numbers are one colour for all sides, four entries are one per side. A null side equals
  // black and 1.0 equals 1, so the second case is still uniform. A lone 0.5 is no border colour
  // and three thicknesses fit neither form, so both stay unset.
  const std::tuple<std::string, std::string, bool, bool> cases[] = {
      {"[1 0 0]", "2", true, true},
      {"[null [0 0 0] null null]", "[1 1.0 1 1]", true, true},
      {"[[1 0 0] [0 1 0] [1 0 0] [1 0 0]]", "[1 1 1 2]", true, false},
      {"0.5", "[1 1 1]", false, false},
  };
  for (const auto& [color, thickness, set, uniform] : cases) {
    const LayoutStyleRec style = StyleWith("/BorderColor " + color + " /BorderThickness " + thickness);
    EXPECT_EQ(std::pair(style.borderColor.set, style.borderColor.uniform), std::pair(set, uniform)) << color;
    EXPECT_EQ(std::pair(style.borderThickness.set, style.borderThickness.uniform), std::pair(set, uniform))
        << thickness;
  }
  EXPECT_EQ(StyleWith("/BackgroundColor 1").backgroundColor.blue, kFixedOne);
}

TEST_F(LayoutStyle, LargeIndentsAreSqueezed) {
  LayoutStyleRec style = StyleWith("/StartIndent 100 /TextIndent -60 /EndIndent 30000");
  style.Adjust(IntToFixed(400), IntToFixed(25), 0);
  EXPECT_EQ(style.startIndent, IntToFixed(75));
  // The first line began at 100 - 60 = 40 and keeps that place, so its indent relative to the
  // squeezed 75 becomes -35. An end indent far wider than the 400 available is dropped altogether.
  EXPECT_EQ(style.textIndent, IntToFixed(40 - 75));
  EXPECT_EQ(style.endIndent, 0);
}

}  // namespace
