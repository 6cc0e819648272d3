// How a reader of outside data, or any code that asks for a large block,
// meets a failed allocation.
#pragma once

#include <new>
#include <stdexcept>
#include <utility>

#include "platform/classlib/CException.h"

// The class library's operator new throws CMemoryException*, the standard
// library std::bad_alloc or std::length_error. A reader (or a large
// allocation) runs its work through Run and hands back its own error result
// for any of them; other exceptions go on as before. Readers also never ask
// for more than the bytes present justify. The imaging library below this one and the effect
// engine's DLL, which link none of this library, keep the same rule at their
// C interfaces.
class CMemoryGuard
{
public:
    template <class Result, class Body>
    static Result Run(Result failure, Body&& body)
    {
        try {
            return std::forward<Body>(body)();
        } catch (CMemoryException* e) {
            e->Delete();
        } catch (const std::bad_alloc&) {
        } catch (const std::length_error&) {}
        return failure;
    }
};
