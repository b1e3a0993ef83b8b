/*
 * Checks that a CMoxObjShadow keeps its object readable after the document closes, along with what
 * the object refers to. The fixture's object refers to a second dictionary through /Parent. The
 * shadows must be made before CloseDocument, because object_ itself belongs to the document.
 */
#include "foundation/atoms.h"
#include "tests/foundation/values/values.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace {

class Shadows : public FoundationTest {
 protected:
  Shadows() {
    PdfBuilder pdf;
    pdf.AddPage("");
    const PdfBuilder::Ref ref = pdf.Add("<< /Kids [1 2] /Parent " + pdf.Add("<< /Count 7 >>") + " >>");
    object_ = ObjectAt(OpenPdf(pdf), ref);
  }

  void CloseDocument() const { PDDocClose(PDDocFromMoxDoc(MoxObjGetDoc(object_))); }

  MoxObj object_;
};

TEST_F(Shadows, OutliveTheirDocumentWithAllThatTheyReferTo) {
  CMoxObjShadow first(object_);
  const CMoxObjShadow second(object_);
  EXPECT_FALSE(second.isCopy());

  CloseDocument();
  // Dropping one shadow after the close must not take the copy away from the other.
  first = CMoxObjShadow();
  EXPECT_EQ(MoxIntegerValue(MoxDictGet(MoxDictGet(second.getMoxObj(), Parent_K), Count_K)), 7);
}

TEST_F(Shadows, OfAChildLeaveTheParentsCopyWhole) {
  const CMoxObjShadow parent(object_);
  CloseDocument();
  { const CMoxObjShadow child(MoxDictGet(parent.getMoxObj(), Parent_K)); }
  // The child's shadow is gone by now, and the shared dictionary must still be there.
  EXPECT_EQ(MoxObjGetType(MoxDictGet(parent.getMoxObj(), Parent_K)), MoxType::kDict);
}

TEST_F(Shadows, TheLastOneCanBeConvertedAndTakenApart) {
  CAgg value = object_;
  value.makeIndependent();
  ASSERT_EQ(value.getType(), CAgg::kCMoxObjShadow);
  CloseDocument();

  // The value is replaced by a part of itself, so the part must outlive the whole.
  value = value["Kids"];
  EXPECT_EQ(value[1].toKSInt32(), 2);
}

}  // namespace
