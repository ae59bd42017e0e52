#pragma once
// The general reports over a started program (its own start-up, installed
// texts, catalogues and images) in a temporary data folder, with the
// reports' clock fixed at noon of 5 March 2013, and the written PDFs read
// back as the lines a reader sees.

#include "support/ConNucleoAvviato.h"
#include "support/LetturaPdf.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "files/gestoreCartella.h"
#include "platform/os/Sistema.h"
#include "reports/orologioReport.h"
#include "reports/reportGenerale.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace prova {

class ConReportGenerale : public ConNucleoAvviato {
protected:
    void SetUp() override {
        ConNucleoAvviato::SetUp();
        if (HasFatalFailure()) return;
        orologio = std::make_unique<OrologioReportFisso>(giorno(5, 3, 2013));
        t->gestoreMessaggi->svuota();
    }
    void TearDown() override {
        orologio.reset();
        ConNucleoAvviato::TearDown();
    }

    // Noon of that day, local time.
    static std::time_t giorno(int g, int m, int a) {
        std::tm tm{};
        tm.tm_mday = g;
        tm.tm_mon = m - 1;
        tm.tm_year = a - 1900;
        tm.tm_hour = 12;
        tm.tm_isdst = -1;
        return std::mktime(&tm);
    }

    std::string T(const std::string& chiave) const { return t->gestoreLingua->traduci(chiave); }
    std::string zuvidiVA() const { return t->gestoreCartellaZuvidiVA->percorsoCartella; }
    std::string archivio() const { return t->gestoreCartellaDati->percorsoCartella + "/Archivio"; }
    std::string fixture(const std::string& nome) const {
        return cartellaFixture() + "/immagini/" + nome;
    }

    // The file, checked with qpdf, as lines top down, page after page.
    static std::vector<RigaPdf> righeConPosizione(const std::string& percorso) {
        std::string rapporto;
        EXPECT_TRUE(pdfValido(percorso, &rapporto)) << percorso << "\n" << rapporto;
        return righePdf(parolePdf(percorso));
    }
    static std::vector<std::string> righe(const std::string& percorso) {
        std::vector<std::string> testi;
        for (const RigaPdf& r : righeConPosizione(percorso)) testi.push_back(r.testo);
        return testi;
    }
    // The lines from the one equal to `prima` on (none when it is missing).
    static std::vector<std::string> dopo(const std::vector<std::string>& righe,
                                         const std::string& prima, std::size_t quante) {
        auto it = std::find(righe.begin(), righe.end(), prima);
        std::vector<std::string> seguito;
        for (; it != righe.end() && seguito.size() < quante; ++it) seguito.push_back(*it);
        return seguito;
    }
    static bool contiene(const std::vector<std::string>& righe, const std::string& riga) {
        return std::find(righe.begin(), righe.end(), riga) != righe.end();
    }
    static bool contieneTesto(const std::vector<std::string>& righe, const std::string& parte) {
        for (const std::string& r : righe)
            if (r.find(parte) != std::string::npos) return true;
        return false;
    }

    // Whether an Italian text file of the installation holds the key.
    static bool chiaveTradotta(const std::string& chiave) {
        std::vector<os::VoceCartella> voci;
        const std::string cartella = cartellaEseguibile() + "/lingue/IT";
        os::elencaCartella(cartella, voci);
        for (const os::VoceCartella& v : voci)
            if (leggiFile(cartella + "/" + v.nome).find("codice=\"" + chiave + "\"") != std::string::npos)
                return true;
        return false;
    }

    // Where and how large each image is drawn: the placements of the pages'
    // content streams, which the writer leaves uncompressed.
    struct Disegnata {
        double larghezza, altezza, x, y;
    };
    static std::vector<Disegnata> immaginiDisegnate(const std::string& percorso) {
        const std::string pdf = leggiFile(percorso);
        static const std::regex posa(
            R"(([-0-9.]+) 0 0 ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) cm\s*/[A-Za-z0-9]+ Do)");
        std::vector<Disegnata> trovate;
        for (std::sregex_iterator it(pdf.begin(), pdf.end(), posa), fine; it != fine; ++it)
            trovate.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                               std::stod((*it)[4])});
        return trovate;
    }

    // The queued messages as (title, text, kind).
    struct Messaggio {
        std::string titolo, testo;
        int tipo;
    };
    std::vector<Messaggio> messaggi() const {
        std::vector<Messaggio> elenco;
        const gestoreMessaggi& coda = *t->gestoreMessaggi;
        for (std::size_t i = 0; i < coda.numeroMessaggi(); ++i)
            elenco.push_back({coda.getTitolo(i), coda.getTesto(i), coda.getTipo(i)});
        return elenco;
    }

    std::unique_ptr<OrologioReportFisso> orologio;
};

}  // namespace prova
