#pragma once
// The non-destructive controls a group of joints still owes: the joints of a
// job that share one WPS and one execution class (Commessa::
// gruppiGiuntiPerWpsEClasse), measured against that WPS's plan for the class.
// The job's NDT check, the cover page and the job reports' control tables all
// take their figures from here.
//
// A plan entry's counters already hold the joints welded under the WPS and
// class (giuntiFatti, over every job) and the controls done (controlliFatti).
// The group's welded joints are among those counted, so they are added only
// once: n = the group's joints less those of its welded joints the counter
// already holds, n = size - min(welded joints of the group, giuntiFatti).
// A joint never counts less than once: a deleted WPS, its counters at 0,
// still owes controls for every joint of the group.

#include <map>
#include <memory>
#include <utility>
#include <vector>

class Commessa;
class Controllo;
class ListaGiunti;
class WPS;

// The plan of the group's WPS for the group's class (those of its first
// joint); null for an empty group, one without a WPS, or a class outside 1-4.
const std::vector<std::unique_ptr<Controllo>>* pianoDelGruppo(const ListaGiunti& gruppo);

// The joints of the group that count beyond those the entry's giuntiFatti
// already holds.
int giuntiDaContare(const Controllo& voce, const ListaGiunti& gruppo);

// Controls of the entry's type the group still owes (Controllo::
// controlliRichiesti over giuntiDaContare); zero or negative once more were
// done than the plan asks.
int controlliRichiestiPerVoce(const Controllo& voce, const ListaGiunti& gruppo);

// The sum over the plan's NDT entries (every type but VT); 0 without a plan.
int controlliCNDRichiesti(const ListaGiunti& gruppo);

// The controls owed, placed among the marks of a job printed one mark at a
// time. What the job's group of one WPS and class owes (controlliRichiesti-
// PerVoce, at least zero) is spread over the marks that hold its joints, in
// proportion to their joints and in mark order: once the joints of the
// marks so far are counted, those marks owe together the owed figure times
// their share of the group's joints, rounded up. So the controls fall evenly
// through the job, as a sample should, and the marks' shares add up to
// exactly what the whole job owes.
class RipartizioneControlli {
public:
    explicit RipartizioneControlli(const Commessa& commessa);
    // The entry's controls the mark's group owes, its joints counted after
    // those of the groups counted so far.
    int dovutiDellaMarca(const Controllo& voce, const ListaGiunti& gruppo) const;
    // Counts the group's joints in, once its mark is printed.
    void conta(const ListaGiunti& gruppo);

private:
    using Chiave = std::pair<const WPS*, int>;
    struct Gruppo {
        int giunti = 0;   // of the job's group
        int saldati = 0;
        int contati = 0;  // in the marks printed so far
    };
    static Chiave chiave(const ListaGiunti& gruppo);
    std::map<Chiave, Gruppo> gruppi;
};
