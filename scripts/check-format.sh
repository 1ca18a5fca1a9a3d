#!/usr/bin/env bash
# Fails when a C++ file of the project differs from what clang-format makes of it
# (.clang-format at the root). With "fix", formats them instead.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
mapfile -t files < <(find app engine platform fontsampler tests bench \( -name '*.cpp' -o -name '*.h' \) | sort)
if [ "${1:-check}" = fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run -Werror "${files[@]}"; then
  echo "These files are not formatted: run 'bash scripts/check-format.sh fix'." >&2
  exit 1
fi
