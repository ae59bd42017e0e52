#include "jobs/Commessa.h"

#include "core/classTotale.h"
#include "core/utilitaFile.h"
#include "files/gestoreCartella.h"
#include "files/gestoreFile.h"
#include "jobs/ListaMarche.h"
#include "jobs/serviziArchivio.h"

namespace {

const char* const cartellaNuovaCommessa = "NuovaCommessa";

bool quattroCifre(const std::string& testo) {
    if (testo.size() < 4) return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (testo[i] < '0' || testo[i] > '9') return false;
    return true;
}

void creaSeManca(const std::string& cartella) {
    gestoreFile* gf = archivio::file();
    if (gf != nullptr && !gf->eCartella(cartella)) gf->creaCartella(cartella, true);
}

}  // namespace

std::string annoDaIdCommessa(const std::string& id) {
    if (id.size() < 6 || !quattroCifre(id) || id[4] != '_') return "";
    for (std::size_t i = 5; i < id.size(); ++i)
        if (id[i] < '0' || id[i] > '9') return "";
    return id.substr(0, 4);
}

Commessa::Commessa(ListaCommessa* listaCommesse) : listaCommesse(listaCommesse) {
    inizializza();
    if (!archivio::cartella().empty()) creaSeManca(archivio::percorso(getAnno()));
    impostaCartelle();
}

Commessa::~Commessa() = default;

void Commessa::inizializza() {
    dataInizio = -1;
    dataFinePrevista = -1;
    dataFineEffettiva = -1;
    committente.clear();
    luogo.clear();
    note.clear();
    Id.clear();
    nome = "COMMESSA";
    uso1090 = true;
    penali.clear();
    clasEXC = 2;
    statoCommessa = 0;
    cartellaReport.clear();
    cartellaTmp.clear();
    tipiDocumento.clear();
    documentiScansionati.clear();
    certificatiTrattamenti.clear();
    certificatiColata.clear();
    verbaliCND.clear();
    percorsoRegGS.clear();
    percorsoRegPos.clear();
    percorsoRegCND.clear();
    marche = std::make_unique<ListaMarche>(this);
    salvata = true;
}

void Commessa::impostaCartelle() {
    if (totale == nullptr || totale->gestoreCartellaReportCommesse == nullptr) return;
    // The Id names a folder: one read from a damaged file must not lead
    // outside the report folder.
    const std::string nomeCartella =
        !Id.empty() && eNomeSemplice(Id) ? Id : std::string(cartellaNuovaCommessa);
    const std::string base =
        totale->gestoreCartellaReportCommesse->percorsoCartella + "/" + nomeCartella;
    creaSeManca(base);
    cartellaReport = base + "/";
    creaSeManca(base + "/tmp");
    cartellaTmp = base + "/tmp/";
}

std::string Commessa::getAnno() const {
    if (dataInizio != -1) return archivio::annoDi(dataInizio);
    const std::string anno = annoDaIdCommessa(Id);
    return anno.empty() ? archivio::annoCorrente() : anno;
}

std::string Commessa::getCartellaRelativa() const { return getAnno() + "/" + Id; }
