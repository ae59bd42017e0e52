#!/usr/bin/env bash
# Starts Ferrolan on a virtual desktop (Xvfb with the openbox window manager), in a fresh
# home and data folder, opens the home page, the settings window's two pages, the file
# dialog and the folder picker, and writes a screenshot of each:
#   01-copertina.png 02-impostazioni-generale.png 03-impostazioni-commesse.png
#   04-dialogo-file.png 05-selettore-cartelle.png
# Then, on the same desktop, every window of the program as the test of whole texts walks
# them (each page and tab, the job's pages and editors, every register with a record open,
# the tool windows), one picture each in finestre/, and that test's verdict on their texts.
# Needs a build (make build) and the desktop packages (bash tools/install-deps.sh --desktop).
# Usage: tools/schermate.sh [output folder]      (default: build/schermate)
set -euo pipefail

radice=$(cd "$(dirname "$0")/.." && pwd)
programma=${FERROLAN_BIN:-$radice/build/bin/ferrolan}
giro=${FERROLAN_GIRO:-$radice/build/bin/test_gui_TestiInteriTest}
uscita=${1:-$radice/build/schermate}

for p in Xvfb openbox xdotool import; do
  if ! command -v "$p" >/dev/null; then
    echo "$p is missing: bash tools/install-deps.sh --desktop" >&2
    exit 1
  fi
done
for eseguibile in "$programma" "$giro"; do
  if [ ! -x "$eseguibile" ]; then
    echo "$eseguibile is missing: make build" >&2
    exit 1
  fi
done
mkdir -p "$uscita"

lavoro=$(mktemp -d)
pids=()
fine() {
  # Only the processes this script started, newest first.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$lavoro"
}
trap fine EXIT

# An X server on a display it finds free, then the window manager.
mkfifo "$lavoro/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$lavoro/display" 2>/dev/null &
pids+=($!)
read -r numero <"$lavoro/display"
export DISPLAY=":$numero"
openbox --sm-disable --startup "/usr/bin/touch $lavoro/openbox-pronto" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -e "$lavoro/openbox-pronto" ] && break; sleep 0.1; done

# The program, as a new user starts it, with a few files of the user's own.
mkdir -p "$lavoro/home/Documenti"
convert -size 120x60 xc:steelblue "$lavoro/home/Documenti/logo aziendale.jpg"
printf '%%PDF-1.4\n' >"$lavoro/home/Documenti/certificato 3.1.pdf"
touch -d '2024-03-05 10:30' "$lavoro/home/Documenti/"*
HOME="$lavoro/home" XDG_DATA_HOME="$lavoro/home/.local/share" QT_QPA_PLATFORM=xcb \
  "$programma" >"$lavoro/ferrolan.log" 2>&1 &
pids+=($!)

finestra() {  # the id of the visible window whose title matches, waited for
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && break
    sleep 0.2
  done
  [ -n "$id" ] || { echo "no window \"$1\"" >&2; exit 1; }
  echo "$id"
}
clic() {  # a click at x, y of a window's client area
  xdotool mousemove --window "$1" --sync "$2" "$3" click 1
  sleep 1
}
schermata() {
  sleep 1
  import -window root "$uscita/$1"
  echo "$uscita/$1"
}
chiudi() {  # Esc until the window with this title is gone (a completion list takes the first)
  for _ in 1 2 3 4 5; do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    xdotool key Escape
    sleep 0.5
  done
}

principale=$(finestra '^Ferrolan')
schermata 01-copertina.png

# Menu, Impostazioni: the settings window on page Generale.
xdotool windowactivate --sync "$principale" key alt+m Return
impostazioni=$(finestra '^Impostazioni$')
schermata 02-impostazioni-generale.png

# The second tab, then back to the first.
clic "$impostazioni" 110 12
schermata 03-impostazioni-commesse.png
clic "$impostazioni" 30 12

# The logo's "Carica" (page at 5, 35; the button at 325, 35, 70 x 20): the file dialog,
# opened in the user's home, then in its Documenti folder.
clic "$impostazioni" 365 80
xdotool type --delay 50 Documenti
xdotool key Return
schermata 04-dialogo-file.png
chiudi '^Apri$'

# The first folder row's "cambiaPercorso" (780, 265, 100 x 20): the folder picker.
clic "$impostazioni" 835 310
schermata 05-selettore-cartelle.png
chiudi '^Cerca cartella$'

# Every window, walked in a data folder of its own; the program above is closed first.
kill "${pids[-1]}" 2>/dev/null || true
mkdir -p "$uscita/finestre"
if (cd "$(dirname "$giro")" && HOME="$lavoro/home" QT_QPA_PLATFORM=xcb TZ=Europe/Rome \
  FERROLAN_SCHERMATE="$uscita/finestre" "$giro" --gtest_filter=TestiInteri.* >"$lavoro/giro.log" 2>&1); then
  echo "$uscita/finestre: $(ls "$uscita/finestre" | wc -l) windows, every text whole"
else
  grep -E 'does not fit|Failure' "$lavoro/giro.log" >&2 || cat "$lavoro/giro.log" >&2
  echo "$uscita/finestre: some texts do not fit (above)" >&2
  exit 1
fi
