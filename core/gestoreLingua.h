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
    // "<n> <text>" of a key naming what is counted, in the plural
    // ("3 giunti saldati ..."); a count of exactly one takes the text of
    // `chiave` + "_SINGOLARE" where the table has one ("1 giunto saldato
    // ..."), as Italian puts 0 in the plural too.
    std::string conteggio(long long n, const std::string& chiave) const;
    // The same with the count's digits grouped by thousands with the
    // table's separator ("3.000 giunti saldati ...").
    std::string conteggioRaggruppato(long long n, const std::string& chiave) const;
    // A whole number so grouped ("2.997").
    std::string interoRaggruppato(long long n) const;

    std::string getLingua() const { return lingua; }
    std::string getNomeLingua() const { return nomeLingua; }
    int getDecimali() const { return decimali; }
    // The decimals of amounts a translation file may set: from 0 to 6.
    static bool decimaliAccettabili(int valore) { return valore >= 0 && valore <= 6; }
    std::string getMigliaia() const { return migliaia; }
    std::string getVirgola() const { return virgola; }
    std::string getMoneta() const { return moneta; }
    void setNomeLingua(const std::string& valore) { nomeLingua = valore; }
    // A value outside 0-6 is refused and the decimals stay as they are.
    void setDecimali(int valore) {
        if (decimaliAccettabili(valore)) decimali = valore;
    }
    void setMigliaia(const std::string& valore) { migliaia = valore; }
    void setVirgola(const std::string& valore) { virgola = valore; }
    void setMoneta(const std::string& valore) { moneta = valore; }

    // Amounts are held in minor units (cents with 2 decimals), 64 bits wide:
    // a workshop's totals never wrap. The text is read as
    // stringaInUnitaMinori reads it; past 64 bits it saturates.
    long long stringaInImporto(const std::string& testo) const;
    // "1234.56": point, no grouping.
    std::string importoInStringa(long long importo) const;
    // "1.234,56 \x80" in the table's conventions.
    std::string importoInValuta(long long importo) const;
    // Grouped and with the table's separators; the table's decimals are not
    // used. The value is rounded as the scaled single-precision number it
    // is; any value and any count of decimals give a text in proportion to
    // them, never a wrapped or undefined one.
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
    // The text of `chiave` that follows a count of n (its "_SINGOLARE" text for one).
    std::string testoConteggio(long long n, const std::string& chiave) const;
    // The decimal digits `cifre` of a magnitude read with `decimali` implied
    // decimals: grouped digits, the table's decimal separator, the sign,
    // never "-0,00".
    std::string numeroRaggruppato(const std::string& cifre, bool negativo, int decimali) const;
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
