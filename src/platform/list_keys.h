#pragma once
#include <functional>

class QListWidget;

namespace vesdra {

// The keys every list answers alike, so that the entry highlighted is
// always the one chosen:
// - Up, Down, Home, End, Page Up and Page Down choose the entry they move
//   to, also when it is the entry the list already stands on.
// - A list that stands on an entry without choosing it (a list just given
//   the keyboard shows its focus frame there) takes the first Up or Down
//   as choosing that entry, and so Enter: the key then goes no further, so
//   a dialog's default button is never pressed for an entry the user did
//   not choose. In a list with nothing to stand on, Enter chooses its first
//   entry, and in an empty list it does nothing.
// - Enter on an entry chosen is left to the list and its form (an action
//   of its own, or the dialog's default button).
// Shift is taken as no modifier; keys with Ctrl or Alt are left alone.
// Made once per list (later calls do nothing); a list that answers these
// keys by rules of its own (the folder list) is left alone.
void ListKeys(QListWidget& lista);

// Marks a list that answers the list keys by rules of its own, so that
// ListKeys leaves it alone.
void OwnListKeys(QListWidget& lista);

// Whether the list has an entry chosen: the one it stands on, selected.
[[nodiscard]] bool EntradaElegida(const QListWidget& lista);
// Row `fila` (0-based) chosen alone and shown; a row not there is ignored.
void ElegirEntrada(QListWidget& lista, int fila);

// Enter (either key) or Space on a list whose current entry is selected
// does what a double-click on that entry does: `accion` is called with the
// entry's row (0-based) and the key goes no further. Without a selected
// entry, or with Ctrl or Alt held, the key is left to the list, which
// answers it as ListKeys says (Space, and Enter, choose the entry it stands
// on). Also makes the list answer ListKeys.
void PulsarComoDobleClic(QListWidget& lista, std::function<void(int fila)> accion);

// Enter (either key) on a list whose current entry is selected first takes
// that entry (`accion` with its row, 0-based), then goes on to the dialog,
// which presses its default button: the entry chosen is the one the button
// acts on. Space, and Enter with no entry chosen (ListKeys: it chooses the
// entry the list stands on) or with Ctrl or Alt, are left as they are. Also
// makes the list answer ListKeys.
void TakeEntryOnEnter(QListWidget& lista, std::function<void(int fila)> accion);

} // namespace vesdra
