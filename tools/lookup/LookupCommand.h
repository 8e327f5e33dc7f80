#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// velta-lookup: translations of words on the command line or standard input,
// exactly as the program would show them. Returns the exit status; everything
// is written only once all words succeeded, so a failure leaves no partial output.
int RunLookup(const std::vector<std::string>& arguments, std::istream& input, std::ostream& output,
              std::ostream& errors);
