#pragma once
// What the files of gestoreCartella (see gestoreCartella.h) share among
// themselves, and nothing else includes.

#include "files/gestoreCartella.h"
#include "files/gestoreFile.h"
#include "platform/os/Attivita.h"
#include "platform/os/Sistema.h"

#include <memory>
#include <string>
#include <vector>

namespace gestoreCartellaInterno {

inline const char* const titoloMessaggi = "GESTORE_CARTELLE_MESS";

// While it lives, each file the managers' copies take is a step of the
// phase: how far a move, a backup or a restore got.
class CopieContate {
public:
    CopieContate(const std::vector<gestoreCartella*>& gestori, os::Fase& fase) : gestori(gestori) {
        for (gestoreCartella* g : gestori) g->gestoreFile->faseCopie = &fase;
    }
    ~CopieContate() {
        for (gestoreCartella* g : gestori) g->gestoreFile->faseCopie = nullptr;
    }
    CopieContate(const CopieContate&) = delete;
    CopieContate& operator=(const CopieContate&) = delete;

private:
    std::vector<gestoreCartella*> gestori;
};

// The folders an operation reads from and writes into, held while it lives
// (os::CartellaTenuta): each path is opened once, and whatever is swapped
// in below it meanwhile is never read, written or removed through.
class CartelleTenute {
public:
    void tieni(const std::string& percorso) { tenute.push_back(std::make_unique<os::CartellaTenuta>(percorso)); }
    // Whether each still lies where its path leads; each that does not is
    // told, naming it. Asked before the operation's work becomes the user's.
    bool alPosto() const {
        bool ok = true;
        for (const std::unique_ptr<os::CartellaTenuta>& t : tenute) ok = t->alSuoPosto() && ok;
        return ok;
    }

private:
    std::vector<std::unique_ptr<os::CartellaTenuta>> tenute;
};

// What the marker of unfinished work says to whoever opens it.
inline const char* const testoMarca =
    "Cartella di lavoro di Ferrolan: lo spostamento o il backup che la stava "
    "creando non \xE8 terminato. Non \xE8 un backup valido; il programma la "
    "cancella al prossimo tentativo.\r\n";

inline bool eVoceCartella(const std::string& voce) { return !voce.empty() && voce.back() == '/'; }

}  // namespace gestoreCartellaInterno
