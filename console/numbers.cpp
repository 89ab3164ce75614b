#include "numbers.h"

#include <fast_float.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

// Numbers are taken a character at a time, by the same rules as the
// standard extraction of the C++ library this program was first built with
// (GNU libstdc++ in the "C" locale), so that every build reads every token
// alike and a token of any length costs no more memory than a short one.

namespace {

bool isDigit(int c) { return c >= '0' && c <= '9'; }

// Takes a leading '+' or '-'; true for '-'.
bool takeSign(ConsoleInput& input) {
  int c = input.peek();
  if (c == '+' || c == '-') {
    input.take();
    return c == '-';
  }
  return false;
}

// ---------------------------------------------------------------- integers

constexpr std::uint64_t intMagnitudeLimit = 2147483648u;  // -INT_MIN

}  // namespace

bool extractInt(ConsoleInput& input, int& value) {
  bool negative = takeSign(input);
  bool anyDigit = false;
  std::uint64_t magnitude = 0;
  for (int c = input.peek(); isDigit(c); c = input.advance()) {
    anyDigit = true;
    // Past the limit the value is out of range whatever follows; stop
    // growing so that no length of digits can wrap it round.
    if (magnitude <= intMagnitudeLimit) {
      magnitude = (magnitude * 10) + static_cast<std::uint64_t>(c - '0');
    }
  }
  std::uint64_t limit = negative ? intMagnitudeLimit : intMagnitudeLimit - 1;
  if (!anyDigit || magnitude > limit) {
    return false;
  }
  auto signedMagnitude = static_cast<std::int64_t>(magnitude);
  value = static_cast<int>(negative ? -signedMagnitude : signedMagnitude);
  return true;
}

namespace {

// ---------------------------------------------------------------- reals

// A double is fixed by its first 768 significant decimal digits and by
// whether any digit after them is non-zero: every value halfway between
// two doubles has fewer digits than that. Keep a margin beyond.
constexpr std::size_t keptDigits = 800;

// Decimal exponents beyond these make every kept mantissa overflow or
// underflow, so clamping there changes no result.
constexpr std::int64_t exponentClamp = 100000;
// The written exponent stops growing here; the digits of a token cannot
// move it back from so far.
constexpr std::int64_t writtenExponentClamp = 1000000000000;

// A real as read so far: value = sign 0.digits x 10^pointPosition, the
// digits starting at the first non-zero one.
struct Mantissa {
  std::array<char, keptDigits> digits{};
  std::size_t kept = 0;
  bool droppedNonZero = false;
  bool anyDigit = false;  // a digit, even a zero, was taken
  std::int64_t pointPosition = 0;
};

void addDigit(Mantissa& mantissa, char digit, bool afterPoint) {
  mantissa.anyDigit = true;
  bool significant = mantissa.kept > 0 || digit != '0';
  if (!significant) {
    // A zero ahead of the first significant digit only moves the point,
    // and only when it follows the point.
    mantissa.pointPosition -= afterPoint ? 1 : 0;
    return;
  }
  if (mantissa.kept < keptDigits) {
    mantissa.digits.at(mantissa.kept++) = digit;
  } else if (digit != '0') {
    mantissa.droppedNonZero = true;
  }
  mantissa.pointPosition += afterPoint ? 0 : 1;
}

// Takes the digits and at most one decimal point.
Mantissa takeMantissa(ConsoleInput& input) {
  Mantissa mantissa;
  bool afterPoint = false;
  for (int c = input.peek();; c = input.advance()) {
    if (isDigit(c)) {
      addDigit(mantissa, static_cast<char>(c), afterPoint);
    } else if (c == '.' && !afterPoint) {
      afterPoint = true;
    } else {
      return mantissa;
    }
  }
}

// Takes the exponent's sign and digits after the 'e'; false when it has
// no digit.
bool takeExponent(ConsoleInput& input, std::int64_t& exponent) {
  bool negative = takeSign(input);
  bool anyDigit = false;
  std::int64_t magnitude = 0;
  for (int c = input.peek(); isDigit(c); c = input.advance()) {
    anyDigit = true;
    if (magnitude < writtenExponentClamp) {
      magnitude = (magnitude * 10) + (c - '0');
    }
  }
  exponent = negative ? -magnitude : magnitude;
  return anyDigit;
}

// The mantissa in a form of bounded length that converts to the same
// double as the whole token.
std::string shortForm(bool negative, const Mantissa& mantissa, std::int64_t exponent) {
  std::string text = negative ? "-0." : "0.";
  if (mantissa.kept == 0) {
    return text + "0";
  }
  text.append(mantissa.digits.data(), mantissa.kept);
  if (mantissa.droppedNonZero) {
    text += '1';
  }
  std::int64_t scale = std::clamp(mantissa.pointPosition + exponent, -exponentClamp, exponentClamp);
  return text + "e" + std::to_string(scale);
}

}  // namespace

bool extractReal(ConsoleInput& input, double& value) {
  bool negative = takeSign(input);
  Mantissa mantissa = takeMantissa(input);
  if (!mantissa.anyDigit) {
    return false;
  }
  std::int64_t exponent = 0;
  int c = input.peek();
  if (c == 'e' || c == 'E') {
    input.take();
    if (!takeExponent(input, exponent)) {
      return false;
    }
  }
  std::string text = shortForm(negative, mantissa, exponent);
  // The C library's strtod rounds some negative halfway cases below the
  // normal doubles to +0 in some builds; fast_float rounds every text
  // correctly and keeps its sign, in every build.
  double converted = 0;
  auto [end, error] = fast_float::from_chars(text.data(), text.data() + text.size(), converted);
  if (error != std::errc() || end != text.data() + text.size()) {
    return false;
  }
  // Too large for a double is a failed read, as it always was; too small
  // reads as zero or a subnormal.
  if (converted == HUGE_VAL || converted == -HUGE_VAL) {
    return false;
  }
  value = converted;
  return true;
}
