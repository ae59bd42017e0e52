#pragma once
// A job whose joints spread over many WPSs and every execution class, for
// the tests that the job's groups of one WPS and class, its checks and the
// controls owed come out as they should however many groups there are.

#include "core/utilitaDate.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"
#include "jobs/nomiNuovi.h"
#include "procedures/Controllo.h"
#include "procedures/WPS.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace prova {

// Gives each WPS a plan in classes 1 to 4 (VT 100 %, RT 5 to 20 %, and UT
// 20 % on every other WPS) with joints and controls already counted, then
// adds `marche` marks of 5 to 11 joints: a joint takes one of the WPSs or
// none, one of the classes -1, 1 to 4 and 5 (which has no plan); one in
// three is welded, every other one has a dated VT control and one in five
// an RT control.
inline void riempiDiMolteWpsEClassi(Commessa& commessa, const std::vector<WPS*>& wps, int marche) {
    for (std::size_t i = 0; i < wps.size(); ++i)
        for (int classe = 1; classe <= 4; ++classe) {
            wps[i]->piano(classe)->clear();
            for (int tipo : {0, 2, 3}) {
                if (tipo == 3 && i % 2 == 1) continue;
                auto k = std::make_unique<Controllo>();
                k->tipoControllo = tipo;
                k->percentuale = tipo == 0 ? 100 : tipo == 2 ? static_cast<int>(5 * (1 + (i + classe) % 4)) : 20;
                k->giuntiFatti = static_cast<int>((i * 7 + classe * 3) % 11);
                k->controlliFatti = tipo == 0 ? 0 : static_cast<int>((i + classe) % 2);
                wps[i]->piano(classe)->push_back(std::move(k));
            }
        }
    const int classi[] = {-1, 1, 2, 3, 4, 5};
    for (int m = 0; m < marche; ++m) {
        auto* marca = new Marca(commessa.marche.get());
        commessa.marche->aggiungi(marca);
        marca->setNome("M" + std::to_string(m));
        for (int k = 0; k < 5 + m % 7; ++k) {
            auto* g = new Giunto(marca->giunti.get(), DaFile{});
            marca->giunti->aggiungi(g);
            g->setNome("G" + std::to_string(k));
            const std::size_t w = static_cast<std::size_t>(k * 7 + m * 3) % (wps.size() + 1);
            if (w < wps.size()) g->setWps(wps[w]);
            g->setClasseEsecuzione(classi[(k / 2 + m * 5) % 6]);
            if ((k + m) % 3 == 0) {
                g->setData(stringaInData("02/04/2014"));
                g->aggiornaContatoriSaldatura();
            }
            for (int tipo : {0, 2}) {
                if ((k + m) % (tipo == 0 ? 2 : 5) != 0) continue;
                auto c = std::make_unique<Controllo>();
                c->tipoControllo = tipo;
                c->dataControllo = stringaInData("03/04/2014");
                g->controlli.push_back(std::move(c));
                g->aggiornaContatoriControllo(tipo);
            }
        }
    }
}

// The joints of the list, in order.
inline std::vector<Giunto*> giuntiDi(const ListaGiunti& lista) {
    std::vector<Giunto*> giunti;
    for (unsigned i = 0; i < lista.dimensione(); ++i) giunti.push_back(lista.elemento(static_cast<int>(i)));
    return giunti;
}

// The groups of one WPS and class as they are meant: the pairs of a WPS
// and a class of 0 or more in the order they first occur, each with its
// joints in order, then the joints without WPS or class.
inline std::vector<std::vector<Giunto*>> gruppiAttesi(const std::vector<Giunto*>& giunti) {
    std::vector<std::pair<const WPS*, int>> coppie;
    std::vector<std::vector<Giunto*>> gruppi;
    std::vector<Giunto*> resto;
    for (Giunto* g : giunti) {
        if (g->getWps() == nullptr || g->getClasseEsecuzione() < 0) {
            resto.push_back(g);
            continue;
        }
        const std::pair<const WPS*, int> coppia(g->getWps(), g->getClasseEsecuzione());
        std::size_t i = 0;
        while (i < coppie.size() && coppie[i] != coppia) ++i;
        if (i == coppie.size()) {
            coppie.push_back(coppia);
            gruppi.emplace_back();
        }
        gruppi[i].push_back(g);
    }
    if (!resto.empty()) gruppi.push_back(resto);
    return gruppi;
}

}  // namespace prova
