#include "core/classTotale.h"

classTotale* totale = nullptr;

classTotale::classTotale() = default;
