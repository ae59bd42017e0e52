#pragma once
// The files attached to a job (scanned documents, heat and treatment
// certificates, NDT reports, compiled registers): where a listed name lies,
// how a chosen file comes in, how a removed one goes aside, and how the
// records that point into a list by index follow a removal.
//
// The job keeps bare file names only. A name read from the job's files is
// data: it is used only when it is a plain name (one file name, no folder),
// and it only ever names a regular file directly inside the job's report
// folder, its tmp folder, or the base material's certificate folder
// <ZuvidiVA>/MaterialiBase/<Id>/.

#include <string>
#include <vector>

class Commessa;

// The file's name in a chosen path: the text after the last '/'.
std::string nomeFileScelto(const std::string& percorso);

// The path of the listed file: the report folder's copy when there is one,
// else the tmp folder's; "" when the name is no plain name or neither folder
// holds a regular file by that name.
std::string localizzaDocumento(const Commessa& commessa, const std::string& nome);

enum class EsitoCopia {
    copiato,        // the file lies verified in the tmp folder
    nomeEsistente,  // a file of that name is already the job's (never overwritten)
    nonCopiato      // no plain name, no source, or the copy failed or differs
};
// Copies the chosen file into the job's tmp folder under its name, never
// over a present file, and compares the copy with its source.
EsitoCopia copiaNelTmp(const Commessa& commessa, const std::string& sorgente, const std::string& nome);

// Takes the listed file out of use once its entry has gone: a file still in
// tmp (never saved, no record's) goes at once, leaving nothing there for the
// save to file; a file of the report folder is left to the job's next save
// (Commessa::fileDaRitirare),
// so the job on disk never names a file that was moved away. False when
// neither folder holds the file (or the name is no plain name).
bool ritiraDocumento(Commessa& commessa, const std::string& nome);

// A heat-certificate entry that points at the warehouse:
// "Magazzino->(<Id>) a.pdf, b.pdf".
bool eVoceMagazzino(const std::string& voce);
struct VoceMagazzino {
    std::string id;                 // the base material's Id
    std::vector<std::string> nomi;  // its certificate files, in order
};
VoceMagazzino leggiVoceMagazzino(const std::string& voce);
// The files of a warehouse entry that can be opened: <cartellaZuvidiVA>/
// MaterialiBase/<Id>/<name>, for a plain Id and plain names of existing
// regular files; every other name goes to `mancanti`.
std::vector<std::string> fileVoceMagazzino(const std::string& cartellaZuvidiVA, const std::string& voce,
                                           std::vector<std::string>& mancanti);

// An index into a list after entry `rimosso` left it: the removed entry's
// pointers become -1, those after it move up by one.
int indiceDopoRimozione(int indice, int rimosso);
// The records that point into the job's lists, after entry i was removed:
// every position's heat certificate; every treatment's certificate; every
// joint control's NDT report and repair report.
void rinumeraCertificatiColata(Commessa& commessa, int i);
void rinumeraCertificatiTrattamento(Commessa& commessa, int i);
void rinumeraVerbaliCND(Commessa& commessa, int i);
