# What the package checks share (scripts/test-package.sh, scripts/test-arm64.sh).
# Source it after lib.sh, whose fail it uses: . scripts/package-checks.sh
# It makes the throw-away folder $work, removed on exit, when the simulated
# unit that start_simulated_unit started is ended too.
work=$(mktemp -d)
sim_pid=
end_package_checks() {
  stop "$sim_pid"
  rm -rf "$work"
}
trap end_package_checks EXIT

# Writes the Debian packages of the configured build folder $1 into $2 with
# cpack, its log in $2/cpack.log.
make_packages() {
  mkdir -p "$2"
  (cd "$1" && cpack -G DEB -B "$2" >"$2/cpack.log" 2>&1) || {
    cat "$2/cpack.log" >&2
    fail "cpack"
  }
}

# The package file of package $2, version $3, architecture $4 in folder $1,
# which must be there.
package_file() {
  local deb="$1/$2_$3_$4.deb"
  [ -f "$deb" ] || fail "cpack wrote $(cd "$1" && ls ./*.deb 2>/dev/null | tr '\n' ' '), not $(basename "$deb")"
  echo "$deb"
}

# Fails when package file $1 depends on anything of a desktop (Qt, fonts, X,
# OpenGL), directly or through its dependencies as this machine's package
# lists know them.
check_no_desktop_dependencies() {
  local deb=$1 depends names closure
  depends=$(dpkg-deb --field "$deb" Depends)
  if grep -Eq 'qt6|libqt|fonts-|libx11|libxcb|libgl' <<<"$depends"; then
    fail "$(basename "$deb") depends on a desktop: $depends"
  fi
  # The package names, without versions or alternatives' bars; those of a
  # package for another architecture as that architecture's.
  local suffix=
  [ "$(dpkg-deb --field "$deb" Architecture)" = "$(dpkg --print-architecture)" ] ||
    suffix=":$(dpkg-deb --field "$deb" Architecture)"
  names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/:any//; s/ //g' | grep -v '^$' | sed "s/\$/$suffix/" | sort -u)
  # shellcheck disable=SC2086 # one argument a name
  closure=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances $names 2>/dev/null | grep -v '^ ' | sort -u)
  [ -n "$closure" ] || fail "apt-cache knows none of $(basename "$deb")'s dependencies: $names"
  if grep -E '^(libqt|qt6|fonts-|libx11|libxcb|libgl)' <<<"$closure"; then
    fail "$(basename "$deb") brings in a desktop through its dependencies (above)"
  fi
}

# lintian on package file $1: no error and no warning. Under CI lintian runs
# as root and says so; that notice is about the run, not the package.
check_lintian() {
  local deb=$1 log status=0 errors warnings
  log=$(lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>&1) || status=$?
  log=$(grep -v 'running with root privileges' <<<"$log" || true)
  [ -z "$log" ] || echo "$log"
  errors=$(grep -c '^E:' <<<"$log" || true)
  warnings=$(grep -c '^W:' <<<"$log" || true)
  [ "$status" -eq 0 ] && [ "$errors" -eq 0 ] && [ "$warnings" -eq 0 ] ||
    fail "lintian on $(basename "$deb"): $errors errors, $warnings warnings"
  echo "lintian $(basename "$deb"): 0 errors, 0 warnings"
}

# Starts the simulated unit "$@" (the program, through an emulator when one is
# given before it) with port directory $work/ports as COM7 and its record in
# $work/record, and waits for it; sets sim_pid. The caller ends it with
# end_simulated_unit.
start_simulated_unit() {
  "$@" --dir "$work/ports" --port 7 --record "$work/record" </dev/null >"$work/sim.log" 2>&1 &
  sim_pid=$!
  wait_for_port_link "$work/ports" 7 || fail "rivo-sim did not publish $work/ports/com7: $(cat "$work/sim.log")"
}

# Ends the simulated unit with SIGTERM: it must end cleanly and take its port
# link away.
end_simulated_unit() {
  kill -TERM "$sim_pid"
  wait "$sim_pid" || fail "rivo-sim did not end cleanly on SIGTERM"
  sim_pid=
  [ ! -e "$work/ports/com7" ] || fail "rivo-sim left $work/ports/com7 behind"
}

# rivo-cli "$@" (through an emulator when one is given before it) reads the
# simulated unit on $work/ports/com7 in full: JSON on its output, and the
# unit's record shows the full read.
check_cli_reads_unit() {
  local json
  json=$("$@" read --json --device "$work/ports/com7") || fail "rivo-cli read --json failed"
  jq -e '(.columns | length) == 4 and (.tubes | length) == 8' <<<"$json" >/dev/null ||
    fail "rivo-cli read --json printed no reading: $json"
  grep -qx RVMX "$work/record" || fail "rivo-cli read did not make a full read: $(tr '\n' ' ' <"$work/record")"
  echo "rivo-cli read --json against rivo-sim: ${#json} characters of JSON"
}
