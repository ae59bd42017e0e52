#include "gui/commesse/CommessaGUI.h"

// Page 1, the forms: blank and filled-in documents of the job.
// Until its page is built the pane stays empty.
void CommessaGUI::creaPaginaModuli() {}

void CommessaGUI::impostaTestoDichiarazione() {}
