#pragma once
// The errors of this layer. No function of it throws: each one answers
// success or failure and leaves the reason in ultimoErrore(), as a Windows
// error number, because the log lines and the listings of the program
// report those numbers.

namespace os {

// Error numbers answered by ultimoErrore() (the Windows numbering).
enum Errore : int {
    ERRORE_NESSUNO = 0,
    ERRORE_FILE_NON_TROVATO = 2,       // the file (last part of the path) is missing
    ERRORE_PERCORSO_NON_TROVATO = 3,   // a folder of the path is missing
    ERRORE_TROPPI_FILE_APERTI = 4,
    ERRORE_ACCESSO_NEGATO = 5,         // no permission, or the target is read-only
    ERRORE_MEMORIA = 8,
    ERRORE_DISPOSITIVO_DIVERSO = 17,
    ERRORE_NESSUN_ALTRO_FILE = 18,     // the end of a listing
    ERRORE_PROTETTO_IN_SCRITTURA = 19,
    ERRORE_SCRITTURA = 29,
    ERRORE_LETTURA = 30,
    ERRORE_GENERICO = 31,
    ERRORE_IN_USO = 32,
    ERRORE_NON_SUPPORTATO = 50,        // the file system cannot do it (a lock)
    ERRORE_FILE_ESISTENTE = 80,        // a copy that must not overwrite
    ERRORE_PARAMETRO = 87,
    ERRORE_DISCO_PIENO = 112,
    ERRORE_NOME_NON_VALIDO = 123,
    ERRORE_MODULO_NON_TROVATO = 126,   // a library that cannot be loaded
    ERRORE_PROCEDURA_NON_TROVATA = 127,// a symbol missing from a library
    ERRORE_CARTELLA_NON_VUOTA = 145,
    ERRORE_FUORI_DALLE_CARTELLE = 161, // outside the program's folders, or ".." (Guardia.h)
    ERRORE_GIA_ESISTENTE = 183,        // folder creation, rename onto an existing name
    ERRORE_FORMATO_ESEGUIBILE = 193,   // a library or program of the wrong format
    ERRORE_NOME_TROPPO_LUNGO = 206,
    ERRORE_FILE_TROPPO_GRANDE = 223,   // larger than the most its reader takes
    ERRORE_NON_CARTELLA = 267,         // a folder was expected
    ERRORE_COLLEGAMENTO = 681,         // a symbolic link refused (Guardia.h), or met where none is followed
    ERRORE_NESSUN_PROGRAMMA = 1155,    // no program of this computer opens a document of that type
};

// The error number of the last call of this layer on this thread
// (ERRORE_NESSUNO after a success).
int ultimoErrore();
// True for the error numbers that mean "there is nothing by that name" (2,
// 3), as opposed to something there that could not be read.
bool eMancante(int errore);

// What a failure means to the user, whatever number the system gave: the
// layers above say it in the user's words (core/motivoErrore.h), and keep
// the number for the program's log.
enum class Causa {
    nessuna,
    discoPieno,         // no room left, or the user's quota reached
    permessoNegato,     // the user's rights, or a file protected from changes
    soloLettura,        // a disk mounted read-only
    mancante,           // nothing by that name, or a folder on the way missing
    inUso,              // held by another program
    nomeTroppoLungo,
    collegamento,       // a symbolic link the program does not go through
    fuoriDalleCartelle, // a path outside the program's folders
    giaEsistente,
    cartellaNonVuota,
    nonCartella,        // a folder was expected
    erroreDelDisco,     // the disk failed to read or write
    nomeNonValido,      // a name the program or the system cannot hold
    altra               // anything else the system answered
};
Causa causa(int errore);

}  // namespace os
