#!/usr/bin/env bash
# The installed game, checked from a staged install (DESTDIR) of a build tree.
#   install_test.sh layout   CMAKE BUILD SOURCE PROGRAM_DIR
#                                                 what lands where, and a first start from a read-only prefix
#   install_test.sh metadata CMAKE BUILD          desktop entry, AppStream, icons, manual page
#   install_test.sh version  PROGRAM VERSION      --version and --help, before any Qt start
#   install_test.sh package  CPACK BUILD          the Debian package of the build tree, clean by lintian
# Exits non-zero with a line per fault; 77 when a checker is missing.
set -uo pipefail

mode="$1"; shift
faults=0
fault() { echo "FAULT: $*" >&2; faults=$((faults + 1)); }
finish() { [ "$faults" -eq 0 ] && echo "ok" || echo "$faults fault(s)" >&2; exit $((faults > 0)); }

work="$(mktemp -d)"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT

# stage CMAKE BUILD [PREFIX]: installs the build tree with prefix /usr (or
# PREFIX) into $work/root.
stage() {
  local prefix="${3:-/usr}"
  if ! DESTDIR="$work/root" "$1" --install "$2" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    echo "FAULT: cmake --install failed" >&2
    exit 1
  fi
  usr="$work/root$prefix"
}

# The one sound module installed below a prefix, relative to it.
module_of() { (cd "$1" && find lib -name tolvan5-sound.so | head -n 1); }

# The width and height a PNG file states in its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }

case "$mode" in
layout)
  cmake="$1" build="$2" source="$3" delivered="$4"
  stage "$cmake" "$build"

  # Exactly these folders, and the delivered content byte for byte.
  module="$(module_of "$usr")"
  [[ "$module" == lib/*tolvan5/tolvan5-sound.so ]] || fault "no sound module in a tolvan5 folder of lib/: $module"
  expected=(
    bin/tolvan5 "$module"
    share/applications/org.example.tolvan5.desktop share/metainfo/org.example.tolvan5.metainfo.xml
    share/icons/hicolor/scalable/apps/tolvan5.svg share/man/man6/tolvan5.6.gz share/doc/tolvan5/copyright
    share/tolvan5/city5.dat share/tolvan5/Order5.dat
  )
  for n in 16 32 48 64 128 256; do expected+=("share/icons/hicolor/${n}x$n/apps/tolvan5.png"); done
  for f in "${expected[@]}"; do [ -f "$usr/$f" ] || fault "not installed: $f"; done
  [ -x "$usr/bin/tolvan5" ] || fault "bin/tolvan5 is not executable"
  content=()
  while IFS= read -r f; do content+=("$f"); done < <(cd "$source/data" && find . -type f ! -name CMakeLists.txt | sed 's|^\./||' | sort)
  [ "${#content[@]}" -gt 30 ] || fault "only ${#content[@]} files in data/"
  for f in "${content[@]}" city5.dat Order5.dat; do
    if [ ! -f "$usr/share/tolvan5/$f" ]; then fault "not installed: share/tolvan5/$f"
    elif ! cmp -s "$delivered/$f" "$usr/share/tolvan5/$f"; then fault "share/tolvan5/$f differs from the build tree's"
    fi
  done
  while IFS= read -r f; do
    case "$f" in
      bin/tolvan5 | "$module" | share/tolvan5/* | share/applications/* | share/metainfo/* | \
        share/icons/hicolor/*/apps/tolvan5.* | share/man/man6/tolvan5.6.gz | share/doc/tolvan5/*) ;;
      *) fault "installed but not part of the game: $f" ;;
    esac
  done < <(cd "$usr" && find . -type f | sed 's|^\./||')
  [ -z "$(find "$work/root" -mindepth 1 -maxdepth 1 ! -name usr)" ] || fault "installed outside the prefix"

  # A first start from the read-only prefix, as a new computer user. (Run
  # as root the permissions stop nothing: the listings before and after do.)
  chmod -R a-w "$work/root"
  listing() { find "$work/root" -printf '%P %y %s %m %T@\n' | sort; }
  listing >"$work/before"
  home="$work/home"
  mkdir -p "$home" "$work/runtime"
  chmod 700 "$work/runtime"
  output="$(cd "$home" && env -u TOLVAN5_CONFIG_DIR -u DISPLAY -u WAYLAND_DISPLAY \
      HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$work/runtime" \
      QT_QPA_PLATFORM=offscreen TOLVAN5_FIRST_PAINT_EXIT=1 TOLVAN5_INSTANCE="tolvan5-install-test-$$" \
      timeout 25 "$usr/bin/tolvan5" 2>"$work/stderr")"
  status=$?
  [ "$status" -eq 0 ] || { fault "the installed program ended with status $status"; cat "$work/stderr" >&2; }
  [[ "$output" == first-paint-ns* ]] || fault "the installed program showed no screen (output: $output)"
  [ -f "$home/data/tolvan5/Player5.dat" ] || fault "no Player5.dat in \$XDG_DATA_HOME/tolvan5"
  listing >"$work/after"
  diff "$work/before" "$work/after" >&2 || fault "the program wrote under its install prefix (the lines above)"
  finish
  ;;

metadata)
  cmake="$1" build="$2"
  stage "$cmake" "$build"
  desktop="$usr/share/applications/org.example.tolvan5.desktop"
  metainfo="$usr/share/metainfo/org.example.tolvan5.metainfo.xml"

  desktop-file-validate "$desktop" >&2 || fault "desktop-file-validate rejects the desktop entry"
  grep -qx 'Exec=tolvan5' "$desktop" || fault "the desktop entry does not start tolvan5"
  icon="$(sed -n 's/^Icon=//p' "$desktop")"
  [ -f "$usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fault "the desktop entry's icon $icon is not installed"
  appstreamcli validate --no-net --pedantic "$metainfo" >"$work/as.log" 2>&1 ||
    { cat "$work/as.log" >&2; fault "appstreamcli rejects the metainfo"; }
  appstreamcli validate-tree --no-net "$work/root" >"$work/as.log" 2>&1 ||
    { cat "$work/as.log" >&2; fault "appstreamcli rejects the installed tree"; }
  grep -q '<launchable type="desktop-id">org.example.tolvan5.desktop</launchable>' "$metainfo" ||
    fault "the metainfo does not launch the installed desktop entry"

  # Every PNG is the size its folder says.
  for png in "$usr"/share/icons/hicolor/*x*/apps/tolvan5.png; do
    folder="$(basename "$(dirname "$(dirname "$png")")")"
    [ "$(png_size "$png")" = "$folder" ] || fault "$folder/apps/tolvan5.png is $(png_size "$png")"
  done

  # The manual page: groff finds nothing to warn about, and man-db reads
  # its NAME line for whatis and apropos.
  man="$work/tolvan5.6"
  gzip -dc "$usr/share/man/man6/tolvan5.6.gz" >"$man" || fault "the manual page is not gzip"
  warnings="$(groff -k -man -Tutf8 -ww -z "$man" 2>&1)"
  [ -z "$warnings" ] || fault "groff warns about the manual page: $warnings"
  if command -v lexgrog >/dev/null; then
    lexgrog "$man" | grep -q 'tolvan5 - arithmetic drill game' || fault "man-db finds no NAME line"
  fi
  rendered="$(groff -k -man -Tutf8 -P-cbou "$man" 2>/dev/null)"
  for option in --practice --player questions worksheet --count --seed --title --help --version --fullscreen \
      Tolvan.Dat XDG_DATA_HOME /usr/share/tolvan5; do
    grep -qF -- "$option" <<<"$rendered" || fault "the manual page does not mention $option"
  done

  # FILES names the folders of the prefix installed to, whatever it is.
  module="$(module_of "$usr")"
  for folder in /usr/share/tolvan5/ "/usr/$module"; do
    grep -qF -- "$folder" <<<"$rendered" || fault "the manual page does not name $folder"
  done

  # One version everywhere: the program's, the metainfo's latest release,
  # the manual page's.
  version="$("$usr/bin/tolvan5" --version)"
  version="${version#tolvan5 }"
  grep -q "<release version=\"$version\" date=\"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\"" "$metainfo" ||
    fault "the metainfo's release is not version $version"
  grep -q "^\.TH TOLVAN5 6 .*\"tolvan5 $version\"" "$man" || fault "the manual page is not of version $version"

  # Installed elsewhere, the manual page names that prefix.
  rm -rf "$work/root"
  stage "$cmake" "$build" /opt/tolvan5
  opt="$(gzip -dc "$usr/share/man/man6/tolvan5.6.gz" | groff -k -man -Tutf8 -P-cbou 2>/dev/null)"
  for folder in /opt/tolvan5/share/tolvan5/ "/opt/tolvan5/$module"; do
    grep -qF -- "$folder" <<<"$opt" || fault "installed in /opt/tolvan5, the manual page does not name $folder"
  done
  ! grep -qF -- "/usr/share/tolvan5" <<<"$opt" || fault "installed in /opt/tolvan5, the manual page names /usr/share/tolvan5"
  ! grep -qF -- "/usr/lib" <<<"$opt" || fault "installed in /opt/tolvan5, the manual page names /usr/lib"
  finish
  ;;

version)
  program="$1" version="$2"
  # "--version" and "--help" answer before Qt starts: an unusable display
  # platform must not matter.
  check() {  # ARGUMENT EXPECTED-STATUS PATTERN-OF-STDOUT
    local out err status
    out="$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=nonesuch "$program" "$1" 2>"$work/err")"
    status=$?
    err="$(cat "$work/err")"
    [ "$status" -eq "$2" ] || fault "$1: status $status, not $2"
    [ -z "$err" ] || fault "$1 wrote to stderr: $err"
    grep -qxE -- "$3" <<<"$out" || fault "$1 printed: $out"
  }
  check --version 0 "tolvan5 ${version//./\\.}"
  [ "$("$program" --version | wc -l)" -eq 1 ] || fault "--version prints more than one line"
  check --help 0 " *tolvan5 --version +.*"
  check -h 0 " *tolvan5 --version +.*"
  finish
  ;;

package)
  cpack="$1" build="$2"
  command -v lintian >/dev/null || { echo "lintian is not installed (Debian: lintian): skipped"; exit 77; }
  # The package of this build tree, as `cpack -G DEB` makes it.
  if ! (cd "$build" && "$cpack" -G DEB -B "$work/package") >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fault "cpack failed"
    finish
  fi
  deb="$(ls "$work"/package/*.deb)"
  # The module is linked against the C library like every library.
  dpkg-deb -x "$deb" "$work/root"
  module="$(find "$work/root" -name tolvan5-sound.so)"
  readelf -d "$module" | grep -q 'NEEDED.*\[libc\.so' || fault "the sound module is not linked against libc"
  # No ldconfig for a private module folder.
  dpkg-deb -e "$deb" "$work/control"
  for script in postinst postrm triggers; do
    [ ! -e "$work/control/$script" ] || fault "the package has a $script: $(tr '\n' ' ' <"$work/control/$script")"
  done
  # lintian says nothing, not even a warning. (As root it says so first.)
  lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
  grep -v '^running with root privileges' "$work/lintian.log" >"$work/findings"
  if [ -s "$work/findings" ]; then
    cat "$work/findings" >&2
    fault "lintian finds the lines above"
  fi
  finish
  ;;

*)
  echo "usage: install_test.sh layout|metadata|version|package ..." >&2
  exit 2
  ;;
esac
