#include "platform/list_keys.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>

namespace vesdra {

bool EntradaElegida(const QListWidget& lista)
{
    const QListWidgetItem* actual = lista.currentItem();
    return actual && actual->isSelected();
}

void ElegirEntrada(QListWidget& lista, int fila)
{
    const QModelIndex indice = lista.model()->index(fila, 0, lista.rootIndex());
    if (!indice.isValid())
        return;
    lista.selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect);
    lista.scrollTo(indice);
}

namespace {

constexpr char kTeclasPropias[] = "vesdraTeclasLista";

bool EsEnter(const QKeyEvent& k)
{
    return k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter;
}

// Ctrl, Alt or Meta held: the key is not one of the list keys.
bool ConModificador(const QKeyEvent& k)
{
    return (k.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != Qt::NoModifier;
}

class TeclasLista : public QObject
{
public:
    explicit TeclasLista(QListWidget& lista) : QObject(&lista), lista_(lista)
    {
        lista.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &lista_ || event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* k = static_cast<QKeyEvent*>(event);
        if (ConModificador(*k))
            return QObject::eventFilter(watched, event);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (EntradaElegida(lista_))
                return QObject::eventFilter(watched, event);
            ElegirEntrada(lista_, lista_.currentRow() >= 0 ? lista_.currentRow() : 0);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (lista_.currentItem() && !EntradaElegida(lista_)) {
                ElegirEntrada(lista_, lista_.currentRow());
                return true;
            }
            return QObject::eventFilter(watched, event); // the list moves and chooses
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            Mover(*k);
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    // The list moves as it does, then chooses the entry it stands on: a move
    // that stays where the list stood chooses that entry. From no entry at
    // all End chooses the last, the others the first.
    void Mover(QKeyEvent& k)
    {
        if (lista_.count() == 0)
            return;
        if (!lista_.currentIndex().isValid()) {
            ElegirEntrada(lista_, k.key() == Qt::Key_End ? lista_.count() - 1 : 0);
            return;
        }
        // The list's own handling, past the filters and without passing the
        // key on to the form.
        static_cast<QObject&>(lista_).event(&k);
        if (lista_.currentItem() && !EntradaElegida(lista_))
            ElegirEntrada(lista_, lista_.currentRow());
    }

    QListWidget& lista_;
};

class FiltroTeclas : public QObject
{
public:
    // `seguir`: the key goes on after the action (Enter only), else it is
    // taken (Enter and Space).
    FiltroTeclas(QListWidget& lista, std::function<void(int)> accion, bool seguir = false)
        : QObject(&lista), lista_(lista), accion_(std::move(accion)), seguir_(seguir)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &lista_ || event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* k = static_cast<const QKeyEvent*>(event);
        const bool tecla = EsEnter(*k) || (!seguir_ && k->key() == Qt::Key_Space);
        const bool sinModificador = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const int fila = lista_.currentRow();
        if (!tecla || !sinModificador || fila < 0 || !EntradaElegida(lista_))
            return QObject::eventFilter(watched, event);
        accion_(fila);
        return !seguir_;
    }

private:
    QListWidget& lista_;
    std::function<void(int)> accion_;
    bool seguir_;
};

} // namespace

void ListKeys(QListWidget& lista)
{
    if (lista.property(kTeclasPropias).isValid())
        return;
    lista.setProperty(kTeclasPropias, false);
    new TeclasLista(lista);
}

void OwnListKeys(QListWidget& lista)
{
    lista.setProperty(kTeclasPropias, true);
}

void PulsarComoDobleClic(QListWidget& lista, std::function<void(int fila)> accion)
{
    ListKeys(lista);
    lista.installEventFilter(new FiltroTeclas(lista, std::move(accion)));
}

void TakeEntryOnEnter(QListWidget& lista, std::function<void(int fila)> accion)
{
    ListKeys(lista);
    lista.installEventFilter(new FiltroTeclas(lista, std::move(accion), true));
}

} // namespace vesdra
