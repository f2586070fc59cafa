#!/usr/bin/env bash
# Builds Kilnwise for 64-bit Windows on Debian: installs what is missing,
# builds the static Qt once (cached outside the tree, about 35 minutes on two
# cores), cross-builds kilnwise.exe, kilnwise-workbench.exe and
# kilnwise-calc.exe with MinGW-w64, runs the Windows test suites under Wine,
# packs the release zip, builds the setup program from the same files and
# checks it under Wine.
#
# Usage: scripts/build-windows.sh [--no-tests]
# Result: build/windows/Kilnwise-<version>-win64.zip
#         build/windows/Kilnwise-<version>-win64-setup.exe
set -euo pipefail
cd "$(dirname "$0")/.."
run_tests=true
[ "${1:-}" = --no-tests ] && run_tests=false

packages=(
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64
    cmake ninja-build qt6-base-dev qt6-base-dev-tools googletest dpkg-dev
    xvfb xdotool openbox x11-utils groff zip fonts-dejavu-core nsis
)
missing=()
for pkg in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing missing Debian packages: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

qt_prefix=$(scripts/windows/static-qt.sh --prefix)
if [ ! -f "$qt_prefix/.complete" ]; then
    echo "== static Qt for MinGW-w64: not cached yet, building it once into $qt_prefix"
    echo "   (about 35 minutes on two cores, download included; later builds reuse it)"
fi
qt_started=$SECONDS
mkdir -p build
if ! qt_prefix=$(scripts/windows/static-qt.sh 2>build/static-qt.log | tail -n 1) || [ ! -f "$qt_prefix/.complete" ]; then
    tail -n 30 build/static-qt.log >&2
    echo "error: the static Qt build failed (log: build/static-qt.log)" >&2
    exit 1
fi
if [ $((SECONDS - qt_started)) -gt 60 ]; then
    echo "   static Qt built in $(((SECONDS - qt_started) / 60)) min"
fi
export KILNWISE_QT_PREFIX=$qt_prefix

echo "== Windows build (MinGW-w64, static)"
cmake --preset windows -DKILNWISE_QT_PREFIX="$qt_prefix" >/dev/null
cmake --build --preset windows -j2

if [ "$run_tests" = true ]; then
    # The end-to-end test takes its screenshots with the Linux build's tool.
    if [ -f build/default/build.ninja ] || cmake --preset default >/dev/null; then
        cmake --build build/default --target kilnwise_xshot >/dev/null ||
            echo "warning: no native screenshot tool; the Wine end-to-end test will be skipped" >&2
    fi
    echo "== Windows test suites under Wine"
    # Wine needs an X display for windows of any kind; a private one serves.
    # The setup program's checks (label "setup") need it packed: they run last.
    xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" ctest --preset windows -j2 -LE '^setup$'
fi

echo "== release zip"
scripts/windows/package-zip.sh build/windows "$(scripts/windows/static-qt.sh --source)"

echo "== setup program"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
scripts/windows/package-setup.sh "build/windows/package/Kilnwise-$version-win64" "$version" \
    "build/windows/Kilnwise-$version-win64-setup.exe"

if [ "$run_tests" = true ]; then
    echo "== setup program under Wine: install, upgrade, uninstall"
    setup_started=$SECONDS
    xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" ctest --preset windows -L '^setup$'
    echo "   setup checks took $((SECONDS - setup_started)) s"
fi
