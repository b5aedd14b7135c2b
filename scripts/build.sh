#!/usr/bin/env bash
# Configures and builds one preset: scripts/build.sh [preset] [targets...]
# Runs QUILLMOOR_JOBS compile jobs at once (default: the core count).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
jobs=$(quillmoor_jobs)
preset=${1:-default}
shift || true
cmake --preset "$preset" >/dev/null
if (($#)); then
  cmake --build --preset "$preset" -j "$jobs" --target "$@"
else
  cmake --build --preset "$preset" -j "$jobs"
fi
