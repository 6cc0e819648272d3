#pragma once
#include <windows.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "platform/classlib/CString.h"

// Plays steps on modal dialogs of this thread, one per timer tick, while the
// test sits in DoModal. Each step acts on the dialog with its caption (a step
// may open a nested dialog, which later steps then drive). After the last
// step it keeps pressing Cancel on whatever dialog of its captions is still
// open, so a dialog that stays open by mistake ends the test instead of
// hanging it.
class ModalDialogDriver
{
public:
    using Step = std::function<void(HWND)>;
    struct CaptionedStep
    {
        const wchar_t* caption;
        Step step;
    };

    ModalDialogDriver(const wchar_t* caption, std::vector<Step> steps)
    {
        for (Step& step : steps)
            m_steps.push_back({caption, std::move(step)});
        m_captions.push_back(caption);
        Start();
    }
    explicit ModalDialogDriver(std::vector<CaptionedStep> steps) : m_steps(std::move(steps))
    {
        // Nested dialogs first when pressing Cancel at the end.
        for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it)
            m_captions.push_back(it->caption);
        Start();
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
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
    }
    // A press whose handler runs a nested modal loop: the step returns at once.
    static void PostPress(HWND dialog, int id)
    {
        ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
    }
    static void SetText(HWND dialog, int id, const wchar_t* text) { ::SetDlgItemTextW(dialog, id, text); }

    // Runs a dialog whose step acts and then presses OK; a dialog still open
    // on the next tick is cancelled and reported as kept open.
    template <class Dialog>
    static INT_PTR RunWithOk(Dialog& dialog, const wchar_t* caption, const Step& step, bool& keptOpen)
    {
        ModalDialogDriver driver(caption, {[&](HWND hDialog) {
                                               step(hDialog);
                                               Press(hDialog, IDOK);
                                           },
                                           [](HWND hDialog) { Press(hDialog, IDCANCEL); }});
        const INT_PTR result = dialog.DoModal();
        keptOpen = driver.StepsRun() == 2;
        return result;
    }

private:
    void Start()
    {
        s_current = this;
        m_timer = ::SetTimer(nullptr, 0, 40, Tick);
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        ModalDialogDriver* self = s_current;
        if (self == nullptr)
            return;
        if (self->m_next < self->m_steps.size()) {
            // A modal dialog is shown once its loop first goes idle: on a busy
            // machine a tick can come before that, and a step acts as a user
            // would, on a dialog that is on the screen (one that stays hidden
            // for 50 ticks is taken as it is).
            HWND dialog = ::FindWindowW(L"#32770", self->m_steps[self->m_next].caption);
            if (dialog == nullptr)
                return;
            if (!::IsWindowVisible(dialog) && ++self->m_hiddenTicks < 50)
                return;
            self->m_hiddenTicks = 0;
            const Step step = self->m_steps[self->m_next++].step;
            step(dialog);
            return;
        }
        for (const wchar_t* caption : self->m_captions) {
            HWND dialog = ::FindWindowW(L"#32770", caption);
            if (dialog != nullptr) {
                ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                return;
            }
        }
    }

    static inline ModalDialogDriver* s_current = nullptr;
    std::vector<CaptionedStep> m_steps;
    std::vector<const wchar_t*> m_captions;
    size_t m_next = 0;
    int m_hiddenTicks = 0;
    UINT_PTR m_timer = 0;
};

// The text of a dialog's control, as a step reads it back.
inline CString ItemText(HWND dialog, int id)
{
    wchar_t text[256] = {};
    ::GetDlgItemTextW(dialog, id, text, 256);
    return text;
}
