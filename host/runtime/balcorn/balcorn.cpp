/*
 * Finds, lists and loads the resources that a loaded module carries. Each call looks up a
 * directory function by name in the module and passes its arguments on; a module without that
 * function gives zero, as does a null module. Loading takes a second lookup, from the resource to
 * the symbol whose address is the result.
 */
#include "sdk/balcorn.h"

#include <dlfcn.h>

namespace {

void* Symbol(KSModule module, const char* name) {
  // To dlsym, a null handle would mean the whole process.
  return module != nullptr && name != nullptr ? dlsym(module, name) : nullptr;
}

/// Calls one of the module's directory functions, or gives zero when it exports none.
template <typename Function, typename... Args>
auto AskDirectory(const char* name, KSModule module, Args... args) {
  auto* function = reinterpret_cast<Function*>(Symbol(module, name));
  using Result = decltype(function(module, args...));
  return function != nullptr ? function(module, args...) : Result{};
}

}  // namespace

BlcResource BlcFindResource(KSModule module, uint32_t id, const char* type, const char* name) {
  return AskDirectory<decltype(_localFindResource)>("_localFindResource", module, id, type, name);
}

int32_t BlcEnumResources(KSModule module, const char* type, BlcEnumProc visit, void* data) {
  return AskDirectory<decltype(_enumResourcesInType)>("_enumResourcesInType", module, type, visit, data);
}

uint32_t BlcSizeofResource(KSModule module, BlcResource resource) {
  if (resource == nullptr) return 0;
  return AskDirectory<decltype(_localSizeOfResource)>("_localSizeOfResource", module, resource);
}

const void* BlcLoadResource(KSModule module, BlcResource resource) {
  if (resource == nullptr) return nullptr;
  // The directory answers with a symbol's name; when it gives null, Symbol does too.
  return Symbol(module, AskDirectory<decltype(_localLoadResource)>("_localLoadResource", module, resource));
}
