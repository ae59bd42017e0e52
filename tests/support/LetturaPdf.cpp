#include "LetturaPdf.h"

#include "platform/os/Codifica.h"
#include "platform/os/Sistema.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace prova {

namespace {

std::string nativo(const std::string& percorso) { return os::percorsoNativo(percorso); }

// The entities pdftotext -bbox writes inside a word.
std::string senzaEntita(const std::string& testo) {
    std::string risultato;
    for (std::size_t i = 0; i < testo.size(); ++i) {
        if (testo[i] != '&') {
            risultato += testo[i];
            continue;
        }
        const std::size_t fine = testo.find(';', i);
        if (fine == std::string::npos) {
            risultato += testo.substr(i);
            break;
        }
        const std::string nome = testo.substr(i + 1, fine - i - 1);
        if (nome == "amp") risultato += '&';
        else if (nome == "lt") risultato += '<';
        else if (nome == "gt") risultato += '>';
        else if (nome == "quot") risultato += '"';
        else if (nome == "apos") risultato += '\'';
        else risultato += testo.substr(i, fine - i + 1);
        i = fine;
    }
    return risultato;
}

double attributo(const std::string& riga, const std::string& nome) {
    const std::string chiave = nome + "=\"";
    const std::size_t inizio = riga.find(chiave);
    if (inizio == std::string::npos) return 0;
    return std::strtod(riga.c_str() + inizio + chiave.size(), nullptr);
}

}  // namespace

std::string eseguiProgramma(const std::vector<std::string>& argomenti, int* esito) {
    int tubo[2];
    if (pipe(tubo) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_adddup2(&azioni, tubo[1], 1);
    posix_spawn_file_actions_adddup2(&azioni, tubo[1], 2);
    posix_spawn_file_actions_addclose(&azioni, tubo[0]);
    std::vector<char*> argv;
    for (const std::string& a : argomenti) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int errore = posix_spawnp(&pid, argv[0], &azioni, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&azioni);
    close(tubo[1]);
    std::string uscita;
    char buffer[65536];
    for (ssize_t letti; (letti = read(tubo[0], buffer, sizeof buffer)) > 0;)
        uscita.append(buffer, static_cast<std::size_t>(letti));
    close(tubo[0]);
    int stato = 0;
    if (errore == 0) waitpid(pid, &stato, 0);
    if (esito != nullptr)
        *esito = errore != 0 ? -1 : (WIFEXITED(stato) ? WEXITSTATUS(stato) : -1);
    return uscita;
}

bool pdfValido(const std::string& percorso, std::string* rapporto) {
    int esito = -1;
    const std::string uscita = eseguiProgramma({"qpdf", "--check", nativo(percorso)}, &esito);
    if (rapporto != nullptr) *rapporto = uscita;
    return esito == 0 && uscita.find("No syntax or stream encoding errors") != std::string::npos;
}

std::vector<PaginaPdf> paginePdf(const std::string& percorso) {
    const std::string uscita =
        eseguiProgramma({"pdfinfo", "-f", "1", "-l", "100000", nativo(percorso)});
    std::vector<PaginaPdf> pagine;
    std::istringstream righe(uscita);
    for (std::string riga; std::getline(righe, riga);) {
        if (riga.rfind("Page ", 0) != 0 || riga.find(" size: ") == std::string::npos) continue;
        PaginaPdf pagina;
        std::istringstream(riga.substr(riga.find(" size: ") + 7)) >> pagina.larghezza;
        const std::size_t per = riga.find(" x ");
        if (per != std::string::npos) pagina.altezza = std::strtod(riga.c_str() + per + 3, nullptr);
        pagine.push_back(pagina);
    }
    return pagine;
}

std::vector<std::string> testoPagine(const std::string& percorso) {
    const std::string uscita =
        eseguiProgramma({"pdftotext", "-enc", "UTF-8", nativo(percorso), "-"});
    std::vector<std::string> pagine;
    std::size_t inizio = 0;
    for (std::size_t salto; (salto = uscita.find('\f', inizio)) != std::string::npos;
         inizio = salto + 1)
        pagine.push_back(codifica::inWindows1252(uscita.substr(inizio, salto - inizio)));
    return pagine;
}

std::string testoPdf(const std::string& percorso) {
    std::string testo;
    for (const std::string& pagina : testoPagine(percorso)) testo += pagina;
    return testo;
}

std::vector<ParolaPdf> parolePdf(const std::string& percorso) {
    const std::string uscita =
        eseguiProgramma({"pdftotext", "-bbox", "-enc", "UTF-8", nativo(percorso), "-"});
    std::vector<ParolaPdf> parole;
    int pagina = 0;
    double altezza = 0;
    std::istringstream righe(uscita);
    for (std::string riga; std::getline(righe, riga);) {
        if (riga.find("<page ") != std::string::npos) {
            ++pagina;
            altezza = attributo(riga, "height");
            continue;
        }
        const std::size_t inizio = riga.find("<word ");
        if (inizio == std::string::npos) continue;
        ParolaPdf parola;
        parola.pagina = pagina;
        parola.altezzaPagina = altezza;
        parola.xMin = attributo(riga, "xMin");
        parola.yMin = attributo(riga, "yMin");
        parola.xMax = attributo(riga, "xMax");
        parola.yMax = attributo(riga, "yMax");
        const std::size_t apertura = riga.find('>', inizio);
        const std::size_t chiusura = riga.find("</word>", apertura);
        if (apertura == std::string::npos || chiusura == std::string::npos) continue;
        parola.testo =
            codifica::inWindows1252(senzaEntita(riga.substr(apertura + 1, chiusura - apertura - 1)));
        parole.push_back(parola);
    }
    return parole;
}

ParolaPdf trovaParola(const std::vector<ParolaPdf>& parole, const std::string& testo) {
    for (const ParolaPdf& parola : parole)
        if (parola.testo == testo) return parola;
    return ParolaPdf();
}

std::vector<ImmaginePdf> immaginiPdf(const std::string& percorso) {
    const std::string uscita = eseguiProgramma({"pdfimages", "-list", nativo(percorso)});
    std::vector<ImmaginePdf> immagini;
    std::istringstream righe(uscita);
    bool dati = false;
    for (std::string riga; std::getline(righe, riga);) {
        if (riga.rfind("----", 0) == 0) {
            dati = true;
            continue;
        }
        if (!dati) continue;
        // page num type width height color comp bpc enc interp object ID ...
        std::istringstream campi(riga);
        ImmaginePdf immagine;
        std::string numero, tipo, colore, componenti, bit, interpolata;
        if (campi >> immagine.pagina >> numero >> tipo >> immagine.larghezza >> immagine.altezza >>
            colore >> componenti >> bit >> immagine.codifica >> interpolata >> immagine.oggetto)
            immagini.push_back(immagine);
    }
    return immagini;
}

std::string cartellaFixture() { return FERROLAN_CARTELLA_FIXTURE; }

}  // namespace prova
