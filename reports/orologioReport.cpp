/*
 * Keeps one clock for the whole program in a function-local static: while the function stored
 * there is empty, as at the start, the time comes from std::time.
 */
#include "reports/orologioReport.h"

#include <utility>

namespace {

std::function<std::time_t()>& orologio() {
    static std::function<std::time_t()> sostituto;
    return sostituto;
}

}  // namespace

std::time_t adessoReport() { return orologio() ? orologio()() : std::time(nullptr); }

void impostaOrologioReport(std::function<std::time_t()> nuovo) { orologio() = std::move(nuovo); }

OrologioReportFisso::OrologioReportFisso(std::time_t istante) {
    impostaOrologioReport([istante] { return istante; });
}

OrologioReportFisso::~OrologioReportFisso() { impostaOrologioReport(nullptr); }
