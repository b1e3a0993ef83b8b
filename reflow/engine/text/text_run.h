// Lays out a marked-content sequence as text of its paragraph.
#pragma once

#include "reflow/engine/structure/ls_element.h"
#include "reflow/engine/structure/ls_kid.h"

class ContextRec;

/// `primitive` is the nearest element above `kid` that has a primitive role, and `block` the nearest block. The cursor
/// goes from the sequence's BDC to its EMC.
void Reflow_MCIDText(ContextRec& ctx, const LSKidRec& kid, const RoleMatch& primitive, MoxObj block);
