// The helpers are inline; this file keeps the header compiled on its own.
#include "drills/generators/generator_support.h"
