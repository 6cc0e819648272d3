/*
 * Supplies the tables, tags and macros that connect window messages, commands and notifications to
 * member functions. DECLARE_MESSAGE_MAP goes into the class; BEGIN_MESSAGE_MAP, the ON_ entries
 * and END_MESSAGE_MAP, in that order, build one constant table linked to the base class's. Each
 * entry macro checks the handler's signature at compile time, then stores it in a common pointer
 * type beside an AfxSig tag. A dispatcher must use that tag to choose the type to convert back to
 * before it calls the handler.
 */
#pragma once
#include <windows.h>
#include <bit>

// Message maps: each class that handles messages or commands has a static
// table of entries. An entry names the message (or command and notification
// code), the range of control ids it answers, a signature tag that tells the
// dispatcher how to unpack the message, and the handler.

class CCmdTarget;
class CCmdUI;

// The common type every handler is stored as.
using AFX_PMSG = void (CCmdTarget::*)();

// Messages sent back to the child control that caused them.
#define WM_REFLECT_BASE 0xBC00

#ifndef WM_CTLCOLOR
// Win32 sends a separate message for each kind of control, such as WM_CTLCOLOREDIT and
// WM_CTLCOLORSTATIC. Map entries use this single id instead, so the separate ones have to be
// translated to it before a lookup.
#define WM_CTLCOLOR 0x0019
#endif

// Framework messages.
#define WM_IDLEUPDATECMDUI 0x0363 // wParam: disable commands without a handler
// The framework ids of this group lie between 0x0361 and 0x0375, below WM_USER (0x0400), which
// keeps them apart from the private messages of window classes.
#define WM_KICKIDLE 0x036A // sent by modal loops when they go idle
#define WM_INITIALUPDATE 0x0364
#define WM_SETMESSAGESTRING 0x0362
#define WM_POPMESSAGESTRING 0x0375
#define WM_SIZEPARENT 0x0361
#define WM_FLOATSTATUS 0x036D
#define WM_HELPHITTEST 0x0366
#define WM_COMMANDHELP 0x0365

// Command codes passed through OnCmdMsg.
#define CN_COMMAND 0
// Becomes 0xFFFFFFFF. The control macros cut their codes to a WORD, at most 0xFFFF, so no
// notification code can be mistaken for an update request.
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

// Tags name the handler's return type first and then its parameters: v is void, b BOOL, u UINT, i
// int, l LRESULT, W a CWnd*, D a CDC*, p a CPoint. One tag serves every message with the same
// unpacking. The compiler checks a handler against the type in its macro, but not that type
// against the tag, so a new macro must keep the two in step.
enum AfxSig : UINT {
    // Marks the last row of a table. The tag is the sure sign of the end, as message number 0 is
    // also WM_NULL.
    AfxSig_end = 0,

    // Commands and notifications, called on the command target.
    AfxSigCmd_v, // void ()
    // The BOOL result lets a handler report whether it dealt with the notification, which a void
    // handler cannot do.
    AfxSigCmd_b, // BOOL ()
    // Shared by command ranges and control notification ranges; the handler learns from nID which
    // member of the range was meant.
    AfxSigCmd_RANGE, // void (UINT nID)
    // Serves single ids and ranges alike, because the handler receives the id in both cases.
    AfxSigCmd_EX, // BOOL (UINT nID)
    // The range form of the update macro uses this tag too, so its handler gets the CCmdUI and no
    // separate id.
    AfxSigCmdUI, // void (CCmdUI*)
    AfxSigCmdUI_RANGE, // void (CCmdUI*, UINT nID)
    AfxSigNotify_v, // void (NMHDR*, LRESULT*)
    AfxSigNotify_b, // BOOL (NMHDR*, LRESULT*)
    AfxSigNotify_RANGE, // void (UINT nID, NMHDR*, LRESULT*)
    AfxSigNotify_EX, // BOOL (UINT nID, NMHDR*, LRESULT*)

    // Window messages, called on the window.
    AfxSig_v_v, // void ()
    AfxSig_b_v, // BOOL ()
    AfxSig_u_v, // UINT ()
    AfxSig_i_CREATE, // int (LPCREATESTRUCT)
    AfxSig_b_CREATE, // BOOL (LPCREATESTRUCT)
    AfxSig_b_D, // BOOL (CDC*)
    AfxSig_v_u_i_i, // void (UINT, int, int)
    AfxSig_v_i_i, // void (int, int)
    // Timer ids are pointer-sized; a UINT would cut them in a 64-bit program.
    AfxSig_v_up, // void (UINT_PTR)
    // The point comes from two signed 16-bit halves of lParam. Coordinates can be negative, for
    // example while the mouse is captured outside the window.
    AfxSig_v_u_p, // void (UINT, CPoint)
    // The short is the wheel movement, signed and based on 120 per notch; negative means toward
    // the user.
    AfxSig_b_u_s_p, // BOOL (UINT, short, CPoint)
    AfxSig_v_u_s_p, // void (UINT, short, CPoint)
    AfxSig_b_W_u_u, // BOOL (CWnd*, UINT, UINT)
    AfxSig_i_W_u_u, // int (CWnd*, UINT, UINT)
    AfxSig_v_u_u_u, // void (UINT, UINT, UINT)
    // The pointer stands for a scroll bar control. For a window's own scroll bars the message
    // carries a null handle.
    AfxSig_v_u_u_W, // void (UINT, UINT, CScrollBar*)
    AfxSig_v_u_u, // void (UINT, UINT)            reflected scrolls
    // Windows paints with the returned brush after the handler has ended, so the brush must
    // outlive the call.
    AfxSig_hbr_D_W_u, // HBRUSH (CDC*, CWnd*, UINT)
    AfxSig_hbr_D_u, // HBRUSH (CDC*, UINT)          reflected WM_CTLCOLOR
    AfxSig_v_i_DRAWITEM, // void (int, LPDRAWITEMSTRUCT)
    AfxSig_v_i_MEASUREITEM, // void (int, LPMEASUREITEMSTRUCT)
    AfxSig_v_DRAWITEM, // void (LPDRAWITEMSTRUCT)      reflected
    AfxSig_v_MEASUREITEM, // void (LPMEASUREITEMSTRUCT)   reflected
    AfxSig_v_W, // void (CWnd*)
    AfxSig_v_b_u, // void (BOOL, UINT)
    AfxSig_v_u_W_b, // void (UINT, CWnd*, BOOL)
    AfxSig_l_p, // LRESULT (CPoint)
    // When the BOOL is FALSE, Windows passes a single RECT. It coincides with rgrc[0] of the
    // structure, so a handler may touch nothing else in that case.
    AfxSig_v_b_NCCALC, // void (BOOL, NCCALCSIZE_PARAMS*)
    AfxSig_v_MINMAX, // void (MINMAXINFO*)
    AfxSig_v_POS, // void (WINDOWPOS*)
    AfxSig_v_W_p, // void (CWnd*, CPoint)
    AfxSig_v_u_l, // void (UINT, LPARAM)
    AfxSig_v_DROP, // void (HDROP)
    AfxSig_v_u_sz, // void (UINT, LPCTSTR)
    AfxSig_v_b, // void (BOOL)
    AfxSig_b_b, // BOOL (BOOL)
    AfxSig_v_u_RECT, // void (UINT, LPRECT)
    AfxSig_v_i_STYLE, // void (int, LPSTYLESTRUCT)
    AfxSig_v_M, // void (CMenu*)
    AfxSig_v_M_u_b, // void (CMenu*, UINT, BOOL)
    AfxSig_v_u_u_M, // void (UINT, UINT, HMENU)
    AfxSig_v_b_dw, // void (BOOL, DWORD)
    // The raw form: both parameters arrive as sent, and the handler does its own unpacking.
    AfxSig_l_w_l, // LRESULT (WPARAM, LPARAM)
    // The message carries only the window being deactivated and the one being activated. The BOOL
    // has to be derived by comparing the latter with the receiving window.
    AfxSig_v_b_W_W, // void (BOOL, CWnd*, CWnd*)     WM_MDIACTIVATE
    AfxSig_l_D_u, // LRESULT (CDC*, UINT)          WM_PRINTCLIENT
};

// The macros fill this by position, so the order of fields must not change without changing every
// entry macro. Ids form a range with both ends included; an entry for a single id repeats it in
// nID and nLastID.
struct AFX_MSGMAP_ENTRY
{
    UINT nMessage; // window message, WM_COMMAND, WM_NOTIFY or a reflected one
    UINT nCode; // notification code (commands), 0 for window messages
    UINT nID; // first control id
    UINT nLastID; // last control id
    UINT nSig; // AfxSig
    // Kept only for storage. It must not be called in this type unless the handler really is a
    // void function of CCmdTarget without parameters; nSig tells which type to restore.
    AFX_PMSG pfn;
    // A registered message gets its number at run time, after the constant table is laid out, so
    // the entry holds the variable's address. The other entry macros leave it null.
    const UINT* pnRegisteredMessage; // ON_REGISTERED_MESSAGE: the id variable
};

struct AFX_MSGMAP
{
    // A function and not a table address, because each table is a static local of its class's
    // GetThisMessageMap and can be reached only by calling it.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    // No count is stored; a search must stop at the AfxSig_end row.
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Extra data of a WM_NOTIFY routed through OnCmdMsg.
struct AFX_NOTIFY
{
    // The handler leaves here the value that WM_NOTIFY is to return to the control.
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Who would handle a command (filled by OnCmdMsg when asked, without calling).
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget;
    AFX_PMSG pmf;
};

// A reflected WM_CTLCOLOR* carries this in lParam.
struct AFX_CTLCOLOR
{
    // The original message has the DC in wParam, the control in lParam and the kind in its number.
    // The reflected form has one number for all kinds, so the three travel together in this
    // structure.
    HWND hWnd;
    HDC hDC;
    UINT nCtlType;
};

#define afx_msg

// The static function gives a derived class's table its link without an object; the virtual one
// finds the table of an object's real class. The override needs a base class that already has
// GetMessageMap. Members declared after this macro are protected until another access label.
#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

// Leaves a function body and an array open, which END_MESSAGE_MAP closes. ThisClass is what lets
// the entry macros take a bare member name. baseClass decides where the chain goes on: naming a
// more distant ancestor leaves out the handlers of the classes between.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)        \
    const AFX_MSGMAP* theClass::GetMessageMap() const \
    {                                                 \
        return GetThisMessageMap();                   \
    }                                                 \
    const AFX_MSGMAP* theClass::GetThisMessageMap()   \
    {                                                 \
        typedef theClass ThisClass;                   \
        typedef baseClass TheBaseClass;               \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {
// Adds the closing row, then pairs the entries with the base class's table function. Both objects
// are static, so the returned pointer stays valid until the program ends.
#define END_MESSAGE_MAP()                                                                         \
    {                                                                                             \
        0, 0, 0, 0, AfxSig_end, nullptr, nullptr                                                  \
    }                                                                                             \
    }                                                                                             \
    ;                                                                                             \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                           \
    }

// Handlers keep their exact bits in the stored type and get them back
// unchanged; only the dispatcher, told by the signature tag, converts back.
template <class Fn>
inline AFX_PMSG AfxToPmsg(Fn fn)
{
    // Depending on the compiler, a member pointer can be larger for classes with multiple or
    // virtual inheritance. The check stops the build rather than letting part of it be lost.
    static_assert(sizeof(Fn) == sizeof(AFX_PMSG));
    return std::bit_cast<AFX_PMSG>(fn);
}

// Fn cannot be deduced and must be written out, and it must be the very type the entry macro cast
// to. An AfxSig_v_u_p entry, for instance, goes back to void (CWnd::*)(UINT, CPoint).
template <class Fn>
inline Fn AfxFromPmsg(AFX_PMSG pmsg)
{
    static_assert(sizeof(Fn) == sizeof(AFX_PMSG));
    return std::bit_cast<Fn>(pmsg);
}

// Checked conversion of a handler to the stored type: the static_cast fails
// to compile when the handler's signature is not the one the entry expects.
#define AFX_CMD_PFN(type, fn) AfxToPmsg(static_cast<type>(fn))

// Window message entries: handlers are members of CWnd-derived classes.
#define AFX_WM_ENTRY(msg, sig, type, fn) {msg, 0, 0, 0, sig, AFX_CMD_PFN(type, fn), nullptr},

// Commands and control notifications.
#define ON_COMMAND(id, memberFxn)                                                        \
    {WM_COMMAND, CN_COMMAND,  (UINT)(id),                                                \
     (UINT)(id), AfxSigCmd_v, AFX_CMD_PFN(void(CCmdTarget::*)(), &ThisClass::memberFxn), \
     nullptr},
// The handler receives the id, so several entries can share one function, and its BOOL can say
// whether it took the command.
#define ON_COMMAND_EX(id, memberFxn)                                                          \
    {WM_COMMAND, CN_COMMAND,   (UINT)(id),                                                    \
     (UINT)(id), AfxSigCmd_EX, AFX_CMD_PFN(BOOL(CCmdTarget::*)(UINT), &ThisClass::memberFxn), \
     nullptr},
// Both ends belong to the range: 100 to 104 covers five commands, and nID - 100 gives the position
// from 0 to 4.
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                      \
    {WM_COMMAND,     CN_COMMAND,      (UINT)(id),                                                    \
     (UINT)(idLast), AfxSigCmd_RANGE, AFX_CMD_PFN(void(CCmdTarget::*)(UINT), &ThisClass::memberFxn), \
     nullptr},
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                                \
    {WM_COMMAND,     CN_COMMAND,   (UINT)(id),                                                    \
     (UINT)(idLast), AfxSigCmd_EX, AFX_CMD_PFN(BOOL(CCmdTarget::*)(UINT), &ThisClass::memberFxn), \
     nullptr},
// Differs from ON_COMMAND in code and signature, so one id can have both entries: code 0 runs the
// command, and CN_UPDATE_COMMAND_UI asks for its state.
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                              \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id),                                                       \
     (UINT)(id), AfxSigCmdUI,          AFX_CMD_PFN(void(CCmdTarget::*)(CCmdUI*), &ThisClass::memberFxn), \
     nullptr},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                                    \
    {WM_COMMAND,     CN_UPDATE_COMMAND_UI, (UINT)(id),                                                       \
     (UINT)(idLast), AfxSigCmdUI,          AFX_CMD_PFN(void(CCmdTarget::*)(CCmdUI*), &ThisClass::memberFxn), \
     nullptr},
// The WORD cast matches the 16 bits in which WM_COMMAND carries the notification code. With
// BN_CLICKED, which is 0 like CN_COMMAND, the entry has the same form as one made by ON_COMMAND.
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                   \
    {WM_COMMAND, (WORD)(wNotifyCode), (UINT)(id),                                                \
     (UINT)(id), AfxSigCmd_v,         AFX_CMD_PFN(void(CCmdTarget::*)(), &ThisClass::memberFxn), \
     nullptr},
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                                             \
    {WM_COMMAND,     (WORD)(wNotifyCode), (UINT)(id),                                                    \
     (UINT)(idLast), AfxSigCmd_RANGE,     AFX_CMD_PFN(void(CCmdTarget::*)(UINT), &ThisClass::memberFxn), \
     nullptr},
// Notification codes are mostly negative and are stored as 16 bits: NM_CLICK, -2, becomes 0xFFFE.
// The code in NMHDR must be cut to a WORD in the same way before it is compared.
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                                         \
    {WM_NOTIFY,  (WORD)(int)(wNotifyCode), (UINT)(id),                                                                \
     (UINT)(id), AfxSigNotify_v,           AFX_CMD_PFN(void(CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::memberFxn), \
     nullptr},
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                           \
    {WM_NOTIFY,                                                                       \
     (WORD)(int)(wNotifyCode),                                                        \
     (UINT)(id),                                                                      \
     (UINT)(idLast),                                                                  \
     AfxSigNotify_RANGE,                                                              \
     AFX_CMD_PFN(void(CCmdTarget::*)(UINT, NMHDR*, LRESULT*), &ThisClass::memberFxn), \
     nullptr},
// Combines the id argument of the range form with a BOOL result, so the handler can also decline
// the notification.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                                       \
    {WM_NOTIFY,       (WORD)(int)(wNotifyCode),                                                        \
     (UINT)(id),      (UINT)(id),                                                                      \
     AfxSigNotify_EX, AFX_CMD_PFN(BOOL(CCmdTarget::*)(UINT, NMHDR*, LRESULT*), &ThisClass::memberFxn), \
     nullptr},
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                                         \
    {WM_NOTIFY,       (WORD)(int)(wNotifyCode),                                                        \
     (UINT)(id),      (UINT)(idLast),                                                                  \
     AfxSigNotify_EX, AFX_CMD_PFN(BOOL(CCmdTarget::*)(UINT, NMHDR*, LRESULT*), &ThisClass::memberFxn), \
     nullptr},

// Notifications handled by the control that sent them.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)              \
    {WM_REFLECT_BASE + WM_COMMAND,                              \
     (WORD)(wNotifyCode),                                       \
     0,                                                         \
     0,                                                         \
     AfxSigCmd_v,                                               \
     AFX_CMD_PFN(void(CCmdTarget::*)(), &ThisClass::memberFxn), \
     nullptr},
// The ids are 0 because the control handles its own notification and has no child to tell apart.
// The message is 0xBC00 + 0x0111 = 0xBD11, so it cannot match an ordinary WM_COMMAND entry.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)           \
    {WM_REFLECT_BASE + WM_COMMAND,                              \
     (WORD)(wNotifyCode),                                       \
     0,                                                         \
     0,                                                         \
     AfxSigCmd_b,                                               \
     AFX_CMD_PFN(BOOL(CCmdTarget::*)(), &ThisClass::memberFxn), \
     nullptr},
// Stored as 0xBC00 + 0x004E = 0xBC4E, with the code cut to 16 bits as in ON_NOTIFY.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                               \
    {WM_REFLECT_BASE + WM_NOTIFY,                                               \
     (WORD)(int)(wNotifyCode),                                                  \
     0,                                                                         \
     0,                                                                         \
     AfxSigNotify_v,                                                            \
     AFX_CMD_PFN(void(CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::memberFxn), \
     nullptr},
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                            \
    {WM_REFLECT_BASE + WM_NOTIFY,                                               \
     (WORD)(int)(wNotifyCode),                                                  \
     0,                                                                         \
     0,                                                                         \
     AfxSigNotify_b,                                                            \
     AFX_CMD_PFN(BOOL(CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::memberFxn), \
     nullptr},
// The handler's name is fixed: the class must have a CtlColor of this signature. It takes no
// CWnd*, as the control being coloured is the object itself.
#define ON_WM_CTLCOLOR_REFLECT() \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, AfxSig_hbr_D_u, HBRUSH(CWnd::*)(CDC*, UINT), &ThisClass::CtlColor)
#define ON_WM_DRAWITEM_REFLECT()                                                                    \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM, AfxSig_v_DRAWITEM, void(CWnd::*)(LPDRAWITEMSTRUCT), \
                 &ThisClass::DrawItem)
#define ON_WM_MEASUREITEM_REFLECT()                                                                          \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_MEASUREITEM, AfxSig_v_MEASUREITEM, void(CWnd::*)(LPMEASUREITEMSTRUCT), \
                 &ThisClass::MeasureItem)
// No CScrollBar* is passed, unlike ON_WM_HSCROLL, since the receiving control is the one that
// scrolled.
#define ON_WM_HSCROLL_REFLECT() \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, AfxSig_v_u_u, void(CWnd::*)(UINT, UINT), &ThisClass::HScroll)
#define ON_WM_VSCROLL_REFLECT() \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, AfxSig_v_u_u, void(CWnd::*)(UINT, UINT), &ThisClass::VScroll)

// User-defined and registered messages.
#define ON_MESSAGE(message, memberFxn) \
    AFX_WM_ENTRY(message, AfxSig_l_w_l, LRESULT (CWnd::*)(WPARAM, LPARAM), &ThisClass::memberFxn)
// 0xC000 is where the range of registered messages begins and serves as a marker; the real number
// is read through the pointer. The variable must therefore live as long as the table and be set
// before the message is looked up.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                                          \
    {0xC000,           0, 0, 0, AfxSig_l_w_l, AFX_CMD_PFN(LRESULT(CWnd::*)(WPARAM, LPARAM), &ThisClass::memberFxn), \
     &nMessageVariable},

// Control notification shorthands.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
// Push buttons send this code and the two focus codes below only when they have the BS_NOTIFY
// style.
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
// A single-line edit also sends this when the program sets its text, which is why SetControlText
// in DDX.cpp skips unchanged text.
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
// Sent before the altered text is drawn, whereas EN_CHANGE follows the drawing.
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
// Tells that input was cut at the edit's limit, such as the one DDV_MaxChars sets.
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)
// Sent for the user's choices and not for CB_SETCURSEL, so code that sets the index must do any
// follow-up work itself. The edit field may still hold the old text at this point.
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
// Needs an edit field, so a drop-down list does not send it.
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
// Comes only from a CBS_SIMPLE combo box; in the other types a double click would already have
// closed the list.
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
// List boxes need the LBS_NOTIFY style for this and for LBN_DBLCLK. Setting the selection with
// LB_SETCURSEL does not send it.
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
// A static control reports clicks only with the SS_NOTIFY style.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// Window messages.
#define ON_WM_CREATE() AFX_WM_ENTRY(WM_CREATE, AfxSig_i_CREATE, int (CWnd::*)(LPCREATESTRUCT), &ThisClass::OnCreate)
// Returning FALSE makes the creation of the window fail; OnCreate does the same by returning -1.
#define ON_WM_NCCREATE() \
    AFX_WM_ENTRY(WM_NCCREATE, AfxSig_b_CREATE, BOOL (CWnd::*)(LPCREATESTRUCT), &ThisClass::OnNcCreate)
// Child windows still exist at this point, so their contents can be read here.
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, AfxSig_v_v, void (CWnd::*)(), &ThisClass::OnDestroy)
// The last message a window gets, after its children are gone.
#define ON_WM_NCDESTROY() AFX_WM_ENTRY(WM_NCDESTROY, AfxSig_v_v, void (CWnd::*)(), &ThisClass::OnNcDestroy)
// The handler must validate the area, normally through BeginPaint, or Windows keeps sending the
// message.
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, AfxSig_v_v, void (CWnd::*)(), &ThisClass::OnPaint)
#define ON_WM_NCPAINT() AFX_WM_ENTRY(WM_NCPAINT, AfxSig_v_v, void (CWnd::*)(), &ThisClass::OnNcPaint)
#define ON_WM_ERASEBKGND() AFX_WM_ENTRY(WM_ERASEBKGND, AfxSig_b_D, BOOL (CWnd::*)(CDC*), &ThisClass::OnEraseBkgnd)
// A minimized window reports a width and height of 0, so layout code must cope with an empty area.
#define ON_WM_SIZE() AFX_WM_ENTRY(WM_SIZE, AfxSig_v_u_i_i, void (CWnd::*)(UINT, int, int), &ThisClass::OnSize)
#define ON_WM_MOVE() AFX_WM_ENTRY(WM_MOVE, AfxSig_v_i_i, void (CWnd::*)(int, int), &ThisClass::OnMove)
// The rectangle is in screen coordinates, and changes made to it alter the size being dragged.
#define ON_WM_SIZING() AFX_WM_ENTRY(WM_SIZING, AfxSig_v_u_RECT, void (CWnd::*)(UINT, LPRECT), &ThisClass::OnSizing)
#define ON_WM_MOVING() AFX_WM_ENTRY(WM_MOVING, AfxSig_v_u_RECT, void (CWnd::*)(UINT, LPRECT), &ThisClass::OnMoving)
#define ON_WM_TIMER() AFX_WM_ENTRY(WM_TIMER, AfxSig_v_up, void (CWnd::*)(UINT_PTR), &ThisClass::OnTimer)
#define ON_WM_LBUTTONDOWN() \
    AFX_WM_ENTRY(WM_LBUTTONDOWN, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), &ThisClass::OnLButtonDown)
#define ON_WM_LBUTTONUP() \
    AFX_WM_ENTRY(WM_LBUTTONUP, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), &ThisClass::OnLButtonUp)
// Requires the CS_DBLCLKS class style and takes the place of the second button-down: the order is
// down, up, double click, up.
#define ON_WM_LBUTTONDBLCLK() \
    AFX_WM_ENTRY(WM_LBUTTONDBLCLK, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), &ThisClass::OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() \
    AFX_WM_ENTRY(WM_RBUTTONDOWN, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), &ThisClass::OnRButtonDown)
#define ON_WM_RBUTTONUP() \
    AFX_WM_ENTRY(WM_RBUTTONUP, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), &ThisClass::OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() \
    AFX_WM_ENTRY(WM_RBUTTONDBLCLK, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), &ThisClass::OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() \
    AFX_WM_ENTRY(WM_MBUTTONDOWN, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), &ThisClass::OnMButtonDown)
#define ON_WM_MBUTTONUP() \
    AFX_WM_ENTRY(WM_MBUTTONUP, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), &ThisClass::OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() \
    AFX_WM_ENTRY(WM_MBUTTONDBLCLK, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), &ThisClass::OnMButtonDblClk)
#define ON_WM_MOUSEMOVE() \
    AFX_WM_ENTRY(WM_MOUSEMOVE, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), &ThisClass::OnMouseMove)
// Has to be requested with TrackMouseEvent, and each request yields one message. The same holds
// for ON_WM_MOUSELEAVE.
#define ON_WM_MOUSEHOVER() \
    AFX_WM_ENTRY(WM_MOUSEHOVER, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), &ThisClass::OnMouseHover)
#define ON_WM_MOUSELEAVE() AFX_WM_ENTRY(WM_MOUSELEAVE, AfxSig_v_v, void (CWnd::*)(), &ThisClass::OnMouseLeave)
// The point is in screen coordinates, unlike that of the button and move messages.
#define ON_WM_MOUSEWHEEL() \
    AFX_WM_ENTRY(WM_MOUSEWHEEL, AfxSig_b_u_s_p, BOOL (CWnd::*)(UINT, short, CPoint), &ThisClass::OnMouseWheel)
#define ON_WM_MOUSEHWHEEL() \
    AFX_WM_ENTRY(WM_MOUSEHWHEEL, AfxSig_v_u_s_p, void (CWnd::*)(UINT, short, CPoint), &ThisClass::OnMouseHWheel)
#define ON_WM_MOUSEACTIVATE() \
    AFX_WM_ENTRY(WM_MOUSEACTIVATE, AfxSig_i_W_u_u, int (CWnd::*)(CWnd*, UINT, UINT), &ThisClass::OnMouseActivate)
#define ON_WM_NCHITTEST() AFX_WM_ENTRY(WM_NCHITTEST, AfxSig_l_p, LRESULT (CWnd::*)(CPoint), &ThisClass::OnNcHitTest)
// In this non-client group the UINT is a hit-test code such as HTCAPTION, not key flags, and the
// point is in screen coordinates.
#define ON_WM_NCLBUTTONDOWN() \
    AFX_WM_ENTRY(WM_NCLBUTTONDOWN, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), &ThisClass::OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() \
    AFX_WM_ENTRY(WM_NCLBUTTONUP, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), &ThisClass::OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() \
    AFX_WM_ENTRY(WM_NCLBUTTONDBLCLK, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), &ThisClass::OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() \
    AFX_WM_ENTRY(WM_NCRBUTTONDOWN, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), &ThisClass::OnNcRButtonDown)
#define ON_WM_NCRBUTTONUP() \
    AFX_WM_ENTRY(WM_NCRBUTTONUP, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), &ThisClass::OnNcRButtonUp)
#define ON_WM_NCMOUSEMOVE() \
    AFX_WM_ENTRY(WM_NCMOUSEMOVE, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), &ThisClass::OnNcMouseMove)
#define ON_WM_NCMOUSELEAVE() AFX_WM_ENTRY(WM_NCMOUSELEAVE, AfxSig_v_v, void (CWnd::*)(), &ThisClass::OnNcMouseLeave)
#define ON_WM_NCCALCSIZE() \
    AFX_WM_ENTRY(WM_NCCALCSIZE, AfxSig_v_b_NCCALC, void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*), &ThisClass::OnNcCalcSize)
// When the argument is FALSE, returning FALSE keeps the window from being shown as inactive.
#define ON_WM_NCACTIVATE() AFX_WM_ENTRY(WM_NCACTIVATE, AfxSig_b_b, BOOL (CWnd::*)(BOOL), &ThisClass::OnNcActivate)
// Returning TRUE ends the processing, so a handler that sets its own cursor must do so or the
// default may replace it.
#define ON_WM_SETCURSOR() \
    AFX_WM_ENTRY(WM_SETCURSOR, AfxSig_b_W_u_u, BOOL (CWnd::*)(CWnd*, UINT, UINT), &ThisClass::OnSetCursor)
// The three numbers are the virtual key, the repeat count and the flags. A held key may arrive as
// one message with a count above 1.
#define ON_WM_KEYDOWN() \
    AFX_WM_ENTRY(WM_KEYDOWN, AfxSig_v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), &ThisClass::OnKeyDown)
#define ON_WM_KEYUP() AFX_WM_ENTRY(WM_KEYUP, AfxSig_v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), &ThisClass::OnKeyUp)
#define ON_WM_CHAR() AFX_WM_ENTRY(WM_CHAR, AfxSig_v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), &ThisClass::OnChar)
// Sent for keys pressed with Alt and for F10. Default processing turns these into menu access,
// which is lost if the handler does not pass them on.
#define ON_WM_SYSKEYDOWN() \
    AFX_WM_ENTRY(WM_SYSKEYDOWN, AfxSig_v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), &ThisClass::OnSysKeyDown)
#define ON_WM_SYSKEYUP() \
    AFX_WM_ENTRY(WM_SYSKEYUP, AfxSig_v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), &ThisClass::OnSysKeyUp)
#define ON_WM_SYSCHAR() \
    AFX_WM_ENTRY(WM_SYSCHAR, AfxSig_v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), &ThisClass::OnSysChar)
// Fits the keyboard tag because its parameters split the same way: wParam is the hot key's id, and
// the halves of lParam are the modifiers and the virtual key.
#define ON_WM_HOTKEY() AFX_WM_ENTRY(WM_HOTKEY, AfxSig_v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), &ThisClass::OnHotKey)
// The message holds just 16 bits of position, so ranges above 65535 need GetScrollInfo during
// thumb tracking.
#define ON_WM_HSCROLL() \
    AFX_WM_ENTRY(WM_HSCROLL, AfxSig_v_u_u_W, void (CWnd::*)(UINT, UINT, CScrollBar*), &ThisClass::OnHScroll)
#define ON_WM_VSCROLL() \
    AFX_WM_ENTRY(WM_VSCROLL, AfxSig_v_u_u_W, void (CWnd::*)(UINT, UINT, CScrollBar*), &ThisClass::OnVScroll)
#define ON_WM_CTLCOLOR() \
    AFX_WM_ENTRY(WM_CTLCOLOR, AfxSig_hbr_D_W_u, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), &ThisClass::OnCtlColor)
#define ON_WM_DRAWITEM() \
    AFX_WM_ENTRY(WM_DRAWITEM, AfxSig_v_i_DRAWITEM, void (CWnd::*)(int, LPDRAWITEMSTRUCT), &ThisClass::OnDrawItem)
// For list and combo boxes this can arrive before WM_INITDIALOG, so the handler must not count on
// work done there.
#define ON_WM_MEASUREITEM()                                                                        \
    AFX_WM_ENTRY(WM_MEASUREITEM, AfxSig_v_i_MEASUREITEM, void (CWnd::*)(int, LPMEASUREITEMSTRUCT), \
                 &ThisClass::OnMeasureItem)
// The CWnd here is the one losing the focus, while in ON_WM_KILLFOCUS it is the one gaining it.
// Either message may carry a null handle.
#define ON_WM_SETFOCUS() AFX_WM_ENTRY(WM_SETFOCUS, AfxSig_v_W, void (CWnd::*)(CWnd*), &ThisClass::OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_WM_ENTRY(WM_KILLFOCUS, AfxSig_v_W, void (CWnd::*)(CWnd*), &ThisClass::OnKillFocus)
// Also sent when the window itself calls ReleaseCapture, so clean-up placed here must stand being
// reached that way.
#define ON_WM_CAPTURECHANGED() \
    AFX_WM_ENTRY(WM_CAPTURECHANGED, AfxSig_v_W, void (CWnd::*)(CWnd*), &ThisClass::OnCaptureChanged)
// Default processing destroys the window; a handler that does not pass the message on keeps it
// open.
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, AfxSig_v_v, void (CWnd::*)(), &ThisClass::OnClose)
#define ON_WM_CANCELMODE() AFX_WM_ENTRY(WM_CANCELMODE, AfxSig_v_v, void (CWnd::*)(), &ThisClass::OnCancelMode)
#define ON_WM_SHOWWINDOW() \
    AFX_WM_ENTRY(WM_SHOWWINDOW, AfxSig_v_b_u, void (CWnd::*)(BOOL, UINT), &ThisClass::OnShowWindow)
#define ON_WM_ACTIVATE() \
    AFX_WM_ENTRY(WM_ACTIVATE, AfxSig_v_u_W_b, void (CWnd::*)(UINT, CWnd*, BOOL), &ThisClass::OnActivate)
#define ON_WM_ACTIVATEAPP() \
    AFX_WM_ENTRY(WM_ACTIVATEAPP, AfxSig_v_b_dw, void (CWnd::*)(BOOL, DWORD), &ThisClass::OnActivateApp)
// Can arrive before WM_NCCREATE, so the handler should not rely on anything set up during
// creation.
#define ON_WM_GETMINMAXINFO() \
    AFX_WM_ENTRY(WM_GETMINMAXINFO, AfxSig_v_MINMAX, void (CWnd::*)(MINMAXINFO*), &ThisClass::OnGetMinMaxInfo)
// Default processing is what sends WM_SIZE and WM_MOVE, and they stop if the handler does not pass
// this on.
#define ON_WM_WINDOWPOSCHANGED() \
    AFX_WM_ENTRY(WM_WINDOWPOSCHANGED, AfxSig_v_POS, void (CWnd::*)(WINDOWPOS*), &ThisClass::OnWindowPosChanged)
#define ON_WM_WINDOWPOSCHANGING() \
    AFX_WM_ENTRY(WM_WINDOWPOSCHANGING, AfxSig_v_POS, void (CWnd::*)(WINDOWPOS*), &ThisClass::OnWindowPosChanging)
#define ON_WM_STYLECHANGED() \
    AFX_WM_ENTRY(WM_STYLECHANGED, AfxSig_v_i_STYLE, void (CWnd::*)(int, LPSTYLESTRUCT), &ThisClass::OnStyleChanged)
// Changes to the structure take effect here, as the style is not yet applied; in
// ON_WM_STYLECHANGED it already is.
#define ON_WM_STYLECHANGING() \
    AFX_WM_ENTRY(WM_STYLECHANGING, AfxSig_v_i_STYLE, void (CWnd::*)(int, LPSTYLESTRUCT), &ThisClass::OnStyleChanging)
// A menu asked for by keyboard gives the point (-1, -1), so the handler has to choose a position
// itself.
#define ON_WM_CONTEXTMENU() \
    AFX_WM_ENTRY(WM_CONTEXTMENU, AfxSig_v_W_p, void (CWnd::*)(CWnd*, CPoint), &ThisClass::OnContextMenu)
// Windows uses the low four bits of the command itself. Mask with 0xFFF0 before comparing: 0xF012
// becomes 0xF010, which is SC_MOVE.
#define ON_WM_SYSCOMMAND() \
    AFX_WM_ENTRY(WM_SYSCOMMAND, AfxSig_v_u_l, void (CWnd::*)(UINT, LPARAM), &ThisClass::OnSysCommand)
#define ON_WM_DROPFILES() AFX_WM_ENTRY(WM_DROPFILES, AfxSig_v_DROP, void (CWnd::*)(HDROP), &ThisClass::OnDropFiles)
#define ON_WM_SETTINGCHANGE() \
    AFX_WM_ENTRY(WM_SETTINGCHANGE, AfxSig_v_u_sz, void (CWnd::*)(UINT, LPCTSTR), &ThisClass::OnSettingChange)
#define ON_WM_SYSCOLORCHANGE() \
    AFX_WM_ENTRY(WM_SYSCOLORCHANGE, AfxSig_v_v, void (CWnd::*)(), &ThisClass::OnSysColorChange)
// DDX_Radio sends this message to recognise radio buttons, so a handler in a radio button class
// must keep DLGC_RADIOBUTTON in its result or the button is left out of the count.
#define ON_WM_GETDLGCODE() AFX_WM_ENTRY(WM_GETDLGCODE, AfxSig_u_v, UINT (CWnd::*)(), &ThisClass::OnGetDlgCode)
#define ON_WM_ENABLE() AFX_WM_ENTRY(WM_ENABLE, AfxSig_v_b, void (CWnd::*)(BOOL), &ThisClass::OnEnable)
#define ON_WM_INITMENU() AFX_WM_ENTRY(WM_INITMENU, AfxSig_v_M, void (CWnd::*)(CMenu*), &ThisClass::OnInitMenu)
#define ON_WM_INITMENUPOPUP() \
    AFX_WM_ENTRY(WM_INITMENUPOPUP, AfxSig_v_M_u_b, void (CWnd::*)(CMenu*, UINT, BOOL), &ThisClass::OnInitMenuPopup)
#define ON_WM_MDIACTIVATE() \
    AFX_WM_ENTRY(WM_MDIACTIVATE, AfxSig_v_b_W_W, void (CWnd::*)(BOOL, CWnd*, CWnd*), &ThisClass::OnMDIActivate)
#define ON_WM_PRINTCLIENT() \
    AFX_WM_ENTRY(WM_PRINTCLIENT, AfxSig_l_D_u, LRESULT (CWnd::*)(CDC*, UINT), &ThisClass::OnPrintClient)
// Flags of 0xFFFF with a null menu mean that the menu was closed, so the handle must be tested
// before use.
#define ON_WM_MENUSELECT() \
    AFX_WM_ENTRY(WM_MENUSELECT, AfxSig_v_u_u_M, void (CWnd::*)(UINT, UINT, HMENU), &ThisClass::OnMenuSelect)
