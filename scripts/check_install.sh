#!/usr/bin/env bash
# The program as installed, from a full build folder (with the window;
# build/ by default):
# - the launcher and the AppStream metainfo pass their validators;
# - `cmake --install` into a temporary prefix puts exactly the two programs,
#   their manual pages (made by the build from their --help with help2man),
#   the launcher, the icon at every size, the metainfo and the team file's
#   MIME type in place;
# - the MIME type tells team files by their first line, not other .dat files;
# - `cpack -G DEB` makes the package "squadlens" of the same files (with its
#   copyright, changelog and lintian overrides), depending on the Qt 6 and
#   libzip libraries, in which lintian finds no error and no warning;
# - from that prefix a zipped team file is unpacked and loaded into a private
#   folder under TMPDIR (tests/core/scratch_check.cpp stands in for the
#   window), first as it is, then made read-only and run by a user who cannot
#   write there (nobody, when this runs as root), with squadlens-report
#   comparing the sample squads too; nothing is written beside the programs.
#
#   scripts/check_install.sh [BUILD_DIR]
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
APP_ID=ru.f_vantor.Squadlens
ICON_SIZES=(16 22 24 32 48 64 128 256)

fail() {
  echo "check_install: $*" >&2
  exit 1
}

work="$(mktemp -d)"
cleanup() {
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The files installed, relative to the prefix, sorted.
expected_files() {
  {
    echo "bin/squadlens"
    echo "bin/squadlens-report"
    echo "share/applications/$APP_ID.desktop"
    echo "share/metainfo/$APP_ID.metainfo.xml"
    echo "share/mime/packages/$APP_ID.xml"
    echo "share/man/man1/squadlens.1.gz"
    echo "share/man/man1/squadlens-report.1.gz"
    echo "share/doc/squadlens/copyright"
    echo "share/doc/squadlens/changelog.Debian.gz"
    echo "share/lintian/overrides/squadlens"
    for size in "${ICON_SIZES[@]}"; do
      echo "share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
    done
  } | LC_ALL=C sort
}

# Compares two sorted lists of files; WHAT names the second for the message.
same_files() {
  local what="$1" expected="$2" got="$3"
  if [ "$expected" != "$got" ]; then
    echo "check_install: $what differs from what is expected (< expected, > found):" >&2
    diff <(echo "$expected") <(echo "$got") >&2 || true
    exit 1
  fi
}

# Made by the build (the default target, or man_pages alone), not by install.
for page in squadlens squadlens-report; do
  [ -f "$BUILD/man/$page.1.gz" ] ||
    fail "$BUILD/man/$page.1.gz is missing: build the target man_pages (or all) first"
done

echo "== launcher and metainfo"
out="$(desktop-file-validate "$ROOT/packaging/$APP_ID.desktop" 2>&1)" || { echo "$out" >&2; fail "desktop-file-validate failed"; }
if grep -qE '(error|warning):' <<<"$out"; then
  echo "$out" >&2
  fail "desktop-file-validate found problems"
fi
appstreamcli validate --no-net "$ROOT/packaging/$APP_ID.metainfo.xml" >"$work/appstream.txt" 2>&1 ||
  { cat "$work/appstream.txt" >&2; fail "appstreamcli validate failed"; }

echo "== cmake --install"
prefix="$work/root/usr"
cmake --install "$BUILD" --prefix "$prefix" >/dev/null
same_files "the installed prefix" "$(expected_files)" "$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)"
for program in squadlens squadlens-report; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done
for size in "${ICON_SIZES[@]}"; do
  file -b "$prefix/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png" | grep -q "PNG image data, $size x $size," ||
    fail "the ${size}x${size} icon is not a $size x $size PNG"
done
for program in squadlens squadlens-report; do
  man -l "$prefix/share/man/man1/$program.1.gz" 2>/dev/null | grep -q "^SYNOPSIS" ||
    fail "the manual page of $program shows no synopsis"
done
cmp -s "$prefix/share/applications/$APP_ID.desktop" "$ROOT/packaging/$APP_ID.desktop" || fail "installed launcher differs"
cmp -s "$prefix/share/metainfo/$APP_ID.metainfo.xml" "$ROOT/packaging/$APP_ID.metainfo.xml" || fail "installed metainfo differs"
cmp -s "$prefix/share/mime/packages/$APP_ID.xml" "$ROOT/packaging/$APP_ID.mime.xml" || fail "installed MIME type differs"
# The metainfo in place: its launchable names the installed launcher.
appstreamcli validate-tree --no-net "$work/root" >"$work/appstream.txt" 2>&1 ||
  { cat "$work/appstream.txt" >&2; fail "appstreamcli validate-tree failed"; }

echo "== MIME type"
# The installed MIME type in a database of its own, searched before the
# system's: the sample team file is a team file whether it is named .dat or
# has no extension at all, and so is one with LF line ends; other .dat files
# (text or not) and the zipped sample are not.
mime="$work/mime"
mkdir -p "$mime/share/mime/packages" "$mime/files"
cp "$prefix/share/mime/packages/$APP_ID.xml" "$mime/share/mime/packages/"
mime_env=(env XDG_DATA_HOME="$mime/home" XDG_DATA_DIRS="$mime/share:/usr/share")
out="$("${mime_env[@]}" update-mime-database "$mime/share/mime" 2>&1)" && [ -z "$out" ] ||
  { echo "$out" >&2; fail "update-mime-database failed on the MIME type"; }
cp "$ROOT/examples/old.dat" "$mime/files/old.dat"
cp "$ROOT/examples/old.dat" "$mime/files/old"
cp "$ROOT/examples/new.zip" "$mime/files/new.zip"
printf '1/\n=01.07.2026 10:00:00\n/***/\n' >"$mime/files/lf.dat"
printf 'some other program data\n' >"$mime/files/other.dat"
printf '\001\002\003\004 1/\r\n' >"$mime/files/binary.dat"
for case in old.dat:application/x-vantor-team old:application/x-vantor-team \
            lf.dat:application/x-vantor-team new.zip:application/zip \
            other.dat:text/plain binary.dat:application/octet-stream; do
  file="${case%%:*}" want="${case#*:}"
  got="$("${mime_env[@]}" gio info -a standard::content-type "$mime/files/$file" |
    sed -n 's/^ *standard::content-type: //p')"
  [ "$got" = "$want" ] || fail "$file is typed ${got:-nothing}, not $want"
done
echo "the team file's type is found by its first line, not by the name .dat"

echo "== cpack -G DEB"
(cd "$BUILD" && cpack -G DEB -B "$work/deb" >"$work/cpack.txt" 2>&1) || { cat "$work/cpack.txt" >&2; fail "cpack failed"; }
debs=("$work"/deb/squadlens_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single squadlens_*.deb"
deb="${debs[0]}"
[ "$(dpkg-deb -f "$deb" Package)" = squadlens ] || fail "the package is not named squadlens"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in 'libqt6core6' 'libqt6gui6' 'libqt6widgets6' 'libqt6printsupport6' 'libqt6charts6' 'libzip[0-9]+' 'libsqlite3-0' \
           'qt6-qpa-plugins' \
           'qt6-translations-l10n'; do
  grep -qE "(^|, )$lib( |,|$)" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
same_files "the package's files" "$(expected_files | sed 's|^|/usr/|')" \
  "$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v '/$' | sed 's|^\./|/|' | LC_ALL=C sort)"
odd_modes="$(dpkg-deb -c "$deb" | awk '$1 !~ /^(drwxr-xr-x|-rwxr-xr-x|-rw-r--r--)$/')"
[ -z "$odd_modes" ] || fail "unexpected modes in the package: $odd_modes"
echo "$(basename "$deb"): Depends: $depends"

echo "== lintian"
# Debian's checker: no error and no warning (informational tags may stay;
# the overridden ones are in packaging/lintian-overrides, with their reasons).
# The overridden tags are shown too (O:), so the verdict is read from the
# E: and W: lines: with --show-overrides, `--fail-on warning` would count the
# overridden ones. Lintian warns when run as root, which says nothing of the
# package.
lintian --display-info --show-overrides --fail-on none "$deb" >"$work/lintian.txt" 2>&1 ||
  { cat "$work/lintian.txt" >&2; fail "lintian failed"; }
grep -v '^running with root privileges is not recommended!$' "$work/lintian.txt" || true
if grep -qE '^[EW]: ' "$work/lintian.txt"; then
  fail "lintian found errors or warnings in $(basename "$deb")"
fi

echo "== running from the installed prefix"
cp "$BUILD/tests/scratch_check" "$prefix/bin/"
data="$work/data"
tmp="$work/tmp"
mkdir -p "$data" "$tmp"
cp "$ROOT/examples/old.dat" "$ROOT/examples/new.zip" "$data/"
chmod 755 "$work" "$work/root"
chmod 1777 "$tmp"
chmod -R a+rX "$prefix" "$data"

# A clean environment with HOME and TMPDIR in the shared, writable temporary
# folder; as nobody when root, whom file modes do not stop.
as_user=()
run() {
  "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$tmp" TMPDIR="$tmp" LANG=C.UTF-8 "$@"
}
# scratch_check in the prefix; it must unpack into a private folder under $tmp.
check_scratch() {
  local scratch
  scratch="$(run "$prefix/bin/scratch_check" "$data/new.zip")" || fail "scratch_check failed $1"
  case "$scratch" in
    "$tmp"/squadlens-*/~tmp) ;;
    *) fail "scratch_check unpacked into $scratch $1, not into a private folder under $tmp" ;;
  esac
  echo "$1: unpacked into $scratch"
}

# Even where it could, an installed program does not write beside itself.
check_scratch "in the writable prefix"

chmod -R a-w "$prefix"
before="$(find "$prefix" -printf '%p %s %T@\n' | LC_ALL=C sort)"
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
fi
check_scratch "in the read-only prefix"
run "$prefix/bin/squadlens-report" "$data/old.dat" "$data/new.zip" >"$work/report.txt" ||
  fail "squadlens-report failed in the read-only prefix"
grep -q '^Средний РУ:' "$work/report.txt" || fail "squadlens-report wrote no rating totals"
[ "$(find "$prefix" -printf '%p %s %T@\n' | LC_ALL=C sort)" = "$before" ] ||
  fail "something was written in the read-only prefix"
echo "squadlens-report ran; nothing was written in the prefix"
