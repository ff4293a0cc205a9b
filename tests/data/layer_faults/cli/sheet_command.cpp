#include <QImage>
#include "ui/window.hpp"
#include "ephemeris/delta_t.hpp"
#include "fileio/replace_file.hpp"
