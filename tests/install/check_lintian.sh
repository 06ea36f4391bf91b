#!/usr/bin/env bash
# check_lintian.sh SCRATCH
# Debian's package checker on the package make_package.sh made: no error and no warning.
set -euo pipefail
deb=$1/oplix-test.deb
# As root lintian says it would rather not run so; that line is no finding.
lintian --fail-on error,warning --display-level '>=warning' "$deb" 2> >(grep -v 'root privileges' >&2)
echo "lintian finds no error and no warning in $(basename "$(readlink "$deb")")"
