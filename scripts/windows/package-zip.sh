#!/usr/bin/env bash
# Packs the release zip of a Windows build: the three programs (stripped),
# their manual pages as HTML, a README naming every file, the project's licence,
# Qt's LGPL-3.0 notice with the licence texts, and the notices of the
# third-party code linked in.
# Usage: package-zip.sh <build dir> <qtbase source dir>
# Prints the path of the zip.
set -euo pipefail
build=$(cd "$1" && pwd)
qt_source=$2
root=$(cd "$(dirname "$0")/../.." && pwd)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "error: no project version in $build/CMakeCache.txt" >&2; exit 1; }
[ -d "$qt_source/LICENSES" ] || { echo "error: no Qt sources with licence texts in '$qt_source'" >&2; exit 1; }
qt_package=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
name=Kilnwise-$version-win64
stage=$build/package/$name
zip=$build/$name.zip
rm -rf "$build/package" "$zip"
mkdir -p "$stage"

programs=(kilnwise kilnwise-workbench kilnwise-calc)
for program in "${programs[@]}"; do
    exe=$(find "$build/src" -name "$program.exe" -print -quit)
    [ -n "$exe" ] || { echo "error: $program.exe not built in $build" >&2; exit 1; }
    x86_64-w64-mingw32-strip -o "$stage/$program.exe" "$exe"
done

# The manual pages as HTML, which a double-click opens in the browser: it
# wraps the lines to its window and breaks no word across two of them, as
# a page rendered for a terminal did. The creation date would make every
# zip differ.
for page in "${programs[@]}"; do
    groff -man -Thtml "$root/doc/$page.1" 2>"$build/package/groff-$page.log" |
        sed '/^<!-- CreationDate: /d' >"$stage/$page.html"
    if [ -s "$build/package/groff-$page.log" ]; then
        cat "$build/package/groff-$page.log" >&2
        echo "error: groff warns about doc/$page.1" >&2
        exit 1
    fi
done

cp "$root/LICENSE" "$stage/LICENSE.txt"
cp "$qt_source/LICENSES/LGPL-3.0-only.txt" "$stage/Qt-LGPL-3.0.txt"
cp "$qt_source/LICENSES/GPL-3.0-only.txt" "$stage/Qt-GPL-3.0.txt"

cat >"$stage/Qt-NOTICE.txt" <<NOTICE
Kilnwise $version for Windows uses the Qt Toolkit, version 6.4.2 (Qt Core,
Qt Gui, Qt Widgets and the Windows platform plugin), under the GNU Lesser
General Public License version 3 (Qt-LGPL-3.0.txt, which builds on
Qt-GPL-3.0.txt). Qt is linked statically into kilnwise.exe and
kilnwise-workbench.exe.
Copyright (C) The Qt Company Ltd. and other contributors.

Sources: Qt is built unmodified from Debian's qt6-base source package,
version $qt_package ("apt-get source qt6-base=$qt_package" on Debian 12, or
https://snapshot.debian.org/package/qt6-base/$qt_package/). Kilnwise's own
sources, under the Apache License 2.0 (LICENSE.txt), come with the program.

Relinking: to use Kilnwise with a modified Qt, build that Qt as static
MinGW-w64 libraries and the program against it with scripts/build-windows.sh
from the Kilnwise sources (scripts/windows/static-qt.sh builds the Qt; give
the build your Qt through KILNWISE_QT_PREFIX and the 'windows' CMake preset).
The notices of the third-party code inside Qt are in THIRD-PARTY-NOTICES.txt.
NOTICE

cmake -DQT_SOURCE="$qt_source" -DOUT="$build/package/qt-notices.txt" -P "$root/scripts/windows/qt_notices.cmake"
{
    cat <<HEAD
Third-party code in kilnwise.exe, kilnwise-workbench.exe and kilnwise-calc.exe
(Where the sources are and how to relink against a modified Qt: Qt-NOTICE.txt.)

All three programs carry the C and C++ run-time support of the GNU compiler
collection (libgcc, libstdc++; GPL-3.0 with the GCC Runtime Library
Exception) and the MinGW-w64 run time with its winpthreads library; their
Debian copyright records follow the Qt entries. kilnwise.exe and
kilnwise-workbench.exe also carry Qt (Qt-NOTICE.txt) and the following code
that comes with Qt.

HEAD
    cat "$build/package/qt-notices.txt"
    for record in /usr/share/doc/gcc-mingw-w64-base/copyright /usr/share/doc/mingw-w64-common/copyright; do
        printf '================================================================================\n'
        printf 'Debian copyright record: %s\n\n' "$record"
        cat "$record"
    done
} >"$stage/THIRD-PARTY-NOTICES.txt"

# Each file of the zip on a line of its own, name first: the check below
# reads the names back.
cat >"$stage/README.txt" <<README
Kilnwise $version for 64-bit Windows

Kilnwise computes the carbon potential of a furnace atmosphere from an
oxygen-probe reading. The programs run from this folder as they are:
nothing needs to be installed.

kilnwise.exe             The Kilnwise window. Double-click it to start.
kilnwise-workbench.exe   Kilnwise Workbench: furnace logs with their chart,
                         and the probe tools (setpoint, calibration,
                         cross-check, oxygen), in a window. Double-click it,
                         or drop a log on it.
kilnwise-calc.exe        The same calculation at a command prompt, for furnace
                         logs, setpoints, tables and charts. Open a command
                         prompt in this folder and type: kilnwise-calc --help
                         (Started by a double-click, it says just that.)
kilnwise.html            The manual of the Kilnwise window (opens in a browser).
kilnwise-workbench.html  The manual of Kilnwise Workbench (opens in a browser).
kilnwise-calc.html       The manual of kilnwise-calc (opens in a browser).
README.txt               This file.
LICENSE.txt              The licence of Kilnwise: the Apache License 2.0.
Qt-NOTICE.txt            How the window programs use the Qt toolkit, where Qt's
                         sources are and how to relink against another Qt.
Qt-LGPL-3.0.txt          Qt's licence, the GNU Lesser General Public License 3.
Qt-GPL-3.0.txt           The GNU General Public License 3, which the LGPL
                         builds on.
THIRD-PARTY-NOTICES.txt  The notices of the third-party code in the programs.

kilnwise-calc takes file names in any language's letters. Its messages name
them as given; written to a file or a pipe, they are in UTF-8.
README

# Text files with Windows line ends, which every editor there shows as lines.
for text in "$stage"/*.txt; do
    sed -i 's/\r*$/\r/' "$text"
done

# README.txt names every file of the zip, and none that is not there.
listed=$(sed -n 's/^\([^ ]*\.[a-z]*\)  .*/\1/p' "$stage/README.txt" | sort)
present=$(cd "$stage" && ls | sort)
if [ "$listed" != "$present" ]; then
    echo "error: README.txt does not list the files of the zip (< listed, > present):" >&2
    diff <(echo "$listed") <(echo "$present") >&2 || true
    exit 1
fi

(cd "$build/package" && zip -q -r -X "$zip" "$name")
echo "$zip"
