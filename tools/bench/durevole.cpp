/*
 * Copies a folder, or reads files into memory and writes them out elsewhere, and returns from
 * either kind of writing only after the result has been flushed with fsync. Both end in the same
 * flush, which first lists the whole tree and then shares the list among threads. A file that
 * cannot be opened or flushed is reported once, as an exception, after the rest have been tried.
 */
#include "tools/bench/durevole.h"

#include "tools/bench/Banco.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;

namespace banco {

void sincronizzaOgniVoce(const std::string& cartella) {
    // Path, and whether it is a folder. The list is complete before a thread starts and is not
    // changed afterwards, so the threads read it without a lock.
    std::vector<std::pair<std::string, bool>> voci;
    for (const auto& v : fs::recursive_directory_iterator(cartella))
        voci.emplace_back(v.path().string(), v.is_directory());
    voci.emplace_back(cartella, true);
    // A new folder's name is an entry of its parent, so flushing the folder alone could lose the
    // name in a crash.
    voci.emplace_back(fs::path(cartella).parent_path().string(), true);
    std::atomic<std::size_t> prossima{0};
    std::atomic<bool> fallita{false};
    const auto lavora = [&] {
        // The atomic increment gives each index to one thread; a thread that draws an index past
        // the end stops.
        for (std::size_t i = prossima++; i < voci.size(); i = prossima++) {
            const int fd = ::open(voci[i].first.c_str(), O_RDONLY | O_CLOEXEC | (voci[i].second ? O_DIRECTORY : 0));
            if (fd < 0 || fsync(fd) != 0) fallita = true;
            if (fd >= 0) ::close(fd);
        }
    };
    std::vector<std::thread> fili;
    // Fifteen threads start here and the calling one is the sixteenth.
    for (int k = 1; k < 16; ++k) fili.emplace_back(lavora);
    lavora();
    for (std::thread& f : fili) f.join();
    richiedi(!fallita, "a file under " + cartella + " could not be flushed");
}

void copiaDurevole(const std::string& da, const std::string& a) {
    fs::copy(da, a, fs::copy_options::recursive);
    sincronizzaOgniVoce(a);
}

void FileInMemoria::leggiSotto(const std::string& cartella) {
    for (const auto& v : fs::recursive_directory_iterator(cartella))
        if (v.is_regular_file()) aggiungi(v.path().string(), v.path().lexically_relative(cartella).string());
}

void FileInMemoria::aggiungi(const std::string& percorso, const std::string& relativo) {
    std::ifstream in(percorso, std::ios::binary);
    file.emplace_back(relativo, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

void FileInMemoria::scriviDurevoli(const std::string& cartella) const {
    fs::create_directories(cartella);
    for (const auto& [relativo, byte] : file) {
        const fs::path percorso = fs::path(cartella) / relativo;
        fs::create_directories(percorso.parent_path());
        std::ofstream out(percorso, std::ios::binary | std::ios::trunc);
        out.write(byte.data(), static_cast<std::streamsize>(byte.size()));
        richiedi(static_cast<bool>(out), "cannot write " + percorso.string());
    }
    // Each stream was closed at the end of its turn of the loop, so no bytes wait in a stream's
    // buffer when the flush begins.
    sincronizzaOgniVoce(cartella);
}

}  // namespace banco
