/*
 * Serves the table through which plug-ins build, read and change PDF objects. An entry wraps its
 * MoxObj handle in an Object, or finds the Document behind a MoxDoc, and lets that do the work;
 * what remains here is the conversion of arguments and results. The Bind functions each fill one
 * group of the same table, which ServeObjects passes to them in turn.
 */
#include "host/pdf/open_documents.h"
#include "host/pdf/stream_data.h"
#include "host/pdf/tables/tables.h"
#include "host/runtime/atoms.h"
#include "host/runtime/errors.h"
#include "host/runtime/memory.h"
#include "host/runtime/streams.h"
#include "host/runtime/table.h"
#include "sdk/core_tool.h"
#include "sdk/kest_support.h"
#include "sdk/mox.h"

namespace host {
namespace {

using Mox = Table<MoxTable>;

// The last step of the constructors for simple values and containers. `doc` is looked up only for
// an indirect object, so a direct number, name or boolean does not depend on it.
MoxObj Placed(MoxDoc doc, KSBool indirect, Object value) {
  return indirect ? Document::From(doc).MakeIndirect(value) : value;
}

// Arrays pass each element with an empty second object; other containers pass the key as a name
// and then its value. A visitor that returns 0 stops the walk and makes the result false. An empty
// container gives true without a visit.
KSBool Enumerate(MoxObj container, MoxEnumProc visit, void* data) {
  const Object object = container;
  if (object.IsArray()) {
    return std::ranges::all_of(object.Elements(), [&](Object element) { return visit(element, {}, data) != 0; });
  }
  return std::ranges::all_of(
      object.Entries(), [&](const auto& entry) { return visit(Object::Name(entry.first), entry.second, data) != 0; });
}

/// `count` bytes of `source`, or fewer at its end.
std::string ReadUpTo(KSStm source, int32_t count) {
  // The string must have its full length before the read, which writes straight into it; it is
  // then cut to what arrived. A count of 0 or less reads nothing.
  std::string bytes(static_cast<size_t>(std::max(count, 0)), '\0');
  if (count > 0) bytes.resize(static_cast<size_t>(KSStmRead(bytes.data(), 1, count, source)));
  return bytes;
}

// Applies one round of Deflate for each filter listed, so two FlateDecode entries encode the data
// twice. Encoding should run from the last filter to the first; since a single kind is allowed,
// the order makes no difference here. With no filter listed, the data comes back unchanged.
std::string Encoded(std::string data, Object filters) {
  for (const Object filter : filters.Elements()) {
    if (!filter.IsName("FlateDecode")) Fail("FlateDecode is the only filter that can encode a stream.");
    data = Deflate(data);
  }
  return data;
}

// Takes `length` bytes after skipping `start`, or the whole rest when `length` is negative: a
// start of 10 and a length of 20 take bytes 10 to 29. Without `encode`, the data must already be
// in the form that the /Filter of the attributes names. The flag for an indirect object is not
// needed, as PDF streams are always indirect.
MoxObj NewStream(MoxDoc doc, KSBool /*indirect*/, KSStm source, int32_t start, KSBool encode, MoxObj attributes,
                 MoxObj /*encodeParameters*/, int32_t length) {
  Document& document = Document::From(doc);
  // Read only to move the source forward; the bytes are dropped.
  ReadUpTo(source, start);
  std::string data = length < 0 ? ReadAll(source) : ReadUpTo(source, length);
  if (encode) data = Encoded(std::move(data), Object(attributes).Get("Filter"));
  return document.NewStream(data, attributes);
}

// The view points at bytes that belong to the string object, and `length` may be null. PDF strings
// can contain zero bytes, so callers need the length to find the end.
std::string_view StringValue(Object string, int32_t* length) {
  const std::string_view bytes = string.AsBytes();
  if (length != nullptr) *length = static_cast<int32_t>(bytes.size());
  return bytes;
}

// Removes the first element equal to `value`; later equal ones stay. The position is found in the
// list of elements and then used as the index in the array.
void RemoveEqual(MoxObj array, MoxObj value) {
  const std::vector<Object> elements = Object(array).Elements();
  Object(array).RemoveAt(static_cast<int32_t>(std::ranges::find(elements, Object(value)) - elements.begin()));
}

KSBool EnumerateRevisions(MoxDoc doc, MoxRevisionProc visit, void* data) {
  return std::ranges::all_of(Document::From(doc).RevisionEnds(), [&](int64_t end) {
    // Offsets are 64 bits wide here but 32 in the callback, so an end beyond 2 GiB is reported as
    // INT32_MAX. A return of 0 stops the walk.
    return visit(doc, static_cast<int32_t>(std::min<int64_t>(end, INT32_MAX)), data) != 0;
  });
}

void BindAnyObject(Mox table) {
  table.Bind<MoxObjEqual>([](MoxObj a, MoxObj b) -> KSBool { return Object(a) == Object(b); });
  table.Bind<MoxObjCmp>([](MoxObj a, MoxObj b) { return Object(a).Compare(b); });
  table.Bind<MoxObjGetType>([](MoxObj object) { return Object(object).Type(); });
  table.Bind<MoxObjIsIndirect>([](MoxObj object) -> KSBool { return Object(object).IsIndirect(); });
  table.Bind<MoxObjEnum>(&Enumerate);
  // An object without an owner has no document, and gives null.
  table.Bind<MoxObjGetDoc>([](MoxObj object) {
    Document* const owner = Object(object).Owner();
    return owner != nullptr ? owner->MoxHandle() : nullptr;
  });
  table.Bind<MoxObjCopy>([](MoxObj object, MoxDoc destination, KSBool copyIndirect) -> MoxObj {
    return Document::From(destination).Copy(object, copyIndirect != 0);
  });
  table.Bind<MoxObjDestroy>([](MoxObj object) {
    // Objects that no document owns are left alone.
    if (Document* const owner = Object(object).Owner()) owner->Destroy(object);
  });
}

void BindConstructors(Mox table) {
  table.Bind<MoxNewNull>([] { return MoxObj(); });
  table.Bind<MoxNewInteger>(
      [](MoxDoc doc, KSBool indirect, int32_t value) { return Placed(doc, indirect, Object::Integer(value)); });
  table.Bind<MoxNewFixed>(
      [](MoxDoc doc, KSBool indirect, KSFixed value) { return Placed(doc, indirect, Object::Fixed(value)); });
  table.Bind<MoxNewFloat>(
      [](MoxDoc doc, KSBool indirect, float value) { return Placed(doc, indirect, Object::Real(value)); });
  table.Bind<MoxNewBoolean>(
      [](MoxDoc doc, KSBool indirect, KSBool value) { return Placed(doc, indirect, Object::Boolean(value != 0)); });
  table.Bind<MoxNewName>(
      [](MoxDoc doc, KSBool indirect, KSAtom name) { return Placed(doc, indirect, Object::Name(name)); });
  table.Bind<MoxNewString>([](MoxDoc doc, KSBool indirect, const char* bytes, int32_t length) {
    // Null bytes are accepted only for an empty string. A negative length has to be refused before
    // the cast below, which would make it enormous.
    if (length < 0 || (bytes == nullptr && length > 0)) Raise(kErrBadParameter);
    return Placed(doc, indirect, Document::From(doc).NewString({bytes, static_cast<size_t>(length)}));
  });
  table.Bind<MoxNewArray>([](MoxDoc doc, KSBool indirect, int32_t capacity) {
    // Unlike numbers and names, strings, arrays and dictionaries are created by the document, so
    // they need a valid `doc` even when direct.
    return Placed(doc, indirect, Document::From(doc).NewArray(capacity));
  });
  table.Bind<MoxNewDict>([](MoxDoc doc, KSBool indirect, int32_t capacity) {
    return Placed(doc, indirect, Document::From(doc).NewDict(capacity));
  });
  table.Bind<MoxNewStream>(&NewStream);
}

void BindValues(Mox table) {
  table.Bind<MoxIntegerValue>([](MoxObj number) { return Object(number).AsInteger(); });
  table.Bind<MoxFixedValue>([](MoxObj number) { return Object(number).AsFixed(); });
  table.Bind<MoxBooleanValue>([](MoxObj boolean) -> KSBool { return Object(boolean).AsBoolean(); });
  table.Bind<MoxNameValue>([](MoxObj name) { return Object(name).AsAtom(); });
  // Hands out a pointer into the string object's own bytes, whereas MoxCopyStringValue below gives
  // a copy.
  table.Bind<MoxStringValue>([](MoxObj string, int32_t* length) { return StringValue(string, length).data(); });
  table.Bind<MoxCopyStringValue>(
      [](MoxObj string, int32_t* length) { return CopyToBlock(StringValue(string, length)); });
  // Both forms of a string hold the same bytes, and the writer picks the shorter.
  table.Ignore<MoxStringSetHexFlag>();
}

void BindContainers(Mox table) {
  table.Bind<MoxDictGet>([](MoxObj dict, KSAtom key) -> MoxObj { return Object(dict).Get(key); });
  table.Bind<MoxDictPut>([](MoxObj dict, KSAtom key, MoxObj value) { Object(dict).Put(AtomName(key).data(), value); });
  table.Bind<MoxDictRemove>([](MoxObj dict, KSAtom key) { Object(dict).Remove(AtomName(key).data()); });
  // In PDF an entry whose value is null is the same as a missing one, so both count as not known.
  table.Bind<MoxDictKnown>([](MoxObj dict, KSAtom key) -> KSBool { return !Object(dict).Get(key).IsNull(); });

  table.Bind<MoxArrayGet>([](MoxObj array, int32_t index) -> MoxObj { return Object(array).At(index); });
  table.Bind<MoxArrayPut>([](MoxObj array, int32_t index, MoxObj value) { Object(array).PutAt(index, value); });
  table.Bind<MoxArrayInsert>([](MoxObj array, int32_t index, MoxObj value) { Object(array).InsertAt(index, value); });
  table.Bind<MoxArrayRemove>(&RemoveEqual);
  table.Bind<MoxArrayRemoveNth>([](MoxObj array, int32_t index) { Object(array).RemoveAt(index); });
  table.Bind<MoxArrayLength>([](MoxObj array) { return Object(array).Size(); });

  // This is the encoded length as the dictionary states it, not the amount of data that opening
  // the stream yields.
  table.Bind<MoxStreamLength>([](MoxObj stream) { return Object(stream).StreamDict().Get("Length").AsInteger(); });
  table.Bind<MoxStreamDict>([](MoxObj stream) -> MoxObj { return Object(stream).StreamDict(); });
  // The data is read in full at this point, in the form that `mode` asks for, and the stream then
  // reads from that result.
  table.Bind<MoxStreamOpenStm>(
      [](MoxObj stream, MoxOpenMode mode) { return NewReadStream(Object(stream).StreamData(mode)); });
}

void BindDocuments(Mox table) {
  table.Bind<MoxDocGetRoot>([](MoxDoc doc) -> MoxObj { return Document::From(doc).Catalog(); });
  table.Bind<MoxDocGetInfoDict>([](MoxDoc doc) -> MoxObj { return Document::From(doc).Trailer().Get("Info"); });
  table.Bind<MoxDocSetModified>([](MoxDoc doc, KSBool modified) { Document::From(doc).SetModified(modified != 0); });
  table.Bind<MoxDocEnumRevisions>(&EnumerateRevisions);
  // Such a document is a scratch one, for which PDDocFromMoxDoc gives null. It is adopted at once,
  // so it stays open after this call until it is closed.
  table.Bind<MoxDocCreate>([](uint32_t /*flags*/) { return AdoptDocument(Document::CreateScratch()).MoxHandle(); });
  table.Bind<MoxDocClose>([](MoxDoc doc) { CloseDocument(Document::From(doc)); });
}

}  // namespace

void ServeObjects() {
  const Mox table = Mox::Serve();
  BindAnyObject(table);
  BindConstructors(table);
  BindValues(table);
  BindContainers(table);
  BindDocuments(table);
  // The entry only permits the host to forget an edit, and this one keeps them all.
  Table<CoreToolTable>::Serve().Ignore<MoxObjRevert>();
}

}  // namespace host
