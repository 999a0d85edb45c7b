#!/usr/bin/env bash
# vesk-keys must neither crash nor hang on any input: random bytes, a 10 MB
# line, NUL bytes, lines of thousands of tokens, unreadable files. Every
# output line must be a JSON object and the exit status 0 (2 for a file that
# cannot be read).
# Usage: hostile-input.sh VESK-KEYS WORKDIR
set -euo pipefail
driver=$1 work=$2
mkdir -p "$work"
fail() { echo "FAILED: $*"; exit 1; }

run() { # run NAME INPUT-FILE: the driver must finish in time with status 0
  local name=$1 input=$2 status=0
  timeout 120 "$driver" "$input" >"$work/hostile-$name.out" 2>"$work/hostile-$name.err" || status=$?
  [ "$status" -eq 0 ] || fail "$name: exit status $status (input kept in $input)"
  if grep -a -v -q -e '^{.*}$' "$work/hostile-$name.out"; then
    fail "$name: an output line is not a JSON object"
  fi
}

head -c 200000 /dev/urandom >"$work/hostile-random.bin"
run random "$work/hostile-random.bin"

# A 10 MB line of digits: more tokens than a case may have.
(set +o pipefail; yes '1 ' | tr -d '\n' | head -c 10000000 >"$work/hostile-long.txt")
echo >>"$work/hostile-long.txt"
run long "$work/hostile-long.txt"
grep -q '"error":"the case has more than' "$work/hostile-long.out" || fail "long: the 10 MB line was not refused"

# Thousands of tokens in both windows, menus opened by access keys over and
# over, NUL bytes and control characters in tokens.
{
  for _ in $(seq 2000); do printf '1 + '; done; echo '='
  printf 'View>Standard '; for _ in $(seq 2000); do printf '2 X '; done; echo '= Close'
  for _ in $(seq 3000); do printf '( '; done; echo '1 ) = Clear'
  printf "5 '\0' '\x01' 'é' '\xff' press:Shift+C\n"
  printf "'\x1b'\tpress:Q\t'm'\r\n"
  for _ in $(seq 500); do printf 'press:Alt+V press:Alt+H press:Ctrl+Enter '; done; printf "press:Alt+F press:Alt+\x01\n"
  printf '\0\0\0\n#\0comment\n \t \n'
} >"$work/hostile-mixed.txt"
run mixed "$work/hostile-mixed.txt"
[ "$(wc -l <"$work/hostile-mixed.out")" -eq 7 ] || fail "mixed: expected 7 output lines"

# A file that cannot be read is an unusable invocation.
status=0
"$driver" "$work/does-not-exist.cases" >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "a missing file gave exit status $status, not 2"
echo "hostile input handled"
