#include "host/stand_in.h"

#include "host/dialogs/manager.h"
#include "host/pdf/content/content_tables.h"
#include "host/pdf/tables/tables.h"
#include "host/runtime/desktop.h"
#include "host/runtime/suites.h"
#include "host/runtime/table.h"
#include "host/siblings/forms/forms.h"
#include "host/siblings/jestel/jestel.h"
#include "host/siblings/pixwend/pixwend.h"
#include "host/siblings/tagwright/tagwright.h"
#include "host/siblings/trelli/trelli.h"
#include "host/viewer/rich_text/rich_text.h"
#include "host/viewer/viewer.h"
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

void ServeEverything() {
  ServeEmptyTables();
  ServeSuites();
  ServeDesktop();
  ServeObjects();
  ServeDocuments();
  ServePages();
  ServeAnnotations();
  ServeFonts();
  ServePageContent();
  ServeViewer();
  ServeDialogs();
  ServeRichText();
  ServeForms();
  ServeJestel();
  ServePixwend();
  ServeTrelli();
  ServeTagwright();
}

StandIn::StandIn() { ServeEverything(); }

}  // namespace host
