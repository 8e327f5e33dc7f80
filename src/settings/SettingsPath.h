#pragma once

#include <QString>

// The settings file "velta.ini" for the program in `folder`. It lies in that folder when the
// user may write there and the folder is outside /usr (a portable copy, a per-user install);
// otherwise, as for a system-wide install, in the user's own settings folder, so the program
// never writes into a folder its package owns. An existing file whose name differs only in
// letter case (say "VELTA.INI", copied from another system) is used instead.
QString SettingsFilePathFor(const QString& folder);

// The settings file for the folder of the running executable.
QString SettingsFilePath();

// The lookup of "velta.ini" in letter case within one given folder.
QString SettingsFilePathIn(const QString& folder);

// $XDG_CONFIG_HOME/velta, else ~/.config/velta: the same for every user, root included.
QString UserSettingsFolder();

// Creates the user's settings folder and its missing parents (mode 0700) when `settingsFile`
// lies in it and it does not exist yet; other folders are left alone.
void CreateUserSettingsFolderFor(const QString& settingsFile);

// False when `settingsFile` lies in the user's settings folder and that is not the user's own
// (IsOwnFolder): a folder another user controls, or a link someone else put there, would send
// the settings elsewhere. Such a file is neither read nor written.
bool SettingsFolderIsTheUsersOwn(const QString& settingsFile);
