#include "foundation/resources/icon_bundles.h"

#include <array>
#include <memory>
#include <string_view>

#include "foundation/holders.h"
#include "foundation/memory/containers.h"
#include "foundation/memory/host_memory.h"
#include "foundation/resources/resource_data.h"
#include "foundation/text/mi_string.h"

namespace {

constexpr size_t kLongestName = 255;
constexpr std::array kStates = {KVIconState::kNormal, KVIconState::kDisabled, KVIconState::kHover};
/// What ends the base of a picture's name, by state.
constexpr std::string_view kStateLetters = "NDH";

/// Gathers the data of a bundle's states.
class BundleBuilder {
 public:
  /// Takes over `data`. False when that is null.
  bool Add(KSStm data, KVIconState state) {
    if (data == nullptr) return false;
    owned_.at(count_).reset(data);
    entries_.at(count_++) = {data, state};
    return true;
  }

  KVIconBundle Build(bool wholeBundle) {
    if (count_ == 0) return nullptr;
    for (ScopedStm& data : owned_) static_cast<void>(data.release());
    return KVAppCreateIconBundle(wholeBundle, entries_.data(), static_cast<int32_t>(count_));
  }

 private:
  std::array<KVIconDataRec, kStates.size()> entries_;
  std::array<ScopedStm, kStates.size()> owned_;
  size_t count_ = 0;
};

KVIconBundle CreateWithAllStates(const miString& name) {
  const size_t dot = name.rfind('.');
  if (dot == miString::npos || dot == 0 || kStateLetters.find(name[dot - 1]) == std::string_view::npos) {
    return mdCreateIconBundle6FromName(name.c_str(), nullptr, nullptr);
  }
  const auto nameOf = [&](size_t state) { return miString(name).replace(dot - 1, 1, 1, kStateLetters[state]); };
  return mdCreateIconBundle6FromName(nameOf(0).c_str(), nameOf(1).c_str(), nameOf(2).c_str());
}

struct Layers {
  KVIcon first = nullptr;
  KVIcon second = nullptr;
};

/// The data of two layers, read one after the other.
struct LayerPair : CmiAlloc {
  KSStm current = nullptr;
  ScopedStm first;
  ScopedStm second;
};

const Layers& LayersOf(KVIcon icon) { return *static_cast<const Layers*>(icon->data); }

int32_t IconLayerPairTryProc(char* buffer, int32_t count, void* data) {
  auto& pair = *static_cast<LayerPair*>(data);
  const auto read = [&] { return pair.current != nullptr ? KSStmRead(buffer, 1, count, pair.current) : 0; };
  const int32_t got = read();
  if (got > 0 || pair.current == pair.second.get()) return got;
  pair.current = pair.second.get();
  return read();
}

void IconLayerPairFreeProc(void* data) { delete static_cast<LayerPair*>(data); }

constexpr KSStmHandlerRec kLayerPairHandler{.read = &IconLayerPairTryProc, .destroy = &IconLayerPairFreeProc};

void IconLayerForwardProc(KVIcon icon, int32_t* width, int32_t* height) {
  KVIcon first = LayersOf(icon).first;
  first->procedures->getSize(first, width, height);
}

KSStm IconLayerMakePairProc(KVIcon icon, uint16_t state) {
  const auto [first, second] = LayersOf(icon);
  auto pair = std::make_unique<LayerPair>();
  pair->first.reset(first->procedures->openData(first, state));
  pair->second.reset(second->procedures->openData(second, state));
  pair->current = pair->first.get();
  KSStm stream = KSHandlerStmRdOpen(&kLayerPairHandler, pair.get());
  if (stream != nullptr) static_cast<void>(pair.release());
  return stream;
}

KSBool IconLayerQueryProc(KVIcon icon) {
  KVIcon first = LayersOf(icon).first;
  return first->procedures->isColored(first);
}

void IconLayerFreeProc(KVIcon icon) {
  KSFree(icon->data);
  KSFree(icon);
}

constexpr KVIconProcsRec kLayeredIconProcedures{.getSize = &IconLayerForwardProc,
                                                .openData = &IconLayerMakePairProc,
                                                .isColored = &IconLayerQueryProc,
                                                .destroy = &IconLayerFreeProc};

}  // namespace

KVIconBundle miGetIconBundle6FromName(const char* name) {
  if (miStrEmpty(name) || std::string_view(name).size() > kLongestName) return nullptr;
  static miMap<miString, KVIconBundle> cache;
  const auto found = cache.find(name);
  return found != cache.end() ? found->second : cache.emplace(name, CreateWithAllStates(name)).first->second;
}

KVIconBundle mdCreateIconBundle6FromName(const char* normal, const char* disabled, const char* hover) {
  const std::array names = {normal, disabled, hover};
  BundleBuilder builder;
  for (size_t i = 0; i < names.size(); ++i) {
    const bool added = builder.Add(mdGetIconDataFromName(names[i]), kStates[i]);
    if (added && miStrstr(names[i], ".bundle") != nullptr) return builder.Build(true);
  }
  return builder.Build(false);
}

KVIconBundle mdCreateIconBundle6(bool wholeBundle, int32_t normal, int32_t disabled, int32_t hover) {
  const std::array ids = {normal, disabled, hover};
  BundleBuilder builder;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] != 0 && !builder.Add(mdGetIconDataFromID(ids[i]), kStates[i])) return nullptr;
  }
  return builder.Build(wholeBundle);
}

KVIcon IconLayer(KVIcon first, KVIcon second) {
  HostBlock<Layers> layers(new (KSSureCalloc(1, sizeof(Layers))) Layers{first, second});
  void* record = KSSureCalloc(1, sizeof(KVIconRec));
  return new (record)
      KVIconRec{.kind = kIconKindLayered, .procedures = &kLayeredIconProcedures, .data = layers.release()};
}
