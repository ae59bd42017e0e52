#pragma once
// A position: one part of a mark, a piece of base material that the mark's
// welded joints join. It records where the material came from (bought for
// the job with a delivery note, or taken from a warehouse lot), the heat
// certificate that covers it, the catalogue base material with its strength,
// and the part's welding range (form, material type, thickness and diameter
// of one side).
//
// Its Id is the job's year, "_" and a number unique within the mark; joints
// refer to the position by it in their files.

#include "platform/xml/XMLNode.h"

#include <memory>
#include <string>

class ListaGiunti;
class ListaPosizioni;
class Marca;
class NomiOccupati;
class ParametriSaldatura;
struct DaFile;

class Posizione {
public:
    // A new position of the list, named "NUOVO_POSIZ_<n>" (translated) with
    // the first n no position of the same mark bears. The caller adds it.
    explicit Posizione(ListaPosizioni* listaPosizioni);
    // A position about to be read from a file.
    Posizione(ListaPosizioni* listaPosizioni, DaFile);
    ~Posizione();
    Posizione(const Posizione&) = delete;
    Posizione& operator=(const Posizione&) = delete;

    void inizializza();

    std::string getNome() const { return nome; }
    void setNome(const std::string& valore) { nome = valore; }
    std::string getId() const { return Id; }
    void setId(const std::string& valore) { Id = valore; }
    std::string getDdt() const { return ddt; }
    void setDdt(const std::string& valore) { ddt = valore; }
    int getIndiceCertColata() const { return indiceCertColata; }
    void setIndiceCertColata(int valore) { indiceCertColata = valore; }
    std::string getIdFornitore() const { return id_fornitore; }
    void setIdFornitore(const std::string& valore) { id_fornitore = valore; }
    std::string getIdMaterialeMagazzino() const { return id_materialeMagazzino; }
    void setIdMaterialeMagazzino(const std::string& valore) { id_materialeMagazzino = valore; }
    std::string getCodiceLotto() const { return codicelotto; }
    void setCodiceLotto(const std::string& valore) { codicelotto = valore; }
    std::string getResistenzaImpatto() const { return resistenzaImpatto; }
    void setResistenzaImpatto(const std::string& valore) { resistenzaImpatto = valore; }

    // The mark that holds the position, null outside a mark's list.
    Marca* getMarca() const;
    // The year folder of the position's job (the current year without one).
    std::string getAnnoCommessa() const;
    // "<name>_<mark name>", the name alone outside a mark; each name on one
    // line (suUnaRiga), as a list or a document shows a name.
    std::string getNomeCompleto() const;
    // True when the Id begins with the job's year; the save gives every
    // other position a new Id.
    bool haIdValido() const;
    // A new selection of the mark's joints whose first or second position
    // is this one, in the mark's order; the caller owns the list only.
    std::unique_ptr<ListaGiunti> getGiuntiCollegati() const;

    // Makes this new position a duplicate of `sorgente`: with `rinomina` a
    // free name from the source's, otherwise the source's name; supplier,
    // strength, catalogue material, welding range, warehouse material and
    // lot. Not the Id, the delivery note or the certificate.
    void copiaDa(const Posizione& sorgente, bool rinomina);

    // Writes the position into a "posizione" element.
    void salvaXML(XMLNode nodo) const;
    // Reads a "posizione" element, older forms included: "baseMateriale" (a
    // catalogue index) and "certColata" (a certificate text, found in or
    // added to the job's heat certificates). `nomiFratelli` (may be null)
    // holds the names of the positions read before this one.
    void caricaXML(const XMLNode& nodo, NomiOccupati* nomiFratelli = nullptr);

    std::string nome;
    std::string Id;
    std::string ddt;
    int indiceCertColata = -1;  // in the job's certificatiColata; -1 none
    std::string id_fornitore;
    std::string id_materialeMagazzino;
    std::string codicelotto;
    std::string resistenzaImpatto;
    // Side 1 describes the part; owned, never null.
    std::unique_ptr<ParametriSaldatura> parametri;
    std::string id_MB_mediatore;  // catalogue base material
    ListaPosizioni* listaPosizioni = nullptr;  // not owned

private:
    void impostaDefault();
};
