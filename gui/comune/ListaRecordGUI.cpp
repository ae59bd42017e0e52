#include "gui/comune/ListaRecordGUI.h"

std::string domandaEliminazione(const std::string& domanda, const std::string& nome,
                                const std::string& irreversibile) {
    return domanda + " '" + nome + "'?\n " + irreversibile;
}

GeometriaListaGUI geometriaListaGUI(int larghezza, int altezza) {
    GeometriaListaGUI g;
    const int sotto = altezza - 50;
    g.pannello = {0, 50, static_cast<int>(larghezza * 0.29), sotto};
    g.editor = {static_cast<int>((1 - 0.7) * larghezza), 50, static_cast<int>(0.7 * larghezza), sotto};
    return g;
}

std::vector<RigaAlbero> righeAlbero(const std::string& radice, const std::vector<std::string>& nomi) {
    std::vector<RigaAlbero> righe;
    righe.reserve(nomi.size() + 1);
    righe.push_back({radice, -1});
    for (std::size_t i = 0; i < nomi.size(); ++i) righe.push_back({nomi[i], static_cast<int>(i)});
    return righe;
}
