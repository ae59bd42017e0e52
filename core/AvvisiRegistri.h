#pragma once
// How the windows learn that the saved records of a register changed: the
// one road from a register to every window that shows its records.
//
// A register (a list, or the record-by-record registers) tells once, right
// after a save or a delete was written, with avvisa(); it knows nothing of
// who listens. A window that shows records of another register (a
// drop-down of its suppliers, a page listing its joints, a card showing
// qualifications) listens to those registers for as long as it lives: it
// keeps the Ascolto that ascolta() gives as a member, so its destruction
// ends the listening, and its action refills what it shows of them from
// the lists as they stand now, keeping the user's unsaved edits.
//
// Listeners run at once, in the order they started listening. One that
// stops listening while others are being told (its window was rebuilt by an
// earlier one) is not told; one that starts meanwhile waits for the next
// notice. A listener may save again: that notice is delivered inside this
// one.

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class classTotale;

// The registers whose saves and deletes the windows hear of.
enum class TipoRegistro {
    commesse,
    wps,
    wpqr,
    materialiApporto,
    materialiBase,
    gas,
    nonConformita,
    azioni,
    fornitori,
    strumenti,
    dipendenti,
    eventiFormativi,
    organigramma,
};

class AvvisiRegistri {
    struct Stato;

public:
    // Listening, until it is destroyed, reassigned or stopped. Moving it
    // moves the listening; a default one listens to nothing.
    class Ascolto {
    public:
        Ascolto() = default;
        ~Ascolto();
        Ascolto(Ascolto&& altro) noexcept;
        Ascolto& operator=(Ascolto&& altro) noexcept;
        Ascolto(const Ascolto&) = delete;
        Ascolto& operator=(const Ascolto&) = delete;

        void smetti();
        bool attivo() const;

    private:
        friend class AvvisiRegistri;
        std::weak_ptr<Stato> stato_;
        int numero_ = 0;
    };

    AvvisiRegistri();
    ~AvvisiRegistri();
    AvvisiRegistri(const AvvisiRegistri&) = delete;
    AvvisiRegistri& operator=(const AvvisiRegistri&) = delete;

    // `azione` runs with the register each time one of `registri` tells.
    [[nodiscard]] Ascolto ascolta(std::initializer_list<TipoRegistro> registri,
                                  std::function<void(TipoRegistro)> azione);
    // The saved records of `registro` changed.
    void avvisa(TipoRegistro registro);

private:
    std::shared_ptr<Stato> stato_;
};

// What a register calls at its success points: nothing without a core object.
void avvisaRegistro(classTotale* totale, TipoRegistro registro);
