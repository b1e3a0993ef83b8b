/*
 * Checks the ways through a structure tree: from a role to its primitive role, from leaf to leaf
 * in document order, and from an element up to an ancestor of some kind. Build creates the
 * elements under one-letter names, and NameOf turns results back into those letters, so a walk can
 * be compared as a string. Malformed links must raise a particular error, and cycles must end a
 * walk.
 */
#include "reflow/engine/structure/ls_element.h"
#include "reflow/engine/structure/ls_kid.h"
#include "tests/reflow/structure/structure_test.h"

namespace {

using Navigation = StructureTest;

TEST_F(Navigation, RolesLeadToPrimitiveOnesOrNowhere) {
  // With an empty map a role stands for itself, even one that is not primitive. With entries in
  // the map, the same role leads nowhere, as below.
  EXPECT_EQ(ReflowRoleMapRec().GetPrimitiveRole(Atom("Own")), Atom("Own"));

  // A leads over B to P and stops there, since P is already primitive and its own mapping to /H1
  // is ignored. C and D map to each other, and E ends at a role that is not primitive.
  ReflowRoleMapRec roles(ParseObject("<< /A /B /B /P /P /H1 /C /D /D /C /E /Own >>"));
  EXPECT_EQ(roles.GetPrimitiveRole(Atom("A")), Atom("P"));
  for (const char* lost : {"C", "E", "Own"}) EXPECT_EQ(roles.GetPrimitiveRole(Atom(lost)), kNoAtom) << lost;
  EXPECT_TRUE(roles.RoleMapsTo(ParseObject("<< /S /B >>"), Atom("P")));

  roles.SetTagwrightRoleMap();
  // The new map replaces the old one instead of adding to it, so A is unknown now.
  EXPECT_EQ(roles.GetPrimitiveRole(Atom("A")), kNoAtom);
  EXPECT_TRUE(roles.IsRoleInline(roles.GetPrimitiveRole(Atom("LI_Title"))));
  // A change to the set of primitive roles has to change this number too.
  EXPECT_EQ(ReflowRoleMapRec::GetPrimitiveRoleMap().size(), 49);
}

TEST_F(Navigation, LeavesAreWalkedInDocumentOrder) {
  Build({{'r', "/K @d"},
         {'d', "/P @r /K [@a @e @b] /Pg @r"},
         {'a', "/P @d /K [@s 1]"},
         {'s', "/P @a /K 0"},
         {'e', "/P @d"},
         {'b', "/P @d /K [<< /Type /MCR /MCID 2 /Pg @d >> << /Type /OBJR /Obj @e >>]"}});
  // A leaf is named by the element that holds it and its index there. The element 'e' has no kids,
  // so it is itself a leaf and appears as "d1", the second kid of 'd'.
  const auto text = [&](const LSKidRec& kid) { return NameOf(kid.element) + std::to_string(kid.index) + " "; };
  std::string forward;
  std::string backward;
  for (std::optional kid = LSElement_FirstLeafKid(At('d')); kid; kid = kid->GetNextLeaf()) forward += text(*kid);
  for (std::optional kid = LSElement_LastLeafKid(At('d')); kid; kid = kid->GetPreviousLeaf()) backward += text(*kid);
  EXPECT_EQ(forward, "s0 a1 d1 b0 b1 ");
  EXPECT_EQ(backward, "b1 b0 d1 a1 s0 ");

  const LSKidRec reference{At('b'), 0};
  EXPECT_EQ(reference.GetMCID(), 2);
  // The reference's own /Pg wins over the page 'r' that it would get from its ancestor.
  EXPECT_EQ(NameOf(reference.GetPage()), 'd');
  EXPECT_TRUE(reference.IsInLSElement(At('r')));
  EXPECT_FALSE(reference.IsInLSElement(At('a')));
  EXPECT_EQ(NameOf(LSKidRec{At('b'), 1}.GetOBJR().value()), 'e');
  // Counts marked content on the given page only; the object reference in 'b' does not count.
  EXPECT_EQ(LSElement_MCIDKidCount(At('b'), At('d')), 1);
  EXPECT_EQ(LSElement_MCIDKidCount(At('b'), At('r')), 0);
  EXPECT_TRUE(LSElement_IsLastKidOf(At('b'), At('d')));
  EXPECT_FALSE(LSElement_IsFirstKidOf(At('b'), At('d')));
}

TEST_F(Navigation, MalformedKidsRaise) {
  Build({{'p', "/K [@n]"}, {'o', "/P @p /K 4"}, {'n', "/P 1 /K /Name"}, {'e', "/P @n"}});
  // The kid list of 'p' names 'n' but not 'o', the parent of 'n' is a number, and the kids of its
  // parent 'n' make 'e' fail, being a mere name. A single kid that is not in an array has index 0
  // only, so index 1 raises.
  const std::pair<std::function<void()>, NotMarkedPDFErrors> cases[] = {
      {[&] { LSElement_ToLSKid(At('o')); }, NotMarkedPDFErrors::kNotKidOfParent},
      {[&] { LSElement_ToLSKid(At('n')); }, NotMarkedPDFErrors::kBadParent},
      {[&] { LSElement_ToLSKid(At('e')); }, NotMarkedPDFErrors::kBadParentKids},
      {[&] {
         LSKidRec{At('o'), 1}.Manifest();
       },
       NotMarkedPDFErrors::kMCIDNotZero},
      {[&] {
         LSKidRec{At('e'), 0}.Manifest();
       },
       NotMarkedPDFErrors::kNoKids},
      {[&] {
         LSKidRec{At('o'), 0}.GetPage();
       },
       NotMarkedPDFErrors::kNoPage},
  };
  for (const auto& [work, error] : cases) EXPECT_EQ(RaisedBy(work), CodeOf(error)) << static_cast<int>(error);
}

TEST_F(Navigation, SearchesFindTheNearestOrTheEldestOfTheirKind) {
  Build({{'t', "/S /Grid /K [<< /Type /OBJR /Obj @l >> << /Type /OBJR /Obj @w >>]"},
         {'l', "/Subtype /Highlight"},
         {'w', "/Subtype /Widget"},
         {'r', "/S /Ruby /P @t"},
         {'n', "/P @r"},
         {'c', "/S /TD /P @n"},
         {'b', "/S /RB /P @c"},
         {'u', "/S /Unknown /P @b"}});
  const ReflowRoleMapRec roles(ParseObject("<< /Grid /Table >>"));
  // The role of 'u' is unknown, so the search goes on to its parent.
  EXPECT_EQ(NameOf(LSElement_GetPrimitive_MeOrAncestor(roles, At('u')).element), 'b');
  EXPECT_EQ(NameOf(LSElement_GetBLSE_MeOrAncestor(roles, At('u')).element), 'c');
  // The search for the eldest does not reach the Ruby at 'r': the table cell 'c' lies between and
  // ends it, which leaves 'b'.
  EXPECT_EQ(NameOf(LSElement_GetRuby_MeOrEldestAncestor(roles, At('u')).element), 'b');
  EXPECT_EQ(LSElement_GetTable_MeOrEldestAncestor(roles, At('u')).role, Atom("Table"));
  EXPECT_FALSE(LSElement_GetIllustration_MeOrEldestAncestor(roles, At('u')));
  // The ancestor 't' refers to two annotations; the highlight is taken as the link, the widget is
  // not.
  EXPECT_EQ(NameOf(LSElement_GetLink_Me_OrAncestor(At('u')).value()), 'l');
}

TEST_F(Navigation, CyclesEndEveryWalk) {
  Build({{'a', "/P @b"},
         {'b', "/P @c /K @a"},
         {'c', "/P @d /K @e"},
         {'d', "/P @e /K @c"},
         {'e', "/P @c /K @d"},
         {'s', "/P @s /K @s"}});
  std::string chain;
  for (const MoxObj element : LSElement_MeAndAncestors(At('a'))) chain += NameOf(element);
  // The parent of 'e' is 'c', which was already visited, so the walk stops there and lists each
  // element once.
  EXPECT_EQ(chain, "abcde");
  EXPECT_EQ(LSElement_MeAndAncestors(At('s')).size(), 1);
  // From 'c' the kids lead over 'e' to 'd', whose kid is 'c' again. That kid is not entered a
  // second time, so it counts as the leaf.
  EXPECT_EQ(NameOf(LSElement_FirstLeafKid(At('c')).element), 'd');
  EXPECT_FALSE((LSKidRec{At('c'), 0}.GetNextLeaf()));
}

}  // namespace
