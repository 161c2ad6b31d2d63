# Sourced by the scripts: the environment every build and test run shares.
# Expects $root to be the checkout.

# ccache keys on paths relative to the checkout, so a fresh clone in another
# folder (CI's) reuses the compilations of this one.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=true

# Tests and tools run without a display and need a private runtime folder.
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  XDG_RUNTIME_DIR="$(mktemp -d)"
  export XDG_RUNTIME_DIR
fi
chmod 700 "$XDG_RUNTIME_DIR"
