#!/usr/bin/env bash
# Builds the libraries the program and its tests link against (GMP, MPFR,
# ncurses' terminfo library, libedit with libbsd and libmd, and GoogleTest) for another processor
# from Debian's own source packages, with Debian's cross compiler, into a
# folder laid out as the target's /usr: for an architecture whose packages
# are not on this machine's mirrors (riscv64 is on Debian's ports archive
# in Debian 12, not on its release mirrors).
#
# Usage: cross_libraries.sh TRIPLE SYSROOT
#   TRIPLE: the cross compiler's prefix, e.g. riscv64-linux-gnu
#   SYSROOT: where the libraries go (SYSROOT/usr/include,
#            SYSROOT/usr/lib/TRIPLE), shared as in Debian's packages
#
# The sources come from Debian 12's own archive through apt-get source,
# with a list of its source packages kept in SYSROOT/../sources, so that
# this machine's apt configuration is left as it is. GoogleTest is built
# from /usr/src/googletest (libgtest-dev), the same version as the
# target's package.
set -euo pipefail
triple=${1:?usage: cross_libraries.sh TRIPLE SYSROOT}
sysroot=$(realpath -m "${2:?usage: cross_libraries.sh TRIPLE SYSROOT}")
sources=$sysroot/../sources
jobs=$(($(nproc) < 8 ? $(nproc) : 8))
mkdir -p "$sysroot" "$sources/apt/lists/partial" "$sources/apt/cache/archives/partial"

# A source list of its own, read by apt-get alone through its options.
cat >"$sources/apt/sources.list" <<'EOF'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
EOF
apt=(-o "Dir::Etc::SourceList=$sources/apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
     -o "Dir::State::Lists=$sources/apt/lists" -o "Dir::Cache=$sources/apt/cache"
     -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
find "$sources" -mindepth 1 -maxdepth 1 -type d ! -name apt -exec rm -rf {} +
apt-get "${apt[@]}" -q update >"$sources/apt.log"
(cd "$sources" && apt-get "${apt[@]}" -q source gmp mpfr4 ncurses libmd libbsd libedit >>"$sources/apt.log" 2>&1)

prefix=(--host="$triple" --prefix=/usr --libdir="/usr/lib/$triple" )
flags=(CC="$triple-gcc" CPPFLAGS="-I$sysroot/usr/include" LDFLAGS="-L$sysroot/usr/lib/$triple")
# pkg-config finds the target's libraries, not this machine's.
export PKG_CONFIG_LIBDIR=$sysroot/usr/lib/$triple/pkgconfig PKG_CONFIG_SYSROOT_DIR=$sysroot
# Configures, builds and installs one source package into the folder.
# Debian's GMP and libedit remake their configure scripts (GMP's source
# leaves the manual out, libedit's patches change its checks), as their
# packages do with dh_autoreconf.
build() {
  local folder=${1%/} reconfigure=$2
  shift 2
  echo "== $triple: ${folder##*/}"
  (cd "$folder" && { [ "$reconfigure" = no ] || autoreconf -fi >autoreconf.out 2>&1; } && ./configure "${prefix[@]}" "$@" "${flags[@]}" >configure.out 2>&1 &&
     make -j "$jobs" >make.out 2>&1 && make install DESTDIR="$sysroot" >install.out 2>&1) ||
    { echo "cross_libraries: ${folder##*/} did not build (see $folder/*.out)" >&2; exit 1; }
  # Linker scripts (libbsd's) name their libraries by absolute path: here,
  # inside the folder. libtool's archives do too, and Debian leaves them out.
  rm -f "$sysroot/usr/lib/$triple"/*.la
  { grep -l -s -I "GROUP\|INPUT" "$sysroot/usr/lib/$triple"/*.so || true; } | while read -r script; do
    sed -i "s|\\([ (]\\)/usr/lib/$triple/|\\1$sysroot/usr/lib/$triple/|g" "$script"
  done
}
build "$(echo "$sources"/gmp-*/)" autoreconf
# Thread-safe, as Debian's is: the tests call it from several threads, and
# its configure cannot try the compiler's thread-local storage in a cross
# build, so it would leave that out.
build "$(echo "$sources"/mpfr4-*/)" no --with-gmp="$sysroot/usr" --enable-thread-safe
# The terminfo library apart from the rest of ncurses, looking for terminal
# descriptions where Debian's does (xterm's is in /lib/terminfo).
build "$(echo "$sources"/ncurses-*/)" no --with-terminfo-dirs=/etc/terminfo:/lib/terminfo:/usr/share/terminfo \
      --with-default-terminfo-dir=/usr/share/terminfo --with-termlib --with-shared --without-normal --without-debug --without-cxx --without-cxx-binding \
      --without-ada --without-progs --without-tests --without-manpages --disable-stripping \
      --with-build-cc=gcc
# Debian's libedit looks for tgetent in ncurses, which has it in the terminfo
# library once that is apart.
build "$(echo "$sources"/libmd-*/)" no
build "$(echo "$sources"/libbsd-*/)" no
build "$(echo "$sources"/libedit-*/)" autoreconf LIBS=-ltinfo

echo "== $triple: googletest"
cat >"$sources/googletest.cmake" <<EOF
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${triple%%-*})
set(CMAKE_C_COMPILER $triple-gcc)
set(CMAKE_CXX_COMPILER $triple-g++)
EOF
cmake -S /usr/src/googletest -B "$sources/googletest-build" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$sources/googletest.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_LIBDIR="lib/$triple" -DBUILD_GMOCK=ON >/dev/null
cmake --build "$sources/googletest-build" -j "$jobs" >/dev/null
DESTDIR=$sysroot cmake --install "$sources/googletest-build" >/dev/null
