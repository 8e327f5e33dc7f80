#pragma once

#include <QString>

// Lays out a scratch program folder from a build folder with tests/support/program-folder, which
// the scripts use as well: one place says what a program folder holds. `dictionary` stands in
// for the build's own when given. Returns why it could not; empty when done.
QString LayOutProgramFolder(const QString& buildFolder, const QString& folder,
                            const QString& dictionary = {});
