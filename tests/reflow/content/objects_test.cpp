#include <gmock/gmock.h>

#include <vector>

#include "foundation/atoms.h"
#include "foundation/holders.h"
#include "reflow/content/geometry/fixed_math.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/content/objects/mox_wrappers.h"
#include "reflow/content/objects/struct_elem.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace {

using testing::ElementsAre;
using ReflowObjects = FoundationTest;

TEST_F(ReflowObjects, EntriesAreReadByTheirType) {
  const MoxObj dict = ParseObject("<< /A 40000 /C 90.5 /BBox [10 20 300 400] /Rect [1 2 /x 4] /S (ab\\0c) >>");
  EXPECT_EQ(MoxDictGetFixed(dict, A_K), kFixedMax);
  EXPECT_EQ(MoxDictGetFloat(dict, C_K), 90.5F);
  EXPECT_EQ(MoxDictGetInt(dict, C_K), std::nullopt);
  EXPECT_EQ(MoxDictGetBBox(dict, BBox_K),
            (KSFixedRect{IntToFixed(10), IntToFixed(400), IntToFixed(300), IntToFixed(20)}));
  EXPECT_EQ(MoxDictGetBBox(dict, Rect_K), std::nullopt);
  EXPECT_EQ(MoxDictGetFixedMatrix(dict, BBox_K), std::nullopt);
  EXPECT_EQ(MoxDictGetStringLength(dict, S_K), 4);
  EXPECT_EQ(MoxDictGetCString(dict, S_K), "ab");
  EXPECT_EQ(MoxDictGetKeys(dict).size(), 5U);

  MoxDictPutBBox(MoxDictForceDict(dict, A_K), Rect_K, *MoxDictGetBBox(dict, BBox_K));
  EXPECT_THAT(*MoxDictGetFloat4(MoxDictForceDict(dict, A_K), Rect_K), ElementsAre(10, 20, 300, 400));
}

TEST_F(ReflowObjects, InheritanceEndsOnACycle) {
  PdfBuilder pdf;
  const std::string node = pdf.Reserve();
  pdf.Set(node, "<< /Type /Pages /Rotate 90 /Parent " + node + " >>");
  const std::string page = pdf.Add("<< /Type /Page /Parent " + node + " >>");
  pdf.AddPage("");
  const MoxObj dict = ObjectAt(OpenPdf(pdf), page);
  EXPECT_EQ(MoxAsInt(MoxPageGetInherited(dict, Rotate_K)), 90);
  EXPECT_TRUE(MoxIsNull(MoxPageGetInherited(dict, CropBox_K)));
}

TEST_F(ReflowObjects, WrappersMakeObjectsThatReadBack) {
  CMoxDoc doc;
  doc.create(0);
  const ScopedText text(doc.newString(std::string_view("caf\xE9"), false, true).getNewKSText());
  EXPECT_EQ(doc.newString(text.get(), false, false).value(), "caf\xE9");
  const KSTimeRec time{.year = 2001, .month = 2, .day = 3};
  EXPECT_TRUE(doc.newDateString(&time, false).value().starts_with("D:20010203"));

  CMoxStream stream = doc.newStream(CKSStm("abcdef"), doc.newDict(0, false), {}, 1, 3, false);
  EXPECT_EQ(stream.length(), 3);
  stream.put(S_K, doc.newName(P_K, false));
  EXPECT_EQ(CMoxName(stream.get(S_K)).value(), KSAtom{P_K});
  stream.destroy();
  EXPECT_NE(RaisedBy([&] { stream.dict(); }), 0);
  doc.close();
}

TEST_F(ReflowObjects, RevisionsAreCountedFromTheOldest) {
  ReplaceEntry<MoxDocEnumRevisions>([](MoxDoc doc, MoxRevisionProc visit, void* data) -> KSBool {
    for (const int32_t end : {900, 500, 100, 300}) visit(doc, end, data);
    return true;
  });
  const CMoxDoc doc{CMoxObj(ParseObject("<< >>"))};
  int32_t largest = 0;
  EXPECT_EQ(doc.countRevs(0, nullptr, &largest), 3);
  EXPECT_EQ(largest, 900);
  EXPECT_EQ(doc.countRevs(501, nullptr, nullptr), 2);
  EXPECT_EQ(doc.countRevs(700, nullptr, nullptr), -1);
}

TEST_F(ReflowObjects, KidWalkPassesNullAndRepeatedKids) {
  const StructElem element(ParseObject("<< /S /P /K [3 null 3 << /Type /MCR /MCID 7 >> << /K 9 >>] >>"));
  const auto walk = [&](StructElem::Direction direction) {
    std::vector<int32_t> mcids;
    for (StructElem kid; element.enumItems(kid, direction);) mcids.push_back(kid.mcid());
    return mcids;
  };
  EXPECT_THAT(walk(StructElem::Direction::kForward), ElementsAre(3, -1, 3, 7, -1));
  EXPECT_THAT(walk(StructElem::Direction::kBackward), ElementsAre(-1, 7, 3, -1, 3));

  StructElem found;
  EXPECT_TRUE(element.findMCID(found, 7, false) && found.isMCR());
  EXPECT_FALSE(element.findMCID(found, 9, false));
  EXPECT_TRUE(element.findMCID(found, 9, true));
}

}  // namespace
