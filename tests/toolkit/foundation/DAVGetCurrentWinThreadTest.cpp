/*
 * Checks that the lookup follows AfxSetThread, putting the previous thread object back before the
 * local one is destroyed.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CWinThread.h"
#include "toolkit/foundation/DAVGetCurrentWinThread.h"

TEST(DAVGetCurrentWinThreadTest, ThreadObjectOfTheCaller)
{
    CWinThread* pPrevious = AfxGetThread();
    CWinThread thread;
    AfxSetThread(&thread);
    EXPECT_EQ(&thread, DAVGetCurrentWinThread());
    AfxSetThread(pPrevious);
    EXPECT_EQ(pPrevious, DAVGetCurrentWinThread());
}
