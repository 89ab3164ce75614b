# The web build's toolchain: emscripten's own, found beside the emcc on the
# PATH (Debian's emcc is a link into /usr/share/emscripten; an emsdk's sits
# in its emscripten folder), so the preset names no folder of its own.
find_program(SKYQUELL_EMCC emcc REQUIRED)
file(REAL_PATH "${SKYQUELL_EMCC}" emcc)
get_filename_component(emscripten_root "${emcc}" DIRECTORY)
include("${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")

# emscripten's optimiser runs under node and needs acorn, which Debian keeps
# among its own node modules (node-acorn), where node does not look by
# itself. Found once here, for the compiler checks of the configure step and
# for every link (CMakeLists.txt); an emsdk brings its own, and needs none.
find_path(SKYQUELL_SYSTEM_NODE_MODULES acorn/package.json PATHS /usr/share/nodejs
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(SKYQUELL_SYSTEM_NODE_MODULES)
  set(ENV{NODE_PATH} "${SKYQUELL_SYSTEM_NODE_MODULES}")
endif()
