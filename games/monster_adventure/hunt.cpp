#include "monster_adventure.h"

#include <array>
#include <string_view>

#include "ballistics.h"
#include "console.h"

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

Outcome fallTree(Draws& draws, Hunt& hunt) {
  fallingTree(draws, hunt.stakeCount);
  return Outcome::creatureDied;
}

// What the hunt can meet, in the order of the draw, and how it is told.
struct Event {
  std::string_view announcement;
  Outcome (*play)(Draws& draws, Hunt& hunt);
};

constexpr Event events[] = {
    {"a WEREWOLF!", werewolfFight},
    {"a ZOMBIE!", zombieFight},
    {"a GHOST!", ghostFight},
    {"a VAMPIRE!", vampireFight},
    {"not a creature, but a FALLING TREE!", fallTree},  // last: only after a kill
};
constexpr int creatureEvents = 4;

// Each row, then a blank line.
void printBlock(const std::array<std::string_view, 5>& rows) {
  for (std::string_view row : rows) {
    printLine(row);
  }
  endLine();
}

}  // namespace

void monsterGame(Draws& draws) {
  displayBanner();
  monsterHunt(draws);
}

void displayBanner() {
  printBlock(titleUpper);
  printBlock(titleLower);
  printLine("         A text-based role-playing adventure!");
  endLine();
}

void monsterHunt(Draws& draws) {
  Hunt hunt;
  // The blanks that end some of these lines are the dialogue: do not trim them.
  hunt.playerHeight = getNumber("Before we begin, how tall are you in feet? ");
  printLine("You adventure out into the world with minimal supplies. You have ", hunt.stakeCount,
            " wooden ");
  printLine("stakes, a clockwork pistol with a variable velocity, ", hunt.bulletCount,
            " silvered bullets,");
  printLine("and a magical knife. ");
  endLine();
  printLines(
      "You begin wandering through the forest and come across a clearing. In the \n"
      "clearing you see something move. It notices you and begins charging. As it \n"
      "gets closer you can see what it is. It is ");
  Outcome death = encounter(draws, hunt);
  while (death == Outcome::creatureDied) {
    print("You continue on your quest and come across something moving in the forest. It is ");
    death = encounter(draws, hunt);
  }
  gameOver();
  printLine("You killed ", hunt.numKills, " monsters.");
  endLine();
}

Outcome encounter(Draws& draws, Hunt& hunt) {
  // The tree only joins the draw once the player has a kill.
  int count = hunt.numKills == 0 ? creatureEvents : creatureEvents + 1;
  const Event& event = events[randomInRange(draws, 0, count)];
  printLine(event.announcement);
  endLine();
  return event.play(draws, hunt);
}

void fallingTree(Draws& draws, int& stakeCount) {
  int made = randomInRange(draws, 3, 45);
  printLines(
      "The tree falls with a loud crash. You notice that several branches can be \n"
      "harvested and whittled down into stakes by using your knife. You make ");
  printLine(made, " stakes.");
  stakeCount += made;
  printLine("You now have ", stakeCount, " stakes.");
  waitForKey("Enter any character to continue ");
}

void gameOver() {
  waitForKey("Enter any letter to continue... ");
  endLine();
  printLine("You have died... ");
  endLine();
  printBlock(gameRows);
  printBlock(overRows);
}
