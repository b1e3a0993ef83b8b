// The clips that went with a figure or an artifact to its new place.
#pragma once

#include <cstdint>

#include "foundation/memory/containers.h"
#include "sdk/types.h"

class ContextRec;

/// Whose drawing a piece of content is.
struct DrawingOwner {
  int32_t sequenceStart = 0;
  MoxObj figure;  ///< Null for text and artifacts.
};

/// A producer may set a clip inside a figure and leave it in force for the rest of the page. Moved with the figure, it
/// would hide what is laid out later, so it is taken out as soon as other content comes under it.
class MovedClips {
 public:
  /// The current token is the operator that sets the clip.
  void Add(ContextRec& ctx, const DrawingOwner& owner);
  /// Takes out the clips in force, unless they are those of `owner`.
  void ReleaseFor(ContextRec& ctx, const DrawingOwner& owner);

  size_t ReleaseCount() const { return released_.size(); }
  /// Puts back in force all that were taken out but the first `count`. The caller drops their patches.
  void DropReleasesAfter(size_t count);

 private:
  struct Clip {
    DrawingOwner owner;
    int32_t start = 0;
    int32_t end = 0;
    int32_t outer = -1;  ///< The clip that was in force before it.
    bool released = false;
  };

  miVector<Clip> clips_;
  miVector<size_t> released_;  ///< Indices of `clips_`, in the order of their release.
};
