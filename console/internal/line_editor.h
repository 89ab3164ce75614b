#pragma once

#include "console_ends.h"

// The line editor, for answers typed at a terminal (console_ends_editor.cpp;
// native builds only).
//
// The same ends as `plain` with answers read through libedit: the output's
// unfinished last line, the question, is held back and shown by the editor
// as its prompt, so that the editor can redraw it (Ctrl-L, after Ctrl-Z and
// fg, after a resize); Up and Down recall this session's earlier answers.
// An edited line is handed on a piece at a time, as the console's reads
// take it; the editor is asked for a new line only when it is used up. If
// the editor cannot start, `plain` serves as it is.
ConsoleEnds lineEditorEnds(ConsoleEnds plain);
