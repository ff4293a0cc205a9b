#include <cmath>
#include <QString>
#include "observation/observation.hpp"
