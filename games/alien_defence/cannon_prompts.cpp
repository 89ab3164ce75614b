#include "alien_defence.h"

#include "console.h"

namespace {

constexpr int maximumVelocity = 250;

}  // namespace

int chooseProjectile() {
  for (;;) {
    printLine("Which do you want to fire?");
    printLine("(1) Flash Grenade");
    printLine("(2) Marshmallow");
    int type = readChoice();
    if (type == 1 || type == 2) {
      return type;
    }
    printLine("Please enter either 1 or 2.");
  }
}

int getVelocityPercent() {
  for (;;) {
    print("What percentage of the maximum velocity to you want ", "to use? (1-100) ");
    int percent = readChoice();
    if (percent >= 1 && percent <= 100) {
      return percent * maximumVelocity / 100;
    }
    printLine("Please enter a value from 1 to 100.");
  }
}

void getHorizontalShift(double& hDegreeShift, int& directionChoice) {
  for (;;) {
    printLine("Which direction do you want to shift?");
    printLine("(1) Left");
    printLine("(2) Right");
    directionChoice = readChoice();
    if (directionChoice == 1 || directionChoice == 2) {
      break;
    }
    printLine("Please enter a 1 or 2.");
  }
  for (;;) {
    print("How many degrees do you want to shift? (0>30) ");
    if (readReal(hDegreeShift) && hDegreeShift > 0 && hDegreeShift < 30) {
      return;
    }
    printLine("Please enter a value between 0 and 30.");
  }
}

double getElevationShift() {
  for (;;) {
    print("How many degrees do you want to shift? (-30>30) ");
    double shift;
    if (readReal(shift) && shift > -30 && shift < 30) {
      return shift;
    }
    printLine("Please enter a value between -30 and 30.");
  }
}
