#!/bin/sh
# Starts the probe stand-in with what the driver made its standard input on
# descriptor 3: Python itself will not start with standard input on a
# directory, so it gets /dev/null instead.
standin="$(dirname "$0")/standin.py"
if (exec 3<&0) 2>/dev/null; then
  exec python3 "$standin" "$@" 3<&0 0</dev/null
fi
exec python3 "$standin" "$@" 0</dev/null
