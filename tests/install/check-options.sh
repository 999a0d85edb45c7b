#!/usr/bin/env bash
# The program's command line: --help and --version (-h, -v) print to standard
# output and end with status 0 without a screen (no window can be built:
# the X11 platform is asked for and there is no display); an unknown option
# or an argument prints a one-line error and the usage to standard error and
# ends with status 2, also after Qt's own options, and builds no window (a
# window would keep the program running into the timeout). The manual page
# lists both options.
# Usage: check-options.sh PROGRAM VERSION MANUAL-PAGE
set -uo pipefail
program=$1 version=$2 manual=$3
failures=0
ok() { echo "ok   - $1"; }
fail() { echo "FAIL - $1"; failures=$((failures + 1)); }
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

# run PLATFORM ARGUMENT...: runs the program; sets status.
run() {
  local platform=$1
  shift
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="$platform" XDG_RUNTIME_DIR="$(dirname "$out")" \
    timeout 10 "$program" "$@" >"$out" 2>"$err" || status=$?
}

usage_ok() { # FILE: the usage names both options
  grep -q '^Usage: .*vesk-calculator \[options\]$' "$1" && grep -q -- '-h, --help' "$1" && grep -q -- '-v, --version' "$1"
}

for args in "--help" "-h" "-platform offscreen --help"; do
  run xcb $args
  if [ "$status" = 0 ] && usage_ok "$out" && [ ! -s "$err" ]; then
    ok "'$args' prints the usage and ends with 0, without a screen"
  else
    fail "'$args': status $status; stdout: $(head -c 300 "$out"); stderr: $(head -c 300 "$err")"
  fi
done

for args in "--version" "-v" "-reverse --version"; do
  run xcb $args
  if [ "$status" = 0 ] && [ "$(cat "$out")" = "VESK Calculator 2, version $version" ] && [ ! -s "$err" ]; then
    ok "'$args' prints '$(cat "$out")' and ends with 0, without a screen"
  else
    fail "'$args': status $status; stdout: $(head -c 300 "$out"); stderr: $(head -c 300 "$err")"
  fi
done

# ARGUMENTS|the first line of standard error
refusals=(
  "--bogus|vesk-calculator: Unknown option 'bogus'."
  "-x|vesk-calculator: Unknown option 'x'."
  "-platform offscreen --frobnicate|vesk-calculator: Unknown option 'frobnicate'."
  "notes.txt|vesk-calculator: Unexpected argument 'notes.txt'."
)
for refusal in "${refusals[@]}"; do
  args=${refusal%%|*} first=${refusal#*|}
  run offscreen $args
  if [ "$status" = 2 ] && [ "$(grep -v '^QStandardPaths' "$err" | head -n1)" = "$first" ] \
     && usage_ok "$err" && [ ! -s "$out" ]; then
    ok "'$args' ends with 2: $first"
  else
    fail "'$args': status $status (2 expected); stdout: $(head -c 300 "$out"); stderr: $(head -c 300 "$err")"
  fi
done

for option in '\\-h' '\\-\\-help' '\\-v' '\\-\\-version'; do
  grep -q -- "$option" "$manual" || fail "the manual page does not list $option"
done
[ "$failures" = 0 ] && ok "the manual page lists -h, --help, -v and --version"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all command-line checks passed"
