#pragma once

#include <string>
#include <variant>

#include "dictionary/Languages.h"

class IniFile;

// The direction and spelling the settings file holds (section "lang"), the defaults for keys
// it lacks; a code that names no table or column gives the error the word list or the
// translation would meet with it.
std::variant<Languages, std::string> ReadStoredLanguages(const IniFile& ini);
