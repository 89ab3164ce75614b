# The compiler flags of every target: warnings, the arithmetic that keeps
# every printed digit, the sanitizers and the fuzzer's instrumentation when
# asked, and the hardening of a distribution's programs.

# Every printed digit depends on the grouping of the formulas, so no
# contraction into fused multiply-adds and no value-changing optimisation.
add_compile_options(-Wall -Wextra -Wpedantic -ffp-contract=off)
# The options that let the compiler regroup, approximate or drop the
# special values are refused by name: clang's parts of -ffast-math define
# no macro for ballistics.h to see. (The flags of a build type, such as
# CMAKE_CXX_FLAGS_RELEASE, count too.)
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
set(value_changing_flags
    "(^| )(-Ofast|-ffast-math|-funsafe-math-optimizations|-fassociative-math|-freciprocal-math|"
    "-fno-signed-zeros|-ffinite-math-only|-fno-honor-infinities|-fno-honor-nans|-fapprox-func|"
    "-ffp-model=fast|-menable-unsafe-fp-math)( |$)")
string(JOIN "" value_changing_flags ${value_changing_flags})
foreach(flags IN ITEMS "${CMAKE_CXX_FLAGS}" "${CMAKE_CXX_FLAGS_${build_type}}")
  if(flags MATCHES "${value_changing_flags}")
    message(FATAL_ERROR "${CMAKE_MATCH_2} would change the printed numbers, which rest on IEEE 754 "
                        "double arithmetic done as written: build without it (nor -Ofast, "
                        "-ffast-math or any of its parts)")
  endif()
endforeach()
if(SKYQUELL_WERROR)
  add_compile_options(-Werror)
endif()
# Debugging data in the DWARF 4 format where the compiler's default is 5,
# which Debian 12's valgrind 3.19 cannot read from clang's objects. Only the
# format: whether there is debugging data at all is the build type's.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND NOT EMSCRIPTEN)
  add_compile_options(-fdebug-default-version=4)
endif()
if(EMSCRIPTEN)
  # The end of input and write errors unwind by exceptions, which
  # emscripten leaves off unless asked.
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
endif()
if(SKYQUELL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(SKYQUELL_FUZZ)
  # Coverage instrumentation for the fuzzer everywhere; only the fuzz
  # target itself links libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# The usual hardening of a distribution's programs: a position-independent
# executable, a stack protector, checked string and memory calls, and
# relocations resolved and made read-only at start. The checked calls need
# the optimiser, and the sanitizers check the same faults better. None of
# it exists for WebAssembly, whose runtime checks every memory access and
# keeps the call stack out of the program's reach.
if(NOT EMSCRIPTEN)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong)
  if(NOT SKYQUELL_SANITIZE AND NOT SKYQUELL_FUZZ)
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>
                        $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  endif()
  if(WIN32)
    # Windows has no ELF relocations to make read-only; its own hardening
    # is address space randomisation (high-entropy, 64-bit) and a stack and
    # heap that cannot be run. The stack protector's runtime is linked in,
    # with the compiler's and the C++ library's, so skyquell.exe runs alone.
    add_link_options(-static -fstack-protector-strong LINKER:--dynamicbase LINKER:--nxcompat
                     LINKER:--high-entropy-va)
    # No link time in the program's header, so that every build of the
    # release makes the same bytes.
    add_link_options(LINKER:--no-insert-timestamp)
  else()
    add_link_options(LINKER:-z,relro LINKER:-z,now)
  endif()
endif()
