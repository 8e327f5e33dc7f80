// The floor of a start of velta-lookup: a program that loads what it is linked
// with (QtCore, SQLCipher) and does nothing.
#include <sqlcipher/sqlite3.h>

#include <QString>

int main(int argc, char**) {
    // Never true: the references keep both libraries linked.
    if (argc < 0) return static_cast<int>(QString::number(sqlite3_libversion_number()).size());
    return 0;
}
