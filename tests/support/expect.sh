# shellcheck shell=bash
# Sourced by the shell tests: expect WHAT ACTUAL EXPECTED prints ok or FAILED
# and counts the failures; end_of_expectations ends the test with 1 when any
# failed.
failures=0

expect() {
  if [[ "$2" == "$3" ]]; then
    echo "ok: $1 = $3"
  else
    echo "FAILED: $1 is '$2', expected '$3'"
    failures=$((failures + 1))
  fi
}

end_of_expectations() {
  (( failures == 0 )) || { echo "$failures failures"; exit 1; }
}
