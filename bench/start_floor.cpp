// The floor of a start of velta-lookup: a program that loads what it is linked
// with and does nothing. Built with QtCore and SQLCipher (what velta-lookup
// links), and with each of them alone, to show what each one's load costs.
#if VELTA_FLOOR_SQLCIPHER
#include <sqlcipher/sqlite3.h>
#endif
#if VELTA_FLOOR_QTCORE
#include <QString>
#endif

int main(int argc, char**) {
    int never = 0;
    // Never true: the references keep the libraries linked.
    if (argc < 0) {
#if VELTA_FLOOR_SQLCIPHER
        never += sqlite3_libversion_number();
#endif
#if VELTA_FLOOR_QTCORE
        never += static_cast<int>(QString::number(argc).size());
#endif
    }
    return never;
}
