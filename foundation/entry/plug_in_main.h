// How the host enters a plug-in, and how the plug-in comes by the host's tables.
#pragma once

#include "sdk/core.h"
#include "sdk/handshake.h"

/// The plug-in's own library, where its resources are looked up by default.
inline KSModule gHandle = nullptr;
/// What the host calls this plug-in; the owner of its callbacks.
inline KSExtension gExtensionID = nullptr;

extern "C" {

/// Agrees the handshake version and hands back `PISetupSDK`. It never fails.
KX_EXPORT KSBool PlugInMain(uint32_t hostVersion, uint32_t* answeredVersion, PISetupProc* setup, KSModule* module);

/// Imports the required tables and hands the host `PIHandshake`. False when the host lacks one of them.
KX_EXPORT KSBool PISetupSDK(uint32_t handshakeVersion, PISetupRec* record);

/// Finds a table of at least `minimumVersion`. Both variables are written: null and 0 when there is none.
KX_EXPORT KSBool GetRequestedHFT(const char* name, uint32_t minimumVersion, uint32_t* version, HFT* table);

/// Names the plug-in and hands over its four callbacks. Each plug-in defines its own.
KX_EXPORT KSBool PIHandshake(uint32_t handshakeVersion, PIHandshakeRec* record);
}
