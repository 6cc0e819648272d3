/*
 * Collects part, state and rectangle of each themed background draw by registering itself as the
 * theme wrapper's recorder while it exists.
 */
#pragma once
#include <windows.h>

#include <vector>

#include "toolkit/foundation/CXTPWinThemeWrapper.h"

// Logs every themed background drawn while it is alive.
class ThemeDrawLog : public CXTPWinThemeWrapper::IDrawRecorder
{
public:
    ThemeDrawLog() { CXTPWinThemeWrapper::SetDrawRecorder(this); }
    // Clears the recorder instead of restoring an earlier one, so two logs must not overlap in
    // time.
    ~ThemeDrawLog() override { CXTPWinThemeWrapper::SetDrawRecorder(nullptr); }
    ThemeDrawLog(const ThemeDrawLog&) = delete;
    ThemeDrawLog& operator=(const ThemeDrawLog&) = delete;

    void OnDrawThemeBackground(LPCWSTR /*pszClassList*/, int iPartId, int iStateId, const RECT& rc) override
    {
        calls.push_back({iPartId, iStateId, rc});
    }
    struct Call
    {
        int nPart;
        int nState;
        RECT rc;
    };
    std::vector<Call> calls;
};
