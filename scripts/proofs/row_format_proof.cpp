// The long proof of the table's row formatter: every family of the unit
// tests at a count given on the command line, each value held to snprintf
// in both columns. Prints what it checked; exits 1 if any value differs.
//
// Usage: row_format_proof [COUNT] [SEED]
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "row_cases.h"

namespace {

template <typename Family>
bool prove(const char* name, Family family) {
  rowcases::Comparison comparison;
  family(comparison);
  std::printf("%-24s %14" PRIu64 " values, %" PRIu64 " differ", name, comparison.checked,
              comparison.differing);
  if (comparison.differing != 0) {
    std::printf(" (the first: %a)", comparison.firstDiffering);
  }
  std::printf("\n");
  return comparison.differing == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
  std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261222;
  std::mt19937_64 generator(seed);
  std::printf("count %" PRIu64 ", seed %" PRIu64 "; each value in both columns\n", count, seed);
  bool same = true;
  same &= prove("zeros and subnormals",
                [&](auto& c) { rowcases::zerosAndSubnormals(count, generator, c); });
  same &= prove("halfways", [&](auto& c) { rowcases::halfways(count / 100 + 1, generator, c); });
  same &= prove("near the field widths", [&](auto& c) { rowcases::nearFieldWidths(c); });
  same &=
      prove("random bit patterns", [&](auto& c) { rowcases::randomPatterns(count, generator, c); });
  std::printf(same ? "every row equals snprintf's\n" : "ROWS DIFFER FROM SNPRINTF\n");
  return same ? 0 : 1;
}
