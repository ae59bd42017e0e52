#pragma once
// The translation table: texts by key for the chosen language, read from the
// "ltsl" files under lingue/<code>/ of the program folder, with the language's
// conventions for amounts. A key without a text stands for itself.

#include <string>
#include <vector>

class gestoreMessaggi;

class gestoreLingua {
public:
    // Loads the table at once; an empty language code means "IT". Loading
    // problems are queued in `messaggi` (may be null where nobody listens).
    gestoreLingua(const std::string& percorsoProgramma, const std::string& percorsoDati,
                  gestoreMessaggi* messaggi, const std::string& lingua);

    // Switches language and reloads; on a listing failure the previous code
    // comes back and the table stays empty. A code that is not a plain folder
    // name changes nothing (the constructor falls back to "IT" and says so).
    void impostaLingua(const std::string& lingua);
    // False only when the language folder cannot be listed.
    bool caricaTraduzioni();

    // The text for a key ("\n" pairs of the translation become line breaks);
    // the key itself when the table has no text for it.
    std::string traduci(const std::string& chiave) const;

    std::string getLingua() const { return lingua; }
    std::string getNomeLingua() const { return nomeLingua; }
    int getDecimali() const { return decimali; }
    std::string getMigliaia() const { return migliaia; }
    std::string getVirgola() const { return virgola; }
    std::string getMoneta() const { return moneta; }
    void setNomeLingua(const std::string& valore) { nomeLingua = valore; }
    void setDecimali(int valore) { decimali = valore; }
    void setMigliaia(const std::string& valore) { migliaia = valore; }
    void setVirgola(const std::string& valore) { virgola = valore; }
    void setMoneta(const std::string& valore) { moneta = valore; }

    // Amounts are held in minor units (cents with 2 decimals).
    int stringaInImporto(const std::string& testo) const;
    // "1234.56": point, no grouping.
    std::string importoInStringa(int importo) const;
    // "1.234,56 \x80" in the table's conventions.
    std::string importoInValuta(int importo) const;
    // Grouped and with the table's separators; the table's decimals are not used.
    std::string numeroInStringa(float valore, int decimali) const;
    std::string numeroInStringa(float valore) const;
    std::string numeroInStringa(int valore, int decimali) const;
    std::string numeroInStringa(int valore) const;
    // "-0,00" (n decimals, the table's separator) becomes "0,00".
    void correggiMenoZero(std::string& testo, int decimali) const;

    // Log of keys in <data folder>/dati/languageLog.itsl; recorded only once
    // that file exists with its root.
    bool voceRegistrata(const std::string& chiave) const;
    void registraVoce(const std::string& chiave);

private:
    std::string raggruppaMigliaia(const std::string& testo) const;
    // `valore` read with `decimali` implied decimals: grouped digits, the
    // table's decimal separator, the sign, never "-0,00".
    std::string numeroRaggruppato(long long valore, int decimali) const;
    std::string percorsoLogVoci() const;

    std::string lingua;
    std::string nomeLingua;
    int decimali = 2;
    std::string migliaia;
    std::string virgola;
    std::string moneta;
    std::vector<std::string> chiavi;
    std::vector<std::string> traduzioni;
    std::string percorsoProgramma;
    std::string percorsoDati;
    gestoreMessaggi* messaggi = nullptr;
};
