#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// Tables of cases run as parameterised tests, one test a row, so a failing
// row shows by its name and can be run alone with --gtest_filter.

// A case's words as a test name: "werewolf at 0.75, last bullet" becomes
// WerewolfAt075LastBullet.
std::string testName(std::string_view words);

// Names each instantiated case by its `name`, for INSTANTIATE_TEST_SUITE_P.
struct CaseName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return testName(info.param.name);
  }
};
