// The bytes of stream objects. Private to this folder.
#pragma once

#include <string>
#include <string_view>

#include "host/pdf/mupdf.h"

namespace host {

/// Whether the stream's data was set since the file was opened. It is then not encrypted.
bool HasDataInMemory(pdf_obj* reference);

/// As much of the stream's data as can be read. Raises when it expands beyond all reason.
std::string ReadStreamData(pdf_obj* reference, MoxOpenMode mode);

/// Makes an indirect dictionary a stream of `data`, which is encoded already, and sets its /Length.
void SetStreamData(pdf_obj* reference, std::string_view data);

/// `data` encoded for the filter FlateDecode.
std::string Deflate(std::string_view data);

}  // namespace host
