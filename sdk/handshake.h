// Loading a plug-in: `PlugInMain`, then the set-up procedure, the handshake, and the export, import and init callbacks.
#pragma once

#include "sdk/entry.h"
#include "sdk/types.h"

/// The only handshake version spoken. Versions have the major number in their upper 16 bits.
inline constexpr uint32_t kHandshakeVersion = 0x20000;

using PILifeCycleProc = KSBool (*)();

/// Owned by the host and filled by the plug-in, from `name` on.
struct PIHandshakeRec {
  uint32_t handshakeVersion = kHandshakeVersion;
  KSAtom applicationName = kNoAtom;
  KSAtom name = kNoAtom;
  PILifeCycleProc exportHFTs = nullptr;
  PILifeCycleProc importHFTs = nullptr;
  PILifeCycleProc init = nullptr;
  PILifeCycleProc unload = nullptr;
};
using PIHandshakeProc = KSBool (*)(uint32_t handshakeVersion, PIHandshakeRec* record);

/// Owned by the host; the plug-in fills `handshake`.
struct PISetupRec {
  uint32_t handshakeVersion = kHandshakeVersion;
  KSExtension extension = nullptr;
  HFT core = nullptr;
  PIHandshakeProc handshake = nullptr;
};
using PISetupProc = KSBool (*)(uint32_t handshakeVersion, PISetupRec* record);

/// The type of a plug-in's exported "PlugInMain".
using PIMainProc = KSBool (*)(uint32_t hostVersion, uint32_t* answeredVersion, PISetupProc* setup, KSModule* module);
