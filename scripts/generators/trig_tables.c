// Prints the constant tables of ballistics/trigonometry.cpp, computed with
// MPFR at far more precision than any of them keeps. Run by
// scripts/generators/trig_tables.sh; its output is committed as source.
#include <mpfr.h>
#include <stdint.h>
#include <stdio.h>

enum { precision = 2048, wideLimbs = 11, twoOverPiWords = 48, steps = 204 };

// The nearest double to x, and the nearest double to what is left.
static void printPair(const mpfr_t x) {
  mpfr_t rest;
  mpfr_init2(rest, precision);
  double high = mpfr_get_d(x, MPFR_RNDN);
  mpfr_sub_d(rest, x, high, MPFR_RNDN);
  double low = mpfr_get_d(rest, MPFR_RNDN);
  printf("    {%a, %a},\n", high, low);
  mpfr_clear(rest);
}

// f(i/256) for each step i, each as a double and the rest; the caller
// closes the table.
static void printSteps(const char* name, int (*f)(mpfr_t, const mpfr_t, mpfr_rnd_t)) {
  mpfr_t angle, value;
  mpfr_inits2(precision, angle, value, (mpfr_ptr)0);
  printf("constexpr double %s[%d][2] = {\n", name, steps);
  for (int i = 0; i < steps; ++i) {
    mpfr_set_ui(angle, i, MPFR_RNDN);
    mpfr_div_2ui(angle, angle, 8, MPFR_RNDN);
    f(value, angle, MPFR_RNDN);
    printPair(value);
  }
  mpfr_clears(angle, value, (mpfr_ptr)0);
}

// x as two numbers of `bits` bits, the first rounded as `first` says, and
// the double nearest what is left; x is used up.
static void printShortParts(const char* name, mpfr_t x, mpfr_prec_t bits, mpfr_rnd_t first) {
  mpfr_t part;
  mpfr_init2(part, bits);
  double parts[3];
  for (int i = 0; i < 2; ++i) {
    mpfr_set(part, x, i == 0 ? first : MPFR_RNDN);
    parts[i] = mpfr_get_d(part, MPFR_RNDN);
    mpfr_sub_d(x, x, parts[i], MPFR_RNDN);
  }
  parts[2] = mpfr_get_d(x, MPFR_RNDN);
  mpfr_clear(part);
  printf("constexpr double %s[3] = {%a, %a, %a};\n", name, parts[0], parts[1], parts[2]);
}

// atan(i/64), exactly as far as the precision goes.
static void arcTangentOfStep(mpfr_t value, int i) {
  mpfr_set_ui(value, i, MPFR_RNDN);
  mpfr_div_2ui(value, value, 6, MPFR_RNDN);
  mpfr_atan(value, value, MPFR_RNDN);
}

// x, at least 0 and below 2^32, as eleven 32-bit limbs from the least
// significant: ten of fraction, one of whole part; truncated.
static void printWide(const mpfr_t x, const char* end) {
  mpfr_t scaled;
  mpfr_init2(scaled, precision);
  mpfr_mul_2ui(scaled, x, 320, MPFR_RNDN);
  mpfr_floor(scaled, scaled);
  printf("    {{");
  for (int limb = 0; limb < wideLimbs; ++limb) {
    mpfr_t part;
    mpfr_init2(part, precision);
    mpfr_fmod_ui(part, scaled, 4294967296UL, MPFR_RNDN);
    printf("0x%08lxU%s", mpfr_get_ui(part, MPFR_RNDN), limb + 1 < wideLimbs ? ", " : "");
    mpfr_sub(scaled, scaled, part, MPFR_RNDN);
    mpfr_div_2ui(scaled, scaled, 32, MPFR_RNDN);
    mpfr_clear(part);
  }
  printf("}}%s\n", end);
  mpfr_clear(scaled);
}

int main(void) {
  mpfr_t pi, value, angle;
  mpfr_inits2(precision, pi, value, angle, (mpfr_ptr)0);
  mpfr_const_pi(pi, MPFR_RNDN);

  printf("// Made by scripts/generators/trig_tables.sh with MPFR; do not edit.\n\n");
  printf("// The bits of 2/pi after the point, 32 to a word, the first bit the\n");
  printf("// highest of the first word.\n");
  printf("constexpr std::uint32_t twoOverPiBits[%d] = {\n", twoOverPiWords);
  mpfr_ui_div(value, 2, pi, MPFR_RNDN);
  for (int word = 0; word < twoOverPiWords; ++word) {
    mpfr_mul_2ui(value, value, 32, MPFR_RNDN);
    mpfr_t whole;
    mpfr_init2(whole, precision);
    mpfr_floor(whole, value);
    printf("    0x%08lxU,\n", mpfr_get_ui(whole, MPFR_RNDN));
    mpfr_sub(value, value, whole, MPFR_RNDN);
    mpfr_clear(whole);
  }
  printf("};\n\n");

  printf("// pi/2 as the sum of three doubles.\n");
  mpfr_div_2ui(value, pi, 1, MPFR_RNDN);
  printShortParts("halfPi", value, 53, MPFR_RNDN);
  printf("\n");

  printf("// pi/2 as two numbers of 33 bits and a double, so that their\n");
  printf("// products by a whole number below 2^20 are exact but the last.\n");
  mpfr_div_2ui(value, pi, 1, MPFR_RNDN);
  printShortParts("halfPiShort", value, 33, MPFR_RNDZ);
  printf("\n");

  printf("// pi/512, the quick estimate's step, as two numbers of 35 bits and a\n");
  printf("// double, so that their products by a whole number below 2^18 are\n");
  printf("// exact but the last; and the steps in a radian.\n");
  mpfr_div_2ui(value, pi, 9, MPFR_RNDN);
  printShortParts("quickStep", value, 35, MPFR_RNDN);
  mpfr_ui_div(value, 512, pi, MPFR_RNDN);
  printf("constexpr double quickStepsPerRadian = %a;\n\n", mpfr_get_d(value, MPFR_RNDN));

  printf("// sin(i pi/512) for i from 0 to 256, each as a double and the rest.\n");
  printf("constexpr double sinesOfQuickSteps[257][2] = {\n");
  for (int i = 0; i <= 256; ++i) {
    mpfr_mul_ui(angle, pi, i, MPFR_RNDN);
    mpfr_div_2ui(angle, angle, 9, MPFR_RNDN);
    mpfr_sin(value, angle, MPFR_RNDN);
    printPair(value);
  }
  printf("};\n\n");

  printf("// pi/4 and pi/2, wide.\n");
  printf("constexpr Wide quarterPiWide = \n");
  mpfr_div_2ui(value, pi, 2, MPFR_RNDN);
  printWide(value, ";");
  printf("constexpr Wide halfPiWide = \n");
  mpfr_div_2ui(value, pi, 1, MPFR_RNDN);
  printWide(value, ";");
  printf("\n");

  printf("// sin(i/256) and cos(i/256), each as a double and the rest.\n");
  printSteps("sinesOfSteps", mpfr_sin);
  printf("};\n");
  printSteps("cosinesOfSteps", mpfr_cos);
  printf("};\n\n");

  printf("// atan(i/64), as a double and the rest, and wide.\n");
  printf("constexpr double arcTangentsOfSteps[%d][2] = {\n", 65);
  for (int i = 0; i <= 64; ++i) {
    arcTangentOfStep(value, i);
    printPair(value);
  }
  printf("};\n");
  printf("constexpr Wide arcTangentsOfStepsWide[%d] = {\n", 65);
  for (int i = 0; i <= 64; ++i) {
    arcTangentOfStep(value, i);
    printWide(value, ",");
  }
  printf("};\n");
  mpfr_clears(pi, value, angle, (mpfr_ptr)0);
  return 0;
}
