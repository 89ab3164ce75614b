#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"

// Each NAME.in in the transcript folder is a whole session typed into the
// built program; NAME.out is everything it must print, byte for byte, and
// NAME.status, where present, its exit status (0 otherwise). NAME.args,
// where present, holds the command line's arguments, blank-separated: a
// seed there makes the games' draws, and so every hit, the same each run.

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> argumentsOf(const fs::path& argsFile) {
  std::vector<std::string> arguments;
  std::istringstream words(fs::exists(argsFile) ? readFile(argsFile) : "");
  for (std::string word; words >> word;) {
    arguments.push_back(word);
  }
  return arguments;
}

std::vector<std::string> transcriptNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(TRANSCRIPT_DIR)) {
    if (entry.path().extension() == ".in") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class Transcript : public testing::TestWithParam<std::string> {};

TEST_P(Transcript, PrintsExactlyTheRecordedOutput) {
  fs::path base = fs::path(TRANSCRIPT_DIR) / GetParam();
  fs::path statusFile = base;
  statusFile += ".status";
  int expectedStatus = fs::exists(statusFile) ? std::stoi(readFile(statusFile)) : 0;
  ProcessResult run = runBuiltProgram(readFile(base.string() + ".in"), nullptr,
                                      argumentsOf(base.string() + ".args"));
  EXPECT_EQ(run.output, readFile(base.string() + ".out"));
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.status, expectedStatus);
}

INSTANTIATE_TEST_SUITE_P(Sessions, Transcript, testing::ValuesIn(transcriptNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

}  // namespace
