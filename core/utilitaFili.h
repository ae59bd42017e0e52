#pragma once
// Work shared out over a few threads, for independent items whose results
// each go to a place of their own.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

// Calls lavoro(i) once for every i in [0, quanti), on at most `fili` threads
// counting the calling one, and starts a thread only for every `perFilo`
// items. If a thread cannot start, the ones running do its share. Returns
// once every item is done.
template <class Lavoro>
void perOgniInParallelo(std::size_t quanti, unsigned fili, std::size_t perFilo, Lavoro lavoro) {
    const std::size_t utili = (quanti + std::max<std::size_t>(perFilo, 1) - 1) / std::max<std::size_t>(perFilo, 1);
    const unsigned usati = static_cast<unsigned>(std::min<std::size_t>(std::max(fili, 1u), utili));
    std::atomic<std::size_t> prossimo{0};
    const auto lavora = [&]() {
        for (std::size_t i = prossimo++; i < quanti; i = prossimo++) lavoro(i);
    };
    std::vector<std::thread> altri;
    for (unsigned k = 1; k < usati; ++k) {
        try {
            altri.emplace_back(lavora);
        } catch (...) {
            break;  // no thread to spare
        }
    }
    lavora();
    for (std::thread& t : altri) t.join();
}
