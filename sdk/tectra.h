// The table "Tectra" of the plug-in Tagwright, which infers structure for content without tags.
#pragma once

#include "sdk/conversion.h"
#include "sdk/entry.h"
#include "sdk/types.h"

KX_DECLARE_TABLE(Tectra, "Tectra", 0x10006, 4);

inline constexpr uint32_t kTectraFlagsDocument = 0x66F;
inline constexpr uint32_t kTectraFlagsPage = 0x0041DE1F;

enum class TectraMode : uint32_t { kDefault = 0, kInteractive = 2, kSilent = 3 };

/// For a whole document `mode` and `monitor` count. For a page the callbacks do: through them the client builds the
/// structure, and `setContents` comes last. Each gets `clientData` as its last argument.
struct TectraOptions {
  uint32_t size = sizeof(TectraOptions);
  uint32_t flags = 0;
  uint8_t reserved1[1028] = {};
  TectraMode mode = TectraMode::kDefault;
  KVStatusMonitorProcs* monitor = nullptr;
  uint8_t reserved2[1584] = {};
  uint16_t version = 0;
  MoxDoc (*getMoxDoc)(void* data) = nullptr;
  PDEContainer (*findLastMCIDContainer)(MoxObj element, void* data) = nullptr;
  KSBool (*addContainerKid)(MoxObj element, PDEContainer container, int32_t position, void* data) = nullptr;
  KSBool (*addObjRefKid)(MoxObj parent, MoxObj object, int32_t position, void* data) = nullptr;
  KSBool (*addElementKid)(MoxObj parent, MoxObj kid, int32_t position, void* data) = nullptr;
  MoxObj (*createElement)(KSAtom type, MoxObj hint, void* data) = nullptr;
  MoxObj (*getRoot)(void* data) = nullptr;
  /// An owner of `kNoAtom` means an entry of the element itself.
  KSBool (*setAttribute)(MoxObj element, KSAtom key, KSAtom owner, MoxObj value, void* data) = nullptr;
  void* reserved3[2] = {};
  /// Hands over a new content stream with inline MCIDs, and a new resource dictionary.
  KSBool (*setContents)(MoxObj contents, MoxObj resources, void* data) = nullptr;
  void* reserved4 = nullptr;
  void* clientData = nullptr;
};

enum class TectraAction : int32_t { kStructureChanged = 1 };
using TectraUpdateProc = void (*)(PDDoc doc, TectraAction action, void* data);

/// Tags the document in place. One that has tags keeps them.
inline constexpr Entry<TectraTable, 1, KSBool(PDDoc doc, const TectraOptions* options)> TectraTagDocument;
/// Infers one page's structure and leaves the page as it is.
inline constexpr Entry<TectraTable, 2, KSBool(PDPage page, const TectraOptions* options)> TectraInferPage;
inline constexpr Entry<TectraTable, 3, void(KSAtom client, TectraUpdateProc procedure, void* data)>
    TectraRegisterUpdateProc;
inline constexpr Entry<TectraTable, 4, void(KSAtom client)> TectraUnregisterUpdateProc;
