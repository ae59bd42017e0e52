#pragma once
// The joints a welder carried out lately, read from the saved joint files of
// the archive (not from the jobs open in memory): the files "<year>.xml" of
// the year of the moment and of the two years before, in the "Giunti" folder
// of every mark of every job of the job list. They serve the reports on the
// use of the welders' qualifications.
//
// The joints made here are copies for reading: each carries the stored name,
// the weld date (-1 when missing or empty) and the live WPS named by
// "wpsUsata" (none when missing, empty or unknown); every other field is that
// of a new joint. Making them creates no folder and fits no WPS.

#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <string>

class ListaGiunti;
class classTotale;

// One walk over the joint files for every welder Id in `addetti`: for each of
// them a list without mark that owns its joints, in the order job year, job,
// mark folder, file, element; a welder with no joint gets an empty list. An
// `addetto` of "NULL" or empty matches no one. A joint file that cannot be
// read gives no joints (the XML service reports it). Every list is empty when
// `adesso` gives no year.
std::map<std::string, std::unique_ptr<ListaGiunti>> giuntiRecenti(classTotale* totale,
                                                                   const std::set<std::string>& addetti,
                                                                   std::time_t adesso);
