#pragma once
// The files of a list of records read on other threads while the calling
// thread builds the records from them, in order: while one record is built,
// the files of the next few are read and parsed. Reading and parsing touch
// nothing shared (gestoreXML::leggiFileXML); what they answer reaches the
// calling thread, record by record, and goes to the XML service there
// (gestoreXML::consegnaAnticipate), so every report and record the reads
// lead to is made on the calling thread, in the order it always was.

#include "core/gestoreXML.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LettureAnticipate {
public:
    // A folder listed ahead by elencaFile (core/utilitaFile.h): its full
    // path, what it found and the code it answered.
    struct Elenco {
        std::string cartella;
        std::vector<std::string> file;
        int codice = 0;
    };
    // What one record's reading found.
    struct Letture {
        std::vector<gestoreXML::Anticipata> file;
        std::vector<Elenco> elenchi;
    };
    // `leggi(i)` reads the files record i will ask for; it is called on up
    // to `fili` other threads, never more than `finestra` records past the
    // last one taken, and must touch nothing the calling thread changes.
    // What it throws counts as nothing read: the record's questions read
    // their files themselves. A thread that cannot start leaves its share
    // to the others, or to prendi.
    LettureAnticipate(std::size_t quanti, unsigned fili, std::size_t finestra,
                      std::function<Letture(std::size_t)> leggi);
    // Waits for the reads under way, drops what was not taken.
    ~LettureAnticipate();
    LettureAnticipate(const LettureAnticipate&) = delete;
    LettureAnticipate& operator=(const LettureAnticipate&) = delete;

    // The reads of record i, the records taken in increasing order (those
    // passed over are dropped, and answer nothing, as does one taken
    // again): waits for the thread reading them, or reads them on the
    // calling thread when no thread has begun them.
    Letture prendi(std::size_t i);
    // Trees of records already built, for the threads to let go of: the
    // memory of a tree goes back where it was taken, the building thread
    // leaves it (and any wait on the threads' memory) to them.
    void lascia(std::vector<XMLNode> alberi);

private:
    enum class Stato { daLeggere, inLettura, letto, preso };
    void lavora();
    // leggi(i), with what it throws counted as nothing read.
    Letture leggiSenzaEccezioni(std::size_t i);

    const std::size_t quanti;
    const std::size_t finestra;
    const std::function<Letture(std::size_t)> leggi;
    std::mutex guardia;
    // The threads wait for room in the window, the calling thread for the
    // record it takes; each is woken only when it waits, the threads once
    // half the window is free again, so a record costs no wake-up.
    std::condition_variable spazio;
    std::condition_variable pronto;
    unsigned filiInAttesa = 0;
    std::size_t atteso = static_cast<std::size_t>(-1);
    std::vector<Stato> stati;
    std::vector<Letture> letti;
    // The next record no thread has begun, and the first not yet taken.
    std::size_t prossimo = 0;
    std::size_t presi = 0;
    bool fermati = false;
    std::vector<XMLNode> daLasciare;
    std::vector<std::thread> fili;
};
