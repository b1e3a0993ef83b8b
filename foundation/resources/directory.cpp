#include "foundation/resources/directory.h"

#include <strings.h>

#include <cstring>

namespace {

bool IsAnyOrEqual(const char* wanted, const char* actual) {
  return wanted == nullptr || strcasecmp(wanted, actual) == 0;
}

}  // namespace

BlcResource _localFindResource(KSModule /*module*/, uint32_t id, const char* type, const char* name) {
  for (const BlcResourceRec& resource : kResourceDirectory) {
    if (resource.id == id && IsAnyOrEqual(type, resource.type) && IsAnyOrEqual(name, resource.name)) return &resource;
  }
  return nullptr;
}

int32_t _enumResourcesInType(KSModule module, const char* type, BlcEnumProc visit, void* data) {
  int32_t result = 0;
  for (const BlcResourceRec& resource : kResourceDirectory) {
    if (std::strcmp(type, resource.type) != 0) continue;
    result = visit(module, type, resource.id, data);
    if (result == 0) return 1;
  }
  return result;
}

uint32_t _localSizeOfResource(KSModule /*module*/, BlcResource resource) { return resource->size; }

const char* _localLoadResource(KSModule /*module*/, BlcResource resource) { return resource->dataObject; }
