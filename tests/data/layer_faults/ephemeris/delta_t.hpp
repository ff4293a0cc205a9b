#include <erfa.h>
#include "astro/angles.hpp"
