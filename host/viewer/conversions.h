// The save-as handlers that plug-ins have registered.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/runtime/owned.h"
#include "sdk/conversion.h"

namespace host {

class Document;

/// In the order of their registration.
std::vector<const KVConversionHandlerRec*> ConversionHandlers();

/// The handler of files with this extension, which has no dot and may be in either case; or null.
const KVConversionHandlerRec* FindConversionHandler(std::string_view extension);

/// The handler's defaults, or an empty cabinet when it has none.
OwnedCab DefaultSettings(const KVConversionHandlerRec& handler);

/// The lines in which the handler describes `settings`, in UTF-8.
std::vector<std::string> DescribeSettings(const KVConversionHandlerRec& handler, KSCab settings);

/// Has the handler run its settings dialog over `settings`. False when it has none, or the user did not accept.
bool EditSettings(const KVConversionHandlerRec& handler, KSCab settings);

/// Saves `document` through `handler`, with its pages as they are stored. Progress and reports go to the `Status`, as
/// does an error that the handler lets out.
KVConversionStatus SaveAs(const KVConversionHandlerRec& handler, KSCab settings, Document& document,
                          const std::string& path, KVConversionFlags flags = 0);

}  // namespace host
