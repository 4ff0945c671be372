#!/usr/bin/env bash
# The Debian package: `--target package` makes it; lintian finds no error and no warning in it;
# it holds the binary, its helper in libexec, the data, the manual page, the copyright file, the
# changelog and the bash completion, and declares its run-time dependencies; unpacked into a
# scratch root, its binary runs --version and check from there, and finds its data and its helper
# beside itself from an empty folder; its export of the shipped report validates against the
# schema it installs.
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

# Debian's policy, as lintian checks it: no error and no warning. Its informational notes are
# shown, for a look.
lintian --tag-display-limit 0 --display-info --pedantic --fail-on error,warning "$deb" >"$root/lintian.txt" 2>&1 ||
    { grep -v 'running with root privileges' "$root/lintian.txt" >&2; fail "lintian: errors or warnings"; }
grep -v 'running with root privileges' "$root/lintian.txt" || true

# Control fields.
[ "$(dpkg-deb -f "$deb" Package)" = vedo ] || fail "Package is not vedo"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
grep -q "libc6" <<<"$depends" || fail "Depends ($depends) lacks libc6"
# Every shared library that the two programs name comes from a package that Depends names.
for program in "$build/vedo" "$build/vedo-pdf" "$build/vedo-uad" "$build/vedo-comps"; do
    for name in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        lib=$(ldd "$program" | sed -n "s/^[[:space:]]*$name => \(\/[^ ]*\) .*/\1/p")
        [ -n "$lib" ] || continue  # the dynamic loader itself
        # /lib is /usr/lib on a merged system, and dpkg knows each file by one of the two names.
        package=$( (dpkg -S "$lib" || dpkg -S "/usr$lib") 2>/dev/null | head -n 1 | cut -d: -f1) || true
        [ -n "$package" ] || fail "no package holds $lib"
        grep -q "$package" <<<"$depends" || fail "Depends ($depends) lacks $package (for $name)"
    done
done
# And the library vedo-comps loads by its name when a store is on a server.
grep -q "libpq5" <<<"$depends" || fail "Depends ($depends) lacks libpq5 (for a store on a server)"
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no Description"
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[[ $maintainer =~ ^[^\<]+\ \<[^@\>]+@[^@\>]+\.[^@\>]+\>$ ]] || fail "Maintainer is \"$maintainer\""
dpkg-deb -f "$deb" Description | awk 'length > 80 { bad = 1 } END { exit bad }' ||
    fail "a description line is longer than 80 characters"

# Contents.
contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for f in ./usr/bin/vedo ./usr/libexec/vedo/vedo-pdf ./usr/libexec/vedo/vedo-uad \
    ./usr/libexec/vedo/vedo-comps \
    ./usr/share/man/man1/vedo.1.gz \
    ./usr/share/vedo/opening.scr ./usr/share/vedo/menu1.scr ./usr/share/vedo/menu2.scr \
    ./usr/share/vedo/HELP.SCR ./usr/share/vedo/vedo.def ./usr/share/vedo/setup.dat \
    ./usr/share/vedo/DEFAULT.RPT ./usr/share/vedo/report.schema.json \
    ./usr/share/doc/vedo/copyright ./usr/share/doc/vedo/changelog.gz \
    ./usr/share/bash-completion/completions/vedo; do
    grep -qxF "$f" <<<"$contents" || fail "the package lacks $f"
done
# The helper no user runs is not on the PATH.
for helper in vedo-pdf vedo-uad vedo-comps; do
    if grep -qxF ./usr/bin/$helper <<<"$contents"; then fail "$helper is in /usr/bin"; fi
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
# The copyright file names the project's licence and those of what the binary holds built in.
copyright=$root/usr/share/doc/vedo/copyright
head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
for licence in Expat 'GPL-3+ with GCC-exception-3.1' BSD-3-clause; do
    grep -qxF "License: $licence" "$copyright" || fail "the copyright file lacks the licence $licence"
done
zcat "$root/usr/share/doc/vedo/changelog.gz" | head -n 1 | grep -q "^vedo ($version) " ||
    fail "the changelog does not begin with version $version"
# The completion offers the commands and each command's options.
if [ -f /usr/share/bash-completion/bash_completion ]; then
    completions=$(bash -c '
        source /usr/share/bash-completion/bash_completion
        source "$1"
        complete_words() {
            COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
            COMPREPLY=(); _vedo vedo "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
            echo "${COMPREPLY[*]}"
        }
        complete_words vedo ""
        complete_words vedo print --
        complete_words vedo print A.RPT --side ""
        complete_words vedo check A.RPT --
        complete_words vedo import --
        complete_words vedo export A.RPT --
        complete_words vedo comps ""
        complete_words vedo comps search --
        complete_words vedo comps import --
        complete_words vedo --' _ "$root/usr/share/bash-completion/completions/vedo")
    [ "$completions" = "print check export import comps
--side --to --names-from --help
1 2 both
--uad --schema --help
--output --force --uad --help
--output --schema --uad --with-pdf --help
index import search
--text --price --sold-after --area --rooms --limit --json --db --settings --help
--uad --db --settings --help
--help --version" ] || fail "the completion offers: $completions"
fi
zcat "$root/usr/share/man/man1/vedo.1.gz" >"$root/vedo.1"
grep -q "^.SH EXIT STATUS" "$root/vedo.1" || fail "man page"
grep -q "vedo $version" "$root/vedo.1" || fail "man page version"
# Moved elsewhere as a whole, the installation still finds its data.
mv "$root/usr" "$root/moved"
"$root/moved/bin/vedo" export "$root/moved/share/vedo/DEFAULT.RPT" >"$root/export.json" ||
    fail "export from the moved installation"
grep -q '"subject": {' "$root/export.json" || fail "the export holds no subject section"
# The schema installed beside the data is the one the program writes, and the export of the
# shipped report validates against it.
schema=$root/moved/share/vedo/report.schema.json
[ -f "$schema" ] || fail "no report.schema.json beside the data"
"$root/moved/bin/vedo" export --schema | cmp -s - "$schema" ||
    fail "the installed schema is not what export --schema writes"
findings=$(python3 "$(dirname "$0")/../support/schema_findings.py" "$schema" "$root/export.json") ||
    fail "python3 could not validate the export"
[ -z "$findings" ] || fail "the export does not validate against the schema: $findings"
# and its PDF helper beside it: a report made by import, printed into a PDF.
mkdir -p "$root/work/pdfs"
printf '{"version": 2, "subject": {"property_rights": 1}, "reconciliation": {"appraisal_date": "12/21/26"}}' \
    >"$root/work/r.json"
(cd "$root/work" && "$root/moved/bin/vedo" import r.json -o R.RPT &&
    "$root/moved/bin/vedo" print R.RPT --to pdf:pdfs/) 2>"$root/print.txt" ||
    fail "print from the moved installation: $(cat "$root/print.txt")"
[ "$(head -c 5 "$root/work/pdfs/R.pdf")" = "%PDF-" ] || fail "no PDF from the moved installation"
# and its XML helper: the same report as the data standard's XML.
(cd "$root/work" && "$root/moved/bin/vedo" export --uad R.RPT -o r.xml) 2>"$root/uad.txt" ||
    fail "export --uad from the moved installation: $(cat "$root/uad.txt")"
grep -q '<MESSAGE xmlns="http://www.mismo.org/residential/2009/schemas"' "$root/work/r.xml" ||
    fail "no MESSAGE from the moved installation"
(cd "$root/work" && "$root/moved/bin/vedo" import --uad r.xml -o R2.RPT) 2>"$root/uad.txt" ||
    fail "import --uad from the moved installation: $(cat "$root/uad.txt")"
cmp -s "$root/work/R.RPT" "$root/work/R2.RPT" || fail "export --uad and import --uad changed R.RPT"
# and its store helper: the folder indexed, its report found.
(cd "$root/work" && "$root/moved/bin/vedo" comps --db c.db index . &&
    "$root/moved/bin/vedo" comps --db c.db search --json) >"$root/comps.txt" 2>&1 ||
    fail "comps from the moved installation: $(cat "$root/comps.txt")"
grep -q '"report": ".*R2\?.RPT"' "$root/comps.txt" || fail "comps found: $(cat "$root/comps.txt")"
# and check --uad validates there through the same helper: against a schema of any MESSAGE, and
# its findings (a report with no subject address) give status 1.
cat >"$root/work/any.xsd" <<'XSD'
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" elementFormDefault="qualified"
           targetNamespace="http://www.mismo.org/residential/2009/schemas">
  <xs:element name="MESSAGE"><xs:complexType><xs:sequence>
    <xs:any processContents="skip" minOccurs="0" maxOccurs="unbounded"/>
  </xs:sequence><xs:anyAttribute processContents="skip"/></xs:complexType></xs:element>
</xs:schema>
XSD
status=0
(cd "$root/work" && "$root/moved/bin/vedo" check --uad R.RPT --schema any.xsd) \
    >"$root/uad.txt" 2>&1 || status=$?
[ "$status" = 1 ] || fail "check --uad of R.RPT ended with $status: $(cat "$root/uad.txt")"
grep -q "R.RPT: the XML follows the schema" "$root/uad.txt" &&
    grep -q "R.RPT: UAD1001 Fatal: " "$root/uad.txt" ||
    fail "check --uad from the moved installation said: $(cat "$root/uad.txt")"
echo "deb_test: passed ($(basename "$deb"): $depends)"
