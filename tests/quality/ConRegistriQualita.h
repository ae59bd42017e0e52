#pragma once
// A core object over a temporary archive with the registers the quality
// records reach: the company employees (three of them), the suppliers, the
// non-conformities and the actions, each created when first asked for, and a
// job index standing in for the job list (which lies above quality/).

#include "support/ConNucleo.h"
#include "core/utilitaDate.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "quality/ListaAzioni.h"
#include "quality/ListaNC.h"
#include "suppliers/ListaFornitori.h"

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace prova {

using Testi = std::vector<std::string>;

class ConRegistriQualita : public ConNucleo {
protected:
    void SetUp() override {
        ConNucleo::SetUp();
        aziendale = std::make_unique<ListaDipendenti>(&core, true);
        core.listaDipendenti = aziendale.get();
        rossi = assumi("Rossi", "Mario");
        verdi = assumi("Verdi", "Ada");
        neri = assumi("Neri", "Ugo");
    }
    void TearDown() override {
        core.listaDipendenti = nullptr;
        core.listaFornitori = nullptr;
        core.listaNC = nullptr;
        core.listaAzioni = nullptr;
        ConNucleo::TearDown();
    }

    Dipendente* assumi(const std::string& cognome, const std::string& nome) {
        Dipendente* d = aziendale->nuovoDipendente();
        d->setCognome(cognome);
        d->setNome(nome);
        return d;
    }

    ListaNC& registroNC() {
        if (!nc_) {
            nc_ = std::make_unique<ListaNC>(&core);
            core.listaNC = nc_.get();
            // The jobs: one index entry per Id of `commesse`, by year.
            nc_->commesse.trovaAnno = [this](const std::string& anno) {
                const auto a = annoCommesse();
                const auto i = std::find(a.begin(), a.end(), anno);
                return i == a.end() ? -1 : static_cast<int>(i - a.begin());
            };
            nc_->commesse.trovaId = [this](const std::string& id, int anno) {
                const auto righe = commesseDellAnno(anno);
                const auto i = std::find(righe.begin(), righe.end(), id);
                return i == righe.end() ? -1 : static_cast<int>(i - righe.begin());
            };
            nc_->commesse.getIdCommessa = [this](int anno, int i) {
                const auto righe = commesseDellAnno(anno);
                return i >= 0 && i < static_cast<int>(righe.size()) ? righe[static_cast<std::size_t>(i)]
                                                                     : std::string();
            };
        }
        return *nc_;
    }
    ListaAzioni& registroAzioni() {
        if (!azioni_) {
            azioni_ = std::make_unique<ListaAzioni>(&core);
            core.listaAzioni = azioni_.get();
        }
        return *azioni_;
    }
    ListaFornitori& fornitori() {
        if (!fornitori_) {
            fornitori_ = std::make_unique<ListaFornitori>(&core);
            core.listaFornitori = fornitori_.get();
        }
        return *fornitori_;
    }
    // Both registers read the archive again (as after a restart).
    void ricarica() {
        registroNC().caricaXML();
        registroAzioni().caricaXML();
    }

    std::string percorso(const std::string& relativo) const { return archivio() + "/" + relativo; }
    std::string leggi(const std::string& relativo) const { return leggiFile(percorso(relativo)); }
    // A file of the archive, its folders made first.
    void scrivi(const std::string& relativo, const std::string& corpo) const {
        const std::string completo = percorso(relativo);
        creaCartelle(completo.substr(0, completo.rfind('/')));
        scriviArchivio(relativo, corpo);
    }
    void solaLettura(const std::string& relativo) const {
        chmod(percorso(relativo).c_str(), 0444);
    }

    // The pairs of a relation file as "name=Id name=Id", children in file
    // order; empty when the file does not exist.
    Testi coppie(const std::string& relativo) const {
        Testi righe;
        if (!esiste(percorso(relativo))) return righe;
        const XMLNode radice = XMLNode::openFileHelper(percorso(relativo), "Relazioni");
        for (int i = 0; i < radice.nChildNode("relazione"); ++i) {
            const XMLNode r = radice.getChildNode("relazione", i);
            std::string riga;
            for (int k = 0; k < r.nChildNode(); ++k)
                riga += (k ? " " : "") + r.getChildNode(k).getName() + "=" + r.getChildNode(k).getText();
            righe.push_back(riga);
        }
        return righe;
    }
    // The Ids of the elements of a register's year file, in file order.
    Testi idNelFile(const std::string& relativo, const std::string& radice,
                    const std::string& elemento) const {
        Testi ids;
        if (!esiste(percorso(relativo))) return ids;
        const XMLNode r = XMLNode::openFileHelper(percorso(relativo), radice);
        for (int i = 0; i < r.nChildNode(elemento); ++i)
            ids.push_back(r.getChildNode(elemento, i).getChildNode("Id").getText());
        return ids;
    }
    Testi ncNelFile(const std::string& anno) const { return idNelFile(anno + "/NC.xml", "NC", "nc"); }
    Testi azioniNelFile(const std::string& anno) const {
        return idNelFile(anno + "/ListaAzioni.xml", "ListaAzioni", "azione");
    }

    // The index of a register as "year: Id numero, Id numero".
    template <class Registro, class Conta>
    static Testi indice(const Registro& r, Conta conta) {
        Testi righe;
        for (int a = 0; a < r.getNumeroAnni(); ++a) {
            std::string riga = r.getAnno(a) + ":";
            for (int i = 0; i < conta(a); ++i)
                riga += (i ? ", " : " ") + r.getId(a, i) + " " + r.getNumero(a, i);
            righe.push_back(riga);
        }
        return righe;
    }
    Testi indiceNC() { return indice(registroNC(), [this](int a) { return registroNC().contaNC(a); }); }
    Testi indiceAzioni() {
        return indice(registroAzioni(), [this](int a) { return registroAzioni().contaAzioni(a); });
    }

    // The job index the non-conformities see: Ids, grouped by their year in
    // the order given.
    Testi commesse;
    Testi annoCommesse() const {
        Testi anni;
        for (const std::string& id : commesse)
            if (std::find(anni.begin(), anni.end(), id.substr(0, 4)) == anni.end())
                anni.push_back(id.substr(0, 4));
        return anni;
    }
    Testi commesseDellAnno(int anno) const {
        const Testi anni = annoCommesse();
        Testi righe;
        if (anno < 0 || anno >= static_cast<int>(anni.size())) return righe;
        for (const std::string& id : commesse)
            if (id.compare(0, 4, anni[static_cast<std::size_t>(anno)]) == 0) righe.push_back(id);
        return righe;
    }

    // The current year, as the records compute it for a record without date.
    static std::string annoCorrente() { return dataCompatta(std::time(nullptr)).substr(0, 4); }

    std::unique_ptr<ListaDipendenti> aziendale;
    Dipendente* rossi = nullptr;
    Dipendente* verdi = nullptr;
    Dipendente* neri = nullptr;

private:
    std::unique_ptr<ListaNC> nc_;
    std::unique_ptr<ListaAzioni> azioni_;
    std::unique_ptr<ListaFornitori> fornitori_;
};

}  // namespace prova
