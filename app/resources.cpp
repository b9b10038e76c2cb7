/*
 * Registers the embedded resources once, on the first call.
 */
#include "app/resources.h"

#include <QtGlobal>

static void registerAppResources() { Q_INIT_RESOURCE(app); }

void ensureResources()
{
    static const bool done = (registerAppResources(), true);
    (void)done;
}
