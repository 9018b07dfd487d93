#!/usr/bin/env bash
# The real program in a real X server, driven as a user drives it: open a
# folder through the file dialog, page with the keys, mark a photo, close the
# main window; then check state.txt and the settings file. A picture of the
# main window with a photo on show is left in ARTEFACTS.
#
#   real_window_test.sh PICTRIN PICTRIN_TOOL X_WINDOW_PROBE ARTEFACTS
#
# Exits 77 (skipped) only when no X server can be started.
set -euo pipefail
pictrin="$1" tool="$2" probe="$3" artefacts="$4"
skip=77

# On a failure every window of the program is pictured in ARTEFACTS.
fail() {
  echo "FAIL: $*" >&2
  if [ -n "${program_pid:-}" ] && [ -n "${DISPLAY:-}" ]; then
    for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null || true); do
      "$probe" shot "$id" "$artefacts/failure-$id.png" 2>/dev/null &&
        echo "  window \"$(xdotool getwindowname "$id")\": $artefacts/failure-$id.png" >&2
    done
  fi
  [ -s "$work/pictrin.log" ] && { echo "  the program's output:"; sed 's/^/    /' "$work/pictrin.log"; } >&2
  exit 1
}

work="$(mktemp -d)"
xvfb_pid="" program_pid=""
cleanup() {
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# --- an X server of our own ---------------------------------------------------
if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed, the real window cannot be tested"
  exit $skip
fi
command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/deps.sh installs it)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 300); do
  [ -s "$work/display" ] && DISPLAY=":$(head -n1 "$work/display")" xdotool getdisplaygeometry >/dev/null 2>&1 &&
    break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
if ! DISPLAY=":$(head -n1 "$work/display")" xdotool getdisplaygeometry >/dev/null 2>&1; then
  echo "SKIP: Xvfb could not start, the real window cannot be tested:"
  sed 's/^/  /' "$work/xvfb.log"
  exit $skip
fi
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME

# --- a folder of three photos and the program with its settings ---------------
photos="$work/photos"
app="$work/app"
mkdir -p "$photos" "$app"
make_photo() {  # NAME R G B: a plain 300 × 200 photo of one colour
  perl -e 'print "P6\n300 200\n255\n", pack("C3", @ARGV) x 60000' "$2" "$3" "$4" >"$work/$1.ppm"
  "$tool" decode "$work/$1.ppm" "$photos/$1" >/dev/null
}
make_photo a.jpg 200 40 40
make_photo b.jpg 40 180 60
make_photo c.jpg 50 70 200
cp "$pictrin" "$app/pictrin"
settings="$app/pictrin.ini"
# Every folder setting points at the photos; the window is 900 × 700; the
# rest are the defaults.
printf '%s\r\n' "[Start Folder]" "$photos" "" "[Show Mode]" 0 "" \
  "[Folder Name for DPE]" "$photos" "" "[Location of DSC image Folder]" "$photos" "" \
  "[DSC Loading Target Folder]" "$photos" "" "[Internet Data Saving Folder]" "$photos" "" \
  "[Internet Data Size]" 600 "" "[Internet Data Compressing ratio]" 80 "" \
  "[Automatic Image Modification]" -1 -1 0 0 0 "" "[Window Size]" 900 700 "" \
  "[Magnitude]" 3 "" "[Gamma Position]" 5 "" >"$settings"

(cd / && exec "$app/pictrin") >"$work/pictrin.log" 2>&1 &
program_pid=$!

# --- helpers -------------------------------------------------------------------
window_named() {  # NAME: the visible window of the program with that caption
  local id
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null || true); do
      [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && { echo "$id"; return; }
    done
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended early: $(cat "$work/pictrin.log")"
    sleep 0.1
  done
  fail "no window \"$1\""
}
new_window() {  # WINDOW...: a visible window of the program other than these
  local id known
  for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null || true); do
    known=0
    for w in "$@"; do [ "$id" = "$w" ] && known=1; done
    [ "$known" = 0 ] && { echo "$id"; return; }
  done
  return 0
}
wait_for_new_window() {  # WINDOW...: waits for new_window and gives it the focus
  local id
  for _ in $(seq 150); do
    id="$(new_window "$@")"
    [ -n "$id" ] && { xdotool windowfocus --sync "$id"; echo "$id"; return; }
    sleep 0.1
  done
  fail "no new window appeared"
}
# The colour of the main window at X Y.
colour_at() { "$probe" pixel "$main" "$1" "$2"; }
near() {  # "R G B" "R G B": each channel within 24
  local a=($1) b=($2)
  for i in 0 1 2; do
    local d=$(( a[i] - b[i] )); [ "${d#-}" -le 24 ] || return 1
  done
}
expect_colour() {  # X Y COLOUR WHAT: waits until the main window shows COLOUR at X Y
  local colour
  for _ in $(seq 100); do
    colour="$(colour_at "$1" "$2" 2>/dev/null || true)"
    [ -n "$colour" ] && near "$colour" "$3" && return
    sleep 0.1
  done
  fail "$4: the main window shows \"$colour\" at $1,$2, expected about \"$3\""
}
# The photo's place in the main window: right of the delete box, inside the
# 100 × 66 picture that 1/3 size makes of a 300 × 200 photo.
expect_photo() {  # COLOUR WHAT
  expect_colour 80 50 "$1" "$2"
}
press() {  # KEY: typed into the window with the focus
  xdotool key --clearmodifiers "$1"
}

# --- the user's steps -------------------------------------------------------------
mkdir -p "$artefacts"
main="$(window_named "ピクトリン Ver.1.01")"
panel="$(window_named "操作盤")"
size="$(xdotool getwindowgeometry "$main" | sed -n 's/^ *Geometry: //p')"
[ "$size" = 900x700 ] || fail "the main window is $size, the settings say 900x700"

# "フォルダ指定" (8, 16, 97 × 25 in the control panel) opens the file dialog.
# A click that comes before the panel takes input is lost: click again until
# the dialog is there.
dialog=""
for _ in $(seq 15); do
  xdotool mousemove --sync --window "$panel" 56 28 click 1
  for _ in $(seq 20); do
    dialog="$(new_window "$main" "$panel")"
    [ -n "$dialog" ] && break 2
    sleep 0.1
  done
done
[ -n "$dialog" ] || fail "the file dialog did not open"
# The dialog opens in the folder of the settings: the bare name is enough.
xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 "b.jpg"
press Return
expect_photo "40 180 60" "after opening b.jpg"
[ "$(xdotool getwindowname "$main")" = "$photos" ] || fail "caption is not the folder: $(xdotool getwindowname "$main")"

xdotool windowfocus --sync "$panel"
press a
expect_photo "50 70 200" "after A"
press a
box="$(wait_for_new_window "$main" "$panel")"  # the end of the list: "画像終了"
"$probe" shot "$box" "$artefacts/end-of-list.png" || true
press Return
xdotool windowfocus --sync "$main"
press q
expect_photo "40 180 60" "after Q"
press Q
expect_photo "200 40 40" "after a second Q"

# The delete box "削除" (8, 4, 49 × 17 in the main window) marks a.jpg.
xdotool mousemove --sync --window "$main" 16 12 click 1
# "1/2倍" (16, 48 in the group box "倍率" at 8, 368) shows it at 150 × 100.
expect_colour 120 80 "239 239 239" "at 1/3 size"
xdotool mousemove --sync --window "$panel" 30 424 click 1
expect_colour 120 80 "200 40 40" "after 1/2倍"
sleep 0.5
"$probe" shot "$main" "$artefacts/main-window.png" || fail "no picture of the main window"
# Close as the title bar's close button does. The probe waits for the server
# to take the request before it disconnects (without that, requests were
# dropped now and then); should one still go unanswered, ask again while the
# main window stands, then give the program time to save and end.
main_visible() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -qx "$main"; }
sent=0
for tick in $(seq 600); do
  kill -0 "$program_pid" 2>/dev/null || break
  if [ $((tick % 30)) = 1 ] && main_visible; then
    [ "$sent" = 0 ] || echo "close request $sent not answered" >&2
    "$probe" close "$main"
    sent=$((sent + 1))
  fi
  sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end when its main window closed"
status=0; wait "$program_pid" || status=$?
program_pid=""
[ "$status" = 0 ] || fail "the program ended with status $status: $(cat "$work/pictrin.log")"

# --- what the program left on disk -------------------------------------------------
printf '1,a.jpg\r\n0,b.jpg\r\n0,c.jpg\r\n' >"$work/expected-state.txt"
cmp -s "$photos/state.txt" "$work/expected-state.txt" ||
  fail "state.txt holds: $(od -c "$photos/state.txt" | head)"
mapfile -t lines < <(tr -d '\r' <"$settings")
[ "${#lines[@]}" = 41 ] || fail "the settings file has ${#lines[@]} lines"
[ "${lines[1]}" = "$photos" ] || fail "[Start Folder] is \"${lines[1]}\""
[ "${lines[32]} ${lines[33]}" = "900 700" ] || fail "[Window Size] is ${lines[32]} ${lines[33]}"
[ "${lines[36]}" = 2 ] || fail "[Magnitude] is ${lines[36]}"
[ "${lines[39]}" = 5 ] || fail "[Gamma Position] is ${lines[39]}"
[ "$(cat "$settings" | tr -cd '\r' | wc -c)" = 41 ] || fail "settings lines do not all end in CR LF"
leftovers="$(find "$photos" "$app" -name '.pictrin-*')"
[ -z "$leftovers" ] || fail "temporary files left: $leftovers"
echo "real window: folder opened through the dialog, paged, marked, closed; picture in $artefacts/main-window.png"
