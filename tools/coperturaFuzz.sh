#!/usr/bin/env bash
# Shows that the fuzzers' inputs reach the record readers: each target's
# fuzzer replays its kept corpus (tests/fuzz/corpus/<target>/) once with
# libFuzzer's -print_coverage=1, and the script prints the edges reached in
# each reader of the table below (reached / edges in the function); with
# CRESCIUTO=1 also over the kept corpus together with what the fuzzers added
# (<build>/corpus/<target>/, grown by `make fuzz`).
#   tools/coperturaFuzz.sh <fuzz build folder> [targets...]   (after `make fuzz`)
# Fails when a reader of the table is not entered by the kept corpus.
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD=$1
shift
CRESCIUTO=${CRESCIUTO:-0}
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16}

# Each target with the functions that read the records of its file (the
# demangled name up to its parameters).
lettori() {
  cat <<'EOF'
archivioAnnuale ListaCommessa::migraAnno Commessa::caricaXML ListaMarche::caricaXMLVecchio ListaPosizioni::caricaXMLVecchio ListaGiunti::caricaXMLVecchio Marca::caricaXML Posizione::caricaXML Giunto::caricaXML
azioni Azione::caricaXML StoricoRipianificazione::caricaXML
bacheca ListaDocumenti::caricaDa Documento::caricaXML
cataloghi AnagraficaMatBase::carica AnagraficaMatApp::carica
commessa Commessa::caricaXML CommessaRiesame::caricaXML CommessaRiesame::leggiVoce
dipendenti Dipendente::caricaXML
eventiFormativi EventoFormativo::caricaXML
fornitori ListaFornitori::carica Fornitore::caricaXML
gas Gas::caricaXML
giunti ListaGiunti::caricaXML Giunto::caricaXML
impostazioni classTotale::caricaImpostazioni
lottiVecchi ListaMatApp::caricaLottiVecchi
manifesto gestoreCartella::aggiornaDaCartellaProgramma
marca ListaMarche::caricaXML Marca::caricaXML
materialiApporto MatApp::caricaXML Lotto::caricaXML
materialiBase MatBase::caricaXML Lotto::caricaXML
nodoXML XMLNode::openFileHelper
nonConformita NC::caricaXML StoricoRipianificazione::caricaXML
nuoveImpostazioni classTotale::unisciNuoveImpostazioni
organigramma NodoOrganigramma::caricaXML Funzione::caricaXML
posizioneCartella gestoreCartella::caricaPercorso
posizioni ListaPosizioni::caricaXML Posizione::caricaXML
registroBackup gestoreCartella::leggiLogBackup
registroVoci gestoreLingua::voceRegistrata
relazioni gestoreXML::leggiRelazioni
ricevutaSalvataggio BackupCommessa::leggiRicevuta PianoSalvataggio::caricaXML
storicoControlli ListaWPS::leggiStoricoControlli applicaStorico
strumenti ListaStrumenti::caricaXML Strumento::caricaXML
traduzioni gestoreLingua::caricaTraduzioni
wpqr WPQR::caricaXML
wps ListaWPS::leggiFile WPS::caricaXML WPS::leggiPiani WPS::convertiVersione10
EOF
}

if [ $# -gt 0 ]; then
  bersagli=("$@")
else
  mapfile -t bersagli < <(lettori | cut -d' ' -f1)
fi

# The edges of one function in a coverage report, "reached/total"; of its
# overloads, the one reached most; 0/? when the report does not name it.
archi() {
  local rapporto=$1 funzione=$2
  grep -E "_FUNC: hits: [0-9]+ edges: [0-9]+/[0-9]+ (\(anonymous namespace\)::)?$funzione(\[abi:cxx11\])?\(" "$rapporto" |
    sed -E 's/.* edges: ([0-9]+)\/([0-9]+) .*/\1 \2/' | sort -n -r -k1,1 | head -1 |
    awk '{ print $1 "/" $2 } END { if (NR == 0) print "0/?" }'
}

copertura() {
  local b=$1 rapporto=$2
  shift 2
  "$BUILD/bin/fuzz_$b" -runs=0 -print_coverage=1 -max_len=65536 "$@" >"$rapporto" 2>&1
}

mkdir -p "$BUILD/log-copertura"
printf '%-20s %-36s %12s' target reader "kept corpus"
[ "$CRESCIUTO" = 1 ] && printf ' %14s' "kept + grown"
printf '\n'
mancanti=0
for b in "${bersagli[@]}"; do
  funzioni=$(lettori | awk -v b="$b" '$1 == b { $1 = ""; print }')
  [ -n "$funzioni" ] || { echo "no readers listed for $b"; mancanti=$((mancanti + 1)); continue; }
  conservato="$BUILD/log-copertura/$b.conservato.txt"
  copertura "$b" "$conservato" "tests/fuzz/corpus/$b"
  if [ "$CRESCIUTO" = 1 ]; then
    cresciuto="$BUILD/log-copertura/$b.cresciuto.txt"
    copertura "$b" "$cresciuto" "tests/fuzz/corpus/$b" "$BUILD/corpus/$b"
  fi
  for f in $funzioni; do
    a=$(archi "$conservato" "$f")
    printf '%-20s %-36s %12s' "$b" "$f" "$a"
    [ "$CRESCIUTO" = 1 ] && printf ' %14s' "$(archi "$cresciuto" "$f")"
    printf '\n'
    case $a in 0/*) mancanti=$((mancanti + 1)) ;; esac
  done
done
[ "$mancanti" -eq 0 ] || { echo "$mancanti readers not entered by the kept corpus"; exit 1; }
