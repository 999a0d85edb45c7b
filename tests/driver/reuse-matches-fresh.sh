#!/usr/bin/env bash
# vesk-keys brings one program back to its start-up state between cases; this
# checks that it prints exactly what a freshly built program per case prints,
# over reproducible random cases (casegen) that switch windows and views, end
# the program, type any character and press shortcuts.
# Usage: reuse-matches-fresh.sh VESK-KEYS CASEGEN WORKDIR
set -euo pipefail
driver=$1 casegen=$2 work=$3
mkdir -p "$work"
cases=$work/reuse-cases.txt
"$casegen" --seed 20021203 --count 2000 >"$cases"
"$driver" "$cases" >"$work/reuse-reused.out"
VESK_KEYS_FRESH=1 "$driver" "$cases" >"$work/reuse-fresh.out"
if ! cmp -s "$work/reuse-reused.out" "$work/reuse-fresh.out"; then
  echo "The reused program and fresh programs disagree; first difference:"
  line=$(cmp "$work/reuse-reused.out" "$work/reuse-fresh.out" | sed -n 's/.* line \([0-9]*\).*/\1/p')
  echo "case:   $(grep -v -e '^[[:space:]]*$' -e '^[[:space:]]*#' "$cases" | sed -n "${line}p")"
  echo "reused: $(sed -n "${line}p" "$work/reuse-reused.out")"
  echo "fresh:  $(sed -n "${line}p" "$work/reuse-fresh.out")"
  exit 1
fi
echo "$(wc -l <"$work/reuse-fresh.out") cases gave the same output both ways"
