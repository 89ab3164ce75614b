#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

#include "console.h"
#include "dialogue.h"
#include "redirected_streams.h"
#include "shell.h"

namespace {

const std::string menu =
    "Please choose one of the following options: \n(1) Basic Calculations\n(2) Artillery Table\n"
    "(3) TargetPractice\n(4) Skyquell\n(5) Gloamstalk\n(6) Quit the program\n";
const std::string complaint =
    "\nThat value was not from 1 to 6, please enter a value that is from 1 to 6. \n\n";

TEST(MainMenu, ShowsTheMenuAgainAfterEveryRejectedChoice) {
  std::string input;
  for (int i = 0; i < 100000; ++i) input += "0\n";
  ProgramRun run = runWholeProgram(input + "6\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output.size(),
            std::string("Skyquell, Gloamstalk, and Calculations\n\n"
                        "This program provides a list of games that can be played.\n\n")
                    .size() +
                100001 * menu.size() + 100000 * complaint.size() +
                std::string("\nYou have chosen to quit.  Goodbye\n\n").size());
}

// A stream buffer that takes `room` characters and then refuses, as a full
// disk does.
class FullDevice : public std::streambuf {
 public:
  explicit FullDevice(std::size_t room) : room_(room) {}

 protected:
  int_type overflow(int_type c) override {
    if (room_ == 0) return traits_type::eof();
    --room_;
    return c;
  }

 private:
  std::size_t room_;
};

TEST(MainMenu, StopsAtTheFirstWriteThatFails) {
  for (std::size_t room : {0, 50, 400}) {
    FullDevice device(room);
    std::istringstream input("0\n0\n0\n0\n6\n");
    std::ostringstream errors;
    RedirectedStreams streams(input.rdbuf(), &device, errors.rdbuf());
    EXPECT_EQ(runProgram(), 1) << room;
    EXPECT_TRUE(errors.str().starts_with("skyquell: write error: ")) << errors.str();
  }
}

}  // namespace
