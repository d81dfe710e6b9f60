#!/usr/bin/env bash
# Installs what is missing, builds the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test; exits non-zero on a failure.
# Extra arguments go to ctest (for example -R core_tests).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
setup_packages
build="$TOLVAN_ROOT/build/test"
setup_build "$build" -DCMAKE_BUILD_TYPE=Debug -DTOLVAN_TESTS=ON -DTOLVAN_SANITIZE=ON

# The tests need no display and keep their settings to themselves.
export QT_QPA_PLATFORM=offscreen
runtime="$(mktemp -d)"
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
export TOLVAN5_CONFIG_DIR="$runtime/config"
export XDG_DATA_HOME="$runtime/data"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export LSAN_OPTIONS="suppressions=$TOLVAN_ROOT/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" --output-on-failure -j2 "$@"
