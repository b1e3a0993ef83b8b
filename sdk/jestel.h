// The table "JLHFT" of the scripting plug-in Jestel.
#pragma once

#include "sdk/entry.h"
#include "sdk/types.h"

KX_DECLARE_TABLE(JL, "JLHFT", 256, 104);

// Jestel owns these. Those of a method's call last until it returns.
using JLContext = struct _t_JLContext*;
using JLObject = struct _t_JLObject*;
using JLArguments = struct _t_JLArguments*;
using JLValue = struct _t_JLValue*;

enum class JLError : int32_t { kNone = 0, kBadArgument = 1, kMissingArgument = 2, kDeadObject = 13 };
enum class JLType : int32_t { kString, kNumber };

/// One named parameter of a method, with room for its argument.
struct JLParameterRec {
  const char* name = nullptr;
  JLType type = JLType::kString;
  JLValue value = nullptr;
  int32_t number = 0;  ///< Of a `kNumber`, saturated.
};

/// Returns true on success.
using JLMethodProc = KSBool (*)(JLContext context, JLObject object, JLArguments arguments, JLValue result);
using JLCreateProc = void (*)(JLContext context, JLObject object);

/// Has `create` called for every new object of a class.
inline constexpr Entry<JLTable, 86, void(JLCreateProc create, const char* className, uint32_t flags)>
    JLRegisterCreateProc;
inline constexpr Entry<JLTable, 47, void(JLObject object, const char* name, JLMethodProc method)> JLObjectAddMethod;
/// "Dead" is the state of a context whose document has closed.
inline constexpr Entry<JLTable, 51, KSBool(JLContext context, const char* state)> JLContextHasState;
/// Fills `parameters`. On failure it gives the error, and the name of the parameter at fault.
inline constexpr Entry<JLTable, 92,
                       KSBool(JLArguments arguments, JLParameterRec* parameters, int32_t count, JLError* error,
                              const char** detail)>
    JLParseArguments;
/// Makes the call end in a script error. `detail` may be null.
inline constexpr Entry<
    JLTable, 88, void(JLContext context, JLObject object, JLArguments arguments, JLError error, const char* detail)>
    JLSignalError;
inline constexpr Entry<JLTable, 104, const char*(JLValue value)> JLValueToString;
inline constexpr Entry<JLTable, 31, void(JLValue value, const char* string)> JLValueSetString;
