#pragma once

#include <stdexcept>
#include <string>

// Any failure of the dictionary store; what() is the engine's own message.
class DatabaseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
