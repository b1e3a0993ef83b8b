// Scoped holders of the host's handles and blocks.
#pragma once

#include <memory>
#include <type_traits>

#include "foundation/errors/guard.h"
#include "sdk/kest_support.h"
#include "sdk/ks_extra.h"

/// Ends a handle through the host entry `End`, and lets no error out.
template <const auto& End>
struct HostDeleter {
  template <typename Record>
  void operator()(Record* handle) const noexcept {
    miIgnoreErrors([&] { End(handle); });
  }
};

/// Owns a `Handle` that the host entry `End` ends.
template <typename Handle, const auto& End>
using HostHandle = std::unique_ptr<std::remove_pointer_t<Handle>, HostDeleter<End>>;

using ScopedText = HostHandle<KSText, KSTextDestroy>;
using ScopedCab = HostHandle<KSCab, KSCabDestroy>;
using ScopedFile = HostHandle<KSFile, KSFileClose>;
/// Flush a write stream before its holder closes it, or a failed write goes unnoticed.
using ScopedStm = HostHandle<KSStm, KSStmClose>;

struct HostBlockDeleter {
  void operator()(void* block) const noexcept { KSFree(block); }
};

/// Owns a block of the host's memory.
template <typename T = char>
using HostBlock = std::unique_ptr<T, HostBlockDeleter>;
