#pragma once
// A record file about to be written: its path relative to the archive
// folder and its tree. The lists of a mark compose theirs first, so that the
// save of the job's marks can tell a file that would come out as it already
// is from one that changed.

#include "platform/xml/XMLNode.h"

#include <string>
#include <vector>

struct FileDaScrivere {
    std::string relativo;
    XMLNode radice;
};

// Writes each file through the XML service, making its folder when missing
// (each folder is looked at once; `cartellaFatta`, relative to the archive
// folder, is one the caller has just made). True when every file was
// written.
bool scriviFileComposti(const std::vector<FileDaScrivere>& file, const std::string& cartellaFatta = std::string());
