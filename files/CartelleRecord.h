#pragma once
// Where a record keeps its files: a folder of its own below one of the
// movable data folders (a WPS's documents under ZuvidiVA, a job's reports
// under ReportCommesse), with a staging folder "tmp" inside it. The record
// holds the folder's name below the data folder, never its full path: the
// path is made from the data folder's current place at each use, so a move
// of that folder from the settings window takes effect at once, and nothing
// is ever written under the place it left.

#include <string>

class classTotale;
class gestoreCartella;

class CartelleRecord {
public:
    // Which data folder: one of the folder managers of the core object
    // (&classTotale::gestoreCartellaZuvidiVA, ...).
    using Radice = gestoreCartella* classTotale::*;

    // No folder: both paths are "".
    CartelleRecord() = default;
    // `relativa`: the record's folder below the data folder ("WPS/12"),
    // plain names joined by '/'.
    CartelleRecord(classTotale* totale, Radice radice, std::string relativa);

    // <data folder>/<relativa>/ at the data folder's current place; "" when
    // there is no folder or no such data folder.
    std::string cartella() const;
    // cartella() + "tmp/", or "".
    std::string cartellaTmp() const;
    // The folder below its data folder, as given.
    const std::string& relativa() const { return relativa_; }

    // Makes what is missing of the record's folder and its staging folder
    // (and the folders between them and the data folder), through the
    // core's file manager; a data folder that is not there is not made.
    void crea() const;
    // The same for the record's folder alone: a save that files nothing
    // leaves no empty staging folder behind.
    void creaCartella() const;

private:
    // Makes what is missing of the folders on the way to `relativa`, a
    // folder below the data folder.
    void creaFino(const std::string& relativa) const;

    classTotale* totale_ = nullptr;
    Radice radice_ = nullptr;
    std::string relativa_;
};
