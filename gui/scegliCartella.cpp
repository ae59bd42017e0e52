/*
 * Hands the folder request to the ui dialogs, naming no window.
 */
#include "gui/scegliCartella.h"

#include "platform/ui/Dialoghi.h"

std::string scegliCartella() { return ui::scegliCartella(nullptr, std::string()); }
