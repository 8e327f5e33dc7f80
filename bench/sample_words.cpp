// Prints up to N Romanian headwords spread over a dictionary, one per line: the
// input of the velta-lookup timing (the store's collation is needed to read it).
#include <QString>
#include <iostream>

#include "dictionary/Sqlite.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sample_words DICTIONARY N\n";
        return 1;
    }
    try {
        Database db(QString::fromLocal8Bit(argv[1]), Database::Mode::ReadOnly, QString());
        Statement count = db.Prepare("select count(*) from lista1");
        count.Step();
        const std::int64_t wanted = std::max<std::int64_t>(1, std::atoll(argv[2]));
        const std::int64_t step = std::max<std::int64_t>(1, count.ColumnInt(0) / wanted);
        Statement words = db.Prepare("select cuvint from lista1 where Id % ?1 = 0 limit ?2");
        words.Bind(1, step).Bind(2, wanted);
        while (words.Step()) std::cout << words.ColumnUtf8(0) << '\n';
    } catch (const DatabaseError& e) {
        std::cerr << "sample_words: " << e.what() << '\n';
        return 1;
    }
}
