#include "gui/commesse/CommessaGUI.h"

// Page 7, treatment certificates and the marks treatment register.
// Until its page is built the pane stays empty.
void CommessaGUI::creaPaginaTrattamenti() {}

void CommessaGUI::riempiPaginaTrattamenti() {}
