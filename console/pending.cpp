// Routines of the console that other subsystems call before they exist.
#include "console/state.h"
