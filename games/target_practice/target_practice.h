#pragma once

// Target Practice: a cannon at (2500, 0) fires at random targets.

// Not built yet: returns at once.
void targetPractice();
