#include "welding/Qualifica.h"

#include "core/utilitaNumeri.h"
#include "core/utilitaTesto.h"
#include "welding/tipiControllo.h"

namespace {

// The eleven parts of a welder designation are joined by blanks; a weld
// detail may add one or more parts of its own ("ss nb").
const std::size_t PARTI_SALDATORE = 11;

bool iniziaCon(const std::string& testo, const std::string& inizio) {
    return testo.compare(0, inizio.size(), inizio) == 0;
}

std::string parteMisura(const char* lettera, float valore) {
    if (valore == 0.0f) return "";
    return lettera + realeInStringa(valore);
}

// The number after the first character ("t2.5" gives 2.5); the letter itself
// is never looked at.
float misuraDaParte(const std::string& parte) {
    return stringaInReale(parte.substr(1));
}

}  // namespace

std::time_t Qualifica::scadenzaEffettiva() const {
    std::time_t risultato = scadenza;
    for (std::time_t rinnovo : scadenzeRinnovi) {
        if (risultato < rinnovo) risultato = rinnovo;
    }
    return risultato;
}

std::string Qualifica::codice(bool perArchivio) const {
    std::string testo;
    switch (tipoQualifica) {
        case COORDINATORE:
            testo = "Q COOR";
            break;
        case CONTROLLORE:
            testo = "UNI EN ISO 9712 " + codiceTipoControllo(tipoControllo);
            if (livello != -1) testo += " " + interoInStringa(livello);
            break;
        case SALDATORE: {
            const ParametriSaldatura& p = parametri;
            const std::string& gruppo =
                iniziaCon(norma, "9606-1") ? p.gruppoMaterialeApporto : p.tipoMateriale1;
            const std::vector<std::string> parti = {
                "EN",      norma,
                p.tecnologia, p.forma1,
                p.tipo,    gruppo,
                p.filo,    parteMisura("t", p.spessore1[ParametriSaldatura::MIN]),
                parteMisura("D", p.diametro1[ParametriSaldatura::MIN]),
                p.posizione, p.dettaglio};
            unisci(testo, parti, " ");
            break;
        }
        case AUDITOR:
            testo = "Q AUDIT";
            break;
        case ALTRA:
            testo = "Q " + nomeAltraQualifica;
            break;
        default:
            return "";
    }
    if (perArchivio) testo = sostituisciTutto("_", " ", testo);
    return testo;
}

void Qualifica::daCodice(const std::string& testo, bool perArchivio) {
    if (testo.empty()) return;
    std::vector<std::string> parti;
    dividiStringa(testo, parti, perArchivio ? "_" : " ", false);
    const std::size_t n = parti.size();

    if (parti[0] == "Q") {
        if (n == 1) return;
        const std::string& genere = parti[1];
        if (genere == "COOR") {
            tipoQualifica = COORDINATORE;
        } else if (genere == "AUDIT") {
            tipoQualifica = AUDITOR;
        } else if (genere == "CONTR") {
            // The older form of an NDT designation: "Q CONTR VISIVO 2".
            tipoQualifica = CONTROLLORE;
            if (n >= 3) tipoControllo = tipoControlloDaCodice(parti[1] + " " + parti[2]);
            if (n >= 4) livello = stringaInIntero(parti[3]);
        } else {
            tipoQualifica = ALTRA;
            nomeAltraQualifica = testo.substr(2);
            if (perArchivio) nomeAltraQualifica = sostituisciTutto(" ", "_", nomeAltraQualifica);
        }
        return;
    }

    // "UNI EN ISO 9712 UT 2". Without a level the designation has five parts;
    // it is read too, so that such a qualification is not lost on reload.
    if (n >= 5 && parti[3] == "9712") {
        tipoQualifica = CONTROLLORE;
        tipoControllo = tipoControlloDaCodice(parti[4]);
        if (n >= 6) livello = stringaInIntero(parti[5]);
        return;
    }

    if (n < 2) return;
    const bool en287 = iniziaCon(parti[1], "287-1") && n >= PARTI_SALDATORE - 1;
    const bool en9606 = iniziaCon(parti[1], "9606-1") && n >= PARTI_SALDATORE;
    if (!en287 && !en9606) return;
    tipoQualifica = SALDATORE;
    if (n < PARTI_SALDATORE) return;

    norma = parti[1] == "287-1" ? "287-1:2004" : parti[1];
    ParametriSaldatura& p = parametri;
    p.tecnologia = parti[2];
    p.forma1 = p.forma2 = parti[3];
    p.tipo = parti[4];
    p.gruppoMaterialeApporto = p.tipoMateriale1 = p.tipoMateriale2 = parti[5];
    p.filo = parti[6];
    if (!parti[7].empty()) {
        p.spessore1[ParametriSaldatura::MIN] = p.spessore2[ParametriSaldatura::MIN] =
            misuraDaParte(parti[7]);
    }
    if (!parti[8].empty()) {
        p.diametro1[ParametriSaldatura::MIN] = p.diametro2[ParametriSaldatura::MIN] =
            misuraDaParte(parti[8]);
    }
    p.posizione = parti[9];
    // Details joined with "-" may each hold a blank, so every part from the
    // eleventh on belongs to them.
    std::vector<std::string> dettagli(parti.begin() + (PARTI_SALDATORE - 1), parti.end());
    p.dettaglio.clear();
    unisci(p.dettaglio, dettagli, " ");
}
