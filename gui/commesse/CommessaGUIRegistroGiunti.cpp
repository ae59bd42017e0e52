#include "gui/commesse/CommessaGUI.h"

// Page 4, the welded-joint register.
// Until its page is built the pane stays empty.
void CommessaGUI::creaPaginaRegistroGiunti() {}

void CommessaGUI::riempiPaginaRegistroGiunti() {}
