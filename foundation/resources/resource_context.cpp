#include "foundation/resources/resource_context.h"

#include "foundation/entry/plug_in_main.h"
#include "foundation/errors/guard.h"
#include "foundation/platform/platform.h"
#include "sdk/plumwick.h"

StWDGResourceContext::StWDGResourceContext(KSModule module) {
  if (module == nullptr) module = mdGetLocaleDependentResourceHandle();
  PWPluginRef plugIn = PWGetPlugIn(gExtensionID);
  PWGetResourceContext(plugIn, &outer_);
  PWSetResourceContext(plugIn, module != nullptr ? module : gHandle);
}

StWDGResourceContext::~StWDGResourceContext() {
  miIgnoreErrors([&] { PWSetResourceContext(PWGetPlugIn(gExtensionID), outer_); });
}
