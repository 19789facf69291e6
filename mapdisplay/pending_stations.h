// Map-display routines the station table calls.
#pragma once

#include "mapdisplay/plotter.h"     // IWYU pragma: export
#include "mapdisplay/projection.h"  // IWYU pragma: export
