/*
 * Forwards each piece of structure to a plug-in's callbacks, passing its client data along, and
 * turns a refusal into a failure. Construction checks the callbacks, then creates one "Document"
 * element under the root, which later takes in the elements that come without a parent.
 */
#include "host/siblings/tagwright/client_sink.h"

#include "host/runtime/atoms.h"
#include "host/runtime/errors.h"

namespace host::tagwright {
namespace {

/// The position behind the last kid.
constexpr int32_t kAtEnd = kMoxArrayEnd - 1;

void Expect(bool accepted) {
  if (!accepted) Fail("the inferred structure was not accepted");
}

}  // namespace

ClientSink::ClientSink(const TectraOptions& options) : options_(options) {
  if (options.createElement == nullptr || options.getRoot == nullptr || options.addElementKid == nullptr ||
      options.addContainerKid == nullptr || options.addObjRefKid == nullptr || options.setAttribute == nullptr ||
      options.setContents == nullptr) {
    Raise(kErrBadParameter);
  }
  const Object root = options.getRoot(options.clientData);
  Expect(root.IsDict());
  // The root was just checked to be a dictionary, so it is not null and AddElement does not fall
  // back on the still unset `top_`.
  top_ = ClientSink::AddElement(root, "Document");
}

Object ClientSink::AddElement(Object parent, const char* type) {
  const Object element = options_.createElement(Atom(type), {}, options_.clientData);
  // The check for a dictionary comes first, so an element that was not created is never handed on
  // as a kid.
  Expect(element.IsDict() &&
         options_.addElementKid(parent.IsNull() ? top_ : parent, element, kAtEnd, options_.clientData));
  return element;
}

void ClientSink::AddContent(Object element, ContentElement& container) {
  Expect(options_.addContainerKid(element, container.Handle(), kAtEnd, options_.clientData));
}

void ClientSink::AddAnnotation(Object element, Object annotation) {
  Expect(options_.addObjRefKid(element, annotation, kAtEnd, options_.clientData));
}

void ClientSink::SetAttribute(Object element, const char* key, const char* owner, Object value) {
  // A null owner is passed as `kNoAtom`, since there is no string to make an atom of.
  Expect(
      options_.setAttribute(element, Atom(key), owner == nullptr ? kNoAtom : Atom(owner), value, options_.clientData));
}

void ClientSink::SetContents(Object contents, Object resources) {
  Expect(options_.setContents(contents, resources, options_.clientData));
}

}  // namespace host::tagwright
