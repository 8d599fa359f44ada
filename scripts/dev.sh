#!/usr/bin/env bash
# Entry point that works on a fresh machine: installs what is missing (make included),
# then runs the Makefile target: run, test, build, bench ...
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
exec make "${@:-build}"
