#include "gui/commesse/CommessaGUI.h"

// Page 1, the job's documents: upload, type, grid.
// Until its page is built the pane stays empty.
void CommessaGUI::creaPaginaDocumenti() {}

void CommessaGUI::riempiPaginaDocumenti() {}
