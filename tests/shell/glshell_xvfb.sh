#!/usr/bin/env bash
# glshell in a real X server: Continue on the splash, a password typed into
# the login, Enter; the login closes after its success and the main window
# with its button bar stays. Exits 77 (skipped) without Xvfb or xdotool.
#   glshell_xvfb.sh <bin dir> <screens dir>
set -u
bin=$1
screens=$2
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 77; }
mkdir -p "$screens"
work=$(mktemp -d)
trap 'kill $app $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
printf '[Path]\r\nDLLDir=%s/\r\n' "$bin" > "$work/VEY.INI"

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

export QT_QPA_PLATFORM=xcb VEY_WINDOWS_DIR="$work" VEY_DIALOG_LOG="$work/dialogs.log"
"$bin/glshell" >"$work/glshell.log" 2>&1 &
app=$!

find_window() {  # name, tries
  for _ in $(seq "$2"); do
    w=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.2
  done
  return 1
}

splash=$(find_window "Welcome to Tessaly" 100) || { echo "no splash"; cat "$work/glshell.log"; exit 1; }
sleep 0.5
"$bin/vey_xshot" "$screens/xvfb_splash.png"
# Continue sits at 208, 280 (89 x 25) in the splash's client area.
xdotool mousemove --window "$splash" 252 292 click 1

login=$(find_window "Login Veyworks" 50) || { echo "no login window"; exit 1; }
sleep 0.3
xdotool windowfocus --sync "$login" 2>/dev/null || true
xdotool type --delay 30 "secret"
"$bin/vey_xshot" "$screens/xvfb_login.png"
xdotool key Return

# The login closes itself 1500 ms after a successful login.
for _ in $(seq 50); do
  xdotool search --onlyvisible --name "^Login Veyworks\$" >/dev/null 2>&1 || break
  sleep 0.1
done
if xdotool search --onlyvisible --name "^Login Veyworks\$" >/dev/null 2>&1; then
  echo "the login did not succeed"; "$bin/vey_xshot" "$screens/xvfb_failed.png"; exit 1
fi
kill -0 $app 2>/dev/null || { echo "glshell ended"; cat "$work/glshell.log"; exit 1; }
find_window "VEY General Ledger" 10 >/dev/null || { echo "no main window"; exit 1; }
sleep 0.3
"$bin/vey_xshot" "$screens/xvfb_main.png"

# Maintenance > Tab Unit opens the source code screen, whose File menu then
# takes the place of the main window's.
main=$(find_window "VEY General Ledger" 10)
xdotool mousemove --window "$main" 90 9 click 1
sleep 0.5
"$bin/vey_xshot" "$screens/xvfb_menu.png"
xdotool key Down Return 2>/dev/null || true
screen=$(find_window "Source Code" 50) || { echo "no maintenance screen"; "$bin/vey_xshot" "$screens/xvfb_failed.png"; exit 1; }
sleep 0.5
"$bin/vey_xshot" "$screens/xvfb_tab_unit.png"

if [ -s "$work/dialogs.log" ]; then echo "unexpected boxes:"; cat "$work/dialogs.log"; exit 1; fi
echo "glshell ran from splash to login to the main window"
exit 0
