#pragma once

#include <cstddef>
#include <cstdint>

// Runs the whole program, from the title and the main menu, on `data` as
// standard input, handed over in pieces (a byte, a few, thousands, or as
// much as the program asks for) whose sizes are drawn from the bytes. Output is thrown away; past
// `outputCap` bytes it fails, so a session that would print without end stops as at a full disk.
// The generator is seeded from the bytes, so the same input always plays the same game. Returns the
// program's exit status.
int runSession(const std::uint8_t* data, std::size_t size, std::size_t outputCap);

// Output allowed per session: enough for any real session, small enough
// that a table of millions of rows ends quickly.
constexpr std::size_t sessionOutputCap = std::size_t{4} * 1024 * 1024;
