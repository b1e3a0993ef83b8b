#include "foundation/errors/guard.h"

void miThrowHostError(KSErrorCode code) { miRaise(code); }

void miThrowOutOfMemory() { miRaise(kErrNoMemory); }

void miThrowBadAlloc() { miRaise(kErrNoMemory); }
