/*
 * Reports whether the host offers its converters, importing their table when needed.
 */
#include "foundation/text/host_converters.h"

#include "foundation/entry/optional_table.h"

bool HasConverters() {
  constexpr uint32_t kConvertersVersion = 0x50010;
  return miImportTable<CoreToolTable>(kConvertersVersion, gCoreToolVersion);
}
