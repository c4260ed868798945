#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "common/test_support.h"
#include "platform/spread_grid.h"
#include "shell/frm_plantilla.h"
#include "wizard/asistente.h"
#include "wizard/frm_analog.h"
#include "wizard/frm_digital.h"
#include "wizard/frm_salva_plan.h"
#include "wizard/frm_trifasic.h"
#include "wm_fixture.h"

namespace vesdra {
namespace {

// A wizard pass from the keyboard alone under openbox, each key sent to the
// window holding the keyboard: a new template over the sample record, a
// grid cell typed and the identifier corrected past the grid, a three-phase
// set picked and one phase corrected, a digital group of two signals, saved.
class AsistenteBajoGestor : public BajoGestor
{
protected:
    void SetUp() override
    {
        BajoGestor::SetUp();
        ConectarAsistente();
    }
    void TearDown() override
    {
        DescargarAsistente();
        SiguientesPasos() = {};
        Procesar();
        BajoGestor::TearDown();
    }
    // Each character typed where the keyboard is.
    static void Escribir(const char* texto)
    {
        for (const char* c = texto; *c; ++c) {
            QWindow* ventana = QGuiApplication::focusWindow();
            ASSERT_NE(ventana, nullptr);
            QTest::keyClick(ventana, *c);
        }
    }
    // A button pressed by its access key (Alt and the letter its caption
    // marks).
    static void PorSuTecla(const QPushButton* boton)
    {
        const QKeySequence tecla = QKeySequence::mnemonic(boton->text());
        ASSERT_EQ(tecla.count(), 1) << boton->text().toStdString();
        const QKeyCombination k = tecla[0];
        Pulsar(k.key(), k.keyboardModifiers());
    }
    // `w` the window in front, holding the keyboard.
    static bool Activa(const QWidget* w) { return w && w->isVisible() && w->isActiveWindow(); }
    static bool Foco(const QWidget* w) { return QApplication::focusWidget() == w; }
    // The keyboard on a control that shows, of the window `w`.
    static bool FocoVisibleEn(const QWidget* w)
    {
        const QWidget* f = QApplication::focusWidget();
        return f && f->isVisible() && f->window() == w;
    }
};

TEST_F(AsistenteBajoGestor, AWholePassByKeysAlone)
{
    Pulsar(Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(test::WaitFor([] { return Activa(FormPlantilla()); }));
    PorSuTecla(FormPlantilla()->cmdNueva);

    // Step 1: a cell typed, then the identifier reached past the grid and
    // typed over; only the cell typed changes.
    ASSERT_TRUE(test::WaitFor([] { return Activa(FormAnalog()); }));
    frmAnalog* a = FormAnalog();
    ASSERT_TRUE(test::WaitFor([a] { return Foco(a->txtIdentif); }));
    SpreadGrid* grid = a->vaSpread1;
    ASSERT_EQ(grid->MaxRows(), 8);
    const QString circuito8 = grid->Text(8, 2);
    Pulsar(Qt::Key_Return);
    Pulsar(Qt::Key_Tab);
    ASSERT_TRUE(Foco(grid));
    Escribir("VA");
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(grid->Text(1, 1), "VA");
    for (int i = 0; i < 23; ++i)
        Pulsar(Qt::Key_Tab);
    Pulsar(Qt::Key_Tab);
    EXPECT_TRUE(Foco(a->cmdmodelos));
    Pulsar(Qt::Key_Tab, Qt::ShiftModifier);
    Pulsar(Qt::Key_Tab, Qt::ShiftModifier);
    Pulsar(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    Pulsar(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(Foco(a->txtIdentif));
    Pulsar(Qt::Key_A, Qt::ControlModifier);
    Escribir("POSICION 2");
    EXPECT_EQ(a->txtIdentif->text(), "POSICION 2");
    EXPECT_EQ(grid->Text(8, 2), circuito8);
    PorSuTecla(a->cmdOK);

    // Step 2: one set, its three phases picked from the list, the second
    // emptied and picked again.
    ASSERT_TRUE(test::WaitFor([] { return Activa(FormTrifasic()); }));
    frmTrifasic* t = FormTrifasic();
    ASSERT_TRUE(test::WaitFor([t] { return Foco(t->txtnumTrif); }));
    Pulsar(Qt::Key_A, Qt::ControlModifier);
    Escribir("1");
    Pulsar(Qt::Key_Tab);
    Escribir("TENSIONES");
    Pulsar(Qt::Key_Tab);
    Escribir("1");
    Pulsar(Qt::Key_Tab);
    ASSERT_TRUE(Foco(t->ListTrif[1]));
    Pulsar(Qt::Key_Return);
    for (int i = 0; i < 2; ++i) {
        Pulsar(Qt::Key_Down);
        Pulsar(Qt::Key_Return);
    }
    EXPECT_EQ(t->lbl[1][2]->text(), "2");
    for (int i = 0; i < 3; ++i)
        Pulsar(Qt::Key_Tab);
    ASSERT_TRUE(Foco(t->grp[1][2]));
    Pulsar(Qt::Key_Delete);
    EXPECT_EQ(t->lbl[1][2]->text(), "");
    Pulsar(Qt::Key_Return);
    ASSERT_TRUE(Foco(t->ListTrif[1]));
    Pulsar(Qt::Key_Down);
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(t->lbl[1][1]->text(), "1");
    EXPECT_EQ(t->lbl[1][2]->text(), "4");
    EXPECT_EQ(t->lbl[1][3]->text(), "3");

    // Back to step 1 and on again: the keyboard on a control that shows.
    Pulsar(Qt::Key_Escape);
    ASSERT_TRUE(test::WaitFor([a] { return Activa(a); }));
    EXPECT_TRUE(test::WaitFor([a] { return FocoVisibleEn(a); }));
    PorSuTecla(a->cmdOK);
    ASSERT_TRUE(test::WaitFor([] { return Activa(FormTrifasic()); }));
    t = FormTrifasic();
    EXPECT_EQ(t->lbl[1][2]->text(), "4");
    PorSuTecla(t->cmdOK);

    // Step 3: a group named and added, two signals in it.
    ASSERT_TRUE(test::WaitFor([] { return Activa(FormDigital()); }));
    frmDigital* d = FormDigital();
    ASSERT_TRUE(test::WaitFor([d] { return Foco(d->List1); }));
    for (int i = 0; i < 4; ++i)
        Pulsar(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(Foco(d->txtnbgrp));
    Escribir("DISPAROS");
    PorSuTecla(d->cmdAnadir);
    ASSERT_TRUE(test::WaitFor([d] { return d->List2->count() == 1; }));
    // On round the form's controls to the signal list.
    for (int i = 0; i < 8 && !Foco(d->List1); ++i)
        Pulsar(Qt::Key_Tab);
    ASSERT_TRUE(Foco(d->List1));
    Pulsar(Qt::Key_Return);
    Pulsar(Qt::Key_Down);
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(d->lbl[1]->text(), "1");
    EXPECT_EQ(d->lbl[2]->text(), "2");
    PorSuTecla(d->cmdOK);

    // Step 4: the name typed and Enter.
    ASSERT_TRUE(test::WaitFor([] { return Activa(FormSalvaPlan()); }));
    ASSERT_TRUE(test::WaitFor([] { return Foco(FormSalvaPlan()->Text2); }));
    Escribir("rele");
    Pulsar(Qt::Key_Return);
    ASSERT_TRUE(test::WaitFor([] { return Activa(FormPlantilla()); }));
    const QByteArray plantilla = test::ReadBytes(Carpeta("Plantillas/rele.cnf"));
    EXPECT_TRUE(plantilla.contains("POSICION 2\r\n")) << plantilla.toStdString();
    EXPECT_TRUE(plantilla.contains("\r\n1%4%3%TENSIONES%1$\r\n")) << plantilla.toStdString();
    EXPECT_TRUE(plantilla.contains("\r\nDISPAROS\r\n 2 \r\n1%")) << plantilla.toStdString();
    EXPECT_TRUE(plantilla.contains("\r\n1%VA%")) << plantilla.toStdString();
    Pulsar(Qt::Key_Escape);
    EXPECT_TRUE(test::WaitFor([] { return FormPlantilla() == nullptr; }));
}

} // namespace
} // namespace vesdra
