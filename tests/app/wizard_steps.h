#pragma once
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>

#include "shell/frm_menu.h"
#include "shell/frm_plantilla.h"
#include "wizard/asistente.h"
#include "wizard/frm_analog.h"
#include "wizard/frm_digital.h"
#include "wizard/frm_trifasic.h"

// The wizard reached as a user reaches it, for the tests that drive its
// steps' keys.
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

} // namespace vesdra::test
