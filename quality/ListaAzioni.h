#pragma once
// The register of corrective and preventive actions. Each year folder of the
// archive holds the actions of that year in ListaAzioni.xml (root
// `ListaAzioni`, one `azione` element each); the register keeps only an index
// of years, Ids and numbers (RegistroAnnuale.h says how years, Ids and
// numbers are kept) and reads an action from its file each time one is
// opened, handing it to the caller, who owns it.
//
// The register has no unsaved state: each operation writes its files at once.

#include "quality/RegistroAnnuale.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Azione;
class LetturaArchivio;
class classTotale;

class ListaAzioni {
public:
    // Loads the index.
    explicit ListaAzioni(classTotale* totale);
    ~ListaAzioni();
    ListaAzioni(const ListaAzioni&) = delete;
    ListaAzioni& operator=(const ListaAzioni&) = delete;

    // Rebuilds the index from the year files.
    void caricaXML();
    // The index, to be put back after a save whose files were put back.
    RegistroAnnuale::Indice indice() const { return registro.indice(); }
    void rimettiIndice(const RegistroAnnuale::Indice& indice) { registro.rimettiIndice(indice); }

    int getNumeroAnni() const { return registro.getNumeroAnni(); }
    // "" / 0 / -1 outside the index.
    std::string getAnno(int anno) const { return registro.getAnno(anno); }
    int trovaAnno(const std::string& anno) const { return registro.trovaAnno(anno); }
    int contaAzioni(int anno) const { return registro.conta(anno); }
    int contaId(int anno) const { return registro.conta(anno); }
    std::string getNumero(int anno, int i) const { return registro.getNumero(anno, i); }
    std::string getId(int anno, int i) const { return registro.getId(anno, i); }
    int trovaId(const std::string& id, int anno) const { return registro.trovaId(id, anno); }
    int trovaNumero(const std::string& numero, int anno) const {
        return registro.trovaNumero(numero, anno);
    }

    // The action of that index entry, read from its year file (found by its
    // Id); null outside the index or when the file no longer holds it.
    std::unique_ptr<Azione> caricaAzione(int anno, int i);
    // A new action of the current year, entered in the index with an empty Id
    // and marked unsaved. Nothing is written.
    std::unique_ptr<Azione> nuovaAzione();
    // Writes the action's element into its year's file, giving it its Id when
    // it has none for that year (see RegistroAnnuale::scrivi), then rebuilds
    // the index. Azione::salva calls it and sets the action's Id.
    ScritturaRegistro salvaAzione(const Azione& azione);

    // Deletes the action of that entry: its relation pairs (those the
    // non-conformity side wrote too), then its element, all or nothing. An
    // action never saved, or no longer in its file, only leaves the index.
    // False, with an error naming the files queued, when a file could not be
    // written: the files already written are put back and the entry stays.
    bool eliminaAzione(int anno, int i);
    // eliminaAzione for every entry with this Id (the empty Id: every action
    // never saved).
    bool eliminaAzioneId(const std::string& id);
    // The same, for a caller that words the error itself and puts back the
    // files: the files not written are appended to `nonScritti`, nothing is
    // queued and nothing put back.
    bool eliminaAzioneId(const std::string& id, std::vector<std::string>& nonScritti);

    // The year folder in the archive, made when missing.
    void preparaCartellaAnno(const std::string& anno) const { registro.preparaCartellaAnno(anno); }

    classTotale* totale = nullptr;

private:
    bool elimina(int anno, int i, std::vector<std::string>& nonScritti);
    // Runs `elimina` (which appends the files it could not write) under one
    // journal: when it fails, every file it wrote and the index are put
    // back, and the error naming the files is queued.
    bool eliminaInsieme(const std::function<bool(std::vector<std::string>&)>& elimina);

    RegistroAnnuale registro;
};
