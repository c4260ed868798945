/*
 * Checks the program's message boxes, dialogs and phasor views under a window manager: where their
 * windows are placed, which widget holds the keyboard, and what their keys do. The parameterised
 * test takes each entry of kOrigenes in turn. It opens waveform windows for the first two entries,
 * runs the entry's preparation, then shows the box while an AlAparecer callback inspects the
 * QDialog from inside its loop, minimises it and answers it with Escape. Two fixture tests check
 * that a minimised template dialog returns with the main window as it was, and that either phasor
 * view's scroll bar keeps the keyboard while moving both views.
 */
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>

#include "analysis/frm_fasecuencias.h"
#include "analysis/frm_fases.h"
#include "analysis/frm_secuencias.h"
#include "app/registro_vistas.h"
#include "platform/elided_check_box.h"
#include "platform/mdi_forms.h"
#include "platform/picture_box.h"
#include "platform/scroll_bar.h"
#include "shell/frm_menu.h"
#include "shell/frm_plantilla.h"
#include "shell/language.h"
#include "shell/mdi_fixture.h"
#include "shell/menu_commands.h"
#include "views/waves/frm_new_ondas.h"
#include "views/waves/frm_todo_analog.h"
#include "views/waves/frm_ver_ondas.h"
#include "views/waves/waves_services.h"
#include "wm_fixture.h"
#include "x11_iconify.h"

namespace vesdra {
namespace {

// Where a box or dialog comes from, and the window it must stand in front of.
struct Origen {
    // Becomes the suffix of the test's name through the naming lambda of INSTANTIATE_TEST_SUITE_P,
    // so it must hold only letters, digits or underscores.
    const char* Nombre;
    // Runs before Dueno is called, so it can open the window that owns the box, as the template
    // entry does.
    std::function<void(BajoGestor&)> Preparar;
    // The window whose handle must be the box's transient parent.
    std::function<QWidget*()> Dueno;
    std::function<void()> Lanzar; // shows the box; returns when it is answered
};

// The test parameter is an index into kOrigenes.
class CajasBajoGestor : public BajoGestor, public ::testing::WithParamInterface<int>
{
};

QWidget* Principal()
{
    return VentanaAplicacion();
}

// The order matters: the test opens separate waveform windows for index 0 and the stacked view for
// index 1, so moving an entry gives it the wrong setup.
const Origen kOrigenes[] = {
    {"AViewsForwardButton", [](BajoGestor&) {}, Principal,
     [] {
         const auto ventanas = ondas::VentanasOndasAbiertas();
         // A failed ASSERT here returns only from the lambda, so the click is skipped and the test
         // fails later at the Visto check.
         ASSERT_FALSE(ventanas.empty());
         QTest::mouseClick(ventanas[0]->cmdadel, Qt::LeftButton);
     }},
    {"TheStackedViewsForwardButton", [](BajoGestor&) {}, Principal,
     [] {
         ASSERT_TRUE(test::WaitFor([] { return TodoAnalog() && TodoAnalog()->isVisible(); }));
         QTest::mouseClick(TodoAnalog()->cmdadel, Qt::LeftButton);
     }},
    {"TheTemplateDialogWithNoTemplateChosen",
     [](BajoGestor&) {
         MenuForm()->mnuPlantilla_Click();
         ASSERT_TRUE(test::WaitFor([] { return FormPlantilla() && FormPlantilla()->isActiveWindow(); }));
     },
     []() -> QWidget* { return FormPlantilla(); },
     [] { QTest::mouseClick(FormPlantilla()->cmdBuscar, Qt::LeftButton); }},
    {"TheOpenFileDialog", [](BajoGestor&) {}, Principal, [] { ComandoAbrirComtrade(); }},
};

// Every box and common dialog is a window of its own in front of the window
// it belongs to, with the keyboard; minimised from its title bar, it comes
// back at once (out of sight it would leave the program blocked, every click
// ignored); its keys answer it.
TEST_P(CajasBajoGestor, IsInFrontOfItsOwnerWithTheKeyboardAndNeverLost)
{
    const Origen& o = kOrigenes[GetParam()];
    // Opens waveform windows before Preparar runs, because the first two entries click a button on
    // those windows.
    if (GetParam() == 0) {
        ASSERT_NO_FATAL_FAILURE(AbrirOndas(&frmNewOndas::cmdOK));
    } else if (GetParam() == 1) {
        ASSERT_NO_FATAL_FAILURE(AbrirOndas(&frmNewOndas::cmdtodo));
    }
    // Wrapping the call in ASSERT_NO_FATAL_FAILURE stops the test when an ASSERT inside the lambda
    // failed, since that ASSERT only returned from the lambda.
    ASSERT_NO_FATAL_FAILURE(o.Preparar(*this));
    QWidget* dueno = o.Dueno();
    ASSERT_NE(dueno, nullptr);

    bool enFrente = false, vuelve = false, cerrada = false;
    QPointer<QDialog> vista;
    // Lanzar returns only once the box is answered, so every check has to run inside this callback
    // while the box is shown. The reject at the end lets Lanzar return even when Escape did not
    // close the box.
    AlAparecer mirar([&](QDialog& caja) {
        vista = &caja;
        enFrente = test::WaitFor([&] { return EnPantallaConTeclado(caja); });
        EXPECT_TRUE(caja.isWindow());
        EXPECT_EQ(caja.windowHandle()->transientParent(), dueno->windowHandle());
        MinimizarComoElGestor(caja);
        vuelve = test::WaitFor([&] { return EnPantallaConTeclado(caja); });
        Pulsar(Qt::Key_Escape);
        // A QPointer is used because the box may already be deleted once it has been answered.
        cerrada = test::WaitFor([&] { return vista.isNull() || !vista->isVisible(); });
        if (!cerrada && vista)
            vista->reject();
    });
    o.Lanzar();
    Procesar();
    ASSERT_TRUE(mirar.Visto()) << "no box or dialog was shown";
    EXPECT_TRUE(enFrente) << "not whole in front of its owner with the keyboard";
    EXPECT_TRUE(vuelve) << "lost once minimised";
    EXPECT_TRUE(cerrada) << "Escape did not answer it";
}

// The dialog forms, minimised by the window manager (which takes the main
// window with them), come back with the main window as it was.
TEST_F(BajoGestor, ADialogFormMinimisedComesBackWithTheMainWindow)
{
    // Saved before the dialog opens, so the restore can be compared against it afterwards.
    const bool maximizada = principal_->isMaximized();
    MenuForm()->mnuPlantilla_Click();
    ASSERT_TRUE(test::WaitFor([] { return FormPlantilla() && FormPlantilla()->isActiveWindow(); }));
    frmPlantilla& d = *FormPlantilla();
    ASSERT_TRUE(test::WaitFor([&] { return EnPantallaConTeclado(d); }));
    MinimizarComoElGestor(d);
    // The dialog counts as back only when it is on screen with the keyboard and the main window is
    // no longer minimised.
    EXPECT_TRUE(test::WaitFor([&] { return EnPantallaConTeclado(d) && !principal_->isMinimized(); }))
        << "dialog minimised " << d.isMinimized() << ", main window minimised " << principal_->isMinimized();
    EXPECT_EQ(principal_->isMaximized(), maximizada);
    Pulsar(Qt::Key_Escape);
    // The form is gone after Escape, so FormPlantilla() becomes null.
    EXPECT_TRUE(test::WaitFor([] { return FormPlantilla() == nullptr; }));
}

// The phasor and the sequence view opened together: a click on either
// view's scroll arrow, the other view in use, leaves that bar with the
// keyboard, and its keys move both views, each reading out its position.
TEST_F(BajoGestor, EitherPhasorScrollBarKeepsTheKeyboardAndMovesBothViews)
{
    MenuForm()->mnuFasores_Click();
    ASSERT_TRUE(test::WaitFor([] { return Fasecuencias() && Fasecuencias()->isActiveWindow(); }));
    Fasecuencias()->fas[0]->setChecked(true);
    Fasecuencias()->sec[0]->setChecked(true);
    QTest::mouseClick(Fasecuencias()->cmdOK, Qt::LeftButton);
    ASSERT_TRUE(test::WaitFor(
        [] { return Fases() && Secuencias() && Fases()->isVisible() && Secuencias()->isVisible(); }));
    const QPointer<frmFases> f = Fases();
    const QPointer<frmSecuencias> s = Secuencias();
    const std::int32_t n = f->MuestrasCiclo();
    const std::int32_t minimo = f->HScroll1->Min();
    const auto ambas = [&](std::int32_t p) {
        // The readout is language text 266 followed by p - 5n + 1. For example, with n = 20 and p
        // = 101 it reads 101 - 100 + 1 = 2.
        const QString lectura = TextosIdioma(266) + QString::number(p - 5 * n + 1);
        return f->HScroll1->Value() == p && s->HScroll1->Value() == p && f->lblNumero->text() == lectura &&
               s->lblNumero->text() == lectura;
    };
    for (const bool fasorial : {true, false}) {
        SCOPED_TRACE(fasorial ? "phasor view's bar" : "sequence view's bar");
        VistaFasorial* vista = fasorial ? static_cast<VistaFasorial*>(f.data()) : s.data();
        VistaFasorial* otra = fasorial ? static_cast<VistaFasorial*>(s.data()) : f.data();
        // Each pass starts at the minimum, so one click on the arrow must give minimo + 1.
        f->HScroll1->SetValue(minimo);
        // Clicking the other view's picture first gives that view the keyboard, so the arrow click
        // has to move the keyboard to this bar.
        QTest::mouseClick(otra->Picture1, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(test::WaitFor([&] { return otra->isAncestorOf(QApplication::focusWidget()); }));
        ScrollBar* barra = vista->HScroll1;
        // An x of width - 3 lands on the right arrow; for a 200-pixel bar that is x = 197.
        QTest::mouseClick(barra, Qt::LeftButton, {}, QPoint(barra->width() - 3, barra->height() / 2));
        ASSERT_TRUE(test::WaitFor([&] { return QApplication::focusWidget() == barra; }));
        EXPECT_TRUE(ambas(minimo + 1));
        std::int32_t p = minimo + 1;
        // The steps +1, +n, -1 and -n bring the position back to minimo + 1, and both views are
        // checked after each key.
        for (const auto& [tecla, paso] : {std::pair{Qt::Key_Right, 1}, std::pair{Qt::Key_PageDown, n},
                                          std::pair{Qt::Key_Left, -1}, std::pair{Qt::Key_PageUp, -n}}) {
            Pulsar(tecla);
            p += paso;
            EXPECT_TRUE(test::WaitFor([&] { return ambas(p); })) << tecla;
            EXPECT_EQ(QApplication::focusWidget(), barra) << tecla;
        }
        Pulsar(Qt::Key_End);
        // End must take both bars to the maximum, read from the phasor view's bar.
        EXPECT_TRUE(test::WaitFor([&] { return ambas(f->HScroll1->Max()); }));
        Pulsar(Qt::Key_Home);
        EXPECT_TRUE(test::WaitFor([&] { return ambas(minimo); }));
    }
}

// Makes one instance for each entry of kOrigenes.
INSTANTIATE_TEST_SUITE_P(EveryKind, CajasBajoGestor,
                         ::testing::Range(0, static_cast<int>(std::size(kOrigenes))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kOrigenes[info.param].Nombre);
                         });

} // namespace
} // namespace vesdra
