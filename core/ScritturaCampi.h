#pragma once
// The field children of one record element, written as the record writers
// write them: a field takes its value (XMLNode::updateChildText), an old
// field is dropped (deleteChildNode), a group of fields is found or added
// (getChildNodeOrAdd). An element that has no children yet, as every
// element a save composes afresh, has nothing to find, replace or drop: each
// field is appended at once. The children come out the same either way, in
// the order they are written.

#include "platform/xml/XMLNode.h"

#include <string>
#include <utility>

class ScritturaCampi {
public:
    explicit ScritturaCampi(XMLNode elemento)
        : elemento(std::move(elemento)), nuovo(this->elemento.nChildNode() == 0) {}

    // An empty value leaves the field without text (written as <nome/>).
    void testo(const std::string& nome, const std::string& valore) {
        if (!nuovo) {
            elemento.updateChildText(nome, valore);
            return;
        }
        XMLNode campo = elemento.addChild(nome);
        if (!valore.empty()) campo.addText(valore);
    }
    void togli(const std::string& nome) {
        if (!nuovo) elemento.deleteChildNode(nome);
    }
    void togliTutti(const std::string& nome) {
        if (!nuovo) elemento.deleteChildNodes(nome);
    }
    // The first child of that name, added when missing.
    XMLNode gruppo(const std::string& nome) {
        return nuovo ? elemento.addChild(nome) : elemento.getChildNodeOrAdd(nome);
    }
    // A child appended whatever is there (one of a repeated list).
    XMLNode aggiungi(const std::string& nome) { return elemento.addChild(nome); }

private:
    XMLNode elemento;
    // Nothing was there when the writing began: a field is written once,
    // so none of those written so far is met again.
    bool nuovo;
};
