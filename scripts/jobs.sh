# Sourced by the scripts: how many jobs a build, a test run or the fuzzers may run at once.
# QUILLMOOR_JOBS (a whole number from 1) sets it; the default is the machine's core count.
quillmoor_jobs() {
  local jobs=${QUILLMOOR_JOBS:-$(nproc)}
  if ! [[ "$jobs" =~ ^[0-9]+$ ]] || ((jobs < 1)); then
    echo "QUILLMOOR_JOBS must be a whole number from 1, got '$jobs'" >&2
    return 2
  fi
  echo "$jobs"
}
