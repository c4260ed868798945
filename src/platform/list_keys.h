#pragma once
#include <functional>

class QListWidget;

namespace vesdra {

// The keys every list answers alike, so that the entry highlighted is
// always the one chosen:
// - Up, Down, Home, End, Page Up and Page Down move from the entry the list
//   stands on, whether it is chosen or only framed (a list just given the
//   keyboard shows its focus frame on its first entry), and choose the
//   entry they move to; a move that stays where the list stood (Up on the
//   first entry, End on the last) chooses that entry. From no entry at all
//   End chooses the last entry, the others the first.
// - Enter on an entry the list only stands on chooses it and goes no
//   further, so a dialog's default button is never pressed for an entry the
//   user did not choose. In a list with nothing to stand on, Enter chooses
//   its first entry, and in an empty list it does nothing.
// - Enter on an entry chosen is left to the list and its form (an action
//   of its own, or the dialog's default button).
// Only plain keys (platform/key_hook.h) are these keys; the others are left
// to the list.
// Made once per list (later calls do nothing); a list that answers these
// keys by rules of its own (the folder list) is left alone.
void ListKeys(QListWidget& list);

// Marks a list that answers the list keys by rules of its own, so that
// ListKeys leaves it alone.
void OwnListKeys(QListWidget& list);

// Whether the list has an entry chosen: the one it stands on, selected.
[[nodiscard]] bool EntryChosen(const QListWidget& list);
// Row `row` (0-based) chosen alone and shown; a row not there is ignored.
void ChooseEntry(QListWidget& list, int row);

// Enter (either key) or Space, as plain keys, on a list whose current entry
// is selected does what a double-click on that entry does: `action` is
// called with the entry's row (0-based) and the key goes no further.
// Without a selected entry, or as a key that is not plain, the key is left
// to the list, which answers it as ListKeys says (Space, and Enter, choose
// the entry it stands on). Also makes the list answer ListKeys.
void EnterAsDoubleClick(QListWidget& list, std::function<void(int row)> action);

// Enter (either key, plain) on a list whose current entry is selected first
// takes that entry (`action` with its row, 0-based), then goes on to the
// dialog, which presses its default button: the entry chosen is the one the
// button acts on. Space, and Enter with no entry chosen (ListKeys: it
// chooses the entry the list stands on) or not plain, are left as they are.
// Also makes the list answer ListKeys.
void TakeEntryOnEnter(QListWidget& list, std::function<void(int row)> action);

} // namespace vesdra
