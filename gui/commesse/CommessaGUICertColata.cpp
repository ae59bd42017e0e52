#include "gui/commesse/CommessaGUI.h"

// Page 3, heat certificates and the positions register.
// Until its page is built the pane stays empty.
void CommessaGUI::creaPaginaCertColata() {}

void CommessaGUI::riempiPaginaCertColata() {}
