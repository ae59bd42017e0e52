// The files of the core and the file layer: settings and their merge file,
// translations and the log of their keys, relation files, the document
// boards, the folder managers' location files, manifests and journals.

#include "Bersagli.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreXML.h"
#include "files/gestoreCartella.h"
#include "quality/ListaDocumenti.h"

namespace {

// A folder manager of the process's own, program-wide like the program's
// four (it keeps its file manager until exit).
gestoreCartella& cartellaDiProva() {
    // Made on the first call and never deleted. The targets posizioneCartella, manifesto and
    // registroBackup share this one object, so whatever one input leaves in it is still there for
    // the next.
    static gestoreCartella* cartella = new gestoreCartella(totale, "Fuzz");
    return *cartella;
}

// Runs `f` with the process's own program folder in place of the real one.
template <class F>
void conProgrammaDiProva(F f) {
    // A copy, because the next line overwrites the member it is taken from.
    const std::string vero = totale->percorsoProgramma;
    totale->percorsoProgramma = fuzz::cartellaProgrammaProva();
    f();
    totale->percorsoProgramma = vero;
}

}  // namespace

BERSAGLIO_FUZZ(impostazioni) {
    fuzz::scrivi(totale->percorsoImpostazioni(), dati);
    totale->caricaImpostazioni();
    // The answers are dropped: the loop is here to run the check on each name and value the input
    // gave.
    for (const Impostazione& i : totale->impostazioni)
        classTotale::valoreImpostazioneAccettabile(i.nome, i.valore);
    fuzz::contaLetti(totale->impostazioni.size());
}

BERSAGLIO_FUZZ(nuoveImpostazioni) {
    fuzz::proteggi(totale->percorsoImpostazioni());
    // Loaded before the new file is written, so that the merge meets settings read from the
    // settings file.
    totale->caricaImpostazioni();
    fuzz::scrivi(totale->percorsoNuoveImpostazioni(), dati);
    totale->unisciNuoveImpostazioni();
}

BERSAGLIO_FUZZ(traduzioni) {
    fuzz::scrivi(fuzz::cartellaProgrammaProva() + "/lingue/FZ/fuzz.ltsl", dati);
    // No load call follows, so the file must be in place before this object is made. "FZ" matches
    // the folder written above, and the program's own totale->gestoreLingua is not replaced.
    gestoreLingua lingua(fuzz::cartellaProgrammaProva(), totale->percorsoDati,
                         totale->gestoreMessaggi, "FZ");
    lingua.traduci("COMMESSA");
    lingua.importoInValuta(-123456789);
    lingua.numeroInStringa(-1234.5f, 3);
    lingua.stringaInImporto("1.234,56");
}

BERSAGLIO_FUZZ(registroVoci) {
    fuzz::scrivi(totale->percorsoDati + "/dati/languageLog.itsl", dati);
    totale->gestoreLingua->voceRegistrata("COMMESSA");
    totale->gestoreLingua->registraVoce("CHIAVE_FUZZ");
}

BERSAGLIO_FUZZ(relazioni) {
    gestoreXML& xml = *totale->gestoreXML;
    fuzz::scrivi(fuzz::cartellaArchivio() + "/ZRelFuzz.xml", dati);
    fuzz::proteggi(fuzz::cartellaArchivio() + "/ZRelFuzzAltro.xml");
    // Counted before the add, the move and the removal below change anything, so the number comes
    // from the input alone.
    fuzz::contaLetti(xml.leggiRelazioni(true, "ZRelFuzz.xml", "fornitore", "1", "nc").size());
    // Uses the same 2014_1 that the last call removes by, so that the removal has a pair to look
    // for even when the input brings none.
    xml.aggiungiRelazione(true, "ZRelFuzz.xml", "fornitore", "2", "nc", "2014_1");
    xml.spostaRelazioni(true, "ZRelFuzz.xml", "ZRelFuzzAltro.xml", "fornitore", "1", "3", "nc");
    xml.rimuoviRelazioni(true, "ZRelFuzz.xml", "nc", "2014_1");
}

BERSAGLIO_FUZZ(bacheca) {
    fuzz::scrivi(totale->gestoreCartellaDati->percorsoCartella + "/docs/DocumentiSistema.xml", dati);
    ListaDocumenti& bacheca = *totale->documentiSistema;
    bacheca.ricarica();
    std::size_t letti = 0;
    // One for each group plus its documents: groups of 0, 2 and 5 documents give 3 + 7 = 10.
    for (int gruppo = 0; gruppo < bacheca.numeroGruppi(); ++gruppo)
        letti += 1 + static_cast<std::size_t>(bacheca.numeroDocumenti(gruppo));
    fuzz::contaLetti(letti);
}

BERSAGLIO_FUZZ(posizioneCartella) {
    gestoreCartella& cartella = cartellaDiProva();
    fuzz::scrivi(totale->percorsoDati + "/Fuzz/percorsoCartella.itsl", dati);
    conProgrammaDiProva([&] { cartella.caricaPercorso(); });
    // The input may have set any path, and the manager outlives it: put back the folder that the
    // next input's file is written to.
    cartella.percorsoCartella = totale->percorsoDati + "/Fuzz";
}

BERSAGLIO_FUZZ(manifesto) {
    gestoreCartella& cartella = cartellaDiProva();
    fuzz::scrivi(fuzz::cartellaProgrammaProva() + "/Fuzz/GestoreCartellaDati.itsl", dati);
    // The manifest lies under the test program folder, so the path stays swapped for both calls.
    conProgrammaDiProva([&] {
        cartella.caricaPercorso();
        cartella.aggiornaDaCartellaProgramma();
    });
}

BERSAGLIO_FUZZ(registroBackup) {
    gestoreCartella& cartella = cartellaDiProva();
    fuzz::scrivi(cartella.percorsoLogBackup(), dati);
    cartella.leggiLogBackup();
    // Runs after the read, so the new entry is recorded on top of whatever log the input left.
    cartella.registraOperazione("backup", totale->percorsoDati);
}
