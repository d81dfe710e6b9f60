#!/usr/bin/env bash
# Installs what is missing, builds the game (optimised) and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
setup_packages
setup_build "$TOLVAN_ROOT/build/release" -DCMAKE_BUILD_TYPE=Release
exec "$TOLVAN_ROOT/build/release/tolvan5" "$@"
