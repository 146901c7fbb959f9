#!/usr/bin/env bash
# No include runs back up a layer: platform/ includes and links nothing of ours outside
# platform/; the C++ runtime, which ships on its own, includes nothing of ours outside
# runtime/cpp/, and in it base/ stands on nothing of the other folders while values/ and
# xmlio/ never stand on core/.
# usage: layering_test.sh SOURCE_DIR
set -uo pipefail
src=$1
cd "$src" || exit 2
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# includes DIR: "file:line:header" for every quoted include under DIR.
includes() {
  grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$1" |
    sed -E 's/^([^:]*:[0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1:\2/'
}

# The top folders of the tree other than platform/: a quoted include starting with one of
# them is ours and out of platform's reach (third-party headers such as "duktape.h" pass).
ours=()
for d in */; do
  d=${d%/}
  case $d in platform | build*) ;; *) ours+=("$d") ;; esac
done
while IFS= read -r hit; do
  header=${hit##*:}
  top=${header%%/*}
  for d in "${ours[@]}"; do
    [ "$top" = "$d" ] && [ "$top" != "$header" ] && fail "platform includes a header above it: $hit"
  done
done < <(includes platform)

# Libraries defined outside platform/ that a platform CMake list links.
mapfile -t above < <(grep -rhoE --include=CMakeLists.txt 'add_library\([A-Za-z0-9_]+' . |
  sed 's/add_library(//' | sort -u)
mapfile -t below < <(grep -rhoE --include=CMakeLists.txt 'add_library\([A-Za-z0-9_]+' platform |
  sed 's/add_library(//' | sort -u)
while IFS= read -r list; do
  for lib in "${above[@]}"; do
    printf '%s\n' "${below[@]}" | grep -qx "$lib" && continue
    grep -nwE "target_link_libraries\(.*\b$lib\b|^[[:space:]]+.*\b$lib\b" "$list" |
      grep -v '^[0-9]*:[[:space:]]*#' | grep -qw "$lib" && fail "$list links $lib, a library above platform"
  done
done < <(find platform -name CMakeLists.txt)

# The C++ runtime: nothing of ours outside it (its public headers are "bvxmllib5/...").
rt=runtime/cpp
while IFS= read -r hit; do
  header=${hit##*:}
  top=${header%%/*}
  case $header in runtime/cpp/*) continue ;; esac
  for d in "${ours[@]}" platform; do
    [ "$top" = "$d" ] && [ "$top" != "$header" ] && fail "the C++ runtime includes a header outside it: $hit"
  done
done < <(includes $rt)

# base/ includes only base/; values/ and xmlio/ never include core/.
while IFS= read -r hit; do
  header=${hit##*:}
  case $header in
    runtime/cpp/base/*) ;;
    runtime/cpp/*) fail "runtime base/ includes a header above it: $hit" ;;
  esac
done < <(includes $rt/base)
for area in values xmlio; do
  while IFS= read -r hit; do
    case ${hit##*:} in runtime/cpp/core/*) fail "runtime $area/ includes core/: $hit" ;; esac
  done < <(includes $rt/$area)
done

[ "$failures" -eq 0 ] && echo "layering: no include runs back up"
exit $((failures > 0))
