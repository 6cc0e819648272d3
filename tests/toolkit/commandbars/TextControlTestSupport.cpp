/*
 * Routes DAV_WM_EXECUTE to OnControlNotify, found before the base map's OnExecute entry.
 */
#include "tests/toolkit/commandbars/TextControlTestSupport.h"

BEGIN_MESSAGE_MAP(TextControlSite, TestSiteFrame)
    ON_MESSAGE(DAV_WM_EXECUTE, OnControlNotify)
END_MESSAGE_MAP()
