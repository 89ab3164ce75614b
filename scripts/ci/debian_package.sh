#!/usr/bin/env bash
# Builds the Debian source and binary packages of the checkout's last commit
# as a distribution would: in a fresh clone, from an upstream tarball of that
# commit without debian/, by dpkg-buildpackage. Leaves the .orig.tar.gz,
# .debian.tar.xz, .dsc, .deb files, .buildinfo and .changes in OUT_DIR.
#
# Usage: debian_package.sh OUT_DIR   (DEB_BUILD_OPTIONS is passed on, e.g.
#                                     parallel=8 or nocheck)
set -euo pipefail
out=$(realpath "${1:?usage: debian_package.sh OUT_DIR}")
checkout=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
mkdir -p "$out"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone --quiet --no-local "$checkout" "$work/skyquell"
cd "$work/skyquell"

# The upstream version is the changelog's without its Debian revision.
version=$(dpkg-parsechangelog --show-field Version)
upstream=${version%-*}
# The upstream tarball leaves debian/ out, as a Debian revision may change
# it without a new upstream release.
git archive --format=tar --prefix="skyquell-$upstream/" HEAD ':(exclude)debian' |
  gzip -9n >"../skyquell_$upstream.orig.tar.gz"

dpkg-buildpackage -us -uc
cd ..
cp skyquell_"$upstream".orig.tar.gz skyquell_"$version".* skyquell_"$version"_*.* \
  skyquell-dbgsym_"$version"_*.deb "$out/"
