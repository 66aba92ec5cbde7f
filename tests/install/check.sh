# Shared by the install and package tests: check DESCRIPTION COMMAND... prints ok or FAIL
# and counts the failures in $failures.
failures=0

check() { # description, command...
    local what=$1
    shift
    if "$@"; then
        echo "ok    $what"
    else
        echo "FAIL  $what"
        failures=$((failures + 1))
    fi
}
