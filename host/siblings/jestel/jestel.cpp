#include "host/siblings/jestel/jestel.h"

#include <span>
#include <string_view>

#include "host/pdf/object.h"
#include "host/runtime/errors.h"
#include "host/runtime/host.h"
#include "host/runtime/table.h"
#include "host/viewer/registry.h"

struct _t_JLValue {
  std::variant<std::string, double> content;
};

struct _t_JLArguments {
  std::map<std::string, _t_JLValue, std::less<>> byName;
};

struct _t_JLObject {
  std::map<std::string, JLMethodProc> methods;
};

struct _t_JLContext {
  bool isDead = false;
  host::ScriptResult result;
};

namespace host {
namespace {

using Classes = std::map<std::string, Registry<JLCreateProc>>;

JLError Parse(_t_JLArguments& arguments, JLParameterRec& parameter) {
  const auto argument = arguments.byName.find(parameter.name);
  if (argument == arguments.byName.end()) return JLError::kMissingArgument;
  parameter.value = &argument->second;
  const double* number = std::get_if<double>(&parameter.value->content);
  if (number != nullptr) parameter.number = Object::Real(*number).AsInteger();
  return (number != nullptr) == (parameter.type == JLType::kNumber) ? JLError::kNone : JLError::kBadArgument;
}

KSBool ParseArguments(JLArguments arguments, JLParameterRec* parameters, int32_t count, JLError* error,
                      const char** detail) {
  for (JLParameterRec& parameter : std::span(parameters, count)) {
    *error = Parse(*arguments, parameter);
    *detail = parameter.name;
    if (*error != JLError::kNone) return false;
  }
  return true;
}

void SignalError(JLContext context, JLObject /*object*/, JLArguments /*arguments*/, JLError error, const char* detail) {
  context->result.error = error;
  context->result.errorDetail = detail != nullptr ? detail : "";
}

const char* ValueToString(JLValue value) {
  const std::string* string = std::get_if<std::string>(&value->content);
  return string != nullptr ? string->c_str() : "";
}

}  // namespace

ScriptResult CallDocMethod(const View* view, const std::string& method, const ScriptArguments& arguments) {
  _t_JLContext context{.isDead = view == nullptr};
  _t_JLObject object;
  State<Classes>()["Doc"].ForEach(
      [&](JLCreateProc create, void* /*data*/) { Try([&] { create(&context, &object); }); });
  if (!object.methods.contains(method)) Fail("A document has no method " + method + ".");

  _t_JLArguments values;
  for (const auto& [name, content] : arguments) values.byName[name] = {content};
  _t_JLValue value;
  const auto call = [&] { context.result.succeeded = object.methods[method](&context, &object, &values, &value) != 0; };
  if (const std::optional<Error> error = Try(call)) Raise(error->code());
  context.result.value = ValueToString(&value);
  return context.result;
}

void ServeJestel() {
  const auto table = Table<JLTable>::Serve();
  table.Bind<JLRegisterCreateProc>(
      [](JLCreateProc create, const char* name, uint32_t /*flags*/) { State<Classes>()[name].Add(create, nullptr); });
  table.Bind<JLObjectAddMethod>(
      [](JLObject object, const char* name, JLMethodProc method) { object->methods[name] = method; });
  table.Bind<JLContextHasState>([](JLContext context, const char* state) -> KSBool {
    return context->isDead && std::string_view(state) == "Dead";
  });
  table.Bind<JLParseArguments>(&ParseArguments);
  table.Bind<JLSignalError>(&SignalError);
  table.Bind<JLValueToString>(&ValueToString);
  table.Bind<JLValueSetString>([](JLValue value, const char* string) { value->content = string; });
}

}  // namespace host
