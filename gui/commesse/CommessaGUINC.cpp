#include "gui/commesse/CommessaGUI.h"

// Page 1, the job's non-conformities.
// Until its page is built the pane stays empty.
void CommessaGUI::creaPaginaNC() {}

void CommessaGUI::riempiPaginaNC() {}
