#include "astro/angles.hpp"
#include "fileio/replace_file.hpp"
#include "ephemeris/delta_t.hpp"
