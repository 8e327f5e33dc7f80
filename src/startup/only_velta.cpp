/*
 * Derives a lock name from the given name and takes the instance lock under it.
 */
#include "startup/only_velta.h"

#include "platform/InstanceLock.h"

QString MakeMutexName(const QString& name) {
    QString result = name;
    result.replace(u'\\', u'_');
    return result;
}

bool IsFirstInstance(const QString& name) { return HoldInstanceLock(MakeMutexName(name)); }
