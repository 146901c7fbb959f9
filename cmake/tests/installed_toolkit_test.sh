#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and runs the installed programs from there,
# with nothing of the build tree on any search path: bsw on the sample schema, and the
# wizard's usage without a display.
# usage: installed_toolkit_test.sh BUILD_DIR SAMPLE_SCHEMA
set -euo pipefail
build=$1
schema=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }

# The programs must not reach back into the build tree for their libraries.
for p in bsw bv-model-dump schemawright; do
  [ -x "$prefix/bin/$p" ] || fail "$p is not installed"
  if ldd "$prefix/bin/$p" | grep -q "not found"; then
    ldd "$prefix/bin/$p" | grep "not found" >&2
    fail "$p misses libraries"
  fi
  if ldd "$prefix/bin/$p" | grep -F -q "$build/"; then
    fail "$p loads libraries from the build tree"
  fi
done
[ -f "$prefix/bin/pluralList.txt" ] || fail "pluralList.txt is not beside the programs"
[ -f "$prefix/bin/ProjectWizardTemplates/XmlDataBinding/WizTemplates/5.0.0/CPP/Main.gen" ] ||
  fail "the templates are not beside the programs"
ls "$prefix"/lib/CPTemplates/*.xml >/dev/null 2>&1 || fail "the editor's language files are not installed"

run=$scratch/run
mkdir -p "$run"
cd "$run"
env -u LD_LIBRARY_PATH "$prefix/bin/bsw" /T XSD /F "$schema" /L CPP /P out /O PurchaseOrders >bsw.log 2>&1 ||
  { cat bsw.log >&2; fail "the installed bsw failed"; }
[ -s out/OutputReport.txt ] || fail "the installed bsw wrote no report"

env -u LD_LIBRARY_PATH -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  "$prefix/bin/schemawright" '/?' >usage.txt 2>usage.err || { cat usage.err >&2; fail "schemawright /? failed"; }
grep -q . usage.txt || fail "schemawright /? printed no usage"
echo "installed toolkit: ok"
