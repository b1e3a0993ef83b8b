// Content that belongs to no structure element: running heads and feet, page numbers, backgrounds and decoration.
#pragma once

#include <span>
#include <string_view>

#include "reflow/engine/context/phases.h"
#include "reflow/engine/relocation/relox_rec.h"

class ContextRec;

/// What the property list of an artifact says.
struct ArtifactProperties {
  KSAtom type = kNoAtom;
  KSFixedRect bbox;  ///< All zero when it has none.
  ArtifactSides sides;
};

/// The artifacts of one page. Those that follow each other form a run, whose members may share a band of the column.
struct ArtifactState {
  bool sawTopArtifact = false;  ///< One was laid into the column before the first real content.
  bool sawNonArtifact = false;
  bool sawBottomArtifact = false;
  bool inArtifacts = false;  ///< A run is open.
  KSFixed bandRight = 0;     ///< How far the band is taken.
  KSFixed bandTop = 0;
};

/// From the names of an /Attached array, up to the first `kNoAtom`.
ArtifactSides AttachedSides(std::span<const KSAtom> names);
bool IsFullPageArtifact(ArtifactSides sides);
/// Whether such an artifact survives a reflow.
bool IsKeeperArtifact(KSAtom type, ArtifactSides sides);

/// Called once the column is set.
void SetupArtifactData(ContextRec& ctx);

/// Lays out or deletes a sequence without an MCID, whose tag starts at `sequenceStart` and whose BDC or DP was just
/// read. The cursor is then on its EMC; or unmoved, when the sequence is no artifact; or it went back to the start of a
/// table or ruby whose scan the artifact ended.
Reading ProcessArtifact(ContextRec& ctx, std::string_view tag, const ArtifactProperties& properties, bool isBDC,
                        int32_t sequenceStart);
