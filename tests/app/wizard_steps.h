#pragma once
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "app/registro_vistas.h"
#include "common/process_state.h"
#include "record/record_model.h"
#include "shell/frm_menu.h"
#include "shell/frm_plantilla.h"
#include "shell/mdi_fixture.h"
#include "templates/template_fixture.h"
#include "templates/template_state.h"
#include "wizard/asistente.h"
#include "wizard/frm_analog.h"
#include "wizard/frm_digital.h"
#include "wizard/frm_trifasic.h"

// The program as the key tests meet it, and the wizard reached as a user
// reaches it.
namespace vesdra::test {

// Posted events and the forms unloaded on the way.
inline void ProcesarPendientes()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A new template for the open record, the wizard gone on to step `paso`
// (1 to 4) through each step's continue with what it proposes.
inline void AsistenteHasta(FrmMenu& m, int paso)
{
    m.mnuPlantilla_Click();
    ProcesarPendientes();
    FormPlantilla()->cmdNueva->click();
    ProcesarPendientes();
    if (paso > 1)
        FormAnalog()->cmdOK->click();
    ProcesarPendientes();
    if (paso > 2)
        FormTrifasic()->cmdOK->click();
    ProcesarPendientes();
    if (paso > 3)
        FormDigital()->cmdOK->click();
    ProcesarPendientes();
}

// The program started on the bundled sample record (BINARY, 1997) and its
// template, with two analysis tools and the relay models, the views and the
// wizard real, its window the active one; keys go where the window system
// sends them.
class ProgramaEnMuestra : public MdiTest
{
protected:
    void SetUp() override
    {
        MdiTest::SetUp();
        EscribirTools(1, {QStringLiteral("Calculo=/bin/true"), QStringLiteral("Informe=/bin/false")});
        RegistrarVistas();
        ConectarAsistente();
        CopiarModelos(dir_.filePath("Models"), QStringLiteral(VESDRA_RESOURCES_DIR "/Models"),
                      {"Modelos.mdb", "RD21.mdb", "TD3.mdb"});
        Arrancar(MuestraDat() + QLatin1Char(' ') + CopiarMuestraCnf());
        ASSERT_TRUE(Registro().RegistroAbierto);
        ASSERT_TRUE(Plantillas().PlantillaAplicada);
        // The user works in the program's window when choosing a command.
        principal_->activateWindow();
        ASSERT_TRUE(WaitFor([this] { return principal_->isActiveWindow(); }));
    }
    void TearDown() override
    {
        DescargarAsistente();
        SiguientesPasos() = {};
        Procesar();
        MdiTest::TearDown();
    }

    // A key as the window system hands it: to the window holding the
    // keyboard, which gives it to its focus widget.
    static void Pulsar(Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWindow* ventana = QGuiApplication::focusWindow();
        ASSERT_NE(ventana, nullptr);
        QTest::keyClick(ventana, tecla, mods);
        Procesar();
    }
};

} // namespace vesdra::test
