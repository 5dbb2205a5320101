# The tally of a test script that runs a table of checks, each passing or
# failing on a command's status. Sourced; the script may define
# explain_failure to show more of a failed check after its "FAIL" line.
passed=0
failed=0
explain_failure() { :; }

# expect DESCRIPTION COMMAND...
expect() {
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL $what"
    explain_failure
  fi
}

# The counts; its status is the script's: 0 when every check passed.
tally_end() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
