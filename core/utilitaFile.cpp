#include "core/utilitaFile.h"

#include "core/utilitaDate.h"

#include "platform/os/Codifica.h"
#include "platform/os/Sistema.h"

#include <fstream>

namespace {

std::string estensioneDi(const std::string& nome) {
    const std::string::size_type punto = nome.find_last_of('.');
    return punto == std::string::npos ? nome : nome.substr(punto + 1);
}

}  // namespace

int elencaFile(std::vector<std::string>& elenco, const std::string& cartella,
               const std::string& estensione, bool ricorsivo) {
    std::vector<os::VoceCartella> voci;
    bool aperta = false;
    const int codice = os::elencaCartella(cartella, voci, os::QualiVoci::tutte, &aperta);
    // A folder that is not there contributes nothing and is no error; one
    // that is there but cannot be read is.
    if (!aperta) return os::eMancante(codice) || codice == os::ERRORE_NON_CARTELLA ? 0 : codice;

    for (const os::VoceCartella& voce : voci) {
        if (!voce.nome.empty() && voce.nome[0] == '.') continue;
        const std::string completo = cartella + "/" + voce.nome;
        if (voce.cartella) {
            if (!ricorsivo) continue;
            const int interno = elencaFile(elenco, completo, estensione, ricorsivo);
            if (interno != 0) return interno;
            continue;
        }
        if (estensione == "*" || estensioneDi(voce.nome) == estensione) elenco.push_back(completo);
    }
    return codice;
}

std::vector<std::string> fileSotto(const std::string& cartella) {
    std::vector<std::string> elenco;
    if (!cartella.empty()) elencaFile(elenco, senzaBarraFinale(cartella), "*", true);
    return elenco;
}

bool eNomeSemplice(const std::string& nome) {
    if (nome.empty() || nome == "." || nome == "..") return false;
    // A NUL ends the name the file system is handed, so "x\0y" would stand
    // for the file "x"; a name over the file system's limit is no name at all.
    // Its length on disk is that of its UTF-8 form, counted without making it:
    // every file name of every attached report passes here at start-up.
    std::size_t byte = 0;
    for (const char c : nome) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b == '/' || b == '\0') return false;
        if (b < 0x80) {
            ++byte;
            continue;
        }
        const unsigned int punto = codifica::codicePunto(b);
        byte += punto < 0x80 ? 1 : punto < 0x800 ? 2 : punto < 0x10000 ? 3 : 4;
    }
    return byte <= kMassimoByteNome;
}

std::string nomeNudo(const std::string& percorso) {
    const std::string::size_type barra = percorso.rfind('/');
    return barra == std::string::npos ? percorso : percorso.substr(barra + 1);
}

std::string nomeFileResoconto(const std::string& cartella, const std::string& prefisso) {
    const std::string base = cartella + "/" + prefisso + dataCompatta(std::time(nullptr), true);
    std::string nome = base + ".txt";
    for (int n = 2; os::esisteNome(nome); ++n) nome = base + "_" + std::to_string(n) + ".txt";
    return nome;
}

std::string senzaBarraFinale(std::string cartella) {
    while (cartella.size() > 1 && cartella.back() == '/') cartella.pop_back();
    return cartella;
}

bool eFileLeggibile(const std::string& percorso) {
    // Opened as the os layer opens a record, a regular file only and without
    // waiting (a FIFO in a record's place would hold the caller forever); a
    // file of any other size than none answers false with no error, and
    // nothing of it is read.
    return os::contenutoUguale(percorso, std::string()) || os::ultimoErrore() == os::ERRORE_NESSUNO;
}

bool copiaContenutoFile(const std::string& destinazione, const std::string& sorgente) {
    // The destination is opened only once the source is read whole, so a
    // missing source never empties it.
    std::string contenuto;
    if (!os::leggiFile(sorgente, contenuto)) return false;
    // Written only into a regular file, or a new one: opening a FIFO to
    // write waits for a reader.
    if (os::esisteNome(destinazione) && !os::eFileOrdinario(destinazione)) return false;
    if (os::eSolaLettura(destinazione)) return false;
    // Opening the destination would empty the source.
    if (os::stessoFile(destinazione, sorgente)) return true;

    std::ofstream out(os::percorsoNativo(destinazione), std::ios::binary | std::ios::trunc);
    if (!out.is_open()) return false;
    out.write(contenuto.data(), static_cast<std::streamsize>(contenuto.size()));
    out.close();
    return !out.fail();
}
