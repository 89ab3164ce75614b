#include "monster_adventure.h"

#include <array>
#include <iterator>
#include <string_view>

#include "ballistics.h"
#include "console.h"
#include "session.h"

namespace {

// clang-format off
// GLOAM over STALK, the lower block shifted to sit under the upper one.
constexpr std::array<std::string_view, 5> titleUpper{
    " XXXXXX  X       XXX     X    X   X",
    " X       X      X   X   X X   XX XX",
    " X  XXX  X      X   X  XXXXX  X X X",
    " X    X  X      X   X  X   X  X   X",
    " XXXXXX  XXXXX   XXX   X   X  X   X",
};
constexpr std::array<std::string_view, 5> titleLower{
    "   XXXX  XXXXX    X    X      X   X",
    "  X        X     X X   X      X  X ",
    "   XXX     X    XXXXX  X      XXX  ",
    "      X    X    X   X  X      X  X ",
    "  XXXX     X    X   X  XXXXX  X   X",
};

constexpr std::array<std::string_view, 5> gameRows{
    " XXXXXX    X      X   X    XXXXX",
    " X        X X    X X X X   X    ",
    " X  XXX  XXXXX  X   X   X  XXX  ",
    " X    X  X   X  X       X  X    ",
    " XXXXXX  X   X  X       X  XXXXX",
};
constexpr std::array<std::string_view, 5> overRows{
    "  XXX   X    X  XXXXX  XXX  ",
    " X   X  X    X  X      X  X ",
    " X   X  X    X  XXX    XXX  ",
    " X   X   X  X   X      X  X ",
    "  XXX     XX    XXXXX  X   X",
};
// clang-format on

// A fallen tree gives this many stakes, from treeStakesLow to
// treeStakesHigh - 1.
constexpr int treeStakesLow = 3;
constexpr int treeStakesHigh = 45;

Outcome fallTree(Session& session, Hunt& hunt) {
  hunt.stakeCount += fallingTree(session, hunt.stakeCount);
  return Outcome::creatureDied;
}

// What the hunt can meet, in the order of the draw, and how it is told.
struct Event {
  // Finishes the sentence that monsterHunt leaves open at "It is ".
  std::string_view announcement;
  Outcome (*play)(Session& session, Hunt& hunt);
};

constexpr Event events[] = {
    {"a WEREWOLF!", werewolfFight},
    {"a ZOMBIE!", zombieFight},
    {"a GHOST!", ghostFight},
    {"a VAMPIRE!", vampireFight},
    {"not a creature, but a FALLING TREE!", fallTree},  // last: only after a kill
};
// The creatures, every event but the tree.
constexpr int creatureEvents = static_cast<int>(std::size(events)) - 1;

// Each row, then a blank line.
void printBlock(Console& console, const std::array<std::string_view, 5>& rows) {
  for (std::string_view row : rows) {
    printLine(console, row);
  }
  endLine(console);
}

}  // namespace

void monsterGame(Session& session) {
  displayBanner(session.console);
  monsterHunt(session);
}

void displayBanner(Console& console) {
  printBlock(console, titleUpper);
  printBlock(console, titleLower);
  printLine(console, "         A text-based role-playing adventure!");
  endLine(console);
}

void monsterHunt(Session& session) {
  Console& console = session.console;
  // Each hunt starts afresh with 3 stakes, 25 bullets and no kills.
  Hunt hunt;
  // The blanks that end some of these lines are the dialogue: do not trim them.
  hunt.playerHeight = getNumber(console, "Before we begin, how tall are you in feet? ");
  printLine(console, "You adventure out into the world with minimal supplies. You have ",
            hunt.stakeCount, " wooden ");
  printLine(console, "stakes, a clockwork pistol with a variable velocity, ", hunt.bulletCount,
            " silvered bullets,");
  printLine(console, "and a magical knife. ");
  endLine(console);
  printLines(console,
             "You begin wandering through the forest and come across a clearing. In the \n"
             "clearing you see something move. It notices you and begins charging. As it \n"
             "gets closer you can see what it is. It is ");
  // The first meeting stands outside the loop because its introduction differs. numKills is still
  // 0 here, so it is one of the creatures.
  Outcome death = encounter(session, hunt);
  while (death == Outcome::creatureDied) {
    print(console,
          "You continue on your quest and come across something moving in the forest. It is ");
    death = encounter(session, hunt);
  }
  gameOver(console);
  printLine(console, "You killed ", hunt.numKills, " monsters.");
  endLine(console);
}

Outcome encounter(Session& session, Hunt& hunt) {
  Console& console = session.console;
  // The tree only joins the draw once the player has a kill.
  int count = hunt.numKills == 0 ? creatureEvents : creatureEvents + 1;
  // The upper bound is exclusive: a count of 4 draws rows 0 to 3, and 5 adds row 4, the tree.
  const Event& event = events[randomInRange(session.draws, 0, count)];
  printLine(console, event.announcement);
  endLine(console);
  return event.play(session, hunt);
}

int fallingTree(Session& session, int stakeCount) {
  Console& console = session.console;
  int made = randomInRange(session.draws, treeStakesLow, treeStakesHigh);
  printLines(console,
             "The tree falls with a loud crash. You notice that several branches can be \n"
             "harvested and whittled down into stakes by using your knife. You make ");
  printLine(console, made, " stakes.");
  printLine(console, "You now have ", stakeCount + made, " stakes.");
  waitForKey(console, "Enter any character to continue ");
  return made;
}

void gameOver(Console& console) {
  waitForKey(console, "Enter any letter to continue... ");
  endLine(console);
  printLine(console, "You have died... ");
  endLine(console);
  printBlock(console, gameRows);
  printBlock(console, overRows);
}
