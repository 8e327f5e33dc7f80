/*
 * Maps the outcome of starting a program to the text shown to the user. The outcomes that concern
 * the program file put its full path on a second line; the memory and resource shortages do not.
 */
#include "hotkey/LaunchMessage.h"

QString LaunchMessage(LaunchResult result, const QString& fullPath) {
    switch (result) {
        case LaunchResult::OutOfResources:
            return QStringLiteral("The operating system is out of memory or resources.");
        case LaunchResult::FileNotFound:
            return QStringLiteral("The specified file was not found.\n") + fullPath;
        case LaunchResult::OutOfMemory:
            return QStringLiteral("There was not enough memory to complete the operation.");
        case LaunchResult::InvalidProgram:
            return QStringLiteral(
                       "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)\n") +
                   fullPath;
        case LaunchResult::SharingViolation:
            return QStringLiteral("A sharing violation occurred.\n") + fullPath;
        // Neither outcome has a text: both end in the empty string.
        case LaunchResult::Started:
        case LaunchResult::Failed:
            break;
    }
    return {};
}
