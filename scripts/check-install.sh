#!/usr/bin/env bash
# What a user gets: the Debian packages built (scripts/package.sh), checked
# by lintian (no errors), installed with apt and tried from PATH in an empty
# folder (tessera sample, design --help, vbrun with ZENTA, the Python package),
# the -dev packages' C examples built with pkg-config and with find_package,
# the packages purged;
# then the build installed into a temporary prefix with cmake --install and
# the same programs run from there without LD_LIBRARY_PATH.
# Needs root (or sudo) for apt.
set -euo pipefail
# The system's packages are one per machine: two checkouts checking at once
# take turns rather than install and purge under each other.
exec 9>"${TMPDIR:-/tmp}/tessera-check-install.lock"
flock 9
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TESSERA_BUILD_DIR:-$root/build}"
dist="${TESSERA_DIST_DIR:-$root/dist}"
SUDO=""
[[ $(id -u) -eq 0 ]] || SUDO="sudo"
work="$(mktemp -d)"
packages=(tessera librvdll1 librvdll-dev libvbhost-dev python3-tessera)
cleanup() {
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q "${packages[@]}" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

# Programs run without a display and print only their own messages.
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset LD_LIBRARY_PATH TESSERA_CONTROL_PATH TESSERA_DATA

step() { echo "--- $*"; }

# The programs, found by PATH or under a prefix, in a new empty folder.
try_programs() {
  local bin=$1 here
  here="$(mktemp -d "$work/run.XXXX")"
  (
    cd "$here"
    "${bin}tessera" sample -o sample.pdf
    test -s sample.pdf
    "${bin}design" --help | grep -q '^usage: design'
    out="$(printf 'create\n' | "${bin}vbrun" ZENTA.VBX)"
    echo "$out"
    [[ $out == *"created Zenta1"* ]]
  )
}

step "packages"
"$root/scripts/package.sh"
debs=("$dist"/*.deb)
((${#debs[@]} == ${#packages[@]})) ||
  { echo "expected ${#packages[@]} packages in $dist, found ${#debs[@]}" >&2; exit 1; }

step "lintian"
lintian_out="$work/lintian.txt"
lintian --tag-display-limit 0 "${debs[@]}" 2>&1 | grep -v 'running with root privileges' | tee "$lintian_out" || true
if grep -q '^E: ' "$lintian_out"; then
  echo "lintian reports errors" >&2
  exit 1
fi

step "apt install"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${debs[@]}" >/dev/null
for program in tessera design vbrun; do
  [[ $(command -v "$program") == /usr/bin/$program ]] || { echo "$program is not /usr/bin/$program" >&2; exit 1; }
done
# Installed into /usr, nothing carries a RUNPATH: the system's search path finds the libraries.
while IFS= read -r file; do
  [[ -f $file && ! -L $file ]] || continue
  if readelf -d "$file" 2>/dev/null | grep -Eq '\((RUNPATH|RPATH)\)'; then
    echo "$file carries a RUNPATH" >&2
    exit 1
  fi
done < <(dpkg -L tessera librvdll1 | grep -E '^/usr/(bin/|lib/.*\.so)')
try_programs ""
man -w tessera-merge >/dev/null 2>&1 || test -f /usr/share/man/man1/tessera-merge.1.gz

step "the -dev package's C example"
example=/usr/share/librvdll-dev/examples
(
  cd "$work"
  cc -std=c99 "$example/draw_page.c" $(pkg-config --cflags --libs rvdll) -o draw_page_pc
  mkdir out-pc && ./draw_page_pc out-pc && test -s out-pc/draw_page.pdf
  cmake -S "$example" -B example-build -G Ninja >/dev/null
  cmake --build example-build >/dev/null
  mkdir out-cmake && ./example-build/draw_page out-cmake && test -s out-cmake/draw_page.pdf
)

step "the control host's -dev package and the Python package"
(
  cd "$work"
  cat > host.c <<'C'
#include <vbhost.h>
int main(void) {
    HLSTR text = VBCreateHlstr("ok", 2);
    int good = VBGetHlstrLen(text) == 2;
    VBDestroyHlstr(text);
    return good ? 0 : 1;
}
C
  cc -std=c99 host.c $(pkg-config --cflags --libs vbhost) -o host && ./host
  /usr/bin/python3 - <<'PY' # the system's Python, which the package is for
import tessera
with tessera.Document("check") as doc:
    page = doc.add_page(width=8.5, height=11.0, dpi=300)
    page.text(1.0, 1.0, "Installed", width=6.5)
    doc.save_pdf("python.pdf")
PY
  test -s python.pdf
)

step "apt purge"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q "${packages[@]}" >/dev/null
! dpkg-query -W -f='${Status}\n' "${packages[@]}" 2>/dev/null | grep -q "install ok installed"

step "cmake --install into a temporary prefix"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
"$root/scripts/check-runpath.sh" "$prefix"
try_programs "$prefix/bin/"
echo "install check passed"
