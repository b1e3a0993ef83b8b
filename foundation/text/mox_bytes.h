// The bytes of host streams, and of the PDF objects that can hold a text.
#pragma once

#include "foundation/memory/containers.h"
#include "sdk/types.h"

/// The rest of `stream`.
miString miStmBytes(KSStm stream);

/// The decoded data of a stream. The reading stops soon after `limit` bytes, so a longer result is incomplete.
miString miMoxStreamBytes(MoxObj stream, size_t limit);
/// All of a string, a name or a stream's decoded data, zero bytes included. Empty for any other object.
miString miMoxObjBytes(MoxObj object);
