// Cost per call of the model's sine, cosine and arc tangent against the C
// library's, on the same arguments, run side by side: a few rounds each,
// alternating, and the medians of the times and of the rounds' ratios.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "ballistics.h"

namespace {

using Function = double (*)(double);

// Nanoseconds per call over the arguments; the sum keeps the calls.
double nanoseconds(Function f, const std::vector<double>& arguments, double& sum) {
  // A steady clock is used because it never steps backwards, so a clock adjustment during the loop
  // cannot distort the elapsed time.
  auto start = std::chrono::steady_clock::now();
  for (double x : arguments) {
    sum += f(x);
  }
  std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / static_cast<double>(arguments.size());
}

// Takes its own copy, so sorting leaves the caller's order alone. The list must not be empty.
// Seven values give index 3, the true middle; an even count gives the upper of the middle two.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void compare(const char* name, Function ours, Function library, const std::vector<double>& xs,
             int rounds) {
  std::vector<double> oursTimes;
  std::vector<double> libraryTimes;
  std::vector<double> ratios;
  double sum = 0;
  for (int round = 0; round < rounds; ++round) {
    // Both functions are timed back to back in each round, so a slow spell of the machine tends to
    // hit both and largely cancels in that round's ratio. Below 1 means ours was faster.
    double a = nanoseconds(ours, xs, sum);
    double b = nanoseconds(library, xs, sum);
    oursTimes.push_back(a);
    libraryTimes.push_back(b);
    ratios.push_back(a / b);
  }
  // The ratio column is the median of the rounds' ratios, not the quotient of the two medians:
  // rounds of 10/20, 30/40 and 20/25 give 0.75, while the medians 20 and 25 would give 0.80.
  // Testing the sum makes the output depend on it.
  std::printf("%-34s %8.1f %8.1f %8.2f%s\n", name, median(oursTimes), median(libraryTimes),
              median(ratios), sum == 0.5 ? " " : "");
}

// The standard function is overloaded; a wrapper fixes the double version and matches the Function
// pointer type.
double glibcSine(double x) { return std::sin(x); }
double glibcCosine(double x) { return std::cos(x); }
double glibcArcTangent(double x) { return std::atan(x); }

}  // namespace

int main(int argc, char** argv) {
  std::size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000000;
  int rounds = argc > 2 ? std::atoi(argv[2]) : 7;
  std::mt19937_64 random(20261222);
  std::uniform_real_distribution<double> degrees(-720, 720);
  std::vector<double> headings(count);
  std::vector<double> table(count);
  std::vector<double> large(count);
  std::vector<double> ratios(count);
  double angle = 45;
  for (std::size_t i = 0; i < count; ++i) {
    headings[i] = (degrees(random) * PI) / 180;
    // Twice the elevation in radians, the sine's argument in the range formula. A million steps
    // take the angle from 45 to about 145 degrees.
    table[i] = 2 * ((angle * PI) / 180);
    angle += 0.0001;
    // The exponent stops at 1023 because a factor below 2 then stays finite; 1024 would overflow
    // to infinity.
    large[i] = std::ldexp(std::uniform_real_distribution<double>(1, 2)(random),
                          std::uniform_int_distribution<int>(20, 1023)(random));
    // The divisor is at least 1, so the quotient is finite and stays within 5000 of zero.
    ratios[i] = std::uniform_real_distribution<double>(-5000, 5000)(random) /
                std::uniform_real_distribution<double>(1, 5000)(random);
  }
  std::printf("%zu arguments, %d rounds; nanoseconds per call, medians\n", count, rounds);
  std::printf("%-34s %8s %8s %8s\n", "", "ours", "glibc", "ratio");
  compare("sine, headings -720..720 degrees", sine, glibcSine, headings, rounds);
  compare("cosine, headings", cosine, glibcCosine, headings, rounds);
  compare("sine, an angle table's rows", sine, glibcSine, table, rounds);
  compare("sine, 2^20 to 2^1024", sine, glibcSine, large, rounds);
  compare("arc tangent, ratios of points", arcTangent, glibcArcTangent, ratios, rounds);
  return 0;
}
