/*
 * Passes the arguments after the program name to RunLookup and returns its status.
 */
#include <iostream>

#include "LookupCommand.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return RunLookup(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout,
                     std::cerr);
}
