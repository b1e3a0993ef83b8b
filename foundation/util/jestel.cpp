/*
 * Leaves the whole import to the shared template, passing the table's version.
 */
#include "foundation/util/jestel.h"

#include "foundation/entry/optional_table.h"

bool JestelInit() { return miImportTable<JLTable>(JLTable::kVersion, gJLVersion); }
