#pragma once

#include <QByteArrayView>
#include <QString>

// Writes `bytes` to a new file in a scratch folder and returns its path; the file of the call
// before is removed. A new file every time: a file once checked is not checked again while its
// inode, size and times stay.
QString WriteScratchDictionary(QByteArrayView bytes);
