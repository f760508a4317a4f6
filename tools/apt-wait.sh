# Sourced by the scripts that install Debian packages. apt_get runs apt-get
# as asked, but first waits while another program holds the package manager:
# a desktop's automatic updates hold its locks for minutes, and apt-get would
# otherwise fail at once with "Unable to acquire the dpkg frontend lock". It
# says once that it waits, and whom for.
#   ALERTSMITH_APT_WAIT   the longest wait, in seconds (default 1800)

apt_wait_limit=${ALERTSMITH_APT_WAIT:-1800}

# The locks apt-get takes, where this system's apt keeps them.
apt_lock_files() {
  local status lists archives
  eval "$(apt-config shell status Dir::State::status/f lists Dir::State::Lists/d \
                           archives Dir::Cache::archives/d)"
  status=${status:-/var/lib/dpkg/status}
  printf '%s\n' "$(dirname "$status")/lock-frontend" "$(dirname "$status")/lock" \
    "${lists:-/var/lib/apt/lists/}lock" "${archives:-/var/cache/apt/archives/}lock"
}

# "PID (name)" of the process holding a lock on the file, or nothing. dpkg and
# apt lock with fcntl, and the kernel lists those locks by device and inode.
apt_lock_holder() {
  local file=$1 dev id pid
  [ -e "$file" ] || return 0
  dev=$(stat -c %d "$file") || return 0
  id=$(printf '%02x:%02x:%s' $(((dev >> 8) & 0xfff)) $(((dev & 0xff) | ((dev >> 12) & 0xfff00))) \
    "$(stat -c %i "$file")")
  pid=$(awk -v id="$id" '$2 == "POSIX" || $2 == "FLOCK" || $2 == "OFDLCK" {
      for (i = 3; i <= NF; i++) if ($i == id) { print $(i - 1); exit } }' /proc/locks 2>/dev/null)
  [ -n "$pid" ] || return 0
  # An open file description lock names no process (-1).
  if [ "$pid" -gt 0 ] 2>/dev/null && [ -r "/proc/$pid/comm" ]; then
    echo "process $pid ($(cat "/proc/$pid/comm"))"
  else
    echo "another program"
  fi
}

# Returns once no program holds the package manager, or fails when one still
# does after the longest wait.
apt_wait_for_package_manager() {
  local deadline=$((SECONDS + apt_wait_limit)) said="" file holder
  while :; do
    holder=""
    while read -r file; do
      holder=$(apt_lock_holder "$file")
      [ -z "$holder" ] || break
    done < <(apt_lock_files)
    [ -n "$holder" ] || return 0
    if [ -z "$said" ]; then
      echo "Waiting for the package manager: $holder holds $file" \
        "(automatic updates can take minutes; waiting up to $apt_wait_limit s)"
      said=yes
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "The package manager is still busy after $apt_wait_limit s ($holder holds $file):" \
        "try again when it is done." >&2
      return 1
    fi
    sleep 1
  done
}

# apt-get with its arguments, once the package manager is free. Should another
# program take it in between, apt-get itself waits for the dpkg lock; the lists
# lock of `apt-get update` it does not wait for, so a failure while another
# program holds a lock is waited out and tried again.
apt_get() {
  local status tries=0 file busy
  while :; do
    apt_wait_for_package_manager || return 1
    status=0
    apt-get -o DPkg::Lock::Timeout="$apt_wait_limit" "$@" || status=$?
    tries=$((tries + 1))
    [ "$status" -ne 0 ] && [ "$tries" -lt 3 ] || return "$status"
    busy=""
    while read -r file; do
      [ -z "$(apt_lock_holder "$file")" ] || busy=yes
    done < <(apt_lock_files)
    [ -n "$busy" ] || return "$status"
  done
}

# Installs the packages without their recommendations, quietly, reading the
# package lists again first when they are too old to find one.
apt_install_quietly() {
  export DEBIAN_FRONTEND=noninteractive
  apt_get install -y -qq --no-install-recommends "$@" >/dev/null ||
    { apt_get update -qq && apt_get install -y -qq --no-install-recommends "$@" >/dev/null; }
}
