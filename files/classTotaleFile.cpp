// The operations of the core object that work on the data folder through
// the file layer: finding and preparing the folders at construction, and
// reading and writing the settings file, which lives in the movable `dati`
// folder. They are declared in core/classTotale.h and defined here, so that
// core/ needs nothing above it.

#include "core/classTotale.h"

#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "core/utilitaFile.h"
#include "core/utilitaTesto.h"
#include "files/bloccoCartelle.h"
#include "files/gestoreAggiornamenti.h"
#include "files/gestoreCartella.h"
#include "files/gestoreFile.h"
#include "files/ListaRecord.h"
#include "platform/os/Sistema.h"
#include "platform/xml/XMLNode.h"

namespace {

// A build tree's executable works with the project folder as its program
// folder.
void togliSuffissoDebug(std::string& percorso) {
    static const std::string suffisso = "/bin/Debug";
    if (classTotale::finisceConDebug(percorso)) percorso.erase(percorso.size() - suffisso.size());
}

// Before a preparation cut short is done again: each copy below
// `destinazione` of a file below `sorgente` (the installation) whose bytes
// are not the installation's goes, so that the copies after it make it
// again. A power cut may leave a copy with its name, time and size on disk
// but not all of its data. An installation file that cannot be read is
// left to the copy, which names it.
void togliCopieTroncate(gestoreFile& gf, const std::string& sorgente, const std::string& destinazione) {
    std::vector<os::VoceCartella> voci;
    if (os::elencaCartella(sorgente, voci, os::QualiVoci::tutte) != os::ERRORE_NESSUNO) return;
    for (const os::VoceCartella& v : voci) {
        if (v.collegamento || v.speciale) continue;
        const std::string da = sorgente + "/" + v.nome;
        const std::string a = destinazione + "/" + v.nome;
        if (v.cartella) {
            if (os::eCartella(a) && !os::eCollegamento(a)) togliCopieTroncate(gf, da, a);
            continue;
        }
        if (!os::eFile(a) || os::eCollegamento(a)) continue;
        std::string originale;
        if (!os::leggiFile(da, originale, os::massimoFileIntero)) continue;
        if (!os::contenutoUguale(a, originale)) gf.eliminaFile(a, true, true);
    }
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

}  // namespace

classTotale::classTotale() {
    os::tieniMemoriaLiberata();
    impostaPercorsi();
    guardiaCartelle = std::make_unique<os::CartelleProprie>([this] { return cartelleProprie(); },
                                                            [this](const os::Rifiuto& r) { segnalaRifiuto(r); });
    guardiaFileDiLavoro = std::make_unique<os::FileDiLavoro>([this] { return fileDiLavoro(); });
    gestoreAggiornamenti = new ::gestoreAggiornamenti(percorsoDati, percorsoProgramma);
}

classTotale::~classTotale() { delete gestoreAggiornamenti; }

// ------------------------------------------------ program and data folders

std::vector<os::CartellaPropria> classTotale::cartelleProprie() const {
    std::vector<os::CartellaPropria> cartelle{{"", percorsoDati}};
    const std::pair<const char*, gestoreCartella*> gestori[] = {{"dati", gestoreCartellaDati},
                                                                {"ReportCommesse", gestoreCartellaReportCommesse},
                                                                {"ZuvidiVA", gestoreCartellaZuvidiVA},
                                                                {"Moduli", gestoreCartellaModuli}};
    for (const auto& [nome, gestore] : gestori)
        cartelle.push_back({nome, gestore != nullptr ? gestore->percorsoCartella : percorsoDati + "/" + nome});
    return cartelle;
}

std::vector<std::string> classTotale::fileDiLavoro() {
    std::vector<std::string> file{gestoreCartella::diarioRipristino(this), percorsoDati + "/" + os::cartellaTemporanei};
    for (const os::CartellaPropria& c : cartelleProprie()) {
        file.push_back(c.percorso + "/" + bloccoCartelle::nomeFile);
        if (c.nome == "dati") file.push_back(c.percorso + "/Archivio/" + listaRecord::nomeDiario);
    }
    // Where the XML service keeps the archive elsewhere, its journal too.
    const std::string diario = listaRecord::cartellaDiario(this);
    if (!diario.empty()) file.push_back(diario);
    return file;
}

void classTotale::segnalaRifiuto(const os::Rifiuto& rifiuto) {
    if (gestoreMessaggi == nullptr) return;
    const auto traduci = [this](const char* chiave) {
        return gestoreLingua != nullptr ? gestoreLingua->traduci(chiave) : std::string(chiave);
    };
    std::string testo;
    switch (rifiuto.tipo) {
    case os::Rifiuto::Tipo::collegamento: testo = traduci("COLLEGAMENTO_NELLE_CARTELLE"); break;
    case os::Rifiuto::Tipo::collegamentoInUnaScelta: testo = traduci("COLLEGAMENTO_NELLA_CARTELLA_SCELTA"); break;
    case os::Rifiuto::Tipo::sceltaSostituita: testo = traduci("CARTELLA_SCELTA_SOSTITUITA"); break;
    case os::Rifiuto::Tipo::fuori: testo = traduci("PERCORSO_FUORI_DALLE_CARTELLE"); break;
    case os::Rifiuto::Tipo::diario: testo = traduci("REGISTRO_RIFIUTATO"); break;
    }
    testo += "\n" + rifiuto.percorso;
    if (rifiuto.tipo == os::Rifiuto::Tipo::diario)
        testo += "\n" + (rifiuto.messoDaParte.empty() ? traduci("REGISTRO_NON_MESSO_DA_PARTE")
                                                       : traduci("REGISTRO_MESSO_DA_PARTE") + "\n" +
                                                             rifiuto.messoDaParte);
    // One refusal met again by the same action is told once.
    for (std::size_t i = 0; i < gestoreMessaggi->numeroMessaggi(); ++i)
        if (gestoreMessaggi->getTesto(i) == testo) return;
    gestoreMessaggi->aggiungiMessaggio(testo, traduci("ERRORE"), ::gestoreMessaggi::ERRORE);
}

void classTotale::impostaPercorsi() {
    percorsoProgramma = cartellaProgramma();
    bool nomeUsabile = true;
    percorsoDati = cartellaDati(nomeUsabile);
    togliSuffissoDebug(percorsoProgramma);
    togliSuffissoDebug(percorsoDati);
    // Nothing is made in a folder the program could not find again.
    nomeDatiNonUsabile = !nomeUsabile;
    if (nomeDatiNonUsabile) return;

    ::gestoreFile gf;
    gf.impostaFileLog(percorsoDati + "/gestoreFile.log");
    if (!daPreparare(percorsoDati)) return;
    // The program's table is read later, from the settings this prepares:
    // what fails meanwhile is said in the installation's Italian words.
    const ::gestoreLingua parole(percorsoProgramma, percorsoDati, nullptr, "IT");
    gf.lingua = &parole;
    // The folder is made first and locked before anything is copied into
    // it: two programs started at once on a new data folder never prepare
    // it together, and the second stops at the start-up's lock.
    if (!gf.eCartella(percorsoDati)) os::creaCartella(percorsoDati);
    os::Occupante occupante;
    if (os::BloccoFile::prendi(percorsoDati + "/" + bloccoCartelle::nomeFile, bloccoDati, occupante) ==
        os::EsitoBlocco::occupato)
        return;
    if (preparaDati(&gf)) {
        datiPreparatiOra = true;
        return;
    }
    preparazioneFallita = true;
    erroriPreparazione = gf.errori;
}

bool classTotale::daPreparare(const std::string& cartellaDati) {
    if (!os::eCartella(cartellaDati) || gestoreCartella::eIncompleta(cartellaDati)) return true;
    // Cut before its mark: what the folder holds is the work of that start
    // alone. A folder that cannot be listed is no empty one: the start
    // names it.
    std::vector<os::VoceCartella> voci;
    bool aperta = false;
    if (os::elencaCartella(cartellaDati, voci, os::QualiVoci::tutte, &aperta) != os::ERRORE_NESSUNO || !aperta)
        return false;
    for (const os::VoceCartella& v : voci) {
        const bool log = v.nome.rfind("gestoreFile", 0) == 0 && v.nome.size() > 4 &&
                         v.nome.compare(v.nome.size() - 4, 4, ".log") == 0;
        if (v.cartella || v.collegamento || v.speciale || !(log || gestoreCartella::eFileDiLavoro(v.nome)))
            return false;
    }
    return true;
}

bool classTotale::preparaDati(::gestoreFile* gf) {
    // A folder that cannot be created shows up as a failed copy below.
    if (!gf->eCartella(percorsoDati)) gf->creaCartella(percorsoDati, true);
    if (gestoreCartella::eIncompleta(percorsoDati)) {
        togliCopieTroncate(*gf, percorsoProgramma + "/dati", percorsoDati + "/dati");
        togliCopieTroncate(*gf, percorsoProgramma + "/img", percorsoDati + "/img");
    }
    // Until the first start has made its register files, the folder says it
    // is unprepared, so a first start cut short is done again and the folder
    // never opened half-made.
    if (!gestoreCartella::eIncompleta(percorsoDati) &&
        !gestoreCartella::scriviMarca(*gf, percorsoDati,
                                      "Cartella dati di Ferrolan non ancora preparata: il primo avvio non \xE8 "
                                      "terminato e viene ripetuto al prossimo avvio.\r\n"))
        return false;
    if (!gf->eCartella(percorsoDati + "/Aggiornamenti"))
        gf->creaCartella(percorsoDati + "/Aggiornamenti", true);

    const std::string dati = percorsoDati + "/dati";
    if (!gf->eCartella(dati)) gf->creaCartella(dati, true);
    std::vector<std::string> cartelle;
    std::vector<std::string> files;
    gf->elencaCartelle(cartelle, percorsoProgramma + "/dati");
    gf->elencaFile(files, percorsoProgramma + "/dati", "*", false);
    // Copies keep the installation's times, so those a preparation cut
    // short made are not made again.
    for (const std::string& c : cartelle) {
        const std::string nome = nomeNudo(c);
        if (nome == "dll" || nome == "lingue") continue;
        if (!gf->copiaCartellaSePiuNuova(c, dati + "/" + nome, false, false, false)) return false;
    }
    for (const std::string& f : files) {
        const std::string nome = nomeNudo(f);
        if (nome == "supporto_zelvor.exe") continue;
        if (!gf->copiaFileSePiuNuovo(f, dati + "/" + nome, false, true)) return false;
    }

    // The other managed folders at their default places: a prepared data
    // folder holds all four, and a start that finds one gone stops on it.
    for (const char* nome : gestoreCartella::nomiCartelle)
        if (!gf->eCartella(percorsoDati + "/" + nome) && !gf->creaCartella(percorsoDati + "/" + nome, true))
            return false;

    const std::string img = percorsoDati + "/img";
    if (!gf->eCartella(img)) gf->creaCartella(img, true);
    cartelle.clear();
    files.clear();
    gf->elencaCartelle(cartelle, percorsoProgramma + "/img");
    gf->elencaFile(files, percorsoProgramma + "/img", "*", false);
    for (const std::string& c : cartelle)
        if (!gf->copiaCartellaSePiuNuova(c, img + "/" + nomeNudo(c), false, false, false)) return false;
    for (const std::string& f : files)
        if (!gf->copiaFileSePiuNuovo(f, img + "/" + nomeNudo(f), false, true)) return false;
    return true;
}

void classTotale::concludiPreparazione() {
    // Where it cannot go, the next start prepares the folder again: it
    // copies nothing already there and makes only the files still missing.
    ::gestoreFile gf;
    gf.impostaFileLog(percorsoDati + "/gestoreFile.log");
    gf.eliminaFile(percorsoDati + "/" + gestoreCartella::marcaIncompleta, true, true);
}

// ------------------------------------------------------------ settings file

std::string classTotale::percorsoImpostazioni() const {
    const std::string cartella =
        gestoreCartellaDati ? gestoreCartellaDati->percorsoCartella : percorsoDati + "/dati";
    return cartella + "/impostazioni.itsl";
}

void classTotale::caricaImpostazioni() {
    impostazioni.clear();
    impostazioniDanneggiate = false;
    impostazioniMancanti = false;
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

    // Only a file that is really missing is created, and only by the start
    // that prepares the data folder: on one prepared before, the file may
    // not have been delivered yet (a sync tool, a backup being restored by
    // hand), and an empty one would take its place everywhere. The start
    // names it with the registers' missing files. One that is there but
    // cannot be read is reported and kept, never replaced by an empty one.
    const int errore = os::ultimoErrore();
    if (comeNonLetto(percorso, errore) == FileNonLetto::mancante && !os::esisteNome(percorso)) {
        if (!datiPreparatiOra && gestoreXML) {
            impostazioniMancanti = true;
            gestoreXML->aggiungiMancante(percorso);
            return;
        }
        XMLNode::createXMLTopNode("Impostazioni").writeToFile(percorso);
        return;
    }
    impostazioniDanneggiate = true;
    if (gestoreMessaggi)
        gestoreMessaggi->aggiungiMessaggio(testoFileNonLetto(this, percorso, errore), "Errore",
                                           gestoreMessaggi::ERRORE);
}

bool classTotale::salvaImpostazioni() {
    if (salvataggiBloccati()) {
        // gestoreXML tells the user why, once per action.
        if (gestoreXML) gestoreXML->salvaXML(false, percorsoImpostazioni(), XMLNode());
        return false;
    }
    const std::string percorso = percorsoImpostazioni();
    const XMLNode radice = radiceImpostazioni(impostazioni);
    if (!impostazioniConservateCome.empty() && !os::esisteNome(impostazioniConservateCome))
        impostazioniDanneggiate = true;
    impostazioniConservateCome.clear();
    // One the program could not read is never replaced while that lasts.
    if (impostazioniDanneggiate && gestoreXML && gestoreXML->rifiutaSeIlleggibile(percorso)) return false;
    if (!impostazioniDanneggiate || !os::eFile(percorso)) {
        if (!radice.writeToFile(percorso)) return false;
        impostazioniDanneggiate = false;
        impostazioniMancanti = false;
        return true;
    }
    // The damaged file keeps its name until the new one is written beside
    // it; only then is it set aside, and the user told.
    const std::string copia = nomeDanneggiato(percorso);
    if (!radice.writeToFile(percorso, copia)) {
        if (gestoreMessaggi)
            gestoreMessaggi->aggiungiMessaggio(
                "Il file " + percorso +
                    " \xE8 danneggiato ed \xE8 rimasto com'era: "
                    "le impostazioni non sono state salvate.",
                "Errore", gestoreMessaggi::ERRORE);
        return false;
    }
    impostazioniDanneggiate = false;
    impostazioniConservateCome = copia;
    if (gestoreMessaggi)
        gestoreMessaggi->aggiungiMessaggio(
            "Il file " + percorso + " era danneggiato: \xE8 stato conservato come " + copia +
                " e sostituito con le impostazioni salvate ora.",
            "Attenzione", gestoreMessaggi::AVVISO);
    return true;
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
    // settings file; otherwise the next start merges them again. A settings
    // file named missing at this start is not written by it: the user's own
    // may yet arrive.
    if (aggiunte > 0 && !impostazioniMancanti && salvaImpostazioni()) svuotaNuoveImpostazioni();
}
