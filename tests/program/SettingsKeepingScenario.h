#pragma once
#include "tests/program/ProgramScenario.h"
#include "tests/program/SettingsBackup.h"

// A scenario whose commands write their options and folders into the
// program's settings: the scenarios that follow find them as they were.
class SettingsKeepingScenario : public ProgramScenario
{
protected:
    void SetUp() override
    {
        m_settings.Take();
        ProgramScenario::SetUp();
    }
    void TearDown() override
    {
        ProgramScenario::TearDown();
        EXPECT_TRUE(m_settings.Restore()) << "the program's settings could not be put back";
    }

    SettingsBackup m_settings{L"Software\\Halvoren"};
};
