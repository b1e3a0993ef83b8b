/*
 * Exercises PDF objects through the Mox functions and through the Object class, often mixing both
 * on the same object to show that they see the same state. ParseObject supplies most of the inputs
 * from PDF source, and each object belongs to a document, which its Owner gives. The tests cover
 * reading, comparing, editing, enumerating, destroying and copying, and making streams, including
 * what happens with wrong types, missing entries and closed documents.
 */
#include <gmock/gmock.h>

#include "host/runtime/atoms.h"
#include "host/runtime/owned.h"
#include "host/runtime/streams.h"
#include "sdk/mox.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace host {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

using ObjectTest = HostTest;

// Goes through MoxDictGet, so it tests that function and not Object::Get; it is also used on a
// stream below.
MoxObj Get(MoxObj dict, const char* key) { return MoxDictGet(dict, Atom(key)); }

TEST_F(ObjectTest, ReadsEveryKindAndForgivesTheWrongOne) {
  // The raw string leaves \000 for the PDF parser to decode, and #20 in the name stands for a
  // blank. Object 99 does not exist, so the reference to it reads as null.
  const Object dict = ParseObject(R"(<< /I -7 /R 2.5 /B true /N /A#20B /S (a\000b) /A [1] /Gone 99 0 R >>)");
  const std::pair<const char*, MoxType> kinds[] = {
      {"I", MoxType::kInteger}, {"R", MoxType::kReal},  {"B", MoxType::kBoolean}, {"N", MoxType::kName},
      {"S", MoxType::kString},  {"A", MoxType::kArray}, {"Gone", MoxType::kNull}, {"Absent", MoxType::kNull}};
  for (const auto& [key, type] : kinds) EXPECT_EQ(MoxObjGetType(Get(dict, key)), type) << key;

  EXPECT_EQ(MoxFixedValue(Get(dict, "I")), -7 * kFixedOne);
  // A real is cut to a whole number, 2.5 to 2, and one beyond the range of int32_t stops at its
  // largest value.
  EXPECT_EQ(MoxIntegerValue(Get(dict, "R")), 2);
  EXPECT_EQ(MoxIntegerValue(Object::Real(1e12)), INT32_MAX);
  EXPECT_EQ(MoxNameValue(Get(dict, "N")), Atom("A B"));
  EXPECT_EQ(dict.Get("S").AsBytes(), "a\0b"s);
  // An entry whose reference leads to nothing counts as absent, although its key is in the
  // dictionary.
  EXPECT_FALSE(MoxDictKnown(dict, Atom("Gone")));

  // Reading a value as the wrong kind, or an array outside its bounds, raises nothing and gives a
  // neutral value: 0, kNoAtom, an empty length or null.
  EXPECT_EQ(MoxIntegerValue(Get(dict, "S")), 0);
  EXPECT_EQ(MoxNameValue(Get(dict, "I")), kNoAtom);
  EXPECT_EQ(MoxArrayLength(dict), 0);
  EXPECT_TRUE(dict.Get("A").At(1).IsNull() && dict.Get("A").At(-1).IsNull() && dict.Get("A").Get("I").IsNull());
}

TEST_F(ObjectTest, ContainersHaveIdentityAndScalarsHaveValue) {
  const Object dict = ParseObject("<< /A [1] /B [1] /S (x) /T (x) /I 1 /R 1.0 >>");
  EXPECT_TRUE(MoxObjEqual(Get(dict, "A"), Get(dict, "A")));
  EXPECT_FALSE(MoxObjEqual(Get(dict, "A"), Get(dict, "B")));
  EXPECT_TRUE(MoxObjEqual(Get(dict, "S"), Get(dict, "T")));
  // Integer 1 and real 1.0 differ because their types differ, while the fixed number one equals
  // the real.
  EXPECT_FALSE(MoxObjEqual(Get(dict, "I"), Get(dict, "R")));
  EXPECT_TRUE(MoxObjEqual(Get(dict, "R"), MoxNewFixed(nullptr, false, kFixedOne)));

  const Object foreign = ParseObject("<< /A [1] >>").Get("A");
  EXPECT_NE(MoxObjCmp(foreign, Get(dict, "A")), 0);
  // Objects of different documents still compare consistently: swapping the sides only flips the
  // sign.
  EXPECT_EQ(MoxObjCmp(foreign, Get(dict, "A")), -MoxObjCmp(Get(dict, "A"), foreign));
}

TEST_F(ObjectTest, DirectContainersAreLiveAlsoAfterTheirRemoval) {
  const Object dict = ParseObject("<< /A [1 2] >>");
  Document& document = *dict.Owner();
  // Parsing alone must not mark the document, or the later check for a modification would prove
  // nothing.
  EXPECT_FALSE(document.IsModified());

  // The handle stays usable after its entry is removed, so the array can be stored again under
  // another key. The steps then give 1 2 3, next 0 1 2 3, next 0 1 2 3 2; the last call removes by
  // value and takes only the first 2, leaving 0 1 3 2.
  const MoxObj array = Get(dict, "A");
  MoxDictRemove(dict, Atom("A"));
  MoxDictPut(dict, Atom("Old"), array);
  MoxArrayPut(array, 2, Object::Integer(3));
  MoxArrayInsert(array, 0, Object::Integer(0));
  MoxArrayInsert(array, kMoxArrayEnd, Object::Integer(2));
  MoxArrayRemove(array, Object::Integer(2));
  std::vector<int32_t> values;
  for (const Object value : dict.Get("Old").Elements()) values.push_back(value.AsInteger());
  EXPECT_THAT(values, ElementsAre(0, 1, 3, 2));
  EXPECT_TRUE(document.IsModified());

  // Storing null under a key removes the entry.
  MoxDictPut(dict, Atom("Old"), MoxNewNull());
  EXPECT_TRUE(dict.Entries().empty());
}

TEST_F(ObjectTest, RefusesEditsThatWouldCorruptTheDocument) {
  const Object dict = ParseObject("<< /A [<< >>] >>");
  // In order: a dictionary placed inside itself, a container from another document, a key on an
  // array, and an index that would leave a gap. Index 2 is refused for a length of 1, whereas the
  // test above could put at index 2 when the length was 2.
  const std::function<void()> edits[] = {
      [&] { dict.Get("A").At(0).Put("Loop", dict); },
      [&] { dict.Put("Foreign", ParseObject("[1]")); },
      [&] { dict.Get("A").Put("Key", Object::Integer(1)); },
      [&] { dict.Get("A").PutAt(2, Object::Integer(1)); },
  };
  for (const auto& edit : edits) EXPECT_EQ(RaisedBy(edit), kErrBadParameter);
}

TEST_F(ObjectTest, EnumerationSurvivesEditsAndCanBeStopped) {
  Object dict = ParseObject("<< /A 1 /B 2 /C 3 >>");
  // Removes the entry it is being shown, then says whether to go on. It goes on after /A, whose
  // value 1 is below 2, and stops after removing /B, so /C remains and the enumeration returns
  // false.
  const auto removeUpToTwo = [](MoxObj key, MoxObj value, void* data) -> KSBool {
    MoxDictRemove(*static_cast<Object*>(data), MoxNameValue(key));
    return MoxIntegerValue(value) < 2;
  };
  EXPECT_FALSE(MoxObjEnum(dict, removeUpToTwo, &dict));
  EXPECT_THAT(dict.Entries(), ElementsAre(std::pair(Atom("C"), Object::Integer(3))));
}

TEST_F(ObjectTest, DestroyFreesOnlyWhatNothingElseHolds) {
  const Object kept = ParseObject("<< /Shared [1] >>");
  Document& document = *kept.Owner();
  const Object own = document.NewArray();
  const Object stream = document.NewStream("data");
  stream.Put("Own", own);
  stream.Put("Shared", kept.Get("Shared"));
  stream.Put("Page", document.PageAt(0).Dict());

  MoxObjDestroy(kept);
  MoxObjDestroy(stream);
  // Destroying the same stream a second time must do nothing.
  MoxObjDestroy(stream);
  // `own` goes with the stream because nothing else held it; the shared array and the page stay
  // because `kept` and the document still hold them.
  EXPECT_TRUE(stream.IsNull() && own.IsNull());
  EXPECT_EQ(kept.Get("Shared").Size(), 1);
  EXPECT_TRUE(document.PageAt(0).Dict().IsDict());
}

TEST_F(ObjectTest, CopiesCyclesAndStreamsAndOutlivesTheSource) {
  MoxDoc source = MoxDocCreate(0);
  const Object original = MoxNewDict(source, true, 2);
  original.Put("Self", original);
  original.Put("Data", Document::From(source).NewStream("bytes"));
  EXPECT_EQ(PDDocFromMoxDoc(source), nullptr);

  // Within one document a shallow copy is a new dictionary with the same /Data, while a deep copy
  // gets a /Data of its own.
  const Object shallow = MoxObjCopy(original, source, false);
  EXPECT_NE(shallow, original);
  EXPECT_EQ(shallow.Get("Data"), original.Get("Data"));
  EXPECT_NE(Object(MoxObjCopy(original, source, true)).Get("Data"), original.Get("Data"));

  // Even a shallow copy into another document has to bring along what it refers to, and its /Self
  // must lead to the copy instead of being followed without end. Closing the source first shows
  // that the copy depends on nothing there.
  const Object moved = MoxObjCopy(original, MoxDocCreate(0), false);
  MoxDocClose(source);
  EXPECT_TRUE(original.IsNull());
  EXPECT_EQ(moved.Get("Self"), moved);
  EXPECT_EQ(moved.Get("Data").StreamData(), "bytes");
}

TEST_F(ObjectTest, NewStreamTakesItsStretchAndEncodesIt) {
  const Object attributes = ParseObject("<< /Filter /FlateDecode /Length 1 >>");
  const OwnedStm source(NewReadStream(".." + std::string(1000, 'x') + ".."));
  // Skips 2 bytes of the source and takes 1000, so none of the dots around the x's may appear in
  // the decoded data.
  const MoxObj stream =
      MoxNewStream(attributes.Owner()->MoxHandle(), true, source.get(), 2, true, attributes, {}, 1000);

  const OwnedStm decoded(MoxStreamOpenStm(stream, MoxOpenMode::kDecoded));
  const OwnedStm raw(MoxStreamOpenStm(stream, MoxOpenMode::kRaw));
  EXPECT_EQ(ReadAll(decoded.get()), std::string(1000, 'x'));
  // The stream's length is that of its encoded bytes, not the /Length 1 given in the attributes; a
  // thousand equal bytes deflate to fewer than 100.
  EXPECT_EQ(std::ssize(ReadAll(raw.get())), MoxStreamLength(stream));
  EXPECT_LT(MoxStreamLength(stream), 100);

  MoxDictPut(MoxStreamDict(stream), Atom("Mark"), Object::Integer(1));
  EXPECT_EQ(MoxIntegerValue(Get(stream, "Mark")), 1);
}

}  // namespace
}  // namespace host
