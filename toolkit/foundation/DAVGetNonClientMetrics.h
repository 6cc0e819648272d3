#pragma once
#include <windows.h>

// The non-client metrics, read with the structure size that every Windows
// version accepts (without the padded-border field).
NONCLIENTMETRICS DAVGetNonClientMetrics();
