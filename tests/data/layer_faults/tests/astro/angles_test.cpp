#include <gtest/gtest.h>
#include <QTest>
#include "observation/observation.hpp"
