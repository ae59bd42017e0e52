#include "gui/commesse/CommessaGUI.h"

// Page 6, NDT reports and the NDT register.
// Until its page is built the pane stays empty.
void CommessaGUI::creaPaginaControlliCND() {}

void CommessaGUI::riempiPaginaControlliCND() {}
