#pragma once

// Registers the program's compiled-in resources (schema, pictures). The static
// library holding them is linked in whole only when something asks for them.
void ensureResources();
