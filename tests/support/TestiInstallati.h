#pragma once
// The installation's Italian texts as the program reads them: the files
// under lingue/IT of the build's bin folder, through the XML layer.

#include "support/TestSupport.h"

#include "core/utilitaFile.h"
#include "platform/xml/XMLNode.h"

#include <string>
#include <vector>

namespace prova {

struct TestoInstallato {
    std::string chiave;
    std::string testo;  // entities read back, Windows-1252 as in the file
    std::string file;
};

// Every text of every file, in the order the program loads them, so a key
// given by two files is here twice. None when the folder cannot be listed.
inline std::vector<TestoInstallato> testiInstallati() {
    std::vector<std::string> files;
    std::vector<TestoInstallato> testi;
    if (elencaFile(files, cartellaEseguibile() + "/lingue/IT", "ltsl", true) != 0) return testi;
    for (const std::string& percorso : files) {
        const XMLNode radice = XMLNode::openFileHelper(percorso, "Traduzione");
        for (int i = 0; i < radice.nChildNode("voce"); ++i) {
            const XMLNode voce = radice.getChildNode("voce", i);
            testi.push_back({voce.getAttribute("codice"), voce.getText(), percorso});
        }
    }
    return testi;
}

}  // namespace prova
