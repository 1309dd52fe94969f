#!/usr/bin/env bash
# Builds the Windows installer and archive for the checks beside this script, into BUILD-DIR, around
# the small Win32 program in standin/ while the Windows build of STELVAR itself is not there, and the
# window-tree inspector the checks read windows with, as BUILD-DIR/window_tree.exe.
#   build_packages.sh SOURCE-DIR BUILD-DIR VERSION MAINTAINER HOMEPAGE
set -euo pipefail
source=$1 build=$2 version=$3 maintainer=$4 homepage=$5
# The flags of the Linux build are no flags for MinGW.
unset CFLAGS CXXFLAGS LDFLAGS
cmake -S "$source/tests/packaging/windows/standin" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DSTELVAR_VERSION="$version" -DSTELVAR_MAINTAINER="$maintainer" -DSTELVAR_HOMEPAGE="$homepage"
cmake --build "$build" --target windows_packages
x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -municode -static -o "$build/window_tree.exe" \
    "$source/tests/e2e/win32/WindowTree.cpp"
