#pragma once

// Target Practice: a cannon at (2500, 0) fires at random targets, placed by
// the session's draws.

struct Session;  // session.h

// ----------------------------------------------------------- target practice (target_practice.cpp)

// The feature behind main-menu choice 3: the difficulty menu until Exit
// Game, then the hits and misses of the visit.
void targetPractice(Session& session);

// Its steps, exposed for tests:

// The hits and misses of a visit, or of one target.
struct Tally {
  int hits = 0;
  int misses = 0;
};

// One target at a random point of the field: shots until one lands within
// `hitRadius` feet or the user declines another; returns its hits and
// misses.
Tally targetPracticeGame(Session& session, int hitRadius);
