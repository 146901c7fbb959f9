#!/usr/bin/env bash
# The conventions every program of the toolkit keeps beside its own switches: --help and -h
# print the usage on standard output and succeed, --version prints the name and version,
# a wrong value is named on standard error.
# usage: program_conventions_test.sh BIN_DIR VERSION
set -uo pipefail
bin=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# run NAME ARGS...: sets status, out, err (schemawright gets no display).
run() {
  local p=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/$p" "$@" >"$scratch/out" 2>"$scratch/err" </dev/null
  status=$?
  out=$(cat "$scratch/out")
  err=$(cat "$scratch/err")
}

for p in bsw bv-model-dump bv-xml-check bv-som-dump bv-scramble bv-script bv-dtd-tables schemawright; do
  for h in --help -h; do
    run "$p" "$h"
    [ "$status" -eq 0 ] || fail "$p $h exits $status"
    grep -qi "usage" <<<"$out" || fail "$p $h prints no usage on standard output"
    [ -z "$err" ] || fail "$p $h writes to standard error: $err"
  done
  run "$p" --version
  [ "$status" -eq 0 ] || fail "$p --version exits $status"
  [ "$out" = "$p $version" ] || fail "$p --version prints '$out'"
done

# A wrong value is named, not only the usage shown.
printf '<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"/>\n' >"$scratch/a.xsd"
while IFS='|' read -r args expect; do
  # shellcheck disable=SC2086
  run bv-model-dump $args "$scratch/a.xsd"
  [ "$status" -eq 2 ] || fail "bv-model-dump $args exits $status"
  grep -qF -- "$expect" <<<"$err" || fail "bv-model-dump $args says: $err"
  [ -z "$out" ] || fail "bv-model-dump $args writes to standard output"
done <<'CASES'
--lang cobol|'cobol' is not a language of --lang
--lang cpp --stop-after pass9|'pass9' is not a stage of a xsd read
--lang cpp --type xsdx|'xsdx' is not a schema type of --type
--lang cpp --frobnicate|unknown option '--frobnicate'
--stop-after read|--lang is missing
CASES

# After "--" a file may be called --help; its failure goes to standard error.
( cd "$scratch" && run bv-xml-check -- --help )
run bv-xml-check -- "$scratch/none--help.xml"
[ "$status" -eq 1 ] || fail "bv-xml-check of a missing file exits $status"
grep -q "none--help.xml" <<<"$err" || fail "bv-xml-check names no file on standard error: $err"

# The wizard without a display says so instead of aborting.
run schemawright
[ "$status" -eq 1 ] || fail "schemawright without a display exits $status"
grep -q "no display" <<<"$err" || fail "schemawright without a display says: $err"

if [ "$failures" -gt 0 ]; then
  echo "$failures failures" >&2
  exit 1
fi
echo "program conventions: ok"
