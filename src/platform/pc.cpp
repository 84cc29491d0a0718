// The emulated PC: every device wired to the one machine it belongs to.
#include "platform/pc.h"

namespace veltrix::platform {

Pc::Pc(const PcConfig& config, HostLink& hostLink)
    : host(hostLink),
      keyboard(*this),
      console(*this),
      graphics(*this, config.adapter),
      heap(config.heapBytes),
      corruptedDrivers(config.corruptedDrivers) {}

}  // namespace veltrix::platform
