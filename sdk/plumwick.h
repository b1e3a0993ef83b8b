// The table "KestViewPlumwick": the way to the host's suites, which are records of procedures known by name.
#pragma once

#include "sdk/entry.h"
#include "sdk/types.h"

KX_DECLARE_TABLE(KestViewPlumwick, "KestViewPlumwick", 0x50000, 6);

/// A plug-in as the suites know it. It lasts as long as the plug-in is loaded.
using PWPluginRef = struct PWPlugin*;

struct PWBasicSuite {
  /// Stores the suite and returns 0, or stores null when there is none of that name and version.
  KSErrorCode (*AcquireSuite)(const char* name, int32_t version, const void** suite) = nullptr;
  KSErrorCode (*ReleaseSuite)(const char* name, int32_t version) = nullptr;
};

/// May be null.
inline constexpr Entry<KestViewPlumwickTable, 1, const PWBasicSuite*()> PWGetBasicSuite;
inline constexpr Entry<KestViewPlumwickTable, 2, PWPluginRef(KSExtension plugIn)> PWGetPlugIn;
/// The module that the plug-in's dictionaries and dialog layouts are read from: at first its own.
inline constexpr Entry<KestViewPlumwickTable, 3, void(PWPluginRef plugIn, KSModule* module)> PWGetResourceContext;
inline constexpr Entry<KestViewPlumwickTable, 4, void(PWPluginRef plugIn, KSModule module)> PWSetResourceContext;
/// Handles the events that wait for a platform window.
inline constexpr Entry<KestViewPlumwickTable, 6, void(void* platformWindow)> PWProcessEvents;

/// All the string dictionaries of one module. The host owns it.
using KStringDictionary = const struct _t_KStringDictionary*;

struct PWAccessSuite {
  static constexpr const char* kName = "PW Access Suite";
  static constexpr int32_t kVersion = 3;

  HFTEntry reserved[7] = {};
  /// That of the plug-in's resource context.
  KStringDictionary (*GetDictionary)(PWPluginRef plugIn) = nullptr;
};
