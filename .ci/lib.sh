# What .ci/run, .ci/check-archives and .ci/check-reproducible share; sourced by each.

as_root() {  # <command...>: runs it as root, through sudo where this is not root
  if [[ $(id -u) == 0 ]]; then "$@"; else sudo "$@"; fi
}

tool() {  # <module> <argument...>: runs a module of the project's Python tools (tools/exercises)
  PYTHONPATH="$PWD/tools" /usr/bin/python3 -m "exercises.$1" "${@:2}"
}
