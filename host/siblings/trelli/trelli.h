// Trelli, the service that shows a document's logical structure as a tree of nodes.
#pragma once

namespace host {

/// The tables "Trelli" and "TrelliPriv".
void ServeTrelli();

}  // namespace host
