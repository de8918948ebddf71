# What .ci/run and .ci/check-reproducible share; sourced by both.

as_root() {  # <command...>: runs it as root, through sudo where this is not root
  if [[ $(id -u) == 0 ]]; then "$@"; else sudo "$@"; fi
}
