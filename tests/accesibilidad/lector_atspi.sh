#!/bin/sh
# Runs lector_atspi.py on a virtual display and a session bus of its own, with a runtime
# folder of its own: the accessibility bus keeps its socket there, and two runs at once
# (other build trees on the same machine) must not share it.
#   lector_atspi.sh PYTHON ARGUMENTS...
set -eu
python=$1
shift
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
xvfb-run -a dbus-run-session -- "$python" "$(dirname "$0")/lector_atspi.py" "$@"
