#!/usr/bin/env bash
# Builds Qt (Core, Gui, Widgets, Test) as static MinGW-w64 libraries from
# Debian's own qt6-base source package, once, into a cache folder outside the
# source tree. The folder name carries the Qt version and a digest of the
# build options, so a change of either builds a fresh copy beside the old one.
#
# Usage: static-qt.sh [--prefix | --source]
#   --prefix   only print where the cached Qt lives (built or not)
#   --source   only print the unpacked qtbase sources it is built from, kept
#              beside it for the licence texts and notices they carry
# Prints the install prefix on the last line of standard output.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
toolchain=$(cd "$here/../../cmake/toolchains" && pwd)/mingw-w64-x86_64.cmake
jobs=${KILNWISE_QT_JOBS:-2}

# Debian's host tools (moc, rcc, uic) generate the code, so the target Qt must
# be exactly the version they come from.
qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools 2>/dev/null || true)
[ -n "$qt_version" ] || { echo "error: qt6-base-dev-tools is not installed" >&2; exit 1; }
qt_upstream=${qt_version%%+*}
qt_upstream=${qt_upstream%%-*}

qt_options=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DINPUT_opengl=dynamic
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_vulkan=OFF
    # Debian's source leaves out the header the Windows tablet support needs.
    -DFEATURE_tabletevent=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF
)
compiler_version=$(x86_64-w64-mingw32-g++-posix -dumpfullversion 2>/dev/null || echo none)
key=$(printf '%s\n' "$qt_version" "$compiler_version" "${qt_options[@]}" | sha256sum | cut -c1-12)

cache=${KILNWISE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kilnwise}
prefix=$cache/qt-$qt_upstream-mingw64-static-$key

if [ "${1:-}" = --prefix ]; then
    echo "$prefix"
    exit 0
fi
if [ "${1:-}" = --source ]; then
    find "$cache/src/qt6-base-$qt_version" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' 2>/dev/null | head -n 1
    exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/qt-build.lock"
if ! flock -n 9; then
    echo "Another build of the static Qt is running; waiting for it." >&2
    flock 9
fi

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Source entries mirroring the machine's own binary ones, unless apt already
# knows the source package.
ensure_source_entry() {
    if apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package: qt6-base$'; then
        return 0
    fi
    local base=/etc/apt/sources.list.d/kilnwise-deb-src file
    echo "Adding Debian source entries ($base.*) to fetch qt6-base." >&2
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        # Every stanza whose Types lists "deb" gets a twin of type deb-src.
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             match($0, /(^|\n)Types:[^\n]*/) && substr($0, RSTART, RLENGTH) ~ /[ \t]deb([ \t]|$)/ {
                 before = substr($0, 1, RSTART - 1); after = substr($0, RSTART + RLENGTH)
                 print before (RSTART > 1 ? "\n" : "") "Types: deb-src" after }' "$file"
    done | as_root tee "$base.sources" >/dev/null
    local one_line=""
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] && [ "$file" != "$base.list" ] || continue
        one_line+=$(sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file")$'\n'
    done
    if [ -n "${one_line//$'\n'/}" ]; then
        printf '%s' "$one_line" | as_root tee "$base.list" >/dev/null
    fi
    as_root apt-get update -qq
}

src_root=$cache/src
src_dir=$src_root/qt6-base-$qt_version
if [ ! -f "$src_dir/.complete" ]; then
    ensure_source_entry
    rm -rf "$src_dir" && mkdir -p "$src_dir"
    echo "Fetching Debian's qt6-base $qt_version source package." >&2
    (cd "$src_dir" && apt-get source -qq "qt6-base=$qt_version" >&2)
    touch "$src_dir/.complete"
fi
qtbase=$(find "$src_dir" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
[ -n "$qtbase" ] || { echo "error: no unpacked qt6-base in $src_dir" >&2; exit 1; }

build=$cache/qt-build-$key
rm -rf "$build"
# The build keeps referring to its toolchain file; a copy in the cache keeps
# it independent of the source tree it was started from.
mkdir -p "$cache/toolchains"
cp "$toolchain" "$cache/toolchains/mingw-w64-x86_64-$key.cmake"
toolchain=$cache/toolchains/mingw-w64-x86_64-$key.cmake
echo "Configuring static Qt $qt_upstream for MinGW-w64 in $build." >&2
cmake -S "$qtbase" -B "$build" "${qt_options[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" >&2
echo "Building static Qt with $jobs jobs (about 35 minutes on two cores)." >&2
cmake --build "$build" --parallel "$jobs" >&2
cmake --install "$build" >&2
touch "$prefix/.complete"
rm -rf "$build"
echo "$prefix"
