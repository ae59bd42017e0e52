#pragma once
// Core objects for tests over a temporary data folder.
//
// ConNucleoFile: a core object built by hand, with the real services the
// records use: message queue, translation table (the installed Italian files
// beside the test executable), file manager with its log, `dati` and
// `ZuvidiVA` folder managers and XML service. The program folder is an empty
// folder of its own, so no installation data is copied in. The global
// `totale` points at it for the test and is put back afterwards.
//
// ConNucleo.h adds the welding tables, ConNucleoAvviato.h the program's own
// start-up; a test links what its fixture builds.

#include "support/TestSupport.h"
#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "files/gestoreCartella.h"
#include "files/gestoreFile.h"

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

namespace prova {

class ConNucleoFile : public ConDatiTemporanei {
protected:
    void SetUp() override {
        ConDatiTemporanei::SetUp();
        core.percorsoDati = tmp.sotto("Ferrolan");
        core.percorsoProgramma = tmp.sotto("programma");
        mkdir(core.percorsoDati.c_str(), 0755);
        mkdir(core.percorsoProgramma.c_str(), 0755);
        core.gestoreMessaggi = &messaggi;
        lingua = std::make_unique<gestoreLingua>(cartellaEseguibile(), core.percorsoDati,
                                                 &messaggi, "IT");
        core.gestoreLingua = lingua.get();
        cartellaDati = std::make_unique<gestoreCartella>(&core, "dati");
        cartellaZuvidiVA = std::make_unique<gestoreCartella>(&core, "ZuvidiVA");
        core.gestoreCartellaDati = cartellaDati.get();
        core.gestoreCartellaZuvidiVA = cartellaZuvidiVA.get();
        file.impostaFileLog(core.percorsoDati + "/gestoreFile.log");
        core.gestoreFile = &file;
        mkdir(archivio().c_str(), 0755);
        xml = std::make_unique<gestoreXML>(&core);
        core.gestoreXML = xml.get();
        precedente = totale;
        totale = &core;
        messaggi.svuota();
    }
    void TearDown() override {
        totale = precedente;
        ConDatiTemporanei::TearDown();
    }

    std::string dati() const { return core.percorsoDati + "/dati"; }
    std::string archivio() const { return dati() + "/Archivio"; }
    std::string zuvidiVA() const { return core.percorsoDati + "/ZuvidiVA"; }
    std::string traduci(const std::string& chiave) const { return lingua->traduci(chiave); }

    // Writes an archive file with the ISO-8859-1 declaration.
    void scriviArchivio(const std::string& nome, const std::string& corpo) const {
        scriviFile(archivio() + "/" + nome,
                   "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + corpo);
    }

    // Creates the folders of `percorso` one by one.
    static void creaCartelle(const std::string& percorso) {
        for (std::size_t i = 1; i <= percorso.size(); ++i)
            if (i == percorso.size() || percorso[i] == '/')
                mkdir(percorso.substr(0, i).c_str(), 0755);
    }

    std::vector<std::string> testiMessaggi() const {
        std::vector<std::string> testi;
        for (std::size_t i = 0; i < messaggi.numeroMessaggi(); ++i)
            testi.push_back(messaggi.getTesto(i));
        return testi;
    }

    // Before the core object, whose constructor prepares the data folder it
    // finds: the test's own, found prepared, so it touches nothing.
    DatiGiaPreparati preparati;
    classTotale core;
    gestoreMessaggi messaggi;
    std::unique_ptr<gestoreLingua> lingua;
    std::unique_ptr<gestoreCartella> cartellaDati;
    std::unique_ptr<gestoreCartella> cartellaZuvidiVA;
    gestoreFile file;
    std::unique_ptr<gestoreXML> xml;
    classTotale* precedente = nullptr;
};

}  // namespace prova
