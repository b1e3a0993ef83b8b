#include "host/stand_in.h"

#include "host/runtime/table.h"
#include "sdk/forms.h"
#include "sdk/pdf_edit.h"
#include "sdk/pds.h"
#include "sdk/unix.h"

namespace host {
namespace {

/// The plug-ins import these tables and call none of their entries.
void ServeEmptyTables() {
  Table<PagePDEContentTable>::Serve();
  Table<PDFEditPrivateTable>::Serve();
  Table<PDSWriteTable>::Serve();
  Table<PDSysFontTable>::Serve();
  Table<UnixPrivateTable>::Serve();
}

}  // namespace

StandIn::StandIn() { ServeEmptyTables(); }

}  // namespace host
