#pragma once
// One reading pass over the archive files of the non-conformity and action
// registers. Each file is loaded once, through the XML service (which
// creates a missing file and reports a damaged one), and each relation file
// is indexed once per pair of child names. Reading one record costs the same
// as reading it alone; reading two hundred records of eight years costs a
// few dozen parses instead of a thousand.
//
// The trees are kept for the pass only: a session never sees what is written
// after it loaded a file, so it lives no longer than the reading it serves.

#include "platform/xml/XMLNode.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class classTotale;

class LetturaArchivio {
public:
    explicit LetturaArchivio(classTotale* totale) : totale(totale) {}
    LetturaArchivio(const LetturaArchivio&) = delete;
    LetturaArchivio& operator=(const LetturaArchivio&) = delete;

    // The root of a file of the archive folder ("2024/NC.xml"), loaded at the
    // first request; the empty node when it cannot be read.
    XMLNode radice(const std::string& file, const std::string& nomeRadice);

    // Relation file of the archive folder: the text of the first `partner`
    // child of every `relazione` whose first `elemento` child has the text
    // `id`, in file order. The two children are found by name, so either
    // order of writing reads alike; a relation without a `partner` text is
    // passed over.
    const std::vector<std::string>& relazioni(const std::string& file, const std::string& elemento,
                                              const std::string& id, const std::string& partner);

private:
    using Indice = std::unordered_map<std::string, std::vector<std::string>>;

    classTotale* totale;
    std::map<std::string, XMLNode> alberi;
    // By file, then by the two child names.
    std::map<std::string, Indice> indici;
    const std::vector<std::string> nessuna;
};
