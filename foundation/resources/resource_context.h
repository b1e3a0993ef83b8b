// The scope in which the host reads the plug-in's dictionaries and dialog layouts from a chosen module.
#pragma once

#include "sdk/types.h"

/// Scopes nest, and each restores the context that it found.
class StWDGResourceContext {
 public:
  /// A null `module` is the language library when one is loaded, else the plug-in itself.
  explicit StWDGResourceContext(KSModule module = nullptr);
  StWDGResourceContext(const StWDGResourceContext&) = delete;
  StWDGResourceContext& operator=(const StWDGResourceContext&) = delete;
  ~StWDGResourceContext();

 private:
  KSModule outer_ = nullptr;
};
