// The table "Core": errors, atoms, callbacks and the way to every other table.
#pragma once

#include "sdk/entry.h"
#include "sdk/types.h"

KX_DECLARE_TABLE(Core, "Core", 0x90000, 11);

/// Called when an error is raised inside its frame. It must throw.
using KSFrameHandler = void (*)(void* data);

/// Records `code` and calls the innermost frame's handler. It never returns, and pops no frame.
inline constexpr Entry<CoreTable, 1, void(KSErrorCode code)> KSRaise;
inline constexpr Entry<CoreTable, 2, void(void* data, KSFrameHandler handler)> KSPushExceptionFrame;
inline constexpr Entry<CoreTable, 3, void()> KSPopExceptionFrame;
/// The code of the latest raise. It stays readable after the frame was popped.
inline constexpr Entry<CoreTable, 4, KSErrorCode()> KSGetExceptionErrorCode;

/// The atom of `name`, made when it is new.
inline constexpr Entry<CoreTable, 5, KSAtom(const char* name)> KSAtomFromString;
/// Whether `name` has an atom already; if so and `atom` is given, stores it there.
inline constexpr Entry<CoreTable, 6, KSBool(const char* name, KSAtom* atom)> KSAtomExistsForString;
/// The host's own text of an atom, followed by three zero bytes; empty for `kNoAtom`.
inline constexpr Entry<CoreTable, 7, const char*(KSAtom atom)> KSAtomGetString;

/// Makes a procedure fit to be handed to the host. The result is called like the procedure itself.
inline constexpr Entry<CoreTable, 8, HFTEntry(KSExtension owner, HFTEntry procedure)> KSCallbackCreate;
inline constexpr Entry<CoreTable, 9, void(HFTEntry callback)> KSCallbackDestroy;

/// The table `name`, or null when it is absent or older than `version`.
inline constexpr Entry<CoreTable, 10, HFT(KSAtom name, uint32_t version)> KSGetHFT;
/// A fact about the host, or null. "Product" gives the name of the edition.
inline constexpr Entry<CoreTable, 11, const char*(KSAtom key)> KSGetConfiguration;
