/*
 * Builds the structure tree as new objects and queues each change to a page or annotation
 * dictionary, so that nothing already in the document points to the tree until `Commit` applies
 * the queue. `BeginPage` sets the page that later elements, marked content, contents and digests
 * belong to, so it comes before them. Children are appended as the calls come, which makes the
 * order of calls the order of the tree.
 */
#include "host/siblings/tagwright/document_sink.h"

#include "host/pdf/content/handed_digests.h"

namespace host::tagwright {
namespace {

Object NewTyped(Document& document, const char* type) {
  const Object dict = document.NewDict();
  dict.Put("Type", Object::Name(type));
  return dict;
}

}  // namespace

DocumentSink::DocumentSink(Document& document)
    : document_(document), root_(document.MakeIndirect(NewTyped(document, "StructTreeRoot"))) {
  // `NewElement` appends to its parent's /K, so this array has to exist before the top element is
  // made.
  root_.Put("K", document.NewArray());
  root_.Put("ParentTree", document.NewDict());
  root_.Get("ParentTree").Put("Nums", document.NewArray());
  parentTree_ = root_.Get("ParentTree").Get("Nums");
  top_ = NewElement(root_, "Document");
}

void DocumentSink::BeginPage(const Page& page) {
  page_ = page.Dict();
  pageNumber_ = page.Number();
  pageParents_ = document_.MakeIndirect(document_.NewArray());
  AddParents(page_, "StructParents", pageParents_);
}

void DocumentSink::Commit() {
  // /Nums alternates keys and values: with keys 0, 1 and 2 it holds six entries, and the next key
  // is 3.
  root_.Put("ParentTreeNextKey", Object::Integer(parentTree_.Size() / 2));
  for (const Edit& edit : edits_) edit.dict.Put(edit.key, edit.value);
  document_.Catalog().Put("StructTreeRoot", root_);
  MarkAsTagged(document_);
  // Only after the edits, which put the new contents in place.
  for (Kept& kept : kept_) HandOverDigest(document_.PageAt(kept.page), std::move(kept.handed));
  kept_.clear();
}

void DocumentSink::KeepDigest(HandedDigest&& handed) { kept_.push_back({pageNumber_, std::move(handed)}); }

Object DocumentSink::AddElement(Object parent, const char* type) {
  const Object element = NewElement(parent.IsNull() ? top_ : parent, type);
  element.Put("Pg", page_);
  return element;
}

void DocumentSink::AddContent(Object element, ContentElement& container) {
  // The number is the element's index in the page's parent array, so both must grow together: the
  // third content of a page gets 2.
  const Object mcid = Object::Integer(pageParents_.Size());
  pageParents_.Append(element);
  container.properties = document_.NewDict(1);
  container.properties.Put("MCID", mcid);
  // A bare number is read against the element's own /Pg; content on another page needs a reference
  // that names its page.
  if (element.Get("Pg") == page_) return element.Get("K").Append(mcid);

  const Object reference = NewTyped(document_, "MCR");
  reference.Put("Pg", page_);
  reference.Put("MCID", mcid);
  element.Get("K").Append(reference);
}

void DocumentSink::AddAnnotation(Object element, Object annotation) {
  const Object reference = NewTyped(document_, "OBJR");
  reference.Put("Obj", annotation);
  element.Get("K").Append(reference);
  AddParents(annotation, "StructParent", element);
}

void DocumentSink::SetAttribute(Object element, const char* key, const char* owner, Object value) {
  if (owner == nullptr) return element.Put(key, value);
  if (element.Get("A").IsNull()) element.Put("A", document_.NewArray(1));
  const Object all = element.Get("A");
  // Only the last dictionary is compared, so attributes of one owner share a dictionary only when
  // set in succession: owners A, B, A give three.
  if (!all.At(all.Size() - 1).Get("O").IsName(owner)) {
    all.Append(document_.NewDict());
    all.At(all.Size() - 1).Put("O", Object::Name(owner));
  }
  all.At(all.Size() - 1).Put(key, value);
}

void DocumentSink::SetContents(Object contents, Object resources) {
  edits_.push_back({page_, "Contents", contents});
  edits_.push_back({page_, "Resources", resources});
}

Object DocumentSink::NewElement(Object parent, const char* type) {
  const Object element = document_.MakeIndirect(NewTyped(document_, "StructElem"));
  element.Put("S", Object::Name(type));
  element.Put("P", parent);
  element.Put("K", document_.NewArray());
  parent.Get("K").Append(element);
  return element;
}

// The key is queued, not written, because `dict` belongs to the document as it stands. A page's
// key leads to an array indexed by MCID, an annotation's straight to its element.
void DocumentSink::AddParents(Object dict, const char* key, Object parents) {
  const Object number = Object::Integer(parentTree_.Size() / 2);
  parentTree_.Append(number);
  parentTree_.Append(parents);
  edits_.push_back({dict, key, number});
}

void MarkAsTagged(Document& document) {
  const Object catalog = document.Catalog();
  // An existing dictionary is kept with its other entries.
  if (!catalog.Get("MarkInfo").IsDict()) catalog.Put("MarkInfo", document.NewDict());
  catalog.Get("MarkInfo").Put("Marked", Object::Boolean(true));
}

}  // namespace host::tagwright
