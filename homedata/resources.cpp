/*
 * Registers the homedata resources once, on the first call.
 */
#include "homedata/resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must not be used inside a namespace.
static void registerAppResources() { Q_INIT_RESOURCE(homedata); }

void ensureResources()
{
    static const bool done = (registerAppResources(), true);
    (void)done;
}
