/*
 * Worker threads read records ahead of the one thread that takes them. Each claims the next index,
 * reads it without the lock and stores the result under it; prendi then hands the result over,
 * waits for a read under way, or does the read itself. The counters, states and results are shared
 * under guardia, and a window bounds how far reading runs ahead.
 */
#include "core/LettureAnticipate.h"

#include <algorithm>
#include <iterator>
#include <utility>

LettureAnticipate::LettureAnticipate(std::size_t quanti, unsigned fili, std::size_t finestra,
                                     std::function<Letture(std::size_t)> leggi)
    : quanti(quanti), finestra(std::max<std::size_t>(finestra, 1)), leggi(std::move(leggi)),
      stati(quanti, Stato::daLeggere), letti(quanti) {
    const std::size_t utili = std::min<std::size_t>(fili, quanti);
    for (std::size_t k = 0; k < utili; ++k) {
        try {
            this->fili.emplace_back([this] { lavora(); });
        } catch (...) {
            break;  // no thread to spare: the others, or prendi, do its share
        }
    }
}

LettureAnticipate::~LettureAnticipate() {
    {
        // Set under the lock, so a thread that has just tested fermati cannot fall asleep after
        // the notice and leave join waiting forever.
        std::lock_guard<std::mutex> chiuso(guardia);
        fermati = true;
    }
    spazio.notify_all();
    for (std::thread& filo : fili) filo.join();
}

LettureAnticipate::Letture LettureAnticipate::leggiSenzaEccezioni(std::size_t i) {
    // An exception leaving a thread's function would end the program.
    try {
        return leggi(i);
    } catch (...) {
        return Letture();
    }
}

void LettureAnticipate::lascia(std::vector<XMLNode> alberi) {
    if (alberi.empty()) return;
    std::lock_guard<std::mutex> chiuso(guardia);
    if (fermati || fili.empty()) return;  // let go here, on return
    if (daLasciare.empty()) daLasciare.swap(alberi);
    else daLasciare.insert(daLasciare.end(), std::make_move_iterator(alberi.begin()),
                           std::make_move_iterator(alberi.end()));
}

void LettureAnticipate::lavora() {
    std::unique_lock<std::mutex> chiuso(guardia);
    std::vector<XMLNode> lasciati;
    for (;;) {
        // With finestra 4 and presi 2, records up to 5 may be begun; 6 waits.
        while (!fermati && prossimo < quanti && prossimo >= presi + finestra) {
            ++filiInAttesa;
            spazio.wait(chiuso);
            --filiInAttesa;
        }
        if (fermati || prossimo >= quanti) return;
        const std::size_t i = prossimo++;
        stati[i] = Stato::inLettura;
        lasciati.swap(daLasciare);
        chiuso.unlock();
        // The trees are freed with the lock released, so a long release holds up neither prendi
        // nor the other threads.
        lasciati.clear();
        Letture letto = leggiSenzaEccezioni(i);
        chiuso.lock();
        // Passed over meanwhile: no one will take it.
        if (i + 1 < presi) {
            stati[i] = Stato::preso;
            chiuso.unlock();
            letto = Letture();
            chiuso.lock();
            continue;
        }
        letti[i] = std::move(letto);
        stati[i] = Stato::letto;
        if (atteso == i) pronto.notify_one();
    }
}

LettureAnticipate::Letture LettureAnticipate::prendi(std::size_t i) {
    std::unique_lock<std::mutex> chiuso(guardia);
    // Past the end, or taken or passed over already.
    if (i >= quanti || i < presi) return Letture();
    // The records passed over are dropped, and the threads may go further.
    for (std::size_t k = presi; k < i; ++k) {
        if (stati[k] == Stato::letto) letti[k] = Letture();
        // A record still being read stays inLettura: its thread finds i + 1 < presi and drops the
        // result itself.
        if (stati[k] != Stato::inLettura) stati[k] = Stato::preso;
    }
    presi = std::max(presi, i + 1);
    prossimo = std::max(prossimo, std::min(presi, quanti));
    // With finestra 4, threads asleep at prossimo 4 are woken once presi reaches 2, as 4 - 2 <= 2.
    // Raising prossimo to presi first keeps the subtraction from wrapping.
    if (filiInAttesa > 0 && prossimo < quanti && prossimo - presi <= finestra / 2) spazio.notify_all();
    if (stati[i] == Stato::daLeggere) {
        // No thread has begun it: no use waiting for one.
        stati[i] = Stato::preso;
        chiuso.unlock();
        return leggiSenzaEccezioni(i);
    }
    atteso = i;
    pronto.wait(chiuso, [this, i] { return stati[i] != Stato::inLettura; });
    atteso = static_cast<std::size_t>(-1);
    stati[i] = Stato::preso;
    return std::move(letti[i]);
}
