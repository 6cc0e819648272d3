/*
 * Runs the shared mark control check of focus, selection and the Space key on check boxes.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/commandbars/MarkControlTestSupport.h"
#include "toolkit/commandbars/CXTPControlCheckBox.h"

// Made by type 9.
TEST(CXTPControlCheckBoxTest, FocusFollowsSelectionAndSpaceRuns)
{
    ExpectFocusFollowsSelectionAndSpaceRuns(9, RUNTIME_CLASS(CXTPControlCheckBox));
}
