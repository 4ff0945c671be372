#!/usr/bin/env bash
# The Debian package: `--target package` makes it; it holds the binary, the data and the manual
# page and declares its run-time dependencies; unpacked into a scratch root, its binary runs
# --version and check from there, and finds its data beside itself from an empty folder.
# Usage: bash deb_test.sh <build directory> <version>
set -euo pipefail
build=$1
version=$2
fail() { echo "deb_test: FAIL: $*" >&2; exit 1; }

root=$(mktemp -d "${TMPDIR:-/tmp}/vedo-deb.XXXXXX")
trap 'rm -rf "$root"' EXIT
# What `--target package` runs, into a folder of the test's own.
(cd "$build" && cpack --config CPackConfig.cmake -B "$root/out") >"$root/package.log" 2>&1 ||
    { cat "$root/package.log" >&2; fail "the package did not build"; }
deb=$(ls "$root"/out/vedo_"$version"_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] && [ -f "$deb" ] || { cat "$root/package.log" >&2; fail "no vedo_${version}_*.deb made"; }

# Control fields.
[ "$(dpkg-deb -f "$deb" Package)" = vedo ] || fail "Package is not vedo"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
grep -q "libc6" <<<"$depends" || fail "Depends ($depends) lacks libc6"
# Every shared library that the two programs name comes from a package that Depends names.
for program in "$build/vedo" "$build/vedo-pdf"; do
    for name in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        lib=$(ldd "$program" | sed -n "s/^[[:space:]]*$name => \(\/[^ ]*\) .*/\1/p")
        [ -n "$lib" ] || continue  # the dynamic loader itself
        # /lib is /usr/lib on a merged system, and dpkg knows each file by one of the two names.
        package=$( (dpkg -S "$lib" || dpkg -S "/usr$lib") 2>/dev/null | head -n 1 | cut -d: -f1) || true
        [ -n "$package" ] || fail "no package holds $lib"
        grep -q "$package" <<<"$depends" || fail "Depends ($depends) lacks $package (for $name)"
    done
done
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no Description"

# Contents.
contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for f in ./usr/bin/vedo ./usr/bin/vedo-pdf ./usr/share/man/man1/vedo.1.gz ./usr/share/vedo/opening.scr \
    ./usr/share/vedo/menu1.scr ./usr/share/vedo/menu2.scr ./usr/share/vedo/HELP.SCR \
    ./usr/share/vedo/vedo.def ./usr/share/vedo/setup.dat ./usr/share/vedo/DEFAULT.RPT; do
    grep -qxF "$f" <<<"$contents" || fail "the package lacks $f"
done
if grep -qE 'vedo_tests|mkscreen|vedo_bench' <<<"$contents"; then fail "test programs in the package"; fi

# Unpacked into a scratch root and run from there.
dpkg-deb -x "$deb" "$root"
vedo=$root/usr/bin/vedo
[ "$("$vedo" --version)" = "vedo $version" ] || fail "--version says $("$vedo" --version)"
"$vedo" check "$root/usr/share/vedo/DEFAULT.RPT" >"$root/check.txt" ||
    fail "check of the shipped DEFAULT.RPT: $(cat "$root/check.txt")"
grep -q "byte for byte" "$root/check.txt" || fail "check said: $(cat "$root/check.txt")"
printf 'broken\r\n' >"$root/BAD.RPT"
status=0
"$vedo" check "$root/BAD.RPT" >/dev/null || status=$?
[ "$status" = 1 ] || fail "check of a broken report ended with $status"
zcat "$root/usr/share/man/man1/vedo.1.gz" >"$root/vedo.1"
grep -q "^.SH EXIT STATUS" "$root/vedo.1" || fail "man page"
grep -q "vedo $version" "$root/vedo.1" || fail "man page version"
# Moved elsewhere as a whole, the installation still finds its data.
mv "$root/usr" "$root/moved"
"$root/moved/bin/vedo" export "$root/moved/share/vedo/DEFAULT.RPT" >"$root/export.json" ||
    fail "export from the moved installation"
grep -q '"SubjectText"' "$root/export.json" || fail "the export holds no SubjectText"
# and its PDF helper beside it: a report made by import, printed into a PDF.
mkdir -p "$root/work/pdfs"
printf '{"PropertyRightsCode": 1, "AppraisalDate": "12/21/26"}' >"$root/work/r.json"
(cd "$root/work" && "$root/moved/bin/vedo" import r.json -o R.RPT &&
    "$root/moved/bin/vedo" print R.RPT --to pdf:pdfs/) 2>"$root/print.txt" ||
    fail "print from the moved installation: $(cat "$root/print.txt")"
[ "$(head -c 5 "$root/work/pdfs/R.pdf")" = "%PDF-" ] || fail "no PDF from the moved installation"
echo "deb_test: passed ($(basename "$deb"): $depends)"
