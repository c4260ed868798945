#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "analysis/frm_fasecuencias.h"
#include "app/registro_vistas.h"
#include "app/wizard_steps.h"
#include "common/process_state.h"
#include "platform/file_lists.h"
#include "platform/mdi_forms.h"
#include "shell/frm_conversion.h"
#include "shell/frm_direct.h"
#include "shell/frm_menu.h"
#include "shell/frm_nuevos_tools.h"
#include "shell/frm_plantilla.h"
#include "shell/ini_files.h"
#include "shell/mdi_fixture.h"
#include "templates/template_fixture.h"
#include "views/composition/frm_new_companalog.h"
#include "views/digital/frm_elecdig.h"
#include "views/digital/frm_grid.h"
#include "views/waves/frm_new_ondas.h"
#include "wizard/asistente.h"
#include "wizard/frm_analog.h"
#include "wizard/frm_base_modelo.h"
#include "wizard/frm_digital.h"
#include "wizard/frm_salva_plan.h"
#include "wizard/frm_trifasic.h"

namespace vesdra {
namespace {

// A dialog of the program as the user opens it, the button Enter presses
// in it, and the check boxes and option buttons a click may leave the
// keyboard on (none: no such function). `Enters`: the presses of Enter
// that reach the button (those before it move the keyboard on). `Lista`:
// the dialog opens with the keyboard in a list standing on an entry
// without choosing it, where Enter first chooses that entry.
// `TrasEscape`: the form Escape leaves on screen, the dialog put out of
// sight (none: Escape unloads the dialog).
enum class EnLista {
    No,
    Elige, // Enter as it opens chooses the entry, the next one presses the button
    Propia // Enter on the entry chosen then does the list's own action: never the button
};

struct DialogoTeclas {
    const char* Nombre;
    std::function<void(FrmMenu&)> Abrir;
    std::function<QWidget*()> Cargado;
    std::function<QAbstractButton*(QWidget&)> PorDefecto;
    std::function<std::vector<QAbstractButton*>(QWidget&)> Casillas;
    int Enters = 1;
    std::function<QWidget*()> TrasEscape = nullptr;
    EnLista Lista = EnLista::No;
};

template <typename F> F& Como(QWidget& w)
{
    return static_cast<F&>(w);
}

// Posted events and the forms unloaded on the way.
void Procesar()
{
    test::ProcesarPendientes();
}

using test::AsistenteHasta;

// The form `cargado` gives while it is loaded.
template <typename F> std::function<QWidget*()> Forma(F* (*cargado)())
{
    return [cargado]() -> QWidget* { return cargado(); };
}

// The button `boton` of a dialog of kind F.
template <typename F, typename B> std::function<QAbstractButton*(QWidget&)> Boton(B* F::*boton)
{
    return [boton](QWidget& d) -> QAbstractButton* { return Como<F>(d).*boton; };
}

// The wizard opened and gone on to step `paso`.
std::function<void(FrmMenu&)> PasoAsistente(int paso)
{
    return [paso](FrmMenu& m) { AsistenteHasta(m, paso); };
}

const DialogoTeclas kDialogos[] = {
    {"frmPlantilla", [](FrmMenu& m) { m.mnuPlantilla_Click(); }, Forma(FormPlantilla),
     Boton(&frmPlantilla::cmdBuscar), nullptr, 1, nullptr, EnLista::Elige},
    {"frmNuevosTools_Anadir", [](FrmMenu& m) { m.mnuAnadirTool_Click(); }, Forma(NuevosToolsCargado),
     Boton(&frmNuevosTools::cmdOK), nullptr},
    {"frmNuevosTools_Borrar", [](FrmMenu& m) { m.mnuBorrartool_Click(); }, Forma(NuevosToolsCargado),
     Boton(&frmNuevosTools::cmdOK), nullptr, 1, nullptr, EnLista::Elige},
    {"frmDirect", [](FrmMenu& m) { m.mnuDir_defecto_Click(); }, Forma(DirectCargado),
     Boton(&frmDirect::cmdOK), nullptr},
    {"poscamb", [](FrmMenu&) { MostrarPoscamb(); }, Forma(PoscambCargado), Boton(&poscamb::continuar),
     nullptr},
    {"Conversion",
     [](FrmMenu&) {
         MostrarPoscamb();
         PoscambCargado()->Convertir_continuar->click();
     },
     Forma(ConversionCargada), Boton(&Conversion::Aceptar), nullptr},
    {"Mensaje",
     [](FrmMenu&) {
         MostrarPoscamb();
         PoscambCargado()->Convertir_continuar->click();
         ConversionCargada()->Ayuda->click();
     },
     Forma(MensajeCargado), Boton(&Mensaje::OK), nullptr},
    {"frmNewOndas", [](FrmMenu& m) { m.mnuCanalog_Click(); },
     []() -> QWidget* { return NewOndasCargado() ? &NewOndas() : nullptr; }, Boton(&frmNewOndas::cmdOK),
     [](QWidget& d) -> std::vector<QAbstractButton*> {
         return {Como<frmNewOndas>(d).CmdSecundario, Como<frmNewOndas>(d).CmdPrimario};
     },
     1, nullptr, EnLista::Propia},
    {"frmNewCompanalog", [](FrmMenu& m) { m.mnuCompanalog_Click(); }, Forma(NewCompanalogCargado),
     Boton(&frmNewCompanalog::cmdOK),
     [](QWidget& d) -> std::vector<QAbstractButton*> {
         return {Como<frmNewCompanalog>(d).CmdSecundario, Como<frmNewCompanalog>(d).CmdPrimario};
     },
     1, nullptr, EnLista::Propia},
    {"frmFasecuencias", [](FrmMenu& m) { m.mnuFasores_Click(); }, Forma(Fasecuencias),
     Boton(&frmFasecuencias::cmdOK),
     [](QWidget& d) -> std::vector<QAbstractButton*> {
         auto& f = Como<frmFasecuencias>(d);
         return {f.fas[0], f.sec[1], f.CmdSecundario};
     }},
    {"frmElecdig", [](FrmMenu& m) { m.mnuDigGrupos_Click(); }, Forma(ElecdigCargado),
     Boton(&frmElecdig::cmdOK),
     [](QWidget& d) -> std::vector<QAbstractButton*> {
         auto& f = Como<frmElecdig>(d);
         return {f.optdg[2], f.CmdSecundario};
     }},
    {"frmGrid", [](FrmMenu& m) { m.mnuCompdig_Click(); }, Forma(GridCargado), Boton(&frmGrid::cmdOK),
     [](QWidget& d) -> std::vector<QAbstractButton*> { return {Como<frmGrid>(d).CmdSecundario}; }},
    // The wizard's steps: Escape goes back while going back loses nothing,
    // as when nothing has been typed. Step 1 opens in the identifier box,
    // where Enter moves on to the count box.
    {"frmAnalog", PasoAsistente(1), Forma(FormAnalog), Boton(&frmAnalog::cmdOK), nullptr, 2,
     Forma(FormPlantilla)},
    {"frmTrifasic", PasoAsistente(2), Forma(FormTrifasic), Boton(&frmTrifasic::cmdOK), nullptr, 1,
     Forma(FormAnalog)},
    // Step 3 opens in its signal list, where Enter fills a slot: the keys
    // are pressed from its group list.
    // Step 3 opens in its signal list, where Enter fills a slot and never
    // presses the button.
    {"frmDigital", PasoAsistente(3), Forma(FormDigital), Boton(&frmDigital::cmdOK), nullptr, 1,
     Forma(FormTrifasic), EnLista::Propia},
    {"frmSalvaPlan", PasoAsistente(4), Forma(FormSalvaPlan), Boton(&frmSalvaPlan::cmdOK), nullptr, 1,
     Forma(FormDigital)},
    {"frmBaseModelo",
     [](FrmMenu& m) {
         AsistenteHasta(m, 1);
         FormAnalog()->cmdmodelos->click();
         Procesar();
     },
     Forma(FormBaseModelo), Boton(&frmBaseModelo::cmdOK), nullptr, 1, Forma(FormAnalog), EnLista::Elige},
};

bool Visible(QWidget* w)
{
    return w && w->isVisible() && MarcoFormulario(*w)->isVisible();
}

enum class Antes { AlAbrir, TrasClicEnCasilla };
// Shift+Enter is Enter: Shift does not count in the keys a dialog, a list
// or a slot answers.
enum class Tecla { Enter, ShiftEnter, Escape };

// The program on the bundled sample and its template (see
// ProgramaEnMuestra), with the tools it was given.
class ProgramaActivo : public test::ProgramaEnMuestra
{
protected:
    static QStringList Herramientas()
    {
        QStringList nombres;
        for (const Herramienta& h : LeerFicheroTools().Herramientas)
            nombres << h.Nombre;
        return nombres;
    }
};

class DialogKeys : public ProgramaActivo, public ::testing::WithParamInterface<std::tuple<int, Antes, Tecla>>
{
};

TEST_P(DialogKeys, EnterPressesTheDefaultAndEscapeCancels)
{
    const DialogoTeclas& d = kDialogos[std::get<0>(GetParam())];
    const Antes antes = std::get<1>(GetParam());
    const Tecla tecla = std::get<2>(GetParam());
    FrmMenu* menu = MenuForm();
    ASSERT_NE(menu, nullptr);
    d.Abrir(*menu);
    Procesar();
    const QPointer<QWidget> dialogo = d.Cargado();
    ASSERT_FALSE(dialogo.isNull()) << d.Nombre;
    ASSERT_TRUE(dialogo->isVisible()) << d.Nombre;

    QAbstractButton* casilla = nullptr;
    if (antes == Antes::TrasClicEnCasilla) {
        for (QAbstractButton* c : d.Casillas(*dialogo))
            if (c->isEnabled() && c->isVisible())
                casilla = c;
        ASSERT_NE(casilla, nullptr) << d.Nombre;
        QTest::mouseClick(casilla, Qt::LeftButton);
        Procesar();
        ASSERT_EQ(QApplication::focusWidget(), casilla) << d.Nombre;
    }
    QWidget* foco = QApplication::focusWidget();
    ASSERT_TRUE(foco && dialogo->isAncestorOf(foco))
        << d.Nombre << ": the keyboard is in " << (foco ? foco->metaObject()->className() : "nothing");
    const bool marcada = casilla && casilla->isChecked();

    QSignalSpy pulsado(d.PorDefecto(*dialogo), &QAbstractButton::clicked);
    const bool enter = tecla != Tecla::Escape;
    const auto pulsarEnter = [tecla] {
        Pulsar(Qt::Key_Return, tecla == Tecla::ShiftEnter ? Qt::ShiftModifier : Qt::NoModifier);
    };
    if (enter && antes == Antes::AlAbrir && d.Lista != EnLista::No) {
        // The list stands on an entry without choosing it: Enter chooses it.
        auto* lista = qobject_cast<QListWidget*>(foco);
        ASSERT_NE(lista, nullptr) << d.Nombre;
        ASSERT_TRUE(lista->selectedItems().isEmpty()) << d.Nombre;
        pulsarEnter();
        ASSERT_EQ(pulsado.count(), 0) << d.Nombre;
        ASSERT_EQ(QApplication::focusWidget(), lista) << d.Nombre;
        ASSERT_EQ(lista->selectedItems().size(), 1) << d.Nombre;
        EXPECT_EQ(lista->selectedItems().front(), lista->currentItem()) << d.Nombre;
        if (d.Lista == EnLista::Propia) {
            pulsarEnter();
            EXPECT_EQ(pulsado.count(), 0) << d.Nombre;
            EXPECT_TRUE(Visible(d.Cargado())) << d.Nombre;
            return;
        }
    }
    for (int i = 1; i < (enter ? d.Enters : 1); ++i) {
        pulsarEnter();
        ASSERT_EQ(pulsado.count(), 0) << d.Nombre;
        ASSERT_TRUE(dialogo->isAncestorOf(QApplication::focusWidget())) << d.Nombre;
    }
    if (enter)
        pulsarEnter();
    else
        Pulsar(Qt::Key_Escape);
    if (enter) {
        EXPECT_EQ(pulsado.count(), 1) << d.Nombre;
        if (casilla && !dialogo.isNull()) {
            EXPECT_EQ(casilla->isChecked(), marcada) << d.Nombre << ": Enter left the box as it was";
        }
    } else if (d.TrasEscape) {
        EXPECT_EQ(pulsado.count(), 0) << d.Nombre;
        EXPECT_FALSE(Visible(d.Cargado())) << d.Nombre;
        EXPECT_TRUE(Visible(d.TrasEscape())) << d.Nombre;
    } else {
        EXPECT_EQ(pulsado.count(), 0) << d.Nombre;
        EXPECT_EQ(d.Cargado(), nullptr) << d.Nombre;
    }
}

// Every dialog as it opens; those with check boxes or option buttons after a
// click on one too; each with Enter, Shift+Enter and Escape.
std::vector<std::tuple<int, Antes, Tecla>> Casos()
{
    std::vector<std::tuple<int, Antes, Tecla>> casos;
    for (int i = 0; i < static_cast<int>(std::size(kDialogos)); ++i)
        for (const Antes antes : {Antes::AlAbrir, Antes::TrasClicEnCasilla})
            if (antes == Antes::AlAbrir || kDialogos[i].Casillas)
                for (const Tecla tecla : {Tecla::Enter, Tecla::ShiftEnter, Tecla::Escape})
                    casos.emplace_back(i, antes, tecla);
    return casos;
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogKeys, ::testing::ValuesIn(Casos()),
                         [](const ::testing::TestParamInfo<std::tuple<int, Antes, Tecla>>& info) {
                             return std::string(kDialogos[std::get<0>(info.param)].Nombre) +
                                    (std::get<1>(info.param) == Antes::AlAbrir ? "_AsItOpens"
                                                                               : "_AfterAClickOnABox") +
                                    (std::get<2>(info.param) == Tecla::Enter        ? "_Enter"
                                     : std::get<2>(info.param) == Tecla::ShiftEnter ? "_ShiftEnter"
                                                                                    : "_Escape");
                         });

// Enter on a folder chosen in the template dialog's folder list opens that
// folder and does nothing more: Abrir, with no template chosen, is not
// pressed with it. With no folder chosen (a folder just opened) Enter
// does nothing.
TEST_F(ProgramaActivo, EnterOnAChosenFolderOpensItAndPressesNothing)
{
    ASSERT_TRUE(QDir().mkpath(Carpeta("Plantillas/sub")));
    MenuForm()->mnuPlantilla_Click();
    Procesar();
    frmPlantilla* d = FormPlantilla();
    ASSERT_NE(d, nullptr);
    QSignalSpy abrir(d->cmdBuscar, &QAbstractButton::clicked);
    const QList<QListWidgetItem*> sub = d->Dir1->findItems("sub", Qt::MatchExactly);
    ASSERT_EQ(sub.size(), 1);
    d->Dir1->scrollToItem(sub.front());
    QTest::mouseClick(d->Dir1->viewport(), Qt::LeftButton, {}, d->Dir1->visualItemRect(sub.front()).center());
    Procesar();
    ASSERT_EQ(QApplication::focusWidget(), d->Dir1);
    Boxes().Clear();
    Pulsar(Qt::Key_Return);
    ASSERT_EQ(FormPlantilla(), d);
    EXPECT_EQ(QDir(d->Dir1->Path()), QDir(Carpeta("Plantillas/sub")));
    EXPECT_EQ(abrir.count(), 0);
    EXPECT_TRUE(Boxes().Calls().empty());

    // The folder opened, nothing is chosen in it.
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(abrir.count(), 0);
    EXPECT_EQ(QDir(d->Dir1->Path()), QDir(Carpeta("Plantillas/sub")));
    EXPECT_EQ(FormPlantilla(), d);
}

// The delete-tool dialog takes the keyboard in its list, which then stands
// on its first entry without choosing it: Enter as it opens chooses that
// entry and removes no tool; Enter on the entry chosen, by Enter or by the
// arrows, removes it. Tab goes round the dialog's own controls, never out
// to the menu form.
TEST_F(ProgramaActivo, EnterInTheDeleteToolDialogRemovesOnlyTheToolChosen)
{
    MenuForm()->mnuBorrartool_Click();
    Procesar();
    frmNuevosTools* d = NuevosToolsCargado();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), d->List1);
    for (int i = 0; i < 4; ++i) {
        Pulsar(Qt::Key_Tab);
        EXPECT_TRUE(d->isAncestorOf(QApplication::focusWidget())) << i;
    }
    d->List1->setFocus();
    Pulsar(Qt::Key_Return);
    ASSERT_EQ(NuevosToolsCargado(), d);
    EXPECT_EQ(Herramientas(), (QStringList{"Calculo", "Informe"}));
    ASSERT_EQ(d->List1->selectedItems().size(), 1);
    EXPECT_EQ(d->List1->currentRow(), 0);
    const QString primera = NombreDeEntrada(d->List1->selectedItems().front()->text());
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(NuevosToolsCargado(), nullptr);
    QStringList quedan{"Calculo", "Informe"};
    quedan.removeOne(primera);
    EXPECT_EQ(Herramientas(), quedan);

    MenuForm()->mnuBorrartool_Click();
    Procesar();
    Pulsar(Qt::Key_Down);
    ASSERT_EQ(NuevosToolsCargado()->List1->selectedItems().size(), 1);
    const QString elegida = NombreDeEntrada(NuevosToolsCargado()->List1->selectedItems().front()->text());
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(NuevosToolsCargado(), nullptr);
    quedan.removeOne(elegida);
    EXPECT_EQ(Herramientas(), quedan);
}

} // namespace
} // namespace vesdra
