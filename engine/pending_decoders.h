// Packet-engine routines the decoders call before they are built.
#pragma once

#include "console/morse.h"  // CwOnSetting
#include "engine/dispatch.h"
