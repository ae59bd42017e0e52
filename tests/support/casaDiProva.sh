#!/bin/sh
# CTest's fixture "casa": the home every test runs in (tests/CMakeLists.txt).
#
#   casaDiProva.sh prepara <cartella>   makes the folder, empty
#   casaDiProva.sh verifica <cartella>  fails, naming what it holds, unless
#                                       the folder is still empty
set -u
azione=$1
casa=$2
case "$azione" in
prepara)
    rm -rf -- "$casa" && mkdir -p -- "$casa"
    ;;
verifica)
    if [ ! -d "$casa" ]; then
        echo "The tests' home $casa is gone"
        exit 1
    fi
    rimasto=$(cd -- "$casa" && find . -mindepth 1 | sort)
    if [ -n "$rimasto" ]; then
        echo "Tests wrote outside their own temporary folders, into the home they were given ($casa):"
        echo "$rimasto" | head -n 100
        exit 1
    fi
    echo "The tests' home $casa is empty"
    ;;
*)
    echo "usage: casaDiProva.sh prepara|verifica <folder>"
    exit 2
    ;;
esac
