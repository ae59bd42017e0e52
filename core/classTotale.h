#pragma once
// The core object: folders, settings, version texts, the urgent-deadline
// lines, every service object and every data list of the program. One
// instance exists for the whole run; every window and record reaches it
// through the global `totale`.

#include "core/Impostazione.h"

#include <string>
#include <vector>

class gestoreAggiornamenti;
class gestoreCartella;
class gestoreLingua;
class tabelleSaldatura;
class regole15614;
class gestoreAnagrafiche;
class gestoreFile;
class gestoreXML;
class gestoreMessaggi;
class ListaDocumenti;
class ListaCommessa;
class ListaWPS;
class ListaWpqr;
class ListaMatApp;
class ListaMatBase;
class ListaGas;
class ListaNC;
class ListaAzioni;
class ListaFornitori;
class ListaStrumenti;
class Organigramma;
class ListaDipendenti;
class ListaEventiFormativi;
class moduloAggiuntivo;

class classTotale {
public:
    // Program-wide: created once by the main function and never freed, like
    // every object its pointers own.
    classTotale();
    classTotale(const classTotale&) = delete;
    classTotale& operator=(const classTotale&) = delete;

    std::string percorsoProgramma;
    std::string percorsoDati;
    std::string credits;
    std::vector<std::string> emergenze;
    std::string versione;
    std::string versioneEventiFormativi;
    std::string versioneWPS;

    ::gestoreAggiornamenti* gestoreAggiornamenti = nullptr;
    gestoreCartella* gestoreCartellaDati = nullptr;
    gestoreCartella* gestoreCartellaReportCommesse = nullptr;
    gestoreCartella* gestoreCartellaZuvidiVA = nullptr;
    gestoreCartella* gestoreCartellaModuli = nullptr;
    ::gestoreLingua* gestoreLingua = nullptr;
    ::tabelleSaldatura* tabelleSaldatura = nullptr;
    ::regole15614* regole15614 = nullptr;
    ::gestoreAnagrafiche* gestoreAnagrafiche = nullptr;
    ::gestoreFile* gestoreFile = nullptr;
    ::gestoreXML* gestoreXML = nullptr;
    ListaDocumenti* documentiSistema = nullptr;
    ListaDocumenti* procedure = nullptr;
    ListaCommessa* listaCommessa = nullptr;
    ListaWPS* listaWPS = nullptr;
    ListaWpqr* listaWpqr = nullptr;
    ListaMatApp* listaMatApp = nullptr;
    ListaMatBase* listaMatBase = nullptr;
    ListaGas* listaGas = nullptr;
    ListaNC* listaNC = nullptr;
    ListaAzioni* listaAzioni = nullptr;
    ListaFornitori* listaFornitori = nullptr;
    ListaStrumenti* listaStrumenti = nullptr;
    Organigramma* organigramma = nullptr;
    ListaDipendenti* listaDipendenti = nullptr;
    ListaEventiFormativi* listaEventiFormativi = nullptr;
    ::gestoreMessaggi* gestoreMessaggi = nullptr;
    std::vector<Impostazione> impostazioni;
    std::vector<moduloAggiuntivo*> moduli;

    // The rest of the interface (start-up, settings store, folders, add-on
    // modules) is added by the code that implements it.
};

// The one core object, set once by the main function.
extern classTotale* totale;
