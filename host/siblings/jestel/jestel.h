// Jestel, the scripting plug-in, without a language: its objects, whose methods are called from C++.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "host/viewer/views.h"
#include "sdk/jestel.h"

namespace host {

/// The arguments of a call, by the names of their parameters.
using ScriptArguments = std::map<std::string, std::variant<std::string, double>>;

struct ScriptResult {
  bool succeeded = false;
  std::string value;
  JLError error = JLError::kNone;
  std::string errorDetail;
};

/// Calls a method of the "Doc" object of `view`; null stands for a document that has closed. Raises when there is no
/// such method, and passes on what the method raises.
ScriptResult CallDocMethod(const View* view, const std::string& method, const ScriptArguments& arguments);

void ServeJestel();

}  // namespace host
