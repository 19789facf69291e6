// Routines of the map display that other subsystems call before they exist.
#include "mapdisplay/state.h"
