#pragma once
// Generators of the supplier and instrument registers, for the measurements
// of tools/bench/fornitoriStrumenti.cpp and for any data set that wants
// these registers filled (the standard data set). They write through the
// records' own writers into the archive of a started core object, each
// register's file in one save.

class classTotale;

namespace banco {

// Writes `vivi` live and `eliminati` deleted suppliers, Ids 0 and up, each
// with dates, two specifications and a document name.
void generaFornitori(classTotale& totale, int vivi, int eliminati);

// Writes `numero` instruments, Ids 0 and up, each with `tarature`
// calibrations and `manutenzioni` maintenances a month apart, their operators
// taken in turn from the live employees (tools/bench/personale.h makes
// them); about one instrument in ten is
// overdue, so that the start-up raises urgent lines.
void generaStrumenti(classTotale& totale, int numero, int tarature, int manutenzioni);

}  // namespace banco
