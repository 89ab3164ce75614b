#pragma once

// Skyquell, the alien defence game.

// Not built yet: returns at once.
void alienGame();
