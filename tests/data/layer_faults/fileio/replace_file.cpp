#include "astro/angles.hpp"
