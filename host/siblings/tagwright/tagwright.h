// Tagwright, the service that infers paragraphs, figures and links where a document has no tags.
#pragma once

namespace host {

/// The table "Tectra".
void ServeTagwright();

}  // namespace host
