/*
 * Checks that a COleException keeps the status code it was thrown with, and that
 * COleException::Process finds a status code for exceptions of other classes too.
 */
#include <gtest/gtest.h>

#include "platform/classlib/COleException.h"

TEST(COleExceptionTest, ThrownByPointerWithItsStatusCode)
{
    try {
        AfxThrowOleException(E_FAIL);
        FAIL();
    } catch (COleException* e) {
        EXPECT_EQ(e->m_sc, E_FAIL);
        EXPECT_EQ(COleException::Process(e), E_FAIL);
        wchar_t text[256] = {};
        EXPECT_TRUE(e->GetErrorMessage(text, 256));
        EXPECT_NE(text[0], L'\0');
        // The exception was thrown by pointer, so the handler has to release it.
        e->Delete();
    }
}

TEST(COleExceptionTest, ProcessMapsTheClassLibrarysExceptions)
{
    // FALSE turns automatic deletion off, as these objects live on the stack.
    CMemoryException memory(FALSE);
    CInvalidArgException invalidArg(FALSE);
    CNotSupportedException notSupported(FALSE);
    CUserException user(FALSE);
    EXPECT_EQ(COleException::Process(&memory), E_OUTOFMEMORY);
    EXPECT_EQ(COleException::Process(&invalidArg), E_INVALIDARG);
    EXPECT_EQ(COleException::Process(&notSupported), E_NOTIMPL);
    // An exception without a code of its own gets E_UNEXPECTED, and so does a null pointer.
    EXPECT_EQ(COleException::Process(&user), E_UNEXPECTED);
    EXPECT_EQ(COleException::Process(nullptr), E_UNEXPECTED);
}
