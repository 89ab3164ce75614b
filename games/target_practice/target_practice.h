#pragma once

// Target Practice: a cannon at (2500, 0) fires at random targets, placed by
// the session's draws.

struct Session;  // prompts.h

// ----------------------------------------------------------- target practice (target_practice.cpp)

// The feature behind main-menu choice 3: the difficulty menu until Exit
// Game, then the hits and misses of the visit.
void targetPractice(Session& session);

// Its steps, exposed for tests:

// One target at a random point of the field: shots until one lands within
// `hitRadius` feet or the user declines another; adds each hit and miss to
// the counts.
void targetPracticeGame(Session& session, int hitRadius, int& hitCount, int& missCount);
