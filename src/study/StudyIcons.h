#pragma once

#include <QIcon>

// The pictures of the favourite's star and of the speaker, drawn: no theme is needed.
namespace StudyIcons {

QIcon Star(bool filled);
QIcon Speaker();

}  // namespace StudyIcons
