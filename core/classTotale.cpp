#include "core/classTotale.h"

#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "core/moduloAggiuntivo.h"
#include "core/utilitaFile.h"
#include "core/utilitaNumeri.h"
#include "core/utilitaTesto.h"
#include "files/gestoreAggiornamenti.h"
#include "files/gestoreCartella.h"
#include "files/gestoreFile.h"
#include "gui/ListaDocumenti.h"
#include "platform/os/Sistema.h"
#include "platform/xml/XMLNode.h"
#include "materials/ListaGas.h"
#include "materials/ListaMatApp.h"
#include "materials/ListaMatBase.h"
#include "materials/gestoreAnagrafiche.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/ListaEventiFormativi.h"
#include "personnel/Organigramma.h"
#include "welding/regole15614.h"
#include "welding/tabelleSaldatura.h"

classTotale* totale = nullptr;

namespace {

const std::string suffissoDebug = "/bin/Debug";

// A build tree's executable works with the project folder as its program
// folder.
void togliSuffissoDebug(std::string& percorso) {
    if (percorso.size() >= suffissoDebug.size() &&
        percorso.compare(percorso.size() - suffissoDebug.size(), suffissoDebug.size(),
                         suffissoDebug) == 0)
        percorso.erase(percorso.size() - suffissoDebug.size());
}

bool finisceConDebug(const std::string& percorso) {
    return percorso.size() >= suffissoDebug.size() &&
           percorso.compare(percorso.size() - suffissoDebug.size(), suffissoDebug.size(),
                            suffissoDebug) == 0;
}

std::string attributo(const XMLNode& nodo, const char* nome) {
    return nodo.isAttributeSet(nome) ? nodo.getAttribute(nome) : std::string();
}

XMLNode radiceImpostazioni(const std::vector<Impostazione>& impostazioni) {
    XMLNode radice = XMLNode::createXMLTopNode("Impostazioni");
    for (const Impostazione& i : impostazioni) {
        XMLNode figlio = radice.addChild("impostazione");
        figlio.addAttribute("nome", i.nome);
        if (!i.nomeParametro.empty()) {
            figlio.addAttribute("nomeParametro", i.nomeParametro);
            figlio.addAttribute("valoreParametro", i.valoreParametro);
        }
        figlio.addText(i.valore);
    }
    return radice;
}

// The wording of the acknowledgement block is ours: the tools this build of
// the program is made with.
const char* const ringraziamenti =
    "\n\nRealizzato con GCC, CMake e Boost.\n"
    "Documenti PDF: libharu (Haru Free PDF Library).\n"
    "Interfaccia grafica: Qt.\n";

}  // namespace

classTotale::classTotale() {
    impostaPercorsi();
    gestoreAggiornamenti = new ::gestoreAggiornamenti(percorsoDati, percorsoProgramma);
}

// ---------------------------------------------------------------- start-up

bool classTotale::inizializza() {
    gestoreMessaggi = new ::gestoreMessaggi();

    std::string lingua = esisteImpostazione("lingua") ? getImpostazione("lingua").valore : "IT";
    gestoreLingua = new ::gestoreLingua(percorsoProgramma, percorsoDati, gestoreMessaggi, lingua);

    versione = "1.0sp1";
    versioneEventiFormativi = "1.1";
    versioneWPS = "1.1";

    gestoreCartellaDati = new gestoreCartella(this, "dati");
    gestoreCartellaReportCommesse = new gestoreCartella(this, "ReportCommesse");
    gestoreCartellaZuvidiVA = new gestoreCartella(this, "ZuvidiVA");
    gestoreCartellaModuli = new gestoreCartella(this, "Moduli");

    gestoreFile = new ::gestoreFile();
    gestoreFile->impostaFileLog(percorsoDati + "/gestoreFile.log");
    gestoreXML = new ::gestoreXML(this);

    caricaImpostazioni();

    // The table of the language the settings name replaces the first one,
    // which nothing holds on to.
    lingua = esisteImpostazione("lingua") ? getImpostazione("lingua").valore : "IT";
    ::gestoreLingua* primaTabella = gestoreLingua;
    gestoreLingua = new ::gestoreLingua(percorsoProgramma, percorsoDati, gestoreMessaggi, lingua);
    delete primaTabella;

    tabelleSaldatura = new ::tabelleSaldatura();
    regole15614 = new ::regole15614();
    gestoreAnagrafiche = new ::gestoreAnagrafiche(this);

    caricaModuli();

    emergenze.clear();
    // The data lists, in this order. Each list not built yet keeps its place
    // as a comment; the employee and instrument loaders append to `emergenze`.
    listaDipendenti = new ListaDipendenti(this, true);
    listaDipendenti->carica();
    listaMatBase = new ListaMatBase(this);
    listaGas = new ListaGas(this);
    listaMatApp = new ListaMatApp(this);
    //   listaWpqr = new ListaWpqr(this); listaWpqr->caricaXML();
    //   listaWPS = new ListaWPS(this); listaWPS->caricaXML();
    //   listaNC = new ListaNC(this); listaAzioni = new ListaAzioni(this);
    //   listaFornitori = new ListaFornitori(this);
    //   listaStrumenti = new ListaStrumenti(this); listaStrumenti->caricaXML();
    listaEventiFormativi = new ListaEventiFormativi(this);
    organigramma = new Organigramma(this);
    organigramma->carica();
    documentiSistema = new ListaDocumenti(this, "DocumentiSistema");
    procedure = new ListaDocumenti(this, "Procedure");
    //   listaCommessa = new ListaCommessa(this); listaCommessa->carica();

    unisciNuoveImpostazioni();

    const ::gestoreAnagrafiche& a = *gestoreAnagrafiche;
    credits = componiCredits(versione, a.nomiAnagraficheMatBase, a.versioniAnagraficheMatBase,
                             a.nomiAnagraficheMatApp, a.versioniAnagraficheMatApp);
    gestoreAggiornamenti->parametri =
        componiParametri(versione, a.nomiAnagraficheMatBase, a.versioniAnagraficheMatBase,
                         a.nomiAnagraficheMatApp, a.versioniAnagraficheMatApp);

    if (finisceConDebug(cartellaProgramma())) return true;
    if (!esisteImpostazione("aggiornamentiAutomatici") ||
        getImpostazione("aggiornamentiAutomatici").valore != "1")
        return true;
    if (gestoreAggiornamenti->avviaAggiornamento()) return false;
    return true;
}

std::string classTotale::componiCredits(const std::string& versione,
                                        const std::vector<std::string>& nomiMatBase,
                                        const std::vector<std::string>& versioniMatBase,
                                        const std::vector<std::string>& nomiMatApp,
                                        const std::vector<std::string>& versioniMatApp) {
    std::string testo = "Ferrolan.\nUNI EN ISO 3834\nUNI EN ISO 1090\nversione " + versione;
    testo += ringraziamenti;
    testo += "\n\nAnagrafiche materiali base:";
    for (std::size_t i = 0; i < nomiMatBase.size(); ++i)
        testo += "\n- " + nomiMatBase[i] + " ( versione " +
                 (i < versioniMatBase.size() ? versioniMatBase[i] : std::string()) + " )";
    testo += "\n\nAnagrafiche materiali d'apporto:";
    for (std::size_t i = 0; i < nomiMatApp.size(); ++i)
        testo += "\n- " + nomiMatApp[i] + " ( versione " +
                 (i < versioniMatApp.size() ? versioniMatApp[i] : std::string()) + " )";
    testo += ringraziamenti;
    return testo;
}

std::string classTotale::componiParametri(const std::string& versione,
                                          const std::vector<std::string>& nomiMatBase,
                                          const std::vector<std::string>& versioniMatBase,
                                          const std::vector<std::string>& nomiMatApp,
                                          const std::vector<std::string>& versioniMatApp) {
    std::string testo = " cod_programma=Ferrolan.exe versione=" + versione;
    for (std::size_t i = 0; i < nomiMatBase.size(); ++i)
        testo += " versioneAnagrafica_" + nomiMatBase[i] + "=" +
                 (i < versioniMatBase.size() ? versioniMatBase[i] : std::string());
    for (std::size_t i = 0; i < nomiMatApp.size(); ++i)
        testo += " versioneAnagrafica_" + nomiMatApp[i] + "=" +
                 (i < versioniMatApp.size() ? versioniMatApp[i] : std::string());
    return testo;
}

// ------------------------------------------------ program and data folders

std::string classTotale::cartellaProgramma() const {
    const std::string eseguibile = os::percorsoEseguibile();
    const std::size_t barra = eseguibile.rfind('/');
    return barra == std::string::npos ? eseguibile : eseguibile.substr(0, barra);
}

std::string classTotale::cartellaDati() const {
    std::string cartella;
    if (versioneWindows() > 5 && os::cartellaDatiUtente(cartella)) return cartella + "/Ferrolan";
    return cartellaProgramma();
}

int classTotale::versioneWindows() { return 6; }

void classTotale::impostaPercorsi() {
    percorsoProgramma = cartellaProgramma();
    percorsoDati = cartellaDati();
    togliSuffissoDebug(percorsoProgramma);
    togliSuffissoDebug(percorsoDati);

    ::gestoreFile gf;
    gf.impostaFileLog(percorsoDati + "/gestoreFile.log");
    if (!gf.eCartella(percorsoDati)) preparaDati(&gf);
}

bool classTotale::preparaDati(::gestoreFile* gf) {
    // A folder that cannot be created shows up as a failed copy below.
    gf->creaCartella(percorsoDati, true);
    gf->creaCartella(percorsoDati + "/Aggiornamenti", true);

    const std::string dati = percorsoDati + "/dati";
    if (!gf->eCartella(dati)) gf->creaCartella(dati, true);
    std::vector<std::string> cartelle;
    std::vector<std::string> files;
    gf->elencaCartelle(cartelle, percorsoProgramma + "/dati");
    gf->elencaFile(files, percorsoProgramma + "/dati", "*", false);
    for (const std::string& c : cartelle) {
        const std::string nome = nomeNudo(c);
        if (nome == "dll" || nome == "lingue") continue;
        if (!gf->copiaCartella(c, dati + "/" + nome, false, false)) return false;
    }
    for (const std::string& f : files) {
        const std::string nome = nomeNudo(f);
        if (nome == "supporto_zelvor.exe") continue;
        if (!gf->copiaFile(f, dati + "/" + nome, false, true)) return false;
    }

    const std::string img = percorsoDati + "/img";
    if (!gf->eCartella(img)) gf->creaCartella(img, true);
    cartelle.clear();
    files.clear();
    gf->elencaCartelle(cartelle, percorsoProgramma + "/img");
    gf->elencaFile(files, percorsoProgramma + "/img", "*", false);
    for (const std::string& c : cartelle)
        if (!gf->copiaCartella(c, img + "/" + nomeNudo(c), false, false)) return false;
    for (const std::string& f : files)
        if (!gf->copiaFile(f, img + "/" + nomeNudo(f), false, true)) return false;
    return true;
}

// ---------------------------------------------------------------- settings

bool classTotale::esisteImpostazione(const std::string& nome) const {
    for (const Impostazione& i : impostazioni)
        if (i.nome == nome) return true;
    return false;
}

Impostazione classTotale::getImpostazione(const std::string& nome) const {
    for (const Impostazione& i : impostazioni)
        if (i.nome == nome) return i;
    return Impostazione();
}

bool classTotale::setImpostazione(const std::string& nome, const std::string& valore) {
    bool trovata = false;
    for (Impostazione& i : impostazioni) {
        if (i.nome != nome) continue;
        i.valore = valore;
        trovata = true;
    }
    if (!trovata) impostazioni.push_back(Impostazione{nome, "", valore, ""});
    return true;
}

std::string classTotale::percorsoImpostazioni() const {
    const std::string cartella =
        gestoreCartellaDati ? gestoreCartellaDati->percorsoCartella : percorsoDati + "/dati";
    return cartella + "/impostazioni.itsl";
}

std::string classTotale::percorsoNuoveImpostazioni() const {
    return percorsoDati + "/dati/nuoveImpostazioni.itsl";
}

void classTotale::caricaImpostazioni() {
    impostazioni.clear();
    impostazioniDanneggiate = false;
    const std::string percorso = percorsoImpostazioni();
    try {
        XMLNode radice = XMLNode::openFileHelper(percorso, "Impostazioni");
        const int n = radice.nChildNode("impostazione");
        for (int i = 0; i < n; ++i) {
            const XMLNode figlio = radice.getChildNode("impostazione", i);
            if (!figlio.isAttributeSet("nome")) continue;
            Impostazione imp;
            imp.nome = figlio.getAttribute("nome");
            imp.nomeParametro = attributo(figlio, "nomeParametro");
            imp.valoreParametro = attributo(figlio, "valoreParametro");
            imp.valore = figlio.nText() > 0 ? figlio.getText(0) : std::string();
            impostazioni.push_back(imp);
        }
        return;
    } catch (const XMLError&) {
    }

    // Only a file that is really missing is created; one that is there but
    // cannot be read is reported and kept, never replaced by an empty one.
    if (!os::eFile(percorso) && !os::eCartella(percorso)) {
        XMLNode::createXMLTopNode("Impostazioni").writeToFile(percorso);
        return;
    }
    impostazioniDanneggiate = true;
    if (gestoreMessaggi)
        gestoreMessaggi->aggiungiMessaggio("File " + percorso + " \xE8 dannegiato", "Errore",
                                           gestoreMessaggi::ERRORE);
}

bool classTotale::salvaImpostazioni() {
    if (salvataggiBloccati()) {
        // gestoreXML tells the user why, once per action.
        if (gestoreXML) gestoreXML->salvaXML(false, percorsoImpostazioni(), XMLNode());
        return false;
    }
    const std::string percorso = percorsoImpostazioni();
    if (impostazioniDanneggiate && os::eFile(percorso)) {
        const std::string copia = conservaFileDanneggiato(percorso);
        if (copia.empty()) {
            if (gestoreMessaggi)
                gestoreMessaggi->aggiungiMessaggio(
                    "Il file " + percorso +
                        " \xE8 danneggiato e non pu\xF2 essere messo da parte: "
                        "le impostazioni non sono state salvate.",
                    "Errore", gestoreMessaggi::ERRORE);
            return false;
        }
        if (gestoreMessaggi)
            gestoreMessaggi->aggiungiMessaggio(
                "Il file " + percorso + " era danneggiato: \xE8 stato conservato come " + copia +
                    " e sostituito con le impostazioni salvate ora.",
                "Attenzione", gestoreMessaggi::AVVISO);
    }
    impostazioniDanneggiate = false;
    return radiceImpostazioni(impostazioni).writeToFile(percorso);
}

void classTotale::unisciNuoveImpostazioni() {
    XMLNode radice;
    try {
        radice = XMLNode::openFileHelper(percorsoNuoveImpostazioni(), "Impostazioni");
    } catch (const XMLError&) {
        return;
    }
    int aggiunte = 0;
    const int n = radice.nChildNode("impostazione");
    for (int i = 0; i < n; ++i) {
        const XMLNode figlio = radice.getChildNode("impostazione", i);
        if (!figlio.isAttributeSet("nome") || figlio.nText() == 0) continue;
        const std::string nome = figlio.getAttribute("nome");
        if (esisteImpostazione(nome)) continue;
        impostazioni.push_back(Impostazione{nome, attributo(figlio, "nomeParametro"),
                                            figlio.getText(0),
                                            attributo(figlio, "valoreParametro")});
        if (figlio.isAttributeSet("messaggio") && gestoreMessaggi)
            gestoreMessaggi->aggiungiMessaggio(figlio.getAttribute("messaggio"), "ATTENZIONE",
                                               gestoreMessaggi::AVVISO);
        ++aggiunte;
    }
    // The new settings are dropped only once they are safely in the
    // settings file; otherwise the next start merges them again.
    if (aggiunte > 0 && salvaImpostazioni()) svuotaNuoveImpostazioni();
}

bool classTotale::svuotaNuoveImpostazioni() {
    return XMLNode::createXMLTopNode("Impostazioni").writeToFile(percorsoNuoveImpostazioni());
}

bool classTotale::valoreImpostazioneAccettabile(const std::string& nome,
                                                const std::string& valore) {
    int minimo;
    if (nome == "versioniCommesse")
        minimo = 1;
    else if (nome == "periodoEmergenze")
        minimo = 0;
    else
        return true;
    // Nine digits at most, so the value fits an int.
    if (valore.empty() || valore.size() > 9 || !eIntero(valore) || valore[0] == '-')
        return false;
    return stringaInIntero(valore) >= minimo;
}

// ------------------------------------------------------------ add-on modules

void classTotale::caricaModuli() {
    std::vector<std::string> librerie;
    if (elencaFile(librerie, percorsoProgramma + "/dll/moduliAggiuntivi", "so", true) != 0) return;
    for (const std::string& percorso : librerie) {
        void* libreria = os::caricaLibreria(percorso);
        if (!libreria) continue;
        auto crea = reinterpret_cast<CreateModuloAggiuntivoFn>(
            os::trovaSimbolo(libreria, "CreateModuloAggiuntivo"));
        if (!crea) continue;
        // A factory that gives nothing back adds nothing to the list.
        if (moduloAggiuntivo* modulo = crea(this)) moduli.push_back(modulo);
    }
}

// ------------------------------------------------------------- saves

void classTotale::bloccaSalvataggi() {
    bloccoSalvataggi = true;
    if (gestoreXML) gestoreXML->bloccaSalvataggi();
}
