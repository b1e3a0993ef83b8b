// Scoped holders for the host's own use of its handles.
#pragma once

#include <memory>
#include <type_traits>

#include "host/runtime/errors.h"
#include "sdk/kest_support.h"
#include "sdk/ks_extra.h"

namespace host {

template <const auto& End>
struct EndThrough {
  template <typename Record>
  void operator()(Record* handle) const noexcept {
    Try([&] { End(handle); });
  }
};

/// Owns a `Handle` that the entry `End` ends.
template <typename Handle, const auto& End>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, EndThrough<End>>;

using OwnedText = Owned<KSText, KSTextDestroy>;
using OwnedCab = Owned<KSCab, KSCabDestroy>;
using OwnedFile = Owned<KSFile, KSFileClose>;
using OwnedStm = Owned<KSStm, KSStmClose>;

}  // namespace host
