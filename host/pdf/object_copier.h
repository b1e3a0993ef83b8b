// Copying objects within a document or into another. Private to this folder.
#pragma once

#include "host/pdf/object.h"

namespace host {

/// See `Document::Copy`. The copy of an indirect object is indirect.
Object CopyObject(Object object, Document& destination, bool copyIndirect);

/// A direct copy of the object's value, which shares the indirect objects of `destination` that it refers to.
Object CopyDirect(Object object, Document& destination);

}  // namespace host
