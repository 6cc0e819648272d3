#pragma once

class CXTPMarkupType;

// Every markup type the engine registers. A static library links an
// object file only when something references it, so the context refers to
// this table, which refers to each class's type.
class CXTPMarkupRegisteredTypes
{
public:
    // The number of types in the table; all of them are registered.
    static int EnsureLinked();
    static CXTPMarkupType* GetAt(int nIndex);
};
