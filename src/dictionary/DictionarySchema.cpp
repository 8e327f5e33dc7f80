#include "dictionary/DictionarySchema.h"

namespace DictionarySchema {
namespace {

constexpr Object kTables[] = {
    {"table", "lista1", "lista1",
     "CREATE TABLE lista1 (Id INTEGER PRIMARY KEY, cuvint TEXT COLLATE ro, "
     "cuvinta TEXT COLLATE ro, cuvintd TEXT COLLATE ro)"},
    {"table", "lista2", "lista2",
     "CREATE TABLE lista2 (Id INTEGER PRIMARY KEY, cuvint TEXT COLLATE ro)"},
    {"table", "matrix", "matrix",
     "CREATE TABLE matrix (Directie1 TEXT, Directie2 TEXT, Parte1 INTEGER, Parte2 INTEGER, "
     "Tipdictionar INTEGER, Abreviere1 INTEGER, Abreviere2 INTEGER)"},
    {"table", "Parte1", "Parte1",
     "CREATE TABLE Parte1 (ID INTEGER PRIMARY KEY, Parte TEXT COLLATE ro)"},
    {"table", "Parte2", "Parte2",
     "CREATE TABLE Parte2 (ID INTEGER PRIMARY KEY, Parte TEXT COLLATE ro)"},
    {"table", "Dtype1", "Dtype1",
     "CREATE TABLE Dtype1 (ID INTEGER PRIMARY KEY, Dictionar TEXT COLLATE ro)"},
    {"table", "Dtype2", "Dtype2",
     "CREATE TABLE Dtype2 (ID INTEGER PRIMARY KEY, Dictionar TEXT COLLATE ro)"},
    {"table", "Abreviere1", "Abreviere1",
     "CREATE TABLE Abreviere1 (ID INTEGER PRIMARY KEY, Abreviere TEXT COLLATE ro)"},
    {"table", "Abreviere2", "Abreviere2",
     "CREATE TABLE Abreviere2 (ID INTEGER PRIMARY KEY, Abreviere TEXT COLLATE ro)"},
    {"table", "express", "express",
     "CREATE TABLE express (ex1 TEXT COLLATE ro, ex2 TEXT COLLATE ro)"},
    {"table", "sufix1", "sufix1",
     "CREATE TABLE sufix1 (term TEXT COLLATE ro, deriv TEXT COLLATE ro, lung INTEGER, "
     "inf TEXT COLLATE ro)"},
    {"table", "sufix2", "sufix2",
     "CREATE TABLE sufix2 (term TEXT COLLATE ro, deriv TEXT COLLATE ro, lung INTEGER, "
     "inf TEXT COLLATE ro)"},
    // Forms no suffix rule reaches (went -> go, fie -> fi), and the other
    // spelling of an English word, both ways (colour <-> color).
    {"table", "forme1", "forme1",
     "CREATE TABLE forme1 (forma TEXT COLLATE ro, baza TEXT COLLATE ro)"},
    {"table", "forme2", "forme2",
     "CREATE TABLE forme2 (forma TEXT COLLATE ro, baza TEXT COLLATE ro)"},
    {"table", "ortografie2", "ortografie2",
     "CREATE TABLE ortografie2 (forma TEXT COLLATE ro, varianta TEXT COLLATE ro)"},
};

// A headword index holds the Id (the rowid) after the headword: it covers the
// word list's scan and gives positioning and the full list one and the same
// order. An identifier index lists an entry's senses in the order the
// translation shows them (type, then part, then as stored), so that query needs
// no sorting. The identifiers are scrambled digits: compared as bytes.
constexpr Object kIndexes[] = {
    {"index", "lista1_cuvint", "lista1", "CREATE INDEX lista1_cuvint ON lista1 (cuvint)"},
    {"index", "lista1_cuvinta", "lista1", "CREATE INDEX lista1_cuvinta ON lista1 (cuvinta)"},
    {"index", "lista1_cuvintd", "lista1", "CREATE INDEX lista1_cuvintd ON lista1 (cuvintd)"},
    {"index", "lista2_cuvint", "lista2", "CREATE INDEX lista2_cuvint ON lista2 (cuvint)"},
    {"index", "matrix_directie1", "matrix",
     "CREATE INDEX matrix_directie1 ON matrix (Directie1, Tipdictionar, Parte2)"},
    {"index", "matrix_directie2", "matrix",
     "CREATE INDEX matrix_directie2 ON matrix (Directie2, Tipdictionar, Parte1)"},
    {"index", "express_ex1", "express", "CREATE INDEX express_ex1 ON express (ex1)"},
    {"index", "express_ex2", "express", "CREATE INDEX express_ex2 ON express (ex2)"},
    {"index", "express_ex1_end", "express",
     "CREATE INDEX express_ex1_end ON express (velta_end_key(ex1))"},
    {"index", "express_ex2_end", "express",
     "CREATE INDEX express_ex2_end ON express (velta_end_key(ex2))"},
    {"index", "sufix1_term", "sufix1", "CREATE INDEX sufix1_term ON sufix1 (term)"},
    {"index", "sufix2_term", "sufix2", "CREATE INDEX sufix2_term ON sufix2 (term)"},
    {"index", "forme1_forma", "forme1", "CREATE INDEX forme1_forma ON forme1 (forma)"},
    {"index", "forme2_forma", "forme2", "CREATE INDEX forme2_forma ON forme2 (forma)"},
    {"index", "ortografie2_forma", "ortografie2",
     "CREATE INDEX ortografie2_forma ON ortografie2 (forma)"},
};

// count: the open's first read; the rest: the word list, phrase and suffix queries.
constexpr std::string_view kReadFunctions[] = {"count", "length", "substr", "char",
                                               "velta_end_key"};

}  // namespace

std::span<const Object> Tables() { return kTables; }

std::span<const Object> Indexes() { return kIndexes; }

std::span<const std::string_view> ReadFunctions() { return kReadFunctions; }

}  // namespace DictionarySchema
