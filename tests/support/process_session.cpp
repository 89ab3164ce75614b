#include <gtest/gtest.h>

#include "process.h"
#include "texts.h"

// What a session does the same way on every system.

std::string ProcessSession::takePrinted(std::size_t end) {
  if (failed_) {
    // Later markers are not waited for: the dialogue has gone its own way.
    end = pending_.size();
  }
  std::string upTo = pending_.substr(0, end);
  pending_.erase(0, end);
  return upTo;
}

void ProcessSession::quitFromMainMenu() {
  readUntil("(6) Quit the program\n");
  send("6\n");
  int status = -1;
  EXPECT_EQ(finish(status), texts::farewell);
  EXPECT_EQ(status, 0);
}
