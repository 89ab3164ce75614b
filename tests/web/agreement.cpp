// Pushes one fixed list of arguments through the model's functions (sine,
// cosine, arc tangent, hypotenuse) and the number reader, and prints, for each, how many results it
// computed and a hash of their bits. Built natively and for WebAssembly; the two builds must print
// the same lines. Lines starting with '#' are figures about the C library of the build (how often
// its function differs from the model's), which may differ between builds and are not compared.
//
// The arguments are made from the raw output of std::mt19937_64, which the
// C++ standard fixes to the bit, and from integer arithmetic alone, so both
// builds make the same list.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "ballistics.h"
#include "console_buffers.h"
#include "numbers.h"
#include "text_input.h"

namespace {

constexpr long resultsPerFunction = 1000000;

// FNV-1a over the bytes of each 64-bit result, lowest byte first.
struct Hash {
  std::uint64_t value = 0xcbf29ce484222325u;
  void add(std::uint64_t bits) {
    for (int byte = 0; byte < 8; ++byte) {
      value = (value ^ ((bits >> (8 * byte)) & 0xffu)) * 0x100000001b3u;
    }
  }
  void add(double result) { add(bitsOf(result)); }
};

using Random = std::mt19937_64;

double anyFinite(Random& random) {
  for (;;) {
    double value = fromBits(random());
    if (std::isfinite(value)) {
      return value;
    }
  }
}

// A double from 0 up to 1, from 53 raw bits: exact in every build.
double unit(Random& random) { return static_cast<double>(random() >> 11) * 0x1p-53; }

// Arguments in radians as the program makes them, and from the whole range.
double angleArgument(Random& random, long i) {
  switch (i % 4) {
    case 0:  // degrees typed at a prompt, converted as the model does
      return ((-720 + (1440 * unit(random))) * PI) / 180;
    case 1:  // twice an elevation, as the range formula takes it
      return 2 * (((90 * unit(random)) * PI) / 180);
    case 2:  // near a multiple of a quarter turn
      return (static_cast<double>(static_cast<std::int64_t>(random() % 2001) - 1000) *
              1.5707963267948966) +
             ((unit(random) - 0.5) * 1e-6);
    default:
      return anyFinite(random);
  }
}

// Ratios as the horizontal angle takes them, and any double.
double ratioArgument(Random& random, long i) {
  if (i % 2 == 0) {
    double dx = (unit(random) - 0.5) * 10000;
    double dy = (unit(random) - 0.5) * 10000;
    return dy / dx;
  }
  return anyFinite(random);
}

void legArguments(Random& random, long i, double& x, double& y) {
  if (i % 2 == 0) {
    x = anyFinite(random);
    y = anyFinite(random);
    return;
  }
  // Legs within 40 binades of each other, anywhere in the range.
  std::uint64_t bits = random();
  std::uint64_t exponent = 1 + ((bits >> 52) % 2000);
  std::uint64_t shorter = exponent - std::min<std::uint64_t>(exponent - 1, random() % 40);
  x = fromBits((exponent << 52) | (bits & ((std::uint64_t{1} << 52) - 1)));
  y = fromBits((shorter << 52) | (random() >> 12));
}

// The first digits of odd multiples of 2^-1075, halfway between the least
// doubles: tokens near them test the reader's rounding below the normals.
constexpr std::array<const char*, 4> halfwayDigits = {
    "2470328229206232720882843964341106861825299013071623822127928e-324",
    "7410984687618698162648531893023320585475897039214871466383785e-324",
    "1235164114603116360441421982170553430912649506535811911063964e-323",
    "1729229760444362904617990775038774803277709309150136675489550e-323",
};

// Appends `count` random decimal digits.
void addDigits(std::string& text, Random& random, std::uint64_t count) {
  for (std::uint64_t i = 0; i < count; ++i) {
    text.push_back(static_cast<char>('0' + (random() % 10)));
  }
}

// A token of the reader: every other one the first digits of a halfway
// point with a few more after them, the others digits with a point and an
// exponent or without.
std::string token(Random& random, long i) {
  std::string text;
  if (random() % 2 != 0) {
    text.push_back('-');
  }
  if (i % 2 == 0) {
    std::string_view halfway = halfwayDigits.at(random() % halfwayDigits.size());
    std::size_t exponentAt = halfway.find('e');
    std::size_t kept = 1 + (random() % exponentAt);
    text.push_back(halfway.front());
    text.push_back('.');
    text.append(halfway.substr(1, kept - 1));
    addDigits(text, random, random() % 4);
    text.append(halfway.substr(exponentAt));
    return text;
  }
  addDigits(text, random, 1 + (random() % 25));
  if (random() % 2 != 0) {
    text.push_back('.');
    addDigits(text, random, random() % 25);
  }
  if (random() % 2 != 0) {
    text.push_back('e');
    text.append(std::to_string(static_cast<std::int64_t>(random() % 700) - 350));
  }
  return text;
}

void report(const char* name, const Hash& hash, long libraryDiffers) {
  std::printf("%s %ld %016llx\n", name, resultsPerFunction,
              static_cast<unsigned long long>(hash.value));
  std::printf("# %s: %ld of %ld differ from the C library's\n", name, libraryDiffers,
              resultsPerFunction);
}

// One of the model's functions of one argument, the C library's for the
// figures, and where its arguments come from.
struct OneArgument {
  const char* name;
  double (*model)(double);
  double (*library)(double);
  double (*argument)(Random&, long);
};

void runOneArgument(const OneArgument& function, std::uint64_t seed) {
  Random random(seed);
  Hash hash;
  long differs = 0;
  for (long i = 0; i < resultsPerFunction; ++i) {
    double x = function.argument(random, i);
    double result = function.model(x);
    hash.add(result);
    differs += bitsOf(result) != bitsOf(function.library(x)) ? 1 : 0;
  }
  report(function.name, hash, differs);
}

void runHypotenuse(std::uint64_t seed) {
  Random random(seed);
  Hash hash;
  long differs = 0;
  for (long i = 0; i < resultsPerFunction; ++i) {
    double x = 0, y = 0;
    legArguments(random, i, x, y);
    double result = hypotenuse(x, y);
    hash.add(result);
    differs += bitsOf(result) != bitsOf(std::hypot(x, y)) ? 1 : 0;
  }
  report("hypotenuse", hash, differs);
}

// Each token read by the console's reader: whether it read, the value, and
// how much of the token it left.
void runReading(std::uint64_t seed) {
  Random random(seed);
  Hash hash;
  long differs = 0;
  for (long i = 0; i < resultsPerFunction; ++i) {
    std::string text = token(random, i);
    ConsoleInput input(readingOf(text));
    double value = 0;
    bool read = extractReal(input, value);
    std::uint64_t left = 0;
    while (input.take() != ConsoleInput::end) {
      ++left;
    }
    hash.add((left << 1) | (read ? 1u : 0u));
    hash.add(read ? value : 0.0);
    double library = std::strtod(text.c_str(), nullptr);
    differs += read && bitsOf(value) != bitsOf(library) ? 1 : 0;
  }
  report("reading", hash, differs);
}

}  // namespace

int main() {
  const OneArgument functions[] = {
      {"sine", sine, [](double x) { return std::sin(x); }, angleArgument},
      {"cosine", cosine, [](double x) { return std::cos(x); }, angleArgument},
      {"arcTangent", arcTangent, [](double x) { return std::atan(x); }, ratioArgument},
  };
  std::uint64_t seed = 1;
  for (const OneArgument& function : functions) {
    runOneArgument(function, seed++);
  }
  runHypotenuse(4);
  runReading(5);
  return 0;
}
