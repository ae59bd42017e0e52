#pragma once
// The interface of add-on modules: shared libraries under
// dll/moduliAggiuntivi of the program folder, each exporting
//     extern "C" moduloAggiuntivo* CreateModuloAggiuntivo(classTotale*);
// An add-on derives from moduloAggiuntivo, fills the fields it needs in its
// constructor and overrides what it supports. The program keeps the objects
// for the whole run and never frees them or unloads the libraries.

#include <string>
#include <vector>

class classTotale;

// One entry an add-on offers; the program gives the fields no meaning.
struct voceModulo {
    std::string testo1;
    std::string testo2;
    int intero1 = 0;
    std::vector<std::vector<std::string>> tabella;
    std::vector<std::string> lista1;
    int intero2 = 0;
    std::vector<std::string> lista2;
    std::string testo3;
    std::vector<std::string> lista3;
    std::string testo4;
    std::string testo5;
};

class moduloAggiuntivo {
public:
    explicit moduloAggiuntivo(classTotale* totale);

    virtual void initialize();
    virtual std::string getNome();
    virtual std::string getDescrizione();
    virtual std::string getVersione();
    virtual std::vector<std::string> getTesti1();
    virtual std::vector<std::string> getTesti2();
    virtual std::vector<std::string> creaReport(const std::string& testo, int valore);
    virtual bool haVoci1();
    virtual bool haVoci2();
    virtual bool haVoci3();
    virtual bool haVoci4();
    virtual bool haVoci5();
    virtual bool haVoci6();
    virtual bool haVoci7();
    virtual bool haVoci8();
    virtual bool haVoci9();
    virtual bool haVoci10();
    virtual bool haVoci11();
    virtual bool haVoci12();
    virtual bool haVoci13();
    virtual bool haVoci14();
    virtual std::vector<voceModulo> getVoci1();
    virtual std::vector<voceModulo> getVoci2();
    virtual std::vector<voceModulo> getVoci3();
    virtual std::vector<voceModulo> getVoci4();
    virtual std::vector<voceModulo> getVoci5();
    virtual std::vector<voceModulo> getVoci6();
    virtual std::vector<voceModulo> getVoci7();
    virtual std::vector<voceModulo> getVoci8();
    virtual std::vector<voceModulo> getVoci9();
    virtual std::vector<voceModulo> getVoci10();
    virtual std::vector<voceModulo> getVoci11();
    virtual std::vector<voceModulo> getVoci12();
    virtual std::vector<voceModulo> getVoci13();
    virtual std::vector<voceModulo> getVoci14();

    classTotale* totale = nullptr;
    std::string nome;
    std::string descrizione;
    std::string versione;
    std::vector<std::string> testi1;
    std::vector<std::string> testi2;
    // Free for the add-on's own use; the program neither fills nor reads them.
    std::vector<std::string> testi3;
    std::vector<std::string> testi4;
    std::vector<std::string> testi5;
    std::vector<std::string> testi6;
    std::vector<std::string> testi7;
    std::vector<std::string> testi8;
    std::vector<std::string> testi9;
    std::vector<voceModulo> voci1;
    std::vector<voceModulo> voci2;
    std::vector<voceModulo> voci3;
    std::vector<voceModulo> voci4;
    std::vector<voceModulo> voci5;
    std::vector<voceModulo> voci6;
    std::vector<voceModulo> voci7;
    std::vector<voceModulo> voci8;
    std::vector<voceModulo> voci9;
    std::vector<voceModulo> voci10;
    std::vector<voceModulo> voci11;
    std::vector<voceModulo> voci12;
    std::vector<voceModulo> voci13;
    std::vector<voceModulo> voci14;

protected:
    // The program never deletes a module: the object may live in another
    // library's heap.
    ~moduloAggiuntivo() = default;
};

// The factory each add-on exports.
extern "C" {
typedef moduloAggiuntivo* (*CreateModuloAggiuntivoFn)(classTotale*);
}
