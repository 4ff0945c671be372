#!/usr/bin/env bash
# Every C++ source of the tree is as clang-format-14 lays it out with the root .clang-format.
# Usage: bash format_check.sh <source dir>
set -euo pipefail
cd "$1"
fmt=$(command -v clang-format-14 || true)
[ -n "$fmt" ] || { echo "format check: clang-format-14 is not installed (scripts/deps installs it)" >&2; exit 1; }
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' 2>/dev/null || find src tests bench fuzz tools -name '*.cpp' -o -name '*.h')
"$fmt" --dry-run --Werror "${files[@]}"
echo "format check: ${#files[@]} files as clang-format-14 lays them out"
