#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// Tables of cases run as parameterised tests, one test a row, so a failing
// row shows by its name and can be run alone with --gtest_filter.

// A case's words as a test name: "werewolf at 0.75, last bullet" becomes
// WerewolfAt075LastBullet.
std::string testName(std::string_view words);

// Words for a value or a typed text whose signs, points, blanks and line
// ends tell cases apart, which testName would drop: "-0.5 1\n" becomes
// " minus 0 point 5 then 1 enter ".
std::string spelled(std::string_view text);
std::string spelled(double value);

// Names each instantiated case, for INSTANTIATE_TEST_SUITE_P: by its `name`
// where it has one, else by the words that caseWords(case), declared
// beside the case's type, gives.
struct CaseName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    if constexpr (requires { info.param.name; }) {
      return testName(info.param.name);
    } else {
      return testName(caseWords(info.param));
    }
  }
};
