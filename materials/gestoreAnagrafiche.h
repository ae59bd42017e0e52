#pragma once
// The material reference catalogues (base and filler materials) with the
// name and data version of every catalogue file read. Loaded once at
// start-up from the `dati` folder's "anagrafiche" folder and never written.

#include "platform/xml/XMLNode.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class classTotale;
class AnagraficaMatBase;
class AnagraficaMatApp;

class gestoreAnagrafiche {
public:
    // Reads the `dati` folder from totale->gestoreCartellaDati and loads the
    // base-material catalogue, then the filler one. Needs the XML service
    // (and its message queue) of `totale`.
    explicit gestoreAnagrafiche(classTotale* totale);
    ~gestoreAnagrafiche();
    gestoreAnagrafiche(const gestoreAnagrafiche&) = delete;
    gestoreAnagrafiche& operator=(const gestoreAnagrafiche&) = delete;

    // <dati>/anagrafiche/MaterialiBase and .../MaterialiDApporto.
    std::string cartellaMatBase() const;
    std::string cartellaMatApp() const;

    // Catalogue name of a listed file: its name without the kind's prefix
    // (the first `lunghezzaPrefisso` characters) and without ".xml"; "" when
    // nothing is left between them.
    static std::string nomeCatalogo(const std::string& percorso, std::size_t lunghezzaPrefisso);
    // Element i of a catalogue list, "" outside it.
    static std::string voce(const std::vector<std::string>& lista, int i);
    // Index of the last element equal to `testo` (the entry loaded last wins),
    // -1 when none.
    static int ultimoUguale(const std::vector<std::string>& lista, const std::string& testo);
    // The root's "versioneDati", "1.0" when absent.
    static std::string versioneDati(const XMLNode& radice);

    classTotale* totale = nullptr;
    std::vector<std::string> nomiAnagraficheMatBase;
    std::vector<std::string> nomiAnagraficheMatApp;
    std::vector<std::string> versioniAnagraficheMatBase;
    std::vector<std::string> versioniAnagraficheMatApp;
    std::unique_ptr<AnagraficaMatBase> anagraficaMatBase;
    std::unique_ptr<AnagraficaMatApp> anagraficaMatApp;
};
