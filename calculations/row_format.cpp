#include "calculations.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

constexpr int variedWidth = 7;
constexpr int rangeWidth = 10;
constexpr std::string_view columnGap = "        ";
constexpr std::string_view blanks = "                ";
static_assert(variedWidth <= blanks.size() && rangeWidth <= blanks.size());

// The longest field: a sign, 309 integer digits, the point, three decimals.
constexpr std::size_t fieldCapacity = 1 + 309 + 1 + 3;

constexpr int mantissaBits = 52;
constexpr std::uint64_t mantissaMask = (std::uint64_t{1} << mantissaBits) - 1;
constexpr int exponentMask = 0x7ff;
// A biased exponent above this is a magnitude of 2^53 or more, or an
// infinity or a NaN: those go to std::to_chars.
constexpr int largestExactExponent = 1075;

// "00" to "99", so that two digits cost one division.
constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The value in thousandths, rounded as printf rounds: to nearest, an exact
// half to even. A double below 2^53 is m * 2^-s with m below 2^53, so
// m * 1000 fits in 64 bits and the rounding is decided on exact integers.
// False for the magnitudes this cannot hold.
bool toThousandths(std::uint64_t bits, std::uint64_t& thousandths) {
  int biased = static_cast<int>(bits >> mantissaBits) & exponentMask;
  if (biased > largestExactExponent) {
    return false;
  }
  std::uint64_t mantissa = bits & mantissaMask;
  int shift = largestExactExponent - 1;  // subnormal: m * 2^-1074
  if (biased != 0) {
    mantissa |= std::uint64_t{1} << mantissaBits;
    shift = largestExactExponent - biased;
  }
  std::uint64_t scaled = mantissa * 1000;
  if (shift >= 64) {
    // scaled is below 2^63, so the value is below half a thousandth.
    thousandths = 0;
    return true;
  }
  if (shift == 0) {
    thousandths = scaled;
    return true;
  }
  std::uint64_t whole = scaled >> shift;
  std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
  std::uint64_t half = std::uint64_t{1} << (shift - 1);
  if (rest > half || (rest == half && (whole & 1) != 0)) {
    ++whole;
  }
  thousandths = whole;
  return true;
}

// Writes the digits of `thousandths` with the point before the last three,
// backwards, ending just before `end`.
void putDigitsBackwards(char* end, std::uint64_t thousandths) {
  auto fraction = static_cast<std::size_t>(thousandths % 1000);
  std::uint64_t whole = thousandths / 1000;
  char* first = end - 3;
  first[0] = static_cast<char>('0' + fraction / 100);
  std::memcpy(first + 1, digitPairs + 2 * (fraction % 100), 2);
  *--first = '.';
  while (whole >= 100) {
    first -= 2;
    std::memcpy(first, digitPairs + 2 * (whole % 100), 2);
    whole /= 100;
  }
  if (whole >= 10) {
    first -= 2;
    std::memcpy(first, digitPairs + 2 * whole, 2);
  } else {
    *--first = static_cast<char>('0' + whole);
  }
}

// Digits in the integer part of `whole`, at least one.
std::size_t integerDigits(std::uint64_t whole) {
  std::size_t digits = 1;
  for (std::uint64_t power = 10; digits < 20 && whole >= power; power *= 10) {
    ++digits;
  }
  return digits;
}

// The route for infinities, NaNs and the huge values: std::to_chars, which
// writes what "%.3f" does with no C library's printf in between; where the
// C++ library has no to_chars for reals (the WebAssembly build's), its C
// library's printf, musl's, which writes the same.
char* putExactly(char* out, double value, int width) {
  char text[fieldCapacity + 1];
#if __cpp_lib_to_chars >= 201611L
  auto [end, error] =
      std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed, 3);
  (void)error;  // the longest field fits
  auto length = static_cast<std::size_t>(end - text);
#else
  auto length = static_cast<std::size_t>(std::snprintf(text, sizeof text, "%.3f", value));
#endif
  if (length < static_cast<std::size_t>(width)) {
    std::memcpy(out, blanks.data(), static_cast<std::size_t>(width) - length);
    out += static_cast<std::size_t>(width) - length;
  }
  std::memcpy(out, text, length);
  return out + length;
}

// Writes `value` as "%*.3f" would, right-aligned in `width` characters;
// returns the end of what it wrote. A wider value widens the field.
char* putFixed(char* out, double value, int width) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  std::uint64_t thousandths;
  if (!toThousandths(bits, thousandths)) {
    return putExactly(out, value, width);
  }
  std::size_t negative = bits >> 63;
  std::size_t length = negative + integerDigits(thousandths / 1000) + 4;
  if (length < static_cast<std::size_t>(width)) {
    // A fixed run of blanks is cheaper than a copy of varying length; what
    // lands past the padding is overwritten next.
    std::memcpy(out, blanks.data(), blanks.size());
    out += static_cast<std::size_t>(width) - length;
  }
  if (negative != 0) {
    *out = '-';
  }
  putDigitsBackwards(out + length, thousandths);
  return out + length;
}

}  // namespace

char* putArtilleryRow(char* out, double varied, double range) {
  out = putFixed(out, varied, variedWidth);
  std::memcpy(out, columnGap.data(), columnGap.size());
  out += columnGap.size();
  out = putFixed(out, range, rangeWidth);
  *out++ = '\n';
  return out;
}

std::string_view formatArtilleryRow(double varied, double range, ArtilleryRow& row) {
  char* end = putArtilleryRow(row.data(), varied, range);
  return {row.data(), static_cast<std::size_t>(end - row.data())};
}
