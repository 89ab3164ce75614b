#pragma once

#include <string>
#include <string_view>

// What a terminal `columns` wide, with no limit to its rows, shows of the
// bytes written to it: printed characters (a UTF-8 character a column),
// carriage return, line feed and backspace, and the cursor moves and
// erasures a line editor sends (ESC [ n A, B, C, D, K and J); any other
// escape sequence is passed over. It wraps as xterm does: the cursor stays
// on the last column until the next character. The rows are given one after
// another, a row the text wrapped out of joined to the next without a line
// end, so that the text reads as the same output through a pipe would,
// with each row's trailing blanks left out.
std::string shownText(std::string_view bytes, int columns);
