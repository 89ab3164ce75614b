#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "console_ends.h"

// An input end that hands out `text`, at most `piece` bytes a read, and
// then meets the end of input: a script for a console.
ConsoleEnds::Read readingOf(std::string text, std::size_t piece = SIZE_MAX);
