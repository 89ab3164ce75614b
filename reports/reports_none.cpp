#include "reports.h"

// The native program has no page: nobody listens.
Listener pageListener() { return {}; }
