/*
 * Computes the supplier card's rectangles by walking a row placer from top to bottom, and cuts a
 * file name out of a path. The order of the calls is the layout: cells whose result is dropped
 * only hold space.
 */
#include "gui/fornitori/decisioniFornitori.h"

#include "platform/ui/PosizionatoreRighe.h"

DisposizioneSchedaFornitore disposizioneSchedaFornitore(int larghezza) {
    DisposizioneSchedaFornitore d;
    ui::PosizionatoreRighe p({0, 0, larghezza, 0}, 5);
    d.titolo = p.piazza(500, 30);
    p.nuovaRiga();
    d.etichettaNome = p.piazza(100, 20);
    d.casellaNome = p.piazza(510, 20);
    p.nuovaRiga();
    d.etichettaDataInizio = p.piazza(100, 20);
    d.casellaDataInizio = p.piazza(200, 20);
    d.etichettaDataFine = p.piazza(100, 20);
    d.casellaDataFine = p.piazza(200, 20);
    p.nuovaRiga();
    d.etichettaDescrizione = p.piazza(100, 20);
    d.casellaDescrizione = p.piazza(510, 40);
    p.nuovaRiga();
    p.piazza(20, 10);  // a blank row 10 high
    p.nuovaRiga();
    d.etichettaSpecifiche = p.piazza(280, 20);
    p.piazza(50, 20);
    d.etichettaDocumenti = p.piazza(280, 20);
    p.nuovaRiga();
    // 255 + 5 + 20 makes 280, so the entry box and its "+" end level with the grid below; 80, 170
    // and 20 with two gaps do the same for the documents.
    d.casellaSpecifica = p.piazza(255, 20);
    d.aggiungiSpecifica = p.piazza(20, 20);
    p.piazza(50, 20);
    d.carica = p.piazza(80, 20);
    d.etichettaFile = p.piazza(170, 20);
    d.aggiungiDocumento = p.piazza(20, 20);
    p.nuovaRiga();
    d.grigliaSpecifiche = p.piazza(280, 150);
    p.piazza(50, 20);
    d.grigliaDocumenti = p.piazza(280, 150);
    p.nuovaRiga();
    p.piazza(280, 20);
    p.piazza(50, 20);
    d.suggerimento = p.piazza(280, 20);
    p.nuovaRiga();
    d.riquadro = p.piazza(650, 20);
    // Placed as 20 high so the next rows start inside the frame: from y 380 it reaches 550, past
    // the grids that end at 530.
    d.riquadro.altezza = 170;
    p.nuovaRiga();
    p.piazza(10, 10);
    d.casellaAttivo = p.piazza(500, 20);
    p.nuovaRiga();
    p.piazza(10, 10);
    d.grigliaNC = p.piazza(280, 100);
    p.piazza(30, 60);
    d.grigliaDdt = p.piazza(280, 100);
    return d;
}

std::string nomeDaPercorso(const std::string& percorso) {
    const std::string::size_type barra = percorso.find_last_of('/');
    // "/tmp/a.pdf" gives "a.pdf"; a path ending in '/' gives "".
    return barra == std::string::npos ? percorso : percorso.substr(barra + 1);
}
