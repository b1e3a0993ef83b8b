// The whole stand-in host.
#pragma once

#include "host/runtime/host.h"

namespace host {

/// Offers every service of the stand-in on the runtime that is running.
void ServeEverything();

/// The runtime with every service on offer, ready for plug-ins to be loaded.
class StandIn {
 public:
  StandIn();

 private:
  Host runtime_;
};

}  // namespace host
