#pragma once
// Calendar time to day/month/year text and back, checks on typed dates and
// whole-month / whole-year arithmetic. Calendar time is a 64-bit time_t in
// local time; -1 means "no date".

#include <ctime>
#include <string>

// "05/03/2024" (conZeri) or "5/3/2024"; with the time "05/03/2024 9:07" (the
// hour is never padded). -1 gives "".
std::string dataInStringa(std::time_t data, bool conOra = false, bool conZeri = true);
// "20240305", with the time "202403050907". -1 gives "".
std::string dataCompatta(std::time_t data, bool conOra = false);

// True for a day/month/year text of a real calendar day whose year has four
// digits, 1900 to 9999 ("1/1/10000" and "1/1/20145" are no date).
bool eDataValida(const std::string& testo);
// The given date at the current local time of day, or -1 (also for a year
// past 9999).
std::time_t stringaInData(const std::string& testo);
// Same day and month, `anni` years later (earlier when negative); -1 stays -1,
// and a year outside 1900 to 9999 gives -1.
std::time_t aggiungiAnni(std::time_t data, int anni);
// `mesi` months later (earlier when negative), the day clamped to the new
// month's length; -1 stays -1, and a year outside 1900 to 9999 gives -1 (any
// int is taken, such as a period read from a damaged file).
std::time_t aggiungiMesi(std::time_t data, int mesi);
// 00:00:00 and 23:59:59 of the local day of `istante`; -1 stays -1.
std::time_t inizioGiorno(std::time_t istante);
std::time_t fineGiorno(std::time_t istante);
