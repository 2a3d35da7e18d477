#!/bin/sh
# The README's commands on a freshly made Debian, as a newcomer types them:
# the prerequisite line, a clone of this tree's HEAD, make run (to the title
# screen, then Esc, in tmux), make check and make test (with CI=true, as CI
# runs it); first as root, then as a plain user with sudo, each on a root of
# its own unpacked from the same tarball. Prints a timeline for each: step,
# seconds, packages installed by it, result; and what each target's packages
# come to on the fresh root, as apt reckons it, for the README.
#   tools/check-fresh.sh SUITE [root|user]...   (SUITE: trixie or bookworm; both users by default)
#
# The minimal root is made once by debootstrap from this machine's Debian
# mirror and kept as build/fresh/SUITE-root.tar. Each run unpacks it under
# build/fresh/, gives it a /dev of its own (a tmpfs holding only null, zero,
# full, random, urandom and tty, with its own devpts and shm: never this
# machine's /dev), its own /proc, and the downloaded packages' cache kept
# between runs. Everything runs in a mount and PID namespace of its own, so no
# mount and no process outlives the run whatever ends it; the trap unmounts in
# order first on every exit, signals included. Needs root, debootstrap and unshare.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
suite=${1:?usage: tools/check-fresh.sh trixie|bookworm [root|user]...}
shift
users=${*:-root user}
fresh=$here/build/fresh
jobs=${JOBS:-4}

case "$suite" in
  trixie | bookworm) ;;
  *) echo "check-fresh: unknown suite $suite (trixie or bookworm)" >&2; exit 2 ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "check-fresh: must run as root (debootstrap, chroot, mounts)" >&2; exit 2; }
for tool in debootstrap unshare chroot tar mknod; do
  command -v "$tool" >/dev/null 2>&1 || { echo "check-fresh: $tool is not installed" >&2; exit 2; }
done

# This machine's own Debian mirror: the first URIs (or deb line) of its apt
# sources that serves the debian archive proper.
mirror() {
  for source in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list /etc/apt/sources.list; do
    [ -f "$source" ] || continue
    found=$(sed -n -e 's/^URIs: *\(http[^ ]*\/debian\/\{0,1\}\)$/\1/p' \
      -e 's/^deb \(\[[^]]*\] \)\{0,1\}\(http[^ ]*\/debian\/\{0,1\}\) .*/\2/p' "$source" | head -n 1)
    [ -n "$found" ] && { echo "$found"; return; }
  done
  echo http://deb.debian.org/debian
}

mkdir -p "$fresh"
tarball=$fresh/$suite-root.tar
if [ ! -f "$tarball" ]; then
  echo "check-fresh: making the $suite root with debootstrap from $(mirror)"
  made=$(mktemp -d "$fresh/$suite-debootstrap-XXXXXX")
  debootstrap --variant=minbase "$suite" "$made/root" "$(mirror)" >"$made/debootstrap.log" 2>&1 ||
    { tail -n 20 "$made/debootstrap.log" >&2; rm -rf --one-file-system "$made"; exit 1; }
  tar -C "$made/root" --numeric-owner -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
  rm -rf --one-file-system "$made"
fi
bundle=$fresh/$suite-graphroute.bundle
git -C "$here" bundle create "$bundle" HEAD >/dev/null 2>&1
cache=$fresh/$suite-apt-archives
mkdir -p "$cache/partial"
# The README's prerequisite lines, taken from it so that they cannot drift apart.
root_line=$(sed -n 's/^\(apt-get update .*[^ ]\) *# as root$/\1/p' "$here/README.md" | head -n 1)
user_line=$(sed -n 's/^\(sudo apt-get update .*[^ ]\) *# or as a user with sudo$/\1/p' "$here/README.md" | head -n 1)
[ -n "$root_line" ] && [ -n "$user_line" ] ||
  { echo "check-fresh: the README's prerequisite lines (# as root, # or as a user with sudo) are not found" >&2; exit 2; }
# Each target's package list, as the Makefile keeps them.
packages_of() { make -s -C "$here" --no-print-directory print-packages TARGET="$1"; }
run_packages=$(packages_of run)
check_packages=$(packages_of check)
test_packages=$(packages_of test)
all_packages=$(for target in test bench fuzz lint deb format; do packages_of "$target"; done | tr ' ' '\n' | sort -u)

# One run, inside its namespaces: $1 root or user.
inside() {
  who=$1
  root=$(mktemp -d "$fresh/$suite-$who-XXXXXX")
  log=$fresh/$suite-$who.log
  timeline=$fresh/$suite-$who.timeline
  : >"$log"
  mounted=""
  cleanup() {
    status=$?
    trap - EXIT INT TERM HUP
    # This script is the first process of its PID namespace: everything else
    # in it is the run's own, and ends here, so that nothing holds a mount.
    if [ "$$" -eq 1 ]; then
      kill -KILL -1 2>/dev/null || true
      sleep 1
    fi
    for point in $mounted; do umount "$point" 2>/dev/null || umount -l "$point" 2>/dev/null || true; done
    # The tree goes only when nothing is mounted in it any longer.
    if ! grep -q " $root/" /proc/self/mounts; then rm -rf --one-file-system "$root"; fi
    exit "$status"
  }
  trap cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  trap 'exit 129' HUP
  tar -C "$root" --numeric-owner -xf "$tarball"
  # The mounts, innermost last so that the trap takes them down first.
  mount -t proc proc "$root/proc" && mounted="$root/proc $mounted"
  mount -t tmpfs -o mode=0755,nosuid,size=64m devfs "$root/dev" && mounted="$root/dev $mounted"
  for device in null:1:3 zero:1:5 full:1:7 random:1:8 urandom:1:9 tty:5:0; do
    name=${device%%:*}
    numbers=${device#*:}
    mknod -m 0666 "$root/dev/$name" c "${numbers%:*}" "${numbers#*:}"
  done
  mkdir "$root/dev/pts" "$root/dev/shm"
  mount -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5 devpts "$root/dev/pts" &&
    mounted="$root/dev/pts $mounted"
  ln -s pts/ptmx "$root/dev/ptmx"
  mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm" && mounted="$root/dev/shm $mounted"
  ln -s /proc/self/fd "$root/dev/fd"
  ln -s /proc/self/fd/0 "$root/dev/stdin"
  ln -s /proc/self/fd/1 "$root/dev/stdout"
  ln -s /proc/self/fd/2 "$root/dev/stderr"
  mount --bind "$cache" "$root/var/cache/apt/archives" && mounted="$root/var/cache/apt/archives $mounted"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  cp /etc/hosts "$root/etc/hosts"
  # This machine reaches the npm registry through its own certificate authorities:
  # node is told of them, whatever the root's ca-certificates later holds.
  [ -f /etc/ssl/certs/ca-certificates.crt ] && cp /etc/ssl/certs/ca-certificates.crt "$root/etc/host-ca.crt"
  cp "$bundle" "$root/tmp/graphroute.bundle"
  chmod 0644 "$root/tmp/graphroute.bundle"
  printf 'APT::Keep-Downloaded-Packages "true";\n' >"$root/etc/apt/apt.conf.d/90keep"

  if [ "$who" = root ]; then
    home=/root
    account=root
    line=$root_line
    as="chroot $root"
  else
    # A user with sudo, as the README's second line presumes: sudo is there and lets them.
    chroot "$root" sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq sudo' \
      >>"$log" 2>&1
    chroot "$root" useradd -m -s /bin/bash newcomer
    printf 'newcomer ALL=(ALL) NOPASSWD: ALL\n' >"$root/etc/sudoers.d/newcomer"
    chmod 0440 "$root/etc/sudoers.d/newcomer"
    home=/home/newcomer
    account=newcomer
    line=$user_line
    as="chroot --userspec=newcomer:newcomer --groups=newcomer $root"
  fi
  environment="HOME=$home USER=$account LOGNAME=$account PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/sbin:/usr/sbin:/sbin
    TERM=xterm-256color LANG=C.UTF-8 NODE_EXTRA_CA_CERTS=/etc/host-ca.crt"

  # shellcheck disable=SC2086 # $as and $environment are word lists
  in_root() { $as /usr/bin/env -i $environment sh -c "cd $home && $1"; }
  installed() { chroot "$root" dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed'; }

  printf '%-44s %8s %9s  %s\n' "step ($suite, $who)" seconds packages result >"$timeline"
  failed=0
  step() {
    name=$1
    shift
    before=$(installed)
    start=$(date +%s)
    echo "=== $name" >>"$log"
    # In the background and waited for, so that a signal is taken at once.
    "$@" >>"$log" 2>&1 &
    if wait $!; then result=passed; else result="FAILED ($?)"; failed=1; fi
    after=$(installed)
    printf '%-44s %8s %9s  %s\n' "$name" "$(($(date +%s) - start))" "$((after - before))" "$result" >>"$timeline"
    echo "check-fresh: $suite $who: $name: $result"
    [ "$result" = passed ]
  }

  # The README's commands; a step that fails stops the run.
  step "$line" in_root "$line" &&
    step "git clone ... graphroute" in_root "git clone -q /tmp/graphroute.bundle graphroute" &&
    measure_sizes &&
    step "(tmux, to watch make run)" chroot "$root" apt-get install -y -q --no-install-recommends tmux &&
    step "make run (title, Esc)" make_run &&
    step "make check" in_root "cd graphroute && make check JOBS=$jobs" &&
    step "CI=true make test" in_root "cd graphroute && CI=true make test JOBS=$jobs" || true
  cat "$timeline"
  [ "$failed" -eq 0 ] && echo "check-fresh: $suite as $who: every step passed" ||
    echo "check-fresh: $suite as $who: a step failed; its output is in $log"
  return "$failed"
}

# What each target would install on the fresh root, as apt's own summary says,
# asked before anything is installed (apt-get --assume-no only reckons).
measure_sizes() {
  sizes=$fresh/$suite-$who-sizes.txt
  : >"$sizes"
  for target in run check test; do
    eval "marked=\$${target}_packages"
    # Without the marks, and without the names this release has no package of.
    list=""
    for package in $marked; do
      package=${package%\?}
      [ -n "$(chroot "$root" apt-cache show --no-all-versions "$package" 2>/dev/null)" ] &&
        list="$list $package"
    done
    # shellcheck disable=SC2154,SC2086
    summary=$(chroot "$root" env -i PATH=/usr/bin:/bin:/usr/sbin:/sbin apt-get install --assume-no --no-install-recommends \
      $list 2>&1 | grep -E 'newly installed|^Need to get|^After this operation' | tr '\n' ' ')
    echo "make $target: $summary" >>"$sizes"
  done
  # Every name of every target's list, looked up in this release.
  lacking=""
  for package in $all_packages; do
    package=${package%\?}
    [ -n "$(chroot "$root" apt-cache show --no-all-versions "$package" 2>/dev/null)" ] ||
      lacking="$lacking $package"
  done
  echo "names this release has no package of:${lacking:- none}" >>"$sizes"
  cat "$sizes"
}

# make run in an 80 x 25 tmux, until the title screen shows, then Esc: the
# program must end by itself with exit code 0.
make_run() {
  in_root "tmux -u new-session -d -s fresh -x 80 -y 25 'make -C graphroute run; echo \$? >\$HOME/run-status; sleep 600'" ||
    return 1
  waited=0
  until in_root "tmux capture-pane -p -t fresh" | grep -q 'Поиск маршрута в графе'; do
    waited=$((waited + 2))
    if [ "$waited" -gt 1800 ] || [ -f "$root$home/run-status" ]; then
      in_root "tmux capture-pane -p -S -60 -t fresh"
      in_root "tmux kill-server" || true
      echo "make run: no title screen"
      return 1
    fi
    sleep 2
  done
  in_root "tmux capture-pane -p -t fresh"
  in_root "tmux send-keys -t fresh Escape"
  waited=0
  until [ -f "$root$home/run-status" ]; do
    waited=$((waited + 1))
    [ "$waited" -gt 30 ] && { echo "make run: Esc did not end the program"; in_root "tmux kill-server" || true; return 1; }
    sleep 1
  done
  in_root "tmux kill-server" || true
  status=$(cat "$root$home/run-status")
  echo "make run ended with $status"
  [ "$status" = 0 ]
}

if [ "${CHECK_FRESH_INSIDE:-}" = 1 ]; then
  inside "$users"
  exit $?
fi

# Each user's run in its own mount and PID namespace: when it ends, its mounts
# and every process it started go with it.
overall=0
for who in $users; do
  case "$who" in root | user) ;; *) echo "check-fresh: unknown user $who (root or user)" >&2; exit 2 ;; esac
  CHECK_FRESH_INSIDE=1 JOBS=$jobs unshare --mount --propagation private --pid --fork --kill-child \
    "$0" "$suite" "$who" || overall=1
done
for who in $users; do
  [ -f "$fresh/$suite-$who.timeline" ] && cat "$fresh/$suite-$who.timeline"
done
for who in $users; do
  [ -f "$fresh/$suite-$who-sizes.txt" ] && cat "$fresh/$suite-$who-sizes.txt"
done
exit "$overall"
