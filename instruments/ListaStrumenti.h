#pragma once
// The instrument register: the only reader and writer of ListaStrumenti.xml
// in the archive folder. In memory it keeps only the Id and the name of each
// instrument, in file order; an instrument is read from the file when asked
// for and belongs to the caller. Deleting removes an instrument's element;
// its folder and reports stay, and its Id is never given again: the file's
// root keeps the largest Id ever given as the attribute "ultimoId".
//
// Every operation that changes the file writes it at once; the list has no
// unsaved state of its own.

#include "files/ListaRecord.h"
#include "files/cartelleAllegati.h"
#include "files/VoceRegistro.h"

#include <memory>
#include <string>
#include <vector>

class Strumento;
class classTotale;

class ListaStrumenti {
public:
    static const char* const file;  // "ListaStrumenti.xml"

    // Reads nothing: the start-up sequence calls caricaXML once the
    // employees are loaded, since instruments name their operators.
    explicit ListaStrumenti(classTotale* totale);
    ~ListaStrumenti();
    ListaStrumenti(const ListaStrumenti&) = delete;
    ListaStrumenti& operator=(const ListaStrumenti&) = delete;

    // The start-up load: rebuilds the lines from the file and reads every
    // instrument, each into a fresh record, appending the urgent-deadline
    // lines of each to the core object's list in file order. An element
    // without an Id is not listed; one whose Id is not made of decimal digits
    // is not listed either, and is reported. The first load of the run also
    // settles the uploads the last run left waiting: a report a saved
    // instrument names and its folder lacks is filed, every other waiting
    // file is set aside.
    void caricaXML();
    // The lines, and those lines put back after a save whose file was put
    // back as it was.
    std::vector<VoceRegistro> righe() const { return registro::copiaVoci(voci); }
    void rimettiRighe(const std::vector<VoceRegistro>& righe) { registro::rimettiVoci(voci, righe); }

    int getNumeroStrumenti() const { return static_cast<int>(voci.size()); }
    // "" out of range.
    std::string getNomeStrumento(int i) const;
    std::string getIdStrumento(int i) const;
    // The first line with exactly that Id / name; -1 when none.
    int trovaId(const std::string& id) const;
    int trovaNome(const std::string& nome) const;
    // True when the line with that Id stands for an instrument written in
    // the file; false for one never saved, or no such line.
    bool scrittoInArchivio(const std::string& id) const;

    // Reads instrument i from the file; null out of range, for an instrument
    // never saved, or when the file no longer holds it where the line says.
    // Names refused as paths are reported.
    std::unique_ptr<Strumento> caricaStrumento(int i);

    // 1 + the largest of the listed Ids, the kept "ultimoId" and the numeric
    // folder names under <ZuvidiVA>/Strumenti; "0" for the first instrument;
    // "" when that number cannot be increased.
    std::string prossimoId() const;
    // A new unsaved instrument with the next Id and its folders, listed at
    // the end. Nothing is written. Null, with the error queued, when no Id
    // can be given.
    std::unique_ptr<Strumento> nuovoStrumento();

    // Writes the instrument into every element with its Id, or appends one,
    // saves the file and rebuilds the lines from it (the urgent lines stay
    // those of the start). False when the file was not written; the lines
    // are then left as they were.
    bool salvaStrumento(const Strumento& strumento);

    // Removes instrument i's element from the file and its line from the
    // list. An instrument never saved only leaves the list. False, with the
    // line kept, when the file was not written; nothing happens out of range.
    bool eliminaStrumento(int i);
    // The same for the line with exactly that Id (none: nothing).
    bool eliminaStrumentoId(const std::string& id);

    classTotale* totale = nullptr;

private:
    // The line of a record element; null for one that is not listed.
    VoceRegistro* voceDi(const XMLNode& nodo, int posizione, bool segnala) const;
    // The lines of the file as it was just written.
    void ricostruisciVoci(const XMLNode& radiceFile);
    std::string cartellaStrumenti() const;
    // Numbers the next Id must stay above, besides the lines and "ultimoId".
    std::vector<std::string> altriNumeri() const;
    void sistemaDocumentiInAttesa(const std::vector<std::string>& idLetti,
                                  const std::vector<std::vector<std::string>>& verbaliLetti,
                                  const std::vector<std::string>& cartelleTmpLette,
                                  const std::vector<Attesa>& atteseLette);

    // The file's tree for reading one instrument: the one read last while
    // the file is still that one (the same file, size and modification
    // time), else the file read again. Null when it cannot be read.
    XMLNode alberoPerLettura();

    std::vector<VoceRegistro*> voci;  // owned
    std::vector<VoceRegistro*> nessunEliminato;
    ListaRecord<VoceRegistro> elenco;
    bool primoCaricamento = true;
    // Ids deleted in this run: they count until the file is read again.
    std::vector<std::string> idEliminati;
    // The tree read last for alberoPerLettura, and what the file was then;
    // only reads use it, never a write.
    XMLNode alberoLetto;
    unsigned long long dispositivoLetto = 0;
    unsigned long long inodeLetto = 0;
    long long dimensioneLetta = -1;
    long long modificaLetta = -1;
};
