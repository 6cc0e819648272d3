#pragma once
#include "platform/classlib/CWnd.h"

// Keeps the user interface alive inside a long job on the user-interface
// thread: removes every waiting message of the thread; a message that the
// window's dialog-message handling takes (Tab, Enter, Esc inside it) goes
// there, every other one is translated and dispatched. Returns when the queue
// is empty. A quit request is put back for the message loop and ends the pump.
void PumpPendingMessages(CWnd* pWnd);
