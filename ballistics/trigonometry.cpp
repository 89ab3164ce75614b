#include <cmath>

#include "ballistics.h"

double sine(double x) { return std::sin(x); }

double cosine(double x) { return std::cos(x); }

double arcTangent(double x) { return std::atan(x); }
