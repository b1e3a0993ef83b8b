// Resolving and reaching IPv4 hosts.
#pragma once

#include <netdb.h>

#include <cstddef>
#include <cstdint>

#include "sdk/entry.h"

extern "C" {

/// Whether a TCP connection to a dotted address comes about within the time.
KX_EXPORT bool mdNetworkCanConnect(const char* address, uint16_t port, int32_t milliseconds);
/// Writes the first address of `name`, dotted, into 16 bytes. False, with the buffer empty, when none is found within
/// the time, of which 0 means any.
KX_EXPORT bool mdNetworkResolveHostname(const char* name, char* buffer, uint32_t seconds);
/// `gethostbyname` for any thread, with all that `result` points to in `buffer`. Returns 0 when the host is found, 1
/// when not, and `ERANGE` when the buffer is too small. `found` becomes `result` or null.
KX_EXPORT int my_gethostbyname_r(const char* name, hostent* result, char* buffer, size_t size, hostent** found,
                                 int* hostError);

}  // extern "C"
