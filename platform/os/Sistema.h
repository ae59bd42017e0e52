#pragma once
// The operating system as the program sees it: every header of this layer
// but the encodings (Codifica.h) and the removal of trees off the caller's
// path (RimozioneDifferita.h), for the many files that use several of them.
//
// Every path given to or answered by the layer is a Windows-1252 text with
// '/' separators, as the rest of the program keeps it; the conversion to
// the file system's UTF-8 happens inside it and nowhere else. No function
// throws. Each one answers success or failure and leaves the reason in
// ultimoErrore(), as a Windows error number (Errori.h).

#include "platform/os/Blocchi.h"
#include "platform/os/Diario.h"
#include "platform/os/Elenco.h"
#include "platform/os/Errori.h"
#include "platform/os/File.h"
#include "platform/os/Guardia.h"
#include "platform/os/Guasti.h"
#include "platform/os/Memoria.h"
#include "platform/os/Percorsi.h"
#include "platform/os/Programmi.h"
#include "platform/os/Sincronizzazione.h"
#include "platform/os/Temporanei.h"
