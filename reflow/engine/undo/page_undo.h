// A page's undo data. All of it lives in the document, so a file that was saved while reflowed can be restored too.
//
// The page's /FLOW_Undos lists the dictionaries that hold saved entries, beginning with the page itself.
#pragma once

#include "sdk/types.h"

/// Saves the page's own contents, resources, boxes and rotation, which may then be replaced or added at will.
void BeginUndo(MoxObj pageDict);
/// Lists `dict`, before any of its entries is saved.
void AddUndo(MoxObj pageDict, MoxObj dict);

/// Saves an annotation's /QuadPoints, or notes that it has none.
void SaveQuadPoints(MoxObj annot);

/// Restores the page and its annotations, and destroys what the reflow made for them. After an error it can be called
/// again; without undo data it changes nothing.
void ApplyUndo(PDPage page);
