#!/usr/bin/env bash
# The manual page as the build makes it formats without a single warning of groff's (-ww: all of
# them), man shows it, and its ENVIRONMENT names every variable the program's sources read.
# Usage: bash man_page.sh <the page, build/vedo.1> <source dir>
set -euo pipefail
page=$1
sources=$2
command -v groff >/dev/null || { echo "man page: groff is not installed (scripts/deps installs it)" >&2; exit 1; }
warnings=$(groff -man -ww -z "$page" 2>&1)
[ -z "$warnings" ] || { echo "man page: groff -ww warns:" >&2; echo "$warnings" >&2; exit 1; }
shown=$(MANWIDTH=80 man -Tutf8 --warnings -l "$page" 2>&1 >/dev/null) || true
[ -z "$shown" ] || { echo "man page: man warns:" >&2; echo "$shown" >&2; exit 1; }
environment=$(sed -n '/^\.SH ENVIRONMENT/,/^\.SH /p' "$page")
for name in $(grep -rhoE 'getenv\("[A-Z_]+"\)' "$sources/src" "$sources/tools" | sed 's/.*("\(.*\)")/\1/' | sort -u); do
    grep -qw -- "$name" <<<"$environment" || { echo "man page: ENVIRONMENT does not name $name" >&2; exit 1; }
done
echo "man page: $page formats without a warning and names every variable the program reads"
