#pragma once

// Gloamstalk, the monster adventure.

// Not built yet: returns at once.
void monsterGame();
