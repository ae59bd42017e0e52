/*
 * Gives an add-on module its neutral behaviour: placeholder name, description and version, a setup
 * step that does nothing, and a report with no lines. The rest answers from the object's own
 * state, two lists of texts and fourteen numbered lists of entries, which no code here fills. For
 * each entry list, a have-query tells whether it holds anything and a getter hands out its
 * contents.
 */
#include "core/moduloAggiuntivo.h"

// The pointer is stored as given and not used by any of the methods here; the three texts stand
// until something else assigns them.
moduloAggiuntivo::moduloAggiuntivo(classTotale* totale)
    : totale(totale),
      nome("moduloAggiuntivo"),
      descrizione("Modulo aggiuntivo generico"),
      versione("1.0") {}

void moduloAggiuntivo::initialize() {}
std::string moduloAggiuntivo::getNome() { return nome; }
std::string moduloAggiuntivo::getDescrizione() { return descrizione; }
std::string moduloAggiuntivo::getVersione() { return versione; }
std::vector<std::string> moduloAggiuntivo::getTesti1() { return testi1; }
std::vector<std::string> moduloAggiuntivo::getTesti2() { return testi2; }
// Both arguments are ignored, so the result is empty whatever is asked, and a caller looping over
// it runs zero times.
std::vector<std::string> moduloAggiuntivo::creaReport(const std::string&, int) { return {}; }

// Tests the list in place, so asking first spares the copy its getter would make.
bool moduloAggiuntivo::haVoci1() { return !voci1.empty(); }
bool moduloAggiuntivo::haVoci2() { return !voci2.empty(); }
bool moduloAggiuntivo::haVoci3() { return !voci3.empty(); }
bool moduloAggiuntivo::haVoci4() { return !voci4.empty(); }
bool moduloAggiuntivo::haVoci5() { return !voci5.empty(); }
bool moduloAggiuntivo::haVoci6() { return !voci6.empty(); }
bool moduloAggiuntivo::haVoci7() { return !voci7.empty(); }
bool moduloAggiuntivo::haVoci8() { return !voci8.empty(); }
bool moduloAggiuntivo::haVoci9() { return !voci9.empty(); }
bool moduloAggiuntivo::haVoci10() { return !voci10.empty(); }
bool moduloAggiuntivo::haVoci11() { return !voci11.empty(); }
bool moduloAggiuntivo::haVoci12() { return !voci12.empty(); }
bool moduloAggiuntivo::haVoci13() { return !voci13.empty(); }
bool moduloAggiuntivo::haVoci14() { return !voci14.empty(); }

// Each call returns a fresh copy: changes to it do not reach the module, and iterators from two
// calls belong to different vectors, so keep the result in a variable before walking it.
std::vector<voceModulo> moduloAggiuntivo::getVoci1() { return voci1; }
std::vector<voceModulo> moduloAggiuntivo::getVoci2() { return voci2; }
std::vector<voceModulo> moduloAggiuntivo::getVoci3() { return voci3; }
std::vector<voceModulo> moduloAggiuntivo::getVoci4() { return voci4; }
std::vector<voceModulo> moduloAggiuntivo::getVoci5() { return voci5; }
std::vector<voceModulo> moduloAggiuntivo::getVoci6() { return voci6; }
std::vector<voceModulo> moduloAggiuntivo::getVoci7() { return voci7; }
std::vector<voceModulo> moduloAggiuntivo::getVoci8() { return voci8; }
std::vector<voceModulo> moduloAggiuntivo::getVoci9() { return voci9; }
std::vector<voceModulo> moduloAggiuntivo::getVoci10() { return voci10; }
std::vector<voceModulo> moduloAggiuntivo::getVoci11() { return voci11; }
std::vector<voceModulo> moduloAggiuntivo::getVoci12() { return voci12; }
std::vector<voceModulo> moduloAggiuntivo::getVoci13() { return voci13; }
std::vector<voceModulo> moduloAggiuntivo::getVoci14() { return voci14; }
