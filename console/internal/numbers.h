#pragma once

#include "console_buffers.h"

// The number parser (numbers.cpp), below the console's reads.
//
// A number is taken from `input` a character at a time, in constant memory
// however long the token, by the rules of the standard extraction in the
// "C" locale as GNU libstdc++ has it: an optional sign, then digits (for a
// real, with at most one '.', then an 'e' or 'E' with an optional sign and
// digits). Taking stops at the first character that does not fit, which
// stays in `input`. A failed read may have taken characters.

// An integer; false when no digit was taken or the value is out of range.
bool extractInt(ConsoleInput& input, int& value);

// A real rounded correctly from all its digits; false when the mantissa has
// no digit, an 'e' has no digit after it, or the value overflows. A value
// too small for a double reads as zero or a subnormal.
bool extractReal(ConsoleInput& input, double& value);
