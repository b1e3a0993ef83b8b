#include <new>

#include "foundation/errors/guard.h"
#include "foundation/policy/ruvelo/errors.h"

void miThrowHostError(KSErrorCode code) { throw ksraise_error(code); }

void miThrowOutOfMemory() { throw general_error(IDS_ErrMemory); }

void miThrowBadAlloc() { ThrowTheCorrectThingBasedOnCPPError(); }

void ThrowTheCorrectThingBasedOnCPPError() { throw std::bad_alloc(); }
