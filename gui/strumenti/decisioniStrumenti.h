#pragma once
// What the instrument editor decides apart from any window: where its areas
// and widgets lie, the rows of the record grids, whether the entries make a
// calibration or a maintenance record, and the entries a withdrawn record
// gives back.

#include "instruments/Strumento.h"
#include "platform/ui/Geometria.h"

#include <memory>
#include <string>
#include <vector>

class ListaDipendenti;
struct RegistrazioneStrumento;

// The editor's client area W x H: the data area over the top 0.19, the tab
// sheet over the bottom 0.81 (products truncated), the two panels over the
// sheet's page, 5 pixels in and 35 down (width - 10, height - 40).
struct GeometriaEditorStrumento {
    ui::Rettangolo areaDati;
    ui::Rettangolo schede;
    ui::Rettangolo pannelli;
};
GeometriaEditorStrumento geometriaEditorStrumento(int larghezza, int altezza);

// The data area laid out by the row placer over `larghezza` (5-pixel gaps,
// from (5, 5)); at 635 pixels and more its rows start at y 5, 40 and 65.
struct DisposizioneAreaDatiStrumento {
    ui::Rettangolo titolo;
    ui::Rettangolo etichettaNome, casellaNome;
    ui::Rettangolo etichettaAcquisto, casellaAcquisto;
    ui::Rettangolo etichettaUbicazione, casellaUbicazione;
    ui::Rettangolo etichettaEliminazione, casellaEliminazione;
};
DisposizioneAreaDatiStrumento disposizioneAreaDatiStrumento(int larghezza);

// A registration panel over `larghezza`; the maintenance panel has no
// tolerance (its rectangles stay empty). At 645 pixels and more the rows
// start at y 5, 30, (blank) 55, 80, 105, 130, 155, (blank) 180, 205 (the
// grid, 180 high) and 390. The drop-down lists get their open height (200,
// 50) while their rows count them 20 high.
struct DisposizionePannelloStrumento {
    ui::Rettangolo necessaria;
    ui::Rettangolo interna;
    ui::Rettangolo etichettaFrequenza, casellaFrequenza;
    ui::Rettangolo etichettaToleranza, casellaToleranza;
    ui::Rettangolo etichettaData, casellaData;
    ui::Rettangolo etichettaOperatore, elencoOperatore;
    ui::Rettangolo etichettaEsito, elencoEsito;
    ui::Rettangolo etichettaNote, casellaNote;
    ui::Rettangolo etichettaVerbale, carica, etichettaDocumento;
    ui::Rettangolo registra;
    ui::Rettangolo griglia;
    ui::Rettangolo suggerimento;
};
DisposizionePannelloStrumento disposizionePannelloStrumento(int larghezza, bool taratura);

// Column widths of the record grids: date, operator, result, notes, report.
extern const int larghezzeColonneRegistrazioni[5];

// One grid row per record, in the list's (date) order: dd/mm/yyyy ("" when
// unset), the operator's display name ("" without one), "positivo" or
// "negativo" as they stand, the notes, the report's file name.
std::vector<std::vector<std::string>> righeRegistrazioni(const Strumento::Registrazioni& registrazioni);

// What a panel's entry fields hold.
struct VociRegistrazione {
    std::string data;
    std::string operatore;  // the operator list's text, "" with none chosen
    int esito = -1;         // 0 positive, 1 negative, -1 none chosen
    std::string note;
    std::string verbale;    // the report label's text
};

// The record the entries make, or null when they are incomplete: a date
// that is a real day, an operator who is a live employee of `dipendenti`, a
// result and a report are all needed.
std::unique_ptr<RegistrazioneStrumento> registrazioneDaVoci(const VociRegistrazione& voci,
                                                            const ListaDipendenti* dipendenti);

// The entries a grid row gives back when its record is withdrawn: the
// result is the first entry when the cell reads exactly "positivo".
VociRegistrazione vociDaRiga(const std::vector<std::string>& celle);

// The operator list's entry for that text: the last entry equal to it, -1
// when none is.
int voceOperatore(const std::vector<std::string>& voci, const std::string& testo);

// A frequency box takes an integer (optional '-', digits; empty is 0).
bool frequenzaAccettabile(const std::string& testo);
