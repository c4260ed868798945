#include "platform/list_keys.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>

#include "platform/key_hook.h"

namespace vesdra {

bool EntryChosen(const QListWidget& list)
{
    const QListWidgetItem* current = list.currentItem();
    return current && current->isSelected();
}

void ChooseEntry(QListWidget& list, int row)
{
    const QModelIndex index = list.model()->index(row, 0, list.rootIndex());
    if (!index.isValid())
        return;
    list.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    list.scrollTo(index);
}

namespace {

constexpr char kOwnKeys[] = "vesdraListKeys";

class ListKeyFilter : public QObject
{
public:
    explicit ListKeyFilter(QListWidget& list) : QObject(&list), list_(list) { list.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &list_ || event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* k = static_cast<QKeyEvent*>(event);
        if (!PlainKey(*k))
            return QObject::eventFilter(watched, event);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (EntryChosen(list_))
                return QObject::eventFilter(watched, event);
            ChooseEntry(list_, list_.currentRow() >= 0 ? list_.currentRow() : 0);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            Move(*k);
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    // The list moves as it does from the entry it stands on, chosen or only
    // framed, then chooses the entry it stands on: a move that stays where
    // the list stood chooses that entry. From no entry at all End chooses
    // the last, the others the first.
    void Move(QKeyEvent& k)
    {
        if (list_.count() == 0)
            return;
        if (!list_.currentIndex().isValid()) {
            ChooseEntry(list_, k.key() == Qt::Key_End ? list_.count() - 1 : 0);
            return;
        }
        // The list's own handling, past the filters and without passing the
        // key on to the form.
        static_cast<QObject&>(list_).event(&k);
        if (list_.currentItem() && !EntryChosen(list_))
            ChooseEntry(list_, list_.currentRow());
    }

    QListWidget& list_;
};

class EnterActionFilter : public QObject
{
public:
    // `goOn`: the key goes on after the action (Enter only), else it is
    // taken (Enter and Space).
    EnterActionFilter(QListWidget& list, std::function<void(int)> action, bool goOn = false)
        : QObject(&list), list_(list), action_(std::move(action)), goOn_(goOn)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &list_ || event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* k = static_cast<const QKeyEvent*>(event);
        const bool key = PlainEnter(*k) || (!goOn_ && k->key() == Qt::Key_Space && PlainKey(*k));
        const int row = list_.currentRow();
        if (!key || row < 0 || !EntryChosen(list_))
            return QObject::eventFilter(watched, event);
        action_(row);
        return !goOn_;
    }

private:
    QListWidget& list_;
    std::function<void(int)> action_;
    bool goOn_;
};

} // namespace

void ListKeys(QListWidget& list)
{
    if (list.property(kOwnKeys).isValid())
        return;
    list.setProperty(kOwnKeys, false);
    new ListKeyFilter(list);
}

void OwnListKeys(QListWidget& list)
{
    list.setProperty(kOwnKeys, true);
}

// The action's filter and the list keys' may see a key in either order
// (the filter installed last is asked first): the action takes only Enter
// or Space on an entry chosen, which the list keys pass on, and the list
// keys take Enter only on an entry not chosen, which the action passes on.
void EnterAsDoubleClick(QListWidget& list, std::function<void(int row)> action)
{
    ListKeys(list);
    list.installEventFilter(new EnterActionFilter(list, std::move(action)));
}

void TakeEntryOnEnter(QListWidget& list, std::function<void(int row)> action)
{
    ListKeys(list);
    list.installEventFilter(new EnterActionFilter(list, std::move(action), true));
}

} // namespace vesdra
