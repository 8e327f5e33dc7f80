#include "resources/VeltaResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterVeltaQrc() { Q_INIT_RESOURCE(velta); }

void InitVeltaResources() {
    static const bool registered = [] {
        RegisterVeltaQrc();
        return true;
    }();
    (void)registered;
}
