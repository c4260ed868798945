#pragma once
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

#include "app/registro_vistas.h"
#include "common/process_state.h"
#include "platform/messages.h"
#include "shell/frm_menu.h"
#include "shell/mdi_fixture.h"
#include "views/waves/frm_new_ondas.h"
#include "x11_iconify.h"

// What the window tests share: the program under openbox, and keys and
// looks as the window system gives them.
namespace vesdra {

// A window manager round trip waits with the suite's deadline.
inline constexpr int kPlazo = test::kEventDeadlineMs;

// The share of a window's pixels that the screen shows as the window itself
// draws them: 1 when it is whole in front, 0 when it is out of sight.
inline double PartVisible(QWidget& w)
{
    const QImage propia = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origen = w.mapToGlobal(QPoint(0, 0));
    const QImage pantalla = QGuiApplication::primaryScreen()
                                ->grabWindow(0, origen.x(), origen.y(), w.width(), w.height())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
    if (pantalla.size() != propia.size() || propia.isNull())
        return 0;
    qint64 iguales = 0;
    for (int y = 0; y < propia.height(); ++y)
        for (int x = 0; x < propia.width(); ++x)
            iguales += propia.pixel(x, y) == pantalla.pixel(x, y);
    return static_cast<double>(iguales) / (static_cast<double>(propia.width()) * propia.height());
}

inline bool EnPantallaConTeclado(QWidget& w)
{
    return w.isVisible() && !w.isMinimized() && QGuiApplication::focusWindow() == w.windowHandle() &&
           PartVisible(w) > 0.9;
}

// Minimises a window as its title bar's button or a task bar does: asking
// the window manager, which tells the program afterwards.
inline void MinimizarComoElGestor(QWidget& w)
{
    ASSERT_TRUE(test::IconifyWindow(static_cast<unsigned long>(w.winId())));
}

// A key as the window system hands it: to the window holding the keyboard.
inline void Pulsar(Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // The window manager hands the keyboard over a moment after a window
    // goes.
    (void)test::WaitFor([] { return QGuiApplication::focusWindow() != nullptr; });
    QWindow* ventana = QGuiApplication::focusWindow();
    ASSERT_NE(ventana, nullptr);
    QTest::keyClick(ventana, tecla, mods);
}

// Runs `mirar` inside the loop of the next modal dialog shown (a message box
// or a common dialog), once it is shown.
class AlAparecer : public QObject
{
public:
    explicit AlAparecer(std::function<void(QDialog&)> mirar) : mirar_(std::move(mirar))
    {
        qApp->installEventFilter(this);
    }
    ~AlAparecer() override { qApp->removeEventFilter(this); }
    bool Visto() const { return visto_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* d = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && d && d->isWindow() && !visto_) {
            visto_ = true;
            QPointer<QDialog> caja(d);
            QTimer::singleShot(0, this, [this, caja] {
                if (caja)
                    mirar_(*caja);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QDialog&)> mirar_;
    bool visto_{false};
};

// The program on the bundled sample and its template, its window shown and
// active under openbox, the boxes real.
class BajoGestor : public test::MdiTest
{
protected:
    void SetUp() override
    {
        MdiTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(CopiarIconos());
        RegistrarVistas();
        Arrancar(test::MuestraDat() + QLatin1Char(' ') + CopiarMuestraCnf());
        ASSERT_TRUE(Registro().RegistroAbierto);
        principal_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal_.get(), kPlazo));
        SetMsgBoxHandler({});
    }
    void TearDown() override
    {
        // The recorder of the fixture restores the handler it found.
        MdiTest::TearDown();
    }

    // The waveform dialog by its key, two channels chosen by keys, then
    // `boton` (Individualmente or Conjuntamente) clicked.
    void AbrirOndas(QPushButton* frmNewOndas::*boton)
    {
        Pulsar(Qt::Key_F4);
        ASSERT_TRUE(test::WaitFor([] { return NewOndasCargado() && NewOndas().isActiveWindow(); }));
        frmNewOndas& d = NewOndas();
        d.List1->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 2; ++i) {
            Pulsar(Qt::Key_Down);
            Pulsar(Qt::Key_Return);
        }
        QTest::mouseClick(d.*boton, Qt::LeftButton);
        Procesar();
    }
};

} // namespace vesdra
