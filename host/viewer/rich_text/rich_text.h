// The rich text of comments and form fields (ISO 32000-1, 12.7.3.4), as cabinets of spans.
#pragma once

namespace host {

void ServeRichText();

}  // namespace host
