#include <QWidget>
#include "observation/observation.hpp"
