# The compiler flags of every target: warnings, the arithmetic that keeps
# every printed digit, the sanitizers and the fuzzer's instrumentation when
# asked, and the hardening of a distribution's programs.

# Every printed digit depends on the grouping of the formulas, so no
# contraction into fused multiply-adds and no value-changing optimisation.
add_compile_options(-Wall -Wextra -Wpedantic -ffp-contract=off)
if(SKYQUELL_WERROR)
  add_compile_options(-Werror)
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
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
