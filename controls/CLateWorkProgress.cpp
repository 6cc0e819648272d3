/*
 * Counts finished steps without a timer: the window can open only inside a Step call, so one long
 * step shows nothing until it ends.
 */
#include "controls/CLateWorkProgress.h"

#include <algorithm>

#include "controls/CWorkProgress.h"

CLateWorkProgress::CLateWorkProgress(int steps, LPCTSTR caption, DWORD delayMs)
    : m_caption(caption), m_steps(std::max(steps, 1)), m_start(::GetTickCount64()), m_delayMs(delayMs)
{}

CLateWorkProgress::~CLateWorkProgress() = default;

void CLateWorkProgress::Step()
{
    // Extra calls stay at the total.
    m_done = std::min(m_done + 1, m_steps);
    if (m_window == nullptr) {
        if (::GetTickCount64() - m_start < m_delayMs)
            return;
        m_window = std::make_unique<CWorkProgress>(m_steps, m_caption);
    }
    CWorkProgress::ShowShare(m_done, m_steps);
}
