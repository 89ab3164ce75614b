#!/usr/bin/env bash
# Builds the program and its tests for another processor with Debian's cross
# compiler, runs the tests under qemu-user, and compares the program's bytes
# with this machine's own build: every transcript, seeded sessions through
# every feature and long Artillery Tables at the extremes.
#
# Usage: cross_check.sh ARCH [SESSIONS]
#   ARCH: a Debian architecture: arm64, armhf, armel, s390x, ppc64el,
#         riscv64, mips64el, mipsel or i386
#   SESSIONS: how many seeded sessions to compare (default 100)
#
# Needs the cross compiler g++-TRIPLE (g++-i686-linux-gnu for i386),
# qemu-user, and ARCH among dpkg's architectures (dpkg --add-architecture
# ARCH, then apt-get update): the target's libedit, ncurses, GoogleTest and
# MPFR are fetched with apt-get download and unpacked into
# build/cross/ARCH/sysroot, so no package of the other architecture is
# installed and its versions need not match this machine's.
# Where apt knows no packages of ARCH, scripts/ci/cross_libraries.sh builds
# them from Debian's source packages instead.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

arch=${1:?usage: cross_check.sh ARCH [SESSIONS]}
sessions=${2:-100}
case $arch in
  arm64) triple=aarch64-linux-gnu qemu=qemu-aarch64 processor=aarch64 ;;
  armhf) triple=arm-linux-gnueabihf qemu=qemu-arm processor=arm ;;
  armel) triple=arm-linux-gnueabi qemu=qemu-arm processor=arm ;;
  s390x) triple=s390x-linux-gnu qemu=qemu-s390x processor=s390x ;;
  ppc64el) triple=powerpc64le-linux-gnu qemu=qemu-ppc64le processor=ppc64le ;;
  riscv64) triple=riscv64-linux-gnu qemu=qemu-riscv64 processor=riscv64 ;;
  mips64el) triple=mips64el-linux-gnuabi64 qemu=qemu-mips64el processor=mips64el ;;
  mipsel) triple=mipsel-linux-gnu qemu=qemu-mipsel processor=mipsel ;;
  i386) triple=i686-linux-gnu qemu=qemu-i386 processor=i686 ;;
  *) echo "cross_check: unknown architecture '$arch'" >&2; exit 2 ;;
esac
# Debian's multiarch folder for i386 is i386-linux-gnu, its cross compiler i686.
multiarch=$triple
[ "$arch" = i386 ] && multiarch=i386-linux-gnu
compiler=$(command -v "$triple-g++" || command -v "$triple-g++-12" || true)
emulator=$(command -v "$qemu" || true)
if [ -z "$compiler" ] || [ -z "$emulator" ]; then
  echo "cross_check: needs $triple-g++ and $qemu (apt-get install g++-$triple qemu-user)" >&2
  exit 2
fi

work=$root/build/cross/$arch
sysroot=$work/sysroot
started=$SECONDS
mkdir -p "$work"

# First, whether the target's double addition rounds to nearest at all.
# GCC 12's software doubles for ARM without a floating-point unit (armel)
# do not always: where one operand is a power of two and the other, of the
# opposite sign, is 2^33 times smaller, the difference loses its leading
# bit and the bit that decides its rounding is taken as 0. This sum is one
# of them; the model's sine and cosine meet such sums near 1.
cat >"$work/addition.cpp" <<'EOF'
#include <cstdio>
int main() {
  volatile double one = 1;
  volatile double small = -0x1.9d1cb32faad8ap-33;
  double sum = one + small;
  if (sum != 0x1.fffffffe62e35p-1) {
    std::printf("1 + %a gives %a, not 0x1.fffffffe62e35p-1\n", small, sum);
    return 1;
  }
  return 0;
}
EOF
"$compiler" -O2 -o "$work/addition" "$work/addition.cpp"
if ! verdict=$("$emulator" -L "/usr/$triple" "$work/addition"); then
  echo "cross_check: $arch's double addition does not round to nearest: $verdict" >&2
  exit 1
fi

# The target's libraries, unpacked as they are, with the /lib half merged
# into /usr/lib and absolute links made relative, so that the linker and
# the loader under qemu find them inside the folder.
# Where this machine's mirrors have no packages of ARCH (riscv64 is on
# Debian 12's ports archive), they are built from Debian's source packages.
if [ ! -f "$sysroot/.complete" ] && ! apt-cache show "libedit-dev:$arch" >/dev/null 2>&1; then
  rm -rf "$sysroot"
  scripts/ci/cross_libraries.sh "$triple" "$sysroot"
  touch "$sysroot/.complete"
fi
if [ ! -f "$sysroot/.complete" ]; then
  rm -rf "$sysroot" "$work/debs"
  mkdir -p "$sysroot" "$work/debs"
  packages=(libedit2 libedit-dev libbsd0 libmd0 libtinfo6 libncurses6 libncursesw6 libncurses-dev
            libgtest-dev libgmp10 libgmp-dev libmpfr6 libmpfr-dev)
  # apt's sandbox user must be able to write where the files land.
  chmod 777 "$work/debs"
  (cd "$work/debs" && apt-get download -q "${packages[@]/%/:$arch}")
  for deb in "$work"/debs/*.deb; do
    dpkg-deb -x "$deb" "$sysroot"
  done
  if [ -d "$sysroot/lib/$multiarch" ]; then
    cp -a "$sysroot/lib/$multiarch/." "$sysroot/usr/lib/$multiarch/"
  fi
  find "$sysroot" -type l -lname '/*' | while read -r link; do
    target=$(readlink "$link")
    ln -sfn "$sysroot/usr/lib/$multiarch/${target##*/}" "$link"
  done
  touch "$sysroot/.complete"
fi

# The programs under qemu find the C and C++ libraries in the cross
# compiler's folder, and the ones above on the library path that qemu
# gives them.
cat >"$work/toolchain.cmake" <<EOF
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR $processor)
set(CMAKE_CXX_COMPILER $compiler)
set(CMAKE_LIBRARY_ARCHITECTURE $multiarch)
set(CMAKE_FIND_ROOT_PATH $sysroot /usr/$triple)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES $sysroot/usr/include/$multiarch)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,$sysroot/usr/lib/$multiarch")
set(CMAKE_CROSSCOMPILING_EMULATOR $emulator -L /usr/$triple -E LD_LIBRARY_PATH=$sysroot/usr/lib/$multiarch)
EOF

jobs=$(($(nproc) < 8 ? $(nproc) : 8))
echo "== $arch: building with $compiler"
cmake -S . -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYQUELL_WERROR=ON >"$work/configure.log"
cmake --build "$work/build" -j "$jobs" >"$work/build.log" || { tail -40 "$work/build.log"; exit 1; }
built=$SECONDS

echo "== $arch: the tests under $qemu"
ctest --test-dir "$work/build" -j "$jobs" --output-on-failure --timeout 1200 >"$work/tests.log" ||
  { grep -A30 -E 'Failed|\*\*\*' "$work/tests.log" | head -80; tail -5 "$work/tests.log"; exit 1; }
grep -E 'tests passed' "$work/tests.log"
tested=$SECONDS

# This machine's own program, for the bytes to compare against.
echo "== $arch: the same bytes as $(uname -m)"
cmake -S . -B "$root/build/cross/host" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DSKYQUELL_TESTS=OFF >/dev/null
cmake --build "$root/build/cross/host" -j "$jobs" --target skyquell >/dev/null
native=$root/build/cross/host/skyquell
foreign=("$emulator" -L "/usr/$triple" -E "LD_LIBRARY_PATH=$sysroot/usr/lib/$multiarch"
         "$work/build/skyquell")

compared=0
differ=0
# Runs one session through both programs, its input on standard input.
compare() {
  local name=$1 input=$2
  shift 2
  local status_native=0 status_foreign=0
  "$native" "$@" <"$input" >"$work/native.out" 2>&1 || status_native=$?
  "${foreign[@]}" "$@" <"$input" >"$work/foreign.out" 2>&1 || status_foreign=$?
  compared=$((compared + 1))
  if ! cmp -s "$work/native.out" "$work/foreign.out" || [ "$status_native" != "$status_foreign" ]; then
    echo "DIFFERS $name (status $status_native here, $status_foreign on $arch)"
    diff "$work/native.out" "$work/foreign.out" | head -10 || true
    differ=$((differ + 1))
  fi
}

. scripts/ci/compared_sessions.sh
compare_every_session "$sessions" "$work"

echo "$arch: $compared runs compared ($transcripts transcripts, $sessions seeded sessions," \
     "${#tables[@]} tables), $differ differ"
echo "$arch: build $((built - started)) s, tests $((tested - built)) s," \
     "comparison $((SECONDS - tested)) s"
[ "$differ" -eq 0 ]
