// The entries through which plug-ins reach PDF objects, documents, pages, annotations and fonts.
#pragma once

namespace host {

/// The table "Mox".
void ServeObjects();

// The parts of the table "PDModel", with what "PDSRead" and "CoreTool" have on the same subjects.
void ServeDocuments();
void ServePages();
void ServeAnnotations();
void ServeFonts();

}  // namespace host
