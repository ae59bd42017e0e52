#pragma once
// The clock the documents take their dates from: "printed on" lines, and the
// periods and deadlines counted from today. The system clock, unless a test
// fixes it, so that a document written in a test always carries the same
// dates.

#include <ctime>
#include <functional>

// Now, by the clock in force.
std::time_t adessoReport();

// Replaces the clock; an empty function puts the system clock back.
void impostaOrologioReport(std::function<std::time_t()> orologio);

// Fixes the clock at one moment for as long as it lives, then puts the
// system clock back.
class OrologioReportFisso {
public:
    explicit OrologioReportFisso(std::time_t istante);
    ~OrologioReportFisso();
    OrologioReportFisso(const OrologioReportFisso&) = delete;
    OrologioReportFisso& operator=(const OrologioReportFisso&) = delete;
};
