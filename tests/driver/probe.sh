#!/bin/sh
# Starts the probe stand-in (exercises.standin, found through the PYTHONPATH
# that the driver was run with) with what the driver made its standard input
# on descriptor 3: Python itself will not start with standard input on a
# directory, so it gets /dev/null instead.
if (exec 3<&0) 2>/dev/null; then
  exec python3 -m exercises.standin "$@" 3<&0 0</dev/null
fi
exec python3 -m exercises.standin "$@" 0</dev/null
