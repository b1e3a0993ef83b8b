// Suites, which plug-ins acquire by name, and the table that leads to them.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "host/runtime/string_dictionary.h"
#include "sdk/plumwick.h"

/// What the suites know of one plug-in.
struct PWPlugin {
  /// The module that its dictionaries and dialog layouts are read from at present.
  KSModule resourceContext = nullptr;
  /// Those that have been read.
  std::map<KSModule, _t_KStringDictionary> dictionaries;
};

namespace host {

/// Serves "KestViewPlumwick", and the strings of the plug-ins' dictionaries.
void ServeSuites();

/// Lets plug-ins acquire `suite` until the host ends; null takes the offer back. It must last for the process.
void OfferSuite(std::string_view name, int32_t version, const void* suite);

/// The dictionaries of the plug-in's resource context. Raises when one of them is damaged.
KStringDictionary DictionaryOf(PWPluginRef plugIn);

}  // namespace host
