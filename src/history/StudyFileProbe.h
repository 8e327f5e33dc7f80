#pragma once

#include <set>
#include <string>

// The study file's tables exactly as this program creates them.
const std::set<std::string>& StudyTables();

// What velta-file-check answers for the study file at path, since a damaged
// file may crash the engine: "O" when it is empty or holds this program's
// tables and passes the engine's check, else what is wrong.
std::string ProbeStudyFile(const char* path);
