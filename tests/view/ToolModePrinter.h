#pragma once
#include <ostream>

#include "view/ToolMode.h"

// Failure messages show a tool mode by its number.
inline std::ostream& operator<<(std::ostream& out, ToolMode mode)
{
    return out << static_cast<int>(mode);
}
