#pragma once
#include <windows.h>

#include <cstdio>
#include <functional>
#include <vector>

// Plays steps on a modal dialog of this thread, one per timer tick, while the
// test sits in DoModal. After the last step it keeps pressing Cancel, so a
// dialog that stays open by mistake ends the test instead of hanging it.
class ModalDialogDriver
{
public:
    using Step = std::function<void(HWND)>;

    ModalDialogDriver(const wchar_t* caption, std::vector<Step> steps) : m_caption(caption), m_steps(std::move(steps))
    {
        s_current = this;
        m_timer = ::SetTimer(nullptr, 0, 40, Tick);
    }
    ~ModalDialogDriver()
    {
        ::KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    ModalDialogDriver(const ModalDialogDriver&) = delete;
    ModalDialogDriver& operator=(const ModalDialogDriver&) = delete;

    int StepsRun() const { return static_cast<int>(m_next); }

    static void Press(HWND dialog, int id)
    {
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
    }
    static void SetText(HWND dialog, int id, const wchar_t* text) { ::SetDlgItemTextW(dialog, id, text); }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        ModalDialogDriver* self = s_current;
        if (self == nullptr)
            return;
        HWND dialog = ::FindWindowW(L"#32770", self->m_caption);
        if (dialog == nullptr)
            return;
        if (self->m_next < self->m_steps.size()) {
            const Step step = self->m_steps[self->m_next++];
            step(dialog);
        } else {
            ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        }
    }

    static inline ModalDialogDriver* s_current = nullptr;
    const wchar_t* m_caption;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    UINT_PTR m_timer = 0;
};
