#pragma once
// What the supplier card and list window decide apart from any window: where
// the card's widgets lie, and the rows its grids show.

#include "platform/ui/Geometria.h"

#include <string>
#include <vector>

class Fornitore;

// The card's widgets laid out by the row placer over a client area
// `larghezza` wide (5-pixel gaps, from (5, 5)). At 660 pixels and more
// nothing wraps: the rows start at y 5, 40, 65, 90, (blank) 135, 150, 175,
// 200, 355, 380, 405 and 430, the documents' column at x 345.
struct DisposizioneSchedaFornitore {
    ui::Rettangolo titolo;
    ui::Rettangolo etichettaNome, casellaNome;
    ui::Rettangolo etichettaDataInizio, casellaDataInizio, etichettaDataFine, casellaDataFine;
    ui::Rettangolo etichettaDescrizione, casellaDescrizione;
    ui::Rettangolo etichettaSpecifiche, etichettaDocumenti;
    ui::Rettangolo casellaSpecifica, aggiungiSpecifica;
    ui::Rettangolo carica, etichettaFile, aggiungiDocumento;
    ui::Rettangolo grigliaSpecifiche, grigliaDocumenti;
    ui::Rettangolo suggerimento;
    ui::Rettangolo riquadro;  // drawn 170 high from its 20-pixel cell
    ui::Rettangolo casellaAttivo;
    ui::Rettangolo grigliaNC, grigliaDdt;
};
DisposizioneSchedaFornitore disposizioneSchedaFornitore(int larghezza);

// The part of a chosen path after its last '/'.
std::string nomeDaPercorso(const std::string& percorso);
