/*
 * Checks which exceptions CMemoryGuard::Run turns into the failure value given to it and which
 * pass through to the caller. A body that throws nothing has its own result returned.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <vector>

#include "platform/classlib/CMemoryGuard.h"

TEST(CMemoryGuard, EveryFormOfAFailedAllocationBecomesTheReadersFailure)
{
    // The last body makes a vector request far too large to meet, so the library itself throws.
    const std::function<int()> failures[] = {
        []() -> int {
            AfxThrowMemoryException();
            return 1;
        },
        []() -> int { throw std::bad_alloc(); },
        []() -> int { throw std::length_error("vector"); },
        []() -> int { return static_cast<int>(std::vector<char>(SIZE_MAX / 2).size()); },
    };
    for (const auto& body : failures)
        EXPECT_EQ(-1, CMemoryGuard::Run(-1, body));
    EXPECT_EQ(7, CMemoryGuard::Run(-1, [] { return 7; }));
}

TEST(CMemoryGuard, OtherExceptionsGoOn)
{
    // The flag proves that the catch ran; a normal return from Run would skip it unnoticed.
    bool thrown = false;
    try {
        CMemoryGuard::Run(-1, []() -> int {
            AfxThrowNotSupportedException();
            return 0;
        });
    } catch (CNotSupportedException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}
