#!/usr/bin/env bash
# Seeds the fuzzers' corpora, tests/fuzz/corpus/<target>/, from the files the
# tests write and the installation files: every test run keeps a copy of its
# temporary data folder (FERROLAN_CONSERVA_DATI), and each target takes the
# distinct files of the names its reader reads (at most MASSIMO each, spread
# over their sizes, none over 64 KiB), named by their SHA-1 as libFuzzer
# names its own. Seeds already kept stay.
#   tools/semiFuzz.sh [build folder]      (after `make build`)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
MASSIMO=${MASSIMO:-40}
# FILTRO: a ctest -R expression, to collect from some tests only.
FILTRO=${FILTRO:-.}
raccolta=$(mktemp -d)
trap 'chmod -R u+rwx "$raccolta"; rm -rf "$raccolta"' EXIT

# ALTRI: further folders to take files from (a data folder kept by hand).
if [ "${SENZA_TEST:-0}" != 1 ]; then
  echo "Running the tests to collect the files they write..."
  (cd "$BUILD" && FERROLAN_CONSERVA_DATI="$raccolta/test" ctest -j "${JOBS:-3}" -R "$FILTRO" -E '^Bersagli/' >/dev/null 2>&1) || true
fi
for altro in ${ALTRI:-}; do cp -r "$altro" "$raccolta/"; done
cp -r install "$raccolta/install"

# semina <target> <find expression...>
semina() {
  local bersaglio=$1; shift
  local cartella="tests/fuzz/corpus/$bersaglio"
  mkdir -p "$cartella"
  local elenco
  elenco=$(find "$raccolta" -type f -size -65537c \( "$@" \) -printf '%s %p\n' 2>/dev/null | sort -n -k1,1 || true)
  # One file per content, smallest path first.
  local distinti
  distinti=$(join -1 2 -2 2 <(sort -k2,2 <<<"$elenco") \
      <(cut -d' ' -f2- <<<"$elenco" | grep . | xargs -r -d '\n' sha1sum | awk '{print $1, $2}' | sort -k2,2) |
    awk '{print $2, $3, $1}' | sort -u -k2,2 | sort -n -k1,1)
  local n
  n=$(grep -c . <<<"$distinti" || true)
  local passo=1
  [ "$n" -gt "$MASSIMO" ] && passo=$(( (n + MASSIMO - 1) / MASSIMO ))
  local i=0 presi=0
  while read -r dim sha percorso; do
    [ -n "$sha" ] || continue
    if [ $((i % passo)) -eq 0 ]; then
      cp "$percorso" "$cartella/$sha"
      presi=$((presi + 1))
    fi
    i=$((i + 1))
  done <<<"$distinti"
  printf '%-22s %4d seeds of %4d distinct files\n' "$bersaglio" "$presi" "$n"
}

semina nodoXML -name '*.xml' -o -name '*.itsl'
semina impostazioni -name 'impostazioni.itsl'
semina nuoveImpostazioni -name 'nuoveImpostazioni.itsl' -o -name 'impostazioni.itsl'
semina traduzioni -name '*.ltsl'
semina registroVoci -name 'languageLog.itsl'
semina relazioni -name 'ZRel*.xml'
semina bacheca -path '*/docs/*.xml'
semina posizioneCartella -name 'percorsoCartella.itsl'
semina manifesto -name 'GestoreCartellaDati.itsl'
semina registroBackup -name 'logBackup.txt'
semina gas -name 'Gas.itsl' -o -name 'GasEliminati.itsl'
semina materialiApporto -name 'MaterialiDApporto.itsl' -o -name 'MaterialiDApportoEliminati.itsl'
semina lottiVecchi -name 'Lotti.itsl'
semina materialiBase -name 'MaterialiBase.itsl' -o -name 'MaterialiBaseEliminati.itsl'
semina cataloghi -path '*/anagrafiche/*.xml'
semina dipendenti -name 'Dipendenti.xml' -o -name 'DipendentiEliminati.xml'
semina eventiFormativi -name 'EventiFormativi.xml'
semina organigramma -name 'Organigramma.xml'
semina wpqr -name 'WPQR.xml' -o -name 'WPQREliminate.xml'
semina wps -name 'WPS.xml' -o -name 'WPSEliminate.xml'
semina storicoControlli -name 'storicoControlliWPS.xml'
semina fornitori -name 'ListaFornitori.xml' -o -name 'ListaFornitoriEliminati.xml'
semina strumenti -name 'ListaStrumenti.xml'
semina nonConformita -name 'NC.xml'
semina azioni -name 'ListaAzioni.xml'
semina commessa -name 'Commessa.xml'
semina marca -name 'Marca.xml' -o -path '*/Marche.xml'
semina posizioni -path '*/Marche/*/Posizioni.xml'
semina giunti -path '*/Giunti/*.xml'
semina ricevutaSalvataggio -name '*_backup.xml'
semina archivioAnnuale -name 'Commesse.xml'
