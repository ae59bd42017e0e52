// The XML service's constructor that finds the archive folder through the
// `dati` folder manager. It lives in the file layer with the folder managers;
// the rest of the service is in core/gestoreXML.cpp.

#include "core/gestoreXML.h"

#include "core/classTotale.h"
#include "files/gestoreCartella.h"

gestoreXML::gestoreXML(classTotale* totale) : totale(totale) {
    if (totale && totale->gestoreCartellaDati) cartellaDati = &totale->gestoreCartellaDati->percorsoCartella;
}
