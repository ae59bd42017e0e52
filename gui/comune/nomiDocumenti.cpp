#include "gui/comune/nomiDocumenti.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/utilitaFile.h"

namespace {

struct NomeDocumento {
    const char* tipo;
    const char* chiave;  // of the caption the user knows it by
};

const NomeDocumento nomi[] = {
    // The job window's forms page.
    {"prelavBlanc", "CONTR_PRELAVOR_MAT_Blanc"},
    {"prelav", "CONTR_PRELAVOR_MAT_Blanc"},
    {"pianoSaldBlanc", "PIANO_Saldatura_Blanc"},
    {"pianoSald", "PIANO_Saldatura"},
    {"pianoContrFabbrBlanc", "PIANO_CONTR_FABBR_Blanc"},
    {"pianoContrFabbr", "PIANO_CONTR_FABBR"},
    {"riesame", "Riesame_REQUISITI"},
    {"marcCE", "MARC_CE"},
    {"dichConf", "BTN_DICH_CONF"},
    {"dichPrest", "BTN_DICH_PREST"},
    {"riass", "Riassunto_Commessa"},
    {"nonConf", "Nc_Commessa"},
    // The report page: the three "Stampa" buttons by their group's title.
    {"qualificheBiennio", "Uso_Patentini_Biennale"},
    {"scadenzeQualifichePeriodo", "Scadenze Qualifiche del Periodo"},
    {"scadenzeTaraturePeriodo", "Scadenze Tarature del Periodo"},
    {"organigramma", "BTN_ORGAN"},
    {"organicoQualifiche", "BTN_ORGAN_QUALIF"},
    {"listaStrumenti", "BTN_LISTA_STRUM"},
    {"listaTarature", "BTN_LISTA_Tarature"},
    {"listaInfoWPS", "BTN_LISTA_WPS"},
    {"listaInfoWPQR", "BTN_LISTA_WPQR"},
    {"magazzinoMatBase", "BTN_Magazzino_matBase"},
    {"magazzinoMatApp", "BTN_Magazzino_matApp"},
    {"magazzinoGas", "BTN_Magazzino_gas"},
    // The print buttons of the WPS and WPQR lists.
    {"report_wps", "WPS"},
    {"report_pwps", "WPS"},
    {"report_wpqr", "WPQR"},
};

}  // namespace

std::string nomeDocumento(const std::string& tipo, const std::string& percorso) {
    for (const NomeDocumento& n : nomi) {
        if (tipo != n.tipo) continue;
        return totale && totale->gestoreLingua ? totale->gestoreLingua->traduci(n.chiave) : n.chiave;
    }
    return nomeNudo(percorso);
}
