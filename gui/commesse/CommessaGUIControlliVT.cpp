#include "gui/commesse/CommessaGUI.h"

// Page 5, the visual-control register.
// Until its page is built the pane stays empty.
void CommessaGUI::creaPaginaControlliVT() {}

void CommessaGUI::riempiPaginaControlliVT() {}
