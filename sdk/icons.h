// Icons: the objects that plug-ins and the viewer make for each other, and bundles of them.
#pragma once

#include <cstdint>

#include "sdk/kest_view.h"
#include "sdk/types.h"

using KVIcon = struct KVIconRec*;

struct KVIconProcsRec {
  uint32_t size = sizeof(KVIconProcsRec);
  void* reserved = nullptr;
  /// In pixels.
  void (*getSize)(KVIcon icon, int32_t* width, int32_t* height) = nullptr;
  /// A new stream over the picture of one state.
  KSStm (*openData)(KVIcon icon, uint16_t state) = nullptr;
  KSBool (*isColored)(KVIcon icon) = nullptr;
  void (*destroy)(KVIcon icon) = nullptr;
};

inline constexpr uint32_t kIconTypeCode = 0x49434F4E;     // 'ICON'
inline constexpr uint32_t kIconKindLayered = 0x4C415952;  // 'LAYR'

struct KVIconRec {
  uint32_t type = kIconTypeCode;
  uint32_t kind = 0;
  uint32_t version = 0x60000;
  const KVIconProcsRec* procedures = nullptr;
  void* data = nullptr;
};

enum class KVIconState : uint16_t { kNormal, kDisabled, kHover };

struct KVIconDataRec {
  KSStm data = nullptr;
  KVIconState state = KVIconState::kNormal;
};

/// One icon in up to three states. It lasts as long as the viewer.
using KVIconBundle = struct _t_KVIconBundle*;

/// Takes over the streams, also when it raises. Each holds a PNG image, unless `wholeBundle` says that the last holds a
/// bundle.
inline constexpr Entry<KestViewTable, 520,
                       KVIconBundle(KSBool wholeBundle, const KVIconDataRec* entries, int32_t count)>
    KVAppCreateIconBundle;
