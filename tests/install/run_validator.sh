#!/bin/sh
# run_validator.sh TOOL ARGS... FILE: runs a desktop validator over FILE;
# exit 77 (skip) when the validator is not installed, its own verdict otherwise.
set -u
tool=$1
if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
fi
for last; do :; done
if [ ! -f "$last" ]; then
    echo "FAIL: $last was not installed"
    exit 1
fi
exec "$@"
