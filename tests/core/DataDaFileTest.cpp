// Every date a record reads from its file: a calendar day is that day; any
// other text is no date, never another day, and the user is told once per
// file, naming the file, the field, the text and the record.

#include "core/dataDaFile.h"

#include "support/ConNucleoFile.h"
#include "core/utilitaDate.h"

#include <string>

namespace {

class DataDaFileTest : public prova::ConNucleoFile {
protected:
    // A register of one record per text, each with its Id and its date.
    std::string scriviRegistro(const std::string& nome, const std::vector<std::string>& date) const {
        std::string corpo = "<Registro>";
        for (std::size_t i = 0; i < date.size(); ++i)
            corpo += "<voce><Id>" + std::to_string(i + 1) + "</Id><data>" + date[i] + "</data></voce>";
        scriviArchivio(nome, corpo + "</Registro>");
        return archivio() + "/" + nome;
    }
};

TEST_F(DataDaFileTest, UnTestoCheNonEUnGiornoEUnaDataAssenteEDettoUnaVoltaPerFile) {
    const struct {
        const char* testo;
        const char* letta;  // "" no date
    } casi[] = {
        {"29/02/2024", "29/02/2024"}, {"1/3/2024", "01/03/2024"}, {"31/02/2024", ""},
        {"29/2/2023", ""},            {"31/4/2021", ""},          {"32/1/2020", ""},
        {"domani", ""},               {"1.2.2020", ""},           {"", ""},
        {"1/1/10000", ""},            {"1/1/20145", ""},          {"1/1/02024", "01/01/2024"},
        {"31/12/9999", "31/12/9999"},
    };
    std::vector<std::string> testi;
    for (const auto& c : casi) testi.push_back(c.testo);
    const std::string percorso = scriviRegistro("registro.xml", testi);
    const std::string prima = prova::leggiFile(percorso);

    const XMLNode radice = XMLNode::openFileHelper(percorso, "Registro");
    std::string atteso = traduci("DATA_NON_VALIDA_NEL_FILE") + "\n" + percorso;
    for (std::size_t i = 0; i < testi.size(); ++i) {
        SCOPED_TRACE(testi[i]);
        EXPECT_EQ(dataInStringa(leggiDataDaFile(radice.getChildNode("voce", static_cast<int>(i)), "data")),
                  casi[i].letta);
        if (*casi[i].letta == '\0' && !testi[i].empty())
            atteso += "\ndata (Id " + std::to_string(i + 1) + "): " + testi[i];
    }
    // A missing field keeps what the caller gives.
    EXPECT_EQ(leggiDataDaFile(radice.getChildNode("voce"), "altra", 7), 7);

    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), atteso);
    EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::AVVISO);
    EXPECT_EQ(prova::leggiFile(percorso), prima);

    // Read again, the same file says nothing more; another file has its own
    // message, and an attribute is named as a field too.
    messaggi.svuota();
    const XMLNode ancora = XMLNode::openFileHelper(percorso, "Registro");
    for (int i = 0; i < ancora.nChildNode("voce"); ++i) leggiDataDaFile(ancora.getChildNode("voce", i), "data");
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
    const std::string altro = scriviRegistro("altro.xml", {"30/02/2025"});
    const XMLNode voce = XMLNode::openFileHelper(altro, "Registro").getChildNode("voce");
    XMLNode rinnovo = voce.getChildNode("data");
    rinnovo.addAttribute("scadenza", "31/06/2025");
    EXPECT_EQ(leggiDataDaFile(voce, "data"), -1);
    EXPECT_EQ(dataDaFile(rinnovo, "scadenza", rinnovo.getAttribute("scadenza")), -1);
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), traduci("DATA_NON_VALIDA_NEL_FILE") + "\n" + altro +
                                        "\ndata (Id 1): 30/02/2025\nscadenza (Id 1): 31/06/2025");
}

}  // namespace
