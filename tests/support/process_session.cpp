#include <gtest/gtest.h>

#include "process.h"
#include "texts.h"

// What a run and a session do the same way on every system.

ProcessResult runBuiltProgram(std::string_view input, const char* outputPath,
                              const std::vector<std::string>& arguments, long outputSizeLimit) {
  Launch launch{.arguments = arguments};
  if (outputPath != nullptr) {
    launch.output = Launch::Output::file;
    launch.outputPath = outputPath;
    launch.outputSizeLimit = outputSizeLimit;
  }
  return runBuiltProgram(launch, input);
}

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
