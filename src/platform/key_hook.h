#pragma once
#include <Qt>
#include <functional>

class QKeyEvent;

namespace vesdra {

// A plain key: pressed with no Ctrl, Alt or Meta (Shift and the keypad do
// not count, so Shift+Enter is Enter and keypad Enter is Enter). The keys
// that lists, slots, grids and dialogs answer of their own are plain keys,
// and only those; a key that is not plain is left to the control, to the
// menus' access keys and shortcuts, and to the key hook below (which sees
// keys with Alt, never a plain one).
[[nodiscard]] bool PlainKey(const QKeyEvent& key);
// Enter (either key) as a plain key.
[[nodiscard]] bool PlainEnter(const QKeyEvent& key);

// Shift masks of a key event.
inline constexpr int vbShiftMask = 1;
inline constexpr int vbCtrlMask = 2;
inline constexpr int vbAltMask = 4;

// The one application-wide key path of the forms: every key press that holds
// Alt (never a plain key) reaches the handler as (Shift, KeyCode) before menu mnemonics and
// shortcuts see it; when the handler returns true the key is consumed.
// The handler is asked once per key press, at the widget that has the focus
// (or the active window when nothing has), whichever form it belongs to.
using KeyHandler = std::function<bool(int shift, int keyCode)>;

// Installs the hook on the running QApplication on first use and sets its
// handler; an empty function removes the handler.
void SetKeyHandler(KeyHandler handler);

// Shift mask of Qt modifiers: Shift 1, Ctrl 2, Alt 4, added.
[[nodiscard]] int VbShiftMask(Qt::KeyboardModifiers modifiers);
// KeyCode of a Qt key: letters as upper-case ASCII (A = 65), digits 48-57,
// F1 = 112 ..., Return 13, Escape 27, Space 32, arrows 37-40, ...; 0 for
// keys without a code.
[[nodiscard]] int VbKeyCode(int qtKey);

} // namespace vesdra
