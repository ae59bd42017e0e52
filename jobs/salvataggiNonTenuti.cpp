#include "jobs/salvataggiNonTenuti.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "files/ListaRecord.h"
#include "files/gestoreCartella.h"
#include "jobs/BackupCommessa.h"
#include "jobs/Commessa.h"

#include <algorithm>

namespace salvataggiNonTenuti {

namespace {

// A file or folder and the key of the words the user knows its register by.
struct Registro {
    const char* nome;
    const char* chiave;
};

// The registers' files in the archive folder.
const Registro fileArchivio[] = {
    {"Gas.itsl", "NON_TENUTO_GAS"},
    {"GasEliminati.itsl", "NON_TENUTO_GAS"},
    {"MaterialiDApporto.itsl", "NON_TENUTO_MATERIALI_APPORTO"},
    {"MaterialiDApportoEliminati.itsl", "NON_TENUTO_MATERIALI_APPORTO"},
    {"Lotti.itsl", "NON_TENUTO_MATERIALI_APPORTO"},
    {"MaterialiBase.itsl", "NON_TENUTO_MATERIALI_BASE"},
    {"MaterialiBaseEliminati.itsl", "NON_TENUTO_MATERIALI_BASE"},
    {"Dipendenti.xml", "NON_TENUTO_DIPENDENTI"},
    {"DipendentiEliminati.xml", "NON_TENUTO_DIPENDENTI"},
    {"Organigramma.xml", "NON_TENUTO_ORGANIGRAMMA"},
    {"WPS.xml", "NON_TENUTO_WPS"},
    {"WPSEliminate.xml", "NON_TENUTO_WPS"},
    {"storicoControlliWPS.xml", "NON_TENUTO_STORICO_WPS"},
    {"WPQR.xml", "NON_TENUTO_WPQR"},
    {"WPQREliminate.xml", "NON_TENUTO_WPQR"},
    {"ListaFornitori.xml", "NON_TENUTO_FORNITORI"},
    {"ListaFornitoriEliminati.xml", "NON_TENUTO_FORNITORI"},
    {"ListaStrumenti.xml", "NON_TENUTO_STRUMENTI"},
    {"ZRelFornitoriNC.xml", "NON_TENUTO_NC_FORNITORI"},
};

// The files of a year folder of the archive (the year follows the words).
const Registro fileAnnuali[] = {
    {"EventiFormativi.xml", "NON_TENUTO_EVENTI"},
    {"NC.xml", "NON_TENUTO_NC"},
    {"ZRelNCComm.xml", "NON_TENUTO_NC"},
    {"ZRelNCDipendenti.xml", "NON_TENUTO_NC"},
    {"ListaAzioni.xml", "NON_TENUTO_AZIONI"},
    {"ZRelAzioniNC.xml", "NON_TENUTO_AZIONI"},
    {"ZRelAzioniDipendenti.xml", "NON_TENUTO_AZIONI"},
};

// The folders of the attachments, one kind of record each.
const Registro cartelleAllegati[] = {
    {"WPS", "NON_TENUTO_WPS"},
    {"WPQR", "NON_TENUTO_WPQR"},
    {"MaterialiDApporto", "NON_TENUTO_MATERIALI_APPORTO"},
    {"MaterialiBase", "NON_TENUTO_MATERIALI_BASE"},
    {"Fornitori", "NON_TENUTO_FORNITORI"},
    {"Strumenti", "NON_TENUTO_STRUMENTI"},
};

// The settings' files, directly in the dati folder.
const Registro fileDati[] = {
    {"impostazioni.itsl", "NON_TENUTO_IMPOSTAZIONI"},
    {"nuoveImpostazioni.itsl", "NON_TENUTO_IMPOSTAZIONI"},
    {"logo.jpg", "NON_TENUTO_IMPOSTAZIONI"},
    {"firma.jpg", "NON_TENUTO_IMPOSTAZIONI"},
};

template <std::size_t N>
const char* chiaveDi(const Registro (&registri)[N], const std::string& nome) {
    for (const Registro& r : registri)
        if (nome == r.nome) return r.chiave;
    return nullptr;
}

std::vector<std::string> parti(const std::string& nome) {
    std::vector<std::string> elenco;
    std::size_t inizio = 0;
    for (std::size_t barra = nome.find('/'); barra != std::string::npos; barra = nome.find('/', inizio)) {
        elenco.push_back(nome.substr(inizio, barra - inizio));
        inizio = barra + 1;
    }
    elenco.push_back(nome.substr(inizio));
    return elenco;
}

bool eAnno(const std::string& testo) {
    return testo.size() == 4 && std::all_of(testo.begin(), testo.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The job a folder of a year belongs to: "2024_3" for "2024_3" and for its
// versions and backups ("2024_3_old2", "2024_3_backup"); "" for any other.
std::string idCommessaDi(const std::string& cartella) {
    const std::size_t trattino = cartella.find('_');
    if (trattino == std::string::npos) return "";
    std::size_t fine = trattino + 1;
    while (fine < cartella.size() && cartella[fine] >= '0' && cartella[fine] <= '9') ++fine;
    const std::string id = cartella.substr(0, fine);
    return eIdCommessa(id) ? id : std::string();
}

std::string nomeCartella(const gestoreCartella* gestore) { return gestore != nullptr ? gestore->nome : std::string(); }

// The job's file as it stands now; false when it cannot be read.
bool leggiCommessa(classTotale* totale, const std::string& id, std::string& nome) {
    if (totale == nullptr || totale->gestoreXML == nullptr) return false;
    const std::string percorso =
        totale->gestoreXML->percorsoCompleto(true, annoDaIdCommessa(id) + "/" + id + "/Commessa.xml");
    const std::vector<FileXMLLetto> letti = gestoreXML::leggiFileXML({percorso}, "Commessa", 1);
    std::string letto;
    if (!letti[0].letto || !letti[0].radice.getChildText("Id", letto) || letto != id) return false;
    letti[0].radice.getChildText("nome", nome);
    return true;
}

// The file where a year keeps the largest job number it gave: the first
// thing a job's save or deletion writes in its year, which tells no record
// of its own.
const char* const fileNumeriCommesse = "NumeriCommesse.xml";

// "dati/Archivio/<year>", the folder of a year, or its file of job
// numbers: what a save writes in a year before anything of its record.
bool eDellAnno(const std::string& nome) {
    const std::vector<std::string> p = parti(nome);
    return p.size() >= 3 && p[1] == "Archivio" && eAnno(p[2]) &&
           (p.size() == 3 || (p.size() == 4 && p[3] == fileNumeriCommesse));
}

void aggiungi(std::vector<std::string>& elenco, const std::string& voce) {
    if (std::find(elenco.begin(), elenco.end(), voce) == elenco.end()) elenco.push_back(voce);
}

}  // namespace

std::string voce(classTotale* totale, const std::string& nome, std::string& idCommessa) {
    idCommessa.clear();
    const std::vector<std::string> p = parti(nome);
    const auto parola = [totale](const char* chiave) { return listaRecord::traduci(totale, chiave); };
    if (totale != nullptr && p.size() >= 2) {
        if (p[0] == nomeCartella(totale->gestoreCartellaDati)) {
            if (p.size() == 2)
                if (const char* chiave = chiaveDi(fileDati, p[1])) return parola(chiave);
            if (p[1] == "Archivio" && p.size() == 3)
                if (const char* chiave = chiaveDi(fileArchivio, p[2])) return parola(chiave);
            // A year folder a save made to hold its record, or the number
            // it kept there.
            if (eDellAnno(nome)) return parola("NON_TENUTO_ANNO") + " " + p[2];
            if (p[1] == "Archivio" && p.size() >= 4 && eAnno(p[2])) {
                idCommessa = idCommessaDi(p[3]);
                if (!idCommessa.empty() && annoDaIdCommessa(idCommessa) == p[2]) return "";
                idCommessa.clear();
                if (p.size() == 4)
                    if (const char* chiave = chiaveDi(fileAnnuali, p[3])) return parola(chiave) + " " + p[2];
            }
        }
        if (p[0] == nomeCartella(totale->gestoreCartellaReportCommesse)) {
            idCommessa = idCommessaDi(p[1]);
            if (idCommessa == p[1]) return "";
            idCommessa.clear();
        }
        if (p[0] == nomeCartella(totale->gestoreCartellaZuvidiVA))
            if (const char* chiave = chiaveDi(cartelleAllegati, p[1])) return parola(chiave);
    }
    return nome;
}

std::vector<std::string> righe(classTotale* totale, const std::vector<std::string>& nomiDiario,
                               const std::vector<std::string>& idCommesse,
                               const std::map<std::string, std::string>& nomiNoti) {
    // The jobs first, in the order named: what a job's save was mostly about.
    std::vector<std::string> commesse;
    std::vector<std::string> altre;
    std::vector<std::string> anni;
    for (const std::string& nome : nomiDiario) {
        std::string id;
        const std::string v = voce(totale, nome, id);
        if (!id.empty())
            aggiungi(commesse, id);
        else if (eDellAnno(nome))
            aggiungi(anni, v);
        else
            aggiungi(altre, v);
    }
    for (const std::string& id : idCommesse) aggiungi(commesse, id);

    std::vector<std::string> elenco;
    std::vector<std::string> senzaCartella;
    for (const std::string& id : commesse) {
        std::string nome;
        const std::string commessa = listaRecord::traduci(totale, "NON_TENUTO_COMMESSA") + " " + id;
        if (leggiCommessa(totale, id, nome))
            elenco.push_back(nome.empty() ? commessa : commessa + " \"" + nome + "\"");
        else if (nomiNoti.count(id) != 0 && !nomiNoti.at(id).empty())
            senzaCartella.push_back(commessa + " \"" + nomiNoti.at(id) + "\"");
        else
            senzaCartella.push_back(commessa);
    }
    // A job that is not there now was a number its save was moving it to,
    // or a first save: named only when no job of the save is there.
    if (elenco.empty()) elenco = senzaCartella;
    elenco.insert(elenco.end(), altre.begin(), altre.end());
    // So is a year folder, all that a save cut short at its start had made.
    if (elenco.empty()) elenco = anni;
    return elenco;
}

namespace {

// Queues the warning `chiave` over `voci`, one a line, carrying the keys of
// the notes it tells, which go once it was shown.
void accoda(classTotale* totale, const char* chiave, const std::vector<std::string>& voci,
            const std::vector<std::string>& chiavi) {
    if (totale->gestoreMessaggi == nullptr) return;
    std::string testo = listaRecord::traduci(totale, chiave);
    for (const std::string& riga : voci) testo += "\n- " + riga;
    totale->gestoreMessaggi->aggiungiMessaggio(testo, listaRecord::traduci(totale, "ATTENZIONE"),
                                               gestoreMessaggi::AVVISO, chiavi);
}

}  // namespace

void segnala(classTotale* totale) {
    if (totale == nullptr) return;
    // The journal's names, and the jobs whose own save was put back.
    std::vector<std::string> chiavi;
    std::vector<std::string> nomi;
    for (const AvvisiDaMostrare::Nota& nota : totale->avvisi.daDire(listaRecord::notaSalvataggiNonTenuti)) {
        chiavi.push_back(nota.chiave);
        nomi.insert(nomi.end(), nota.righe.begin(), nota.righe.end());
    }
    std::vector<std::string> idCommesse;
    std::map<std::string, std::string> nomiNoti;
    for (const AvvisiDaMostrare::Nota& nota : totale->avvisi.daDire(BackupCommessa::notaNonTenuta)) {
        chiavi.push_back(nota.chiave);
        idCommesse.push_back(nota.righe[0]);
        if (nota.righe.size() > 1 && !nota.righe[1].empty()) nomiNoti[nota.righe[0]] = nota.righe[1];
    }
    if (!chiavi.empty()) accoda(totale, "SALVATAGGI_NON_TENUTI", righe(totale, nomi, idCommesse, nomiNoti), chiavi);
}

void segnalaRifiutati(classTotale* totale) {
    if (totale == nullptr) return;
    std::vector<std::string> chiavi;
    std::vector<std::string> idCommesse;
    for (const AvvisiDaMostrare::Nota& nota : totale->avvisi.daDire(BackupCommessa::notaRifiutataRimessa)) {
        chiavi.push_back(nota.chiave);
        idCommesse.push_back(nota.righe[0]);
    }
    if (!chiavi.empty()) accoda(totale, "SALVATAGGI_RIFIUTATI_RIMESSI", righe(totale, {}, idCommesse), chiavi);
}

}  // namespace salvataggiNonTenuti
