#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "console.h"
#include "scripted_console.h"

// Numbers go out as the C++ streams' default format wrote them, byte for
// byte: the dialogue's numbers were printed with std::cout << value.

namespace {

template <typename Number>
std::string streamed(Number value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

template <typename Number>
std::string printedBy(Number value) {
  ScriptedConsole scripted("");
  printPart(scripted.console(), value);
  scripted.flush();
  return scripted.output();
}

struct RealCase {
  double value;
  const char* text;
};

const RealCase awkwardReals[] = {
    {0.0, "0"},
    {-0.0, "-0"},
    {1e-5, "1e-05"},
    {0.0001, "0.0001"},
    {123456.5, "123456"},  // halfway, to even
    {123457.5, "123458"},
    {999999.5, "1e+06"},
    {999999.4, "999999"},
    {1e16, "1e+16"},
    {-2.5e-7, "-2.5e-07"},
    {DBL_MIN, "2.22507e-308"},
    {-DBL_MIN, "-2.22507e-308"},
    {std::numeric_limits<double>::denorm_min(), "4.94066e-324"},
    {2.2250738585072009e-308, "2.22507e-308"},  // the largest subnormal
    {DBL_MAX, "1.79769e+308"},
    {-1234.5678, "-1234.57"},
    {0.1 + 0.2, "0.3"},
    {100000.0, "100000"},
    {1000000.0, "1e+06"},
    {HUGE_VAL, "inf"},
    {-HUGE_VAL, "-inf"},
};

TEST(Printing, RealsAsTheStreamsDefaultFormatWroteThem) {
  for (const RealCase& c : awkwardReals) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(printedBy(c.value), c.text);
    EXPECT_EQ(printedBy(c.value), streamed(c.value));
  }
}

// Every kind of double alike: random bit patterns cover every exponent.
TEST(Printing, RandomRealsAsTheStreamsWroteThem) {
  std::mt19937_64 bits(2026);
  for (int i = 0; i < 100000; ++i) {
    auto value = std::bit_cast<double>(bits());
    if (std::isnan(value)) {
      continue;
    }
    ASSERT_EQ(printedBy(value), streamed(value)) << std::bit_cast<std::uint64_t>(value);
  }
}

TEST(Printing, IntegersInPlainDecimal) {
  for (int value : {0, 1, -1, 42, 99999, 1000000, -1000000, 2147483646, INT_MAX, INT_MIN}) {
    EXPECT_EQ(printedBy(value), streamed(value));
  }
  EXPECT_EQ(printedBy(INT_MIN), "-2147483648");
}

// Standard error is tied to the output, as std::cerr is to std::cout: what
// the output holds goes out before the message, so the two keep their
// order on one terminal.
TEST(Printing, AnErrorGoesOutAfterWhatTheOutputHolds) {
  ScriptedConsole scripted("");
  print(scripted.console(), "held");
  printErrors(scripted.console(), "skyquell: trouble\n");
  EXPECT_EQ(scripted.output(), "held");
  EXPECT_EQ(scripted.errors(), "skyquell: trouble\n");
}

}  // namespace
