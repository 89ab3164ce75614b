#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console_buffers.h"
#include "numbers.h"
#include "text_input.h"

// The console's own number reading against the GNU C++ library's standard
// extraction, which it replaces: the same success, the same value to the
// last bit and the same characters left behind, for every token. The
// reference below is that extraction's rule for which characters a number
// takes, with the value of the characters taken worked out exactly by
// MPFR, so that it is the same on every machine and with every C++
// library, whatever their own `>>` and `long double`.

namespace {

std::string restOf(ConsoleInput& input) {
  std::string rest;
  for (int c = input.take(); c != ConsoleInput::end; c = input.take()) {
    rest += static_cast<char>(c);
  }
  return rest;
}

template <typename Number>
struct Reading {
  bool read = false;
  Number value{};
  std::string rest;
};

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A whole number: a sign, then decimal digits. The sign is taken even when
// no digit follows; one out of range is not read.
Reading<int> standardInt(const std::string& token) {
  std::size_t at = 0;
  bool negative = false;
  if (at < token.size() && (token[at] == '+' || token[at] == '-')) {
    negative = token[at] == '-';
    ++at;
  }
  std::size_t first = at;
  long long magnitude = 0;
  for (; at < token.size() && isDigit(token[at]); ++at) {
    magnitude = std::min(magnitude * 10 + (token[at] - '0'), static_cast<long long>(INT_MAX) + 2);
  }
  Reading<int> reading;
  long long value = negative ? -magnitude : magnitude;
  reading.read = at > first && value >= INT_MIN && value <= INT_MAX;
  reading.value = reading.read ? static_cast<int>(value) : 0;
  reading.rest = token.substr(at);
  return reading;
}

// The exact value of a decimal text, rounded once to the nearest double,
// ties to even, below the normals too; infinite beyond the largest.
double exactDouble(const std::string& text) {
  mpfr_exp_t minimum = mpfr_get_emin();
  mpfr_exp_t maximum = mpfr_get_emax();
  mpfr_set_emin(-1073);
  mpfr_set_emax(1024);
  mpfr_t value;
  mpfr_init2(value, 53);
  int inexact = mpfr_strtofr(value, text.c_str(), nullptr, 10, MPFR_RNDN);
  inexact = mpfr_check_range(value, inexact, MPFR_RNDN);
  mpfr_subnormalize(value, inexact, MPFR_RNDN);
  double result = mpfr_get_d(value, MPFR_RNDN);
  mpfr_clear(value);
  mpfr_set_emin(minimum);
  mpfr_set_emax(maximum);
  return result;
}

// A real: a sign; digits with at most one point; then, once a digit has
// been seen, an `e` or `E` with a sign of its own and digits. What was
// taken is a number when it has a digit before the exponent and, after
// an exponent's letter, a digit after it; beyond the largest double it is
// not read.
Reading<double> standardReal(const std::string& token) {
  std::size_t at = 0;
  if (at < token.size() && (token[at] == '+' || token[at] == '-')) {
    ++at;
  }
  bool point = false;
  bool mantissaDigit = false;
  for (; at < token.size(); ++at) {
    if (isDigit(token[at])) {
      mantissaDigit = true;
    } else if (token[at] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  bool exponentLetter = false;
  bool exponentDigit = false;
  if (mantissaDigit && at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
    exponentLetter = true;
    ++at;
    if (at < token.size() && (token[at] == '+' || token[at] == '-')) {
      ++at;
    }
    for (; at < token.size() && isDigit(token[at]); ++at) {
      exponentDigit = true;
    }
  }
  Reading<double> reading;
  reading.rest = token.substr(at);
  if (mantissaDigit && exponentLetter == exponentDigit) {
    reading.value = exactDouble(token.substr(0, at));
    reading.read = std::isfinite(reading.value);
  }
  return reading;
}

template <typename Number>
Reading<Number> consoleReading(const std::string& token, bool (*extract)(ConsoleInput&, Number&)) {
  ConsoleInput input(readingOf(token));
  Reading<Number> reading;
  reading.read = extract(input, reading.value);
  reading.rest = restOf(input);
  return reading;
}

std::uint64_t bitsOf(double value) { return std::bit_cast<std::uint64_t>(value); }

void expectSameInt(const std::string& token) {
  auto expected = standardInt(token);
  auto actual = consoleReading<int>(token, extractInt);
  ASSERT_EQ(actual.read, expected.read) << "int token: " << token;
  if (expected.read) {
    EXPECT_EQ(actual.value, expected.value) << "int token: " << token;
  }
  EXPECT_EQ(actual.rest, expected.rest) << "int token: " << token;
}

void expectSameReal(const std::string& token) {
  auto expected = standardReal(token);
  auto actual = consoleReading<double>(token, extractReal);
  ASSERT_EQ(actual.read, expected.read) << "real token: " << token.substr(0, 200);
  if (expected.read) {
    EXPECT_EQ(bitsOf(actual.value), bitsOf(expected.value))
        << "real token: " << token.substr(0, 200) << " read " << actual.value << " not "
        << expected.value;
  }
  EXPECT_EQ(actual.rest, expected.rest) << "real token: " << token.substr(0, 200);
}

void expectSameBoth(const std::string& token) {
  expectSameInt(token);
  expectSameReal(token);
}

// Tokens whose reading has a rule of its own: signs, leading zeros, the
// point and the exponent with parts missing, texts the extraction does not
// take, and what follows a number inside its token.
// Blank-separated, one group to a line.
const std::vector<const char*> ruleTokens = {
    // plain numbers and signs
    "0 7 -7 +7 -0 +0 00012 -00012 --1 +-1 -+1 + - ++",
    // the int's limits
    "2147483647 2147483648 -2147483648 -2147483649 4294967296 4294967297 9223372036854775807 "
    "9223372036854775808 -9223372036854775808 -9223372036854775809 18446744073709551616 "
    "99999999999999999999999 00000000000000000000000000002147483647",
    // points
    ". -. +. .5 -.5 +.5 5. -5. 0. 00.00 1.2.3 ..5 .5. 0.000 -0.0",
    // exponents
    "1e 1E 1e+ 1e- 1e5 1E5 1e+5 1e-5 1e05 1e+-5 1e-+5 1ee5 1e5e6 1e5.5 e5 E5 .e5 -e5 0e 0e0 "
    ".5e1 5.e1 1.e -1.5E-3 1e0000000000000000000000000000000000000001 1e-0 -0e-0 1e+0",
    // the range of a double
    "1e308 1.7976931348623157e308 1.7976931348623158e308 1.7976931348623159e308 "
    "1.797693134862315807937e308 1.797693134862315807938e308 -1.8e308 1e309 -1e309 1e400 "
    "2.2250738585072014e-308 2.2250738585072011e-308 4.9e-324 4.94065645841246544e-324 "
    "2.4703282292062327e-324 2.4703282292062328e-324 2.47032822920623272e-324 1e-324 -1e-324 "
    "1e-400 -1e-400 1e99999999999999999999 1e-99999999999999999999 0e99999999999999999999",
    // halfway below the normals, negative: the sign stays, on -0 too
    "-2.4703282292062327208828439643411069e-324 -2.4703282292062327208828439643411068e-324 "
    "-7.4109846876186981626485318930233205e-324 -2.2250738585072011e-308 -1e-323 -0.0e-400",
    // rounding
    "0.1 0.2 0.3 9007199254740993 9007199254740993.0000000000000000000001 "
    "9007199254740992.9999999999999999999999 9007199254740995 "
    "1.00000000000000011102230246251565404236316680908203125 "
    "1.00000000000000011102230246251565404236316680908203124 "
    "1.00000000000000011102230246251565404236316680908203126",
    // texts the extraction does not take
    "inf -inf infinity nan -nan NaN 0x10 0X1p4 x abc 1,5 \xEF\xBB\xBF"
    "5",
    // what follows the number stays
    "12abc 1e5x 60x 3.5. 5- 5+3 0x 1e5+ 7.0e -0x1",
};

TEST(NumberReading, EveryRuleAsTheStandardExtraction) {
  for (const char* group : ruleTokens) {
    std::istringstream tokens(group);
    for (std::string token; tokens >> token;) {
      expectSameBoth(token);
    }
  }
}

// The exact decimal value of the point halfway between a finite double
// of at least zero and the next one up, as "d.ddd...eN": (2m + 1) * 2^(e - 1)
// for the double m * 2^e, worked out in base 10^9 digits.
std::string halfwayAbove(double value) {
  auto bits = std::bit_cast<std::uint64_t>(value);
  auto biased = static_cast<int>(bits >> 52);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased != 0) {
    m |= std::uint64_t{1} << 52;
  }
  int e = (biased == 0 ? 1 : biased) - 1075;
  constexpr std::uint32_t base = 1000000000;
  std::uint64_t odd = 2 * m + 1;
  std::vector<std::uint32_t> limbs = {static_cast<std::uint32_t>(odd % base),
                                      static_cast<std::uint32_t>(odd / base % base),
                                      static_cast<std::uint32_t>(odd / base / base)};
  auto multiply = [&limbs](std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      carry += std::uint64_t{limb} * factor;
      limb = static_cast<std::uint32_t>(carry % base);
      carry /= base;
    }
    if (carry != 0) {
      limbs.push_back(static_cast<std::uint32_t>(carry));
    }
  };
  // 2^k for k at least zero; 2^-k = 5^k * 10^-k.
  int tenExponent = 0;
  for (int k = e - 1; k > 0; --k) {
    multiply(2);
  }
  for (int k = 1 - e; k > 0; --k) {
    multiply(5);
    --tenExponent;
  }
  std::string digits;
  for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb) {
    std::array<char, 16> part{};
    (void)std::snprintf(part.data(), part.size(), "%09u", static_cast<unsigned>(*limb));
    digits += part.data();
  }
  digits.erase(0, digits.find_first_not_of('0'));
  std::size_t kept = digits.find_last_not_of('0') + 1;
  tenExponent += static_cast<int>(digits.size() - kept);
  digits.resize(kept);
  tenExponent += static_cast<int>(digits.size()) - 1;
  return digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(tenExponent);
}

// Digit strings far beyond the digits kept, around the places where
// rounding turns: halfway between two doubles, just above and below.
TEST(NumberReading, LongTokensRoundAsTheStandardExtraction) {
  std::vector<std::string> tokens = {
      std::string(100000, '0') + "1",
      "0." + std::string(100000, '0') + "3e100001",
      "1" + std::string(100000, '0') + "e-100000",
      std::string(100000, '9'),
      "0." + std::string(100000, '9'),
      "-0." + std::string(5000, '0') + "1e5000",
      std::string(5000, '1') + "." + std::string(5000, '2') + "e-4990",
      "1" + std::string(1000, '0') + "1e-1001",
      "0." + std::string(400, '0') + "2470328229206232720882538e-0",
  };
  // Halfway between a double and the next one up: ties go to even, and one
  // non-zero digit however far beyond decides.
  // Both signs: the C library of one build lost the sign of some of these.
  for (double value : {1.0, 3.0, 0.1, 1e300, 1e-300, 2.2250738585072014e-308, 1e-320, 0.0,
                       4.9406564584124654e-324, 1.7976931348623155e308, 123456.789}) {
    std::string text = halfwayAbove(value);
    auto exponentAt = text.find('e');
    std::string mantissa = text.substr(0, exponentAt);
    std::string exponent = text.substr(exponentAt);
    std::size_t first = tokens.size();
    tokens.push_back(mantissa + exponent);
    tokens.push_back(mantissa + std::string(2000, '0') + "1" + exponent);
    tokens.push_back(mantissa + std::string(2000, '0') + exponent);
    std::string below = mantissa;
    below.back() = static_cast<char>(below.back() - 1);
    tokens.push_back(below + std::string(2000, '9') + exponent);
    for (std::size_t i = first, last = tokens.size(); i < last; ++i) {
      tokens.push_back("-" + tokens[i]);
    }
  }
  for (const std::string& token : tokens) {
    expectSameReal(token);
  }
  for (std::size_t i = 0; i < 4; ++i) {
    expectSameInt(tokens[i]);
  }
}

// Random tokens over the characters that matter, and random doubles in
// their shortest and longest spellings.
TEST(NumberReading, RandomTokensAsTheStandardExtraction) {
  std::mt19937_64 random(20261222);
  const std::string alphabet = "0000111223456789+-..eEx a";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(1, 24);
  for (int i = 0; i < 20000; ++i) {
    std::string token;
    for (int n = length(random); n > 0; --n) {
      token += alphabet[pick(random)];
    }
    // The console skips the blanks ahead of a token before it reads one.
    token.erase(0, token.find_first_not_of(' '));
    expectSameBoth(token);
  }
  std::uniform_int_distribution<std::uint64_t> anyBits;
  for (int i = 0; i < 5000; ++i) {
    auto value = std::bit_cast<double>(anyBits(random));
    if (!std::isfinite(value)) {
      continue;
    }
    for (const char* format : {"%.17g", "%.25e", "%.3g"}) {
      std::array<char, 64> text{};
      (void)std::snprintf(text.data(), text.size(), format, value);
      expectSameReal(text.data());
    }
  }
}

// A token of `count` copies of `fill` between a head and a tail, made as it
// is read: the test itself stays small whatever the length.
struct RepeatedToken {
  std::string head;
  char fill;
  std::uint64_t count;
  std::string tail;

  long operator()(char* into, std::size_t room) {
    std::string& part = !head.empty() ? head : tail;
    if (!head.empty() || count == 0) {
      std::size_t size = std::min(room, part.size());
      std::copy_n(part.data(), size, into);
      part.erase(0, size);
      return static_cast<long>(size);
    }
    std::uint64_t size = std::min<std::uint64_t>(count, room);
    std::fill_n(into, size, fill);
    count -= size;
    return static_cast<long>(size);
  }
};

struct HugeToken {
  const char* name;
  std::string head;
  char fill;
  std::uint64_t count;
  std::string tail;
  bool readsAsReal;
  double real;
  bool readsAsInt;
  int integer;
};

TEST(NumberReading, HundredMillionCharacterTokensReadAsToday) {
  const std::vector<HugeToken> cases = {
      {"zeros then one", "", '0', 100000000, "1", true, 1, true, 1},
      {"a million zeros after the point", "0.", '0', 1000000, "3e1000000", true, 0.3, true, 0},
      {"one, zeros, the exponent back", "1", '0', 100000000, "e-100000000", true, 1, false, 0},
      {"nines", "", '9', 100000000, "", false, 0, false, 0},
  };
  for (const HugeToken& token : cases) {
    SCOPED_TRACE(token.name);
    ConsoleInput realInput(RepeatedToken{token.head, token.fill, token.count, token.tail});
    double real = 0;
    ASSERT_EQ(extractReal(realInput, real), token.readsAsReal);
    if (token.readsAsReal) {
      EXPECT_EQ(real, token.real);
    }
    EXPECT_EQ(realInput.peek(), ConsoleInput::end);
    ConsoleInput intInput(RepeatedToken{token.head, token.fill, token.count, token.tail});
    int integer = 0;
    ASSERT_EQ(extractInt(intInput, integer), token.readsAsInt);
    if (token.readsAsInt) {
      EXPECT_EQ(integer, token.integer);
    }
  }
  // The middle one is small enough to ask the standard extraction too.
  expectSameBoth("0." + std::string(1000000, '0') + "3e1000000");
}

}  // namespace
