// A fresh PC on the scripted host link, for the platform tests.
#pragma once

#include "platform/pc.h"
#include "support/scripted_host_link.h"

namespace veltrix::platform::testing {

using testing_support::Character;
using testing_support::Row;
using testing_support::ScriptedHostLink;

struct Machine {
  ScriptedHostLink host;
  Pc pc{PcConfig{}, host};
};

}  // namespace veltrix::platform::testing
