#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// velta-lookup: translations of words on the command line or standard input,
// exactly as the program would show them. Returns the exit status. Each line
// is written as soon as it is made: a failure part way leaves the lines before
// it; the words are all checked first, so a word that is not UTF-8 leaves none.
int RunLookup(const std::vector<std::string>& arguments, std::istream& input, std::ostream& output,
              std::ostream& errors);
