#pragma once
// The window of one document board: a group box per group at its stored
// place and a button per document; a click opens the document's file with
// the desktop's program for it.

#include "platform/ui/Finestra.h"
#include "platform/ui/Geometria.h"

#include <functional>
#include <string>
#include <vector>

class ListaDocumenti;
class GruppoDocumenti;
class Documento;

namespace ui {
class Pulsante;
class Riquadro;
}  // namespace ui

// Where the document's button goes on the canvas: its offsets are counted
// from the group's corner.
ui::Rettangolo rettangoloPulsanteDocumento(const GruppoDocumenti& gruppo, const Documento& documento);

// The file a click opens: <cartellaDati>/docs/<group>/<file>. "" when the
// group is not enabled, or when the names from the board file would lead
// outside the docs folder (a name "..", an absolute path, an empty part).
std::string percorsoDocumentoBacheca(const std::string& cartellaDati, const GruppoDocumenti& gruppo,
                                     const Documento& documento);

class ListaDocumentiGUI : public ui::Finestra {
public:
    ListaDocumentiGUI(ui::Finestra* genitore, ListaDocumenti* lista);

    void aggiorna();
    void creaWidget();
    void dimensiona();
    void apriDocumento(ui::Pulsante* pulsante);

    ListaDocumenti* getLista() const { return lista; }

    std::vector<ui::Riquadro*> boxGruppi;
    std::vector<std::vector<ui::Pulsante*>> pulsanti;
    ui::Finestra* pannello = nullptr;

    // Hands a document to the desktop; tests put a recorder here.
    std::function<void(const std::string&)> apriFile;

private:
    ListaDocumenti* lista = nullptr;
};
