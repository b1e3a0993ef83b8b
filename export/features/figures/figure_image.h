// Finds the image that a figure shows.
#pragma once

#include "sdk/trelli.h"

/// The image in the content below `node`, if it is all that is drawn there apart from text. Otherwise null.
PDEImage GetImagePDEObject(TrelliNode node);
