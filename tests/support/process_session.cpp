#include <gtest/gtest.h>

#include "process.h"
#include "texts.h"

// What a session does the same way on every system.

void ProcessSession::quitFromMainMenu() {
  readUntil("(6) Quit the program\n");
  send("6\n");
  int status = -1;
  EXPECT_EQ(finish(status), texts::farewell);
  EXPECT_EQ(status, 0);
}
