// Follows links between PDF objects without being caught in a cycle.
#pragma once

#include <bit>
#include <optional>

#include "foundation/memory/containers.h"
#include "sdk/mox.h"

/// `first`, `next(first)` and so on, until `next` gives nothing or an object that the chain holds already. The cost is
/// linear: each new object is compared with one earlier one only, which moves on at every power of two.
template <typename Next>
miVector<MoxObj> FollowChain(MoxObj first, Next next) {
  constexpr size_t kUsualLength = 16;
  miVector<MoxObj> chain;
  chain.reserve(kUsualLength);
  chain.push_back(first);
  while (const std::optional<MoxObj> following = next(chain.back())) {
    const size_t landmark = std::bit_floor(chain.size()) - 1;
    const size_t distance = chain.size() - landmark;
    chain.push_back(*following);
    if (!MoxObjEqual(chain[landmark], *following)) continue;

    size_t cycleStart = 0;
    while (!MoxObjEqual(chain[cycleStart], chain[cycleStart + distance])) ++cycleStart;
    chain.resize(cycleStart + distance);
    break;
  }
  return chain;
}
