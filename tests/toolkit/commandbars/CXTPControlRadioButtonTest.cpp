/*
 * Runs the radio button through the shared mark-control check, passing its type number and runtime
 * class.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/commandbars/MarkControlTestSupport.h"
#include "toolkit/commandbars/CXTPControlRadioButton.h"

// Made by type 11.
TEST(CXTPControlRadioButtonTest, FocusFollowsSelectionAndSpaceRuns)
{
    ExpectFocusFollowsSelectionAndSpaceRuns(11, RUNTIME_CLASS(CXTPControlRadioButton));
}
