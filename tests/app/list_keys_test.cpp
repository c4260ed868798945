#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "analysis/frm_fasecuencias.h"
#include "analysis/frm_fases.h"
#include "analysis/frm_secuencias.h"
#include "app/registro_vistas.h"
#include "app/wizard_steps.h"
#include "platform/elided_check_box.h"
#include "platform/file_lists.h"
#include "platform/picture_box.h"
#include "platform/scroll_bar.h"
#include "shell/frm_conversion.h"
#include "shell/frm_direct.h"
#include "shell/frm_menu.h"
#include "shell/frm_nuevos_tools.h"
#include "shell/frm_plantilla.h"
#include "shell/language.h"
#include "shell/mdi_fixture.h"
#include "templates/template_fixture.h"
#include "templates/template_state.h"
#include "views/composition/frm_new_companalog.h"
#include "views/waves/frm_new_ondas.h"
#include "wizard/asistente.h"
#include "wizard/frm_analog.h"
#include "wizard/frm_base_modelo.h"
#include "wizard/frm_digital.h"
#include "wizard/frm_salva_plan.h"
#include "wizard/frm_trifasic.h"

namespace vesdra {
namespace {

// The program on the bundled sample and its template (see
// ProgramaEnMuestra), no box left from its start.
class ListasYBarras : public test::ProgramaEnMuestra
{
protected:
    void SetUp() override
    {
        ProgramaEnMuestra::SetUp();
        Boxes().Clear();
    }

    // The dialog `d` closed, the wizard unloaded and the boxes forgotten:
    // the program's window active again for the next dialog.
    void Cerrar(const QPointer<QWidget>& d)
    {
        DescargarAsistente();
        if (!d.isNull())
            d->close();
        Procesar();
        Boxes().Clear();
        principal_->activateWindow();
        ASSERT_TRUE(test::WaitFor([this] { return principal_->isActiveWindow(); }));
    }
    static std::string NombreFoco()
    {
        const QWidget* f = QApplication::focusWidget();
        return f ? (f->objectName().isEmpty() ? f->metaObject()->className() : f->objectName().toStdString())
                 : "nothing";
    }
};

// Posted events and the forms unloaded on the way.
void Procesado()
{
    test::ProcesarPendientes();
}

using test::AsistenteHasta;

// A list of a dialog as the user opens it, and the button Enter presses
// there for an entry chosen.
struct ListaDeDialogo {
    const char* Nombre;
    std::function<void(FrmMenu&)> Abrir;
    std::function<QWidget*()> Dialogo;
    std::function<QListWidget*(QWidget&)> Lista;
    std::function<QAbstractButton*(QWidget&)> PorDefecto;
};

template <typename F> F& Como(QWidget& w)
{
    return static_cast<F&>(w);
}

const ListaDeDialogo kListas[] = {
    {"frmPlantilla.File1", [](FrmMenu& m) { m.mnuPlantilla_Click(); }, [] { return FormPlantilla(); },
     [](QWidget& d) -> QListWidget* { return Como<frmPlantilla>(d).File1; },
     [](QWidget& d) -> QAbstractButton* { return Como<frmPlantilla>(d).cmdBuscar; }},
    {"frmNuevosTools.File1", [](FrmMenu& m) { m.mnuAnadirTool_Click(); }, [] { return NuevosToolsCargado(); },
     [](QWidget& d) -> QListWidget* { return Como<frmNuevosTools>(d).File1; },
     [](QWidget& d) -> QAbstractButton* { return Como<frmNuevosTools>(d).cmdOK; }},
    {"frmNuevosTools.List1", [](FrmMenu& m) { m.mnuBorrartool_Click(); }, [] { return NuevosToolsCargado(); },
     [](QWidget& d) -> QListWidget* { return Como<frmNuevosTools>(d).List1; },
     [](QWidget& d) -> QAbstractButton* { return Como<frmNuevosTools>(d).cmdOK; }},
    {"frmSalvaPlan.File1", [](FrmMenu& m) { AsistenteHasta(m, 4); }, [] { return FormSalvaPlan(); },
     [](QWidget& d) -> QListWidget* { return Como<frmSalvaPlan>(d).File1; },
     [](QWidget& d) -> QAbstractButton* { return Como<frmSalvaPlan>(d).cmdOK; }},
    {"frmTrifasic.ListTrif",
     [](FrmMenu& m) {
         AsistenteHasta(m, 2);
         // One set: its list takes the keyboard.
         QLineEdit* cuenta = FormTrifasic()->txtnumTrif;
         QTest::mouseClick(cuenta, Qt::LeftButton);
         QTest::keyClick(cuenta, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClicks(cuenta, "1");
         Procesado();
     },
     [] { return FormTrifasic(); },
     [](QWidget& d) -> QListWidget* { return Como<frmTrifasic>(d).ListTrif[1]; },
     [](QWidget& d) -> QAbstractButton* { return Como<frmTrifasic>(d).cmdOK; }},
    // Enter in step 3's signal list fills a slot of the group shown: one is made first.
    {"frmDigital.List1",
     [](FrmMenu& m) {
         AsistenteHasta(m, 3);
         FormDigital()->txtnbgrp->setText("DISPAROS");
         FormDigital()->cmdAnadir->click();
         Procesado();
     },
     [] { return FormDigital(); }, [](QWidget& d) -> QListWidget* { return Como<frmDigital>(d).List1; },
     [](QWidget& d) -> QAbstractButton* { return Como<frmDigital>(d).cmdOK; }},
    {"frmBaseModelo.List1",
     [](FrmMenu& m) {
         AsistenteHasta(m, 1);
         FormAnalog()->cmdmodelos->click();
         Procesado();
     },
     [] { return FormBaseModelo(); }, [](QWidget& d) -> QListWidget* { return Como<frmBaseModelo>(d).List1; },
     [](QWidget& d) -> QAbstractButton* { return Como<frmBaseModelo>(d).cmdOK; }},
    {"frmNewOndas.List1", [](FrmMenu& m) { m.mnuCanalog_Click(); },
     []() -> QWidget* { return NewOndasCargado() ? &NewOndas() : nullptr; },
     [](QWidget& d) -> QListWidget* { return Como<frmNewOndas>(d).List1; },
     [](QWidget& d) -> QAbstractButton* { return Como<frmNewOndas>(d).cmdOK; }},
    {"frmNewCompanalog.List1", [](FrmMenu& m) { m.mnuCompanalog_Click(); },
     [] { return NewCompanalogCargado(); },
     [](QWidget& d) -> QListWidget* { return Como<frmNewCompanalog>(d).List1; },
     [](QWidget& d) -> QAbstractButton* { return Como<frmNewCompanalog>(d).cmdOK; }},
};

// The row chosen: the entry the list stands on, when it is the one
// selected and the only one; -1 otherwise.
int Elegida(const QListWidget& l)
{
    const QList<QListWidgetItem*> s = l.selectedItems();
    return s.size() == 1 && s.front() == l.currentItem() ? l.currentRow() : -1;
}

// The list standing on row `fila` without choosing it, as a list given the
// keyboard stands on its first entry.
void EnPieSin(QListWidget& l, int fila)
{
    l.clearSelection();
    l.selectionModel()->setCurrentIndex(l.model()->index(fila, 0), QItemSelectionModel::NoUpdate);
    l.setFocus(Qt::TabFocusReason);
}

// Every key that moves a list goes from the entry the list stands on, chosen
// or only framed, and chooses the entry it moves to, the entry the list
// stands on too; Enter on an entry the list only stands on chooses it, and
// the dialog's button is not pressed.
TEST_F(ListasYBarras, EveryListChoosesWhereItsKeysMoveAndEnterChoosesWhatItStandsOn)
{
    for (const char* f : {"Plantillas/a.cnf", "Plantillas/z.cnf", "EXE/calculo", "EXE/informe"})
        ASSERT_TRUE(test::WriteBytes(Carpeta(f), "ver 1.1\r\n"));
    for (const ListaDeDialogo& c : kListas) {
        SCOPED_TRACE(c.Nombre);
        c.Abrir(*MenuForm());
        Procesar();
        const QPointer<QWidget> d = c.Dialogo();
        ASSERT_FALSE(d.isNull());
        ASSERT_TRUE(d->isVisible());
        QListWidget& l = *c.Lista(*d);
        ASSERT_TRUE(l.isVisible());
        ASSERT_TRUE(l.isEnabled());
        const int ultima = l.count() - 1;
        ASSERT_GE(ultima, 1);
        QSignalSpy pulsado(c.PorDefecto(*d), &QAbstractButton::clicked);

        // From an entry only framed; rows from the end as -1 the last.
        const struct {
            int Desde;
            Qt::Key Tecla;
            int Elegida;
        } desdeMarco[] = {{0, Qt::Key_Down, 1}, {1, Qt::Key_Down, 2},  {-1, Qt::Key_Up, -2},
                          {1, Qt::Key_Up, 0},   {0, Qt::Key_Up, 0},    {-1, Qt::Key_Down, -1},
                          {0, Qt::Key_Home, 0}, {-1, Qt::Key_End, -1}, {-1, Qt::Key_Home, 0},
                          {0, Qt::Key_End, -1}};
        const auto fila = [&](int f) { return f < 0 ? ultima + 1 + f : f; };
        for (const auto& m : desdeMarco) {
            if (fila(m.Desde) < 0 || fila(m.Elegida) < 0 || fila(m.Desde) > ultima ||
                fila(m.Elegida) > ultima)
                continue; // a list too short for the case
            EnPieSin(l, fila(m.Desde));
            Pulsar(m.Tecla);
            EXPECT_EQ(Elegida(l), fila(m.Elegida)) << "from row " << fila(m.Desde) << ", key " << m.Tecla;
        }
        EnPieSin(l, 0);
        Pulsar(Qt::Key_PageUp);
        EXPECT_EQ(Elegida(l), 0);
        Pulsar(Qt::Key_PageDown);
        const int pagina = Elegida(l);
        EXPECT_GT(pagina, 0);
        Pulsar(Qt::Key_End);
        EXPECT_EQ(Elegida(l), ultima);
        Pulsar(Qt::Key_PageUp);
        EXPECT_GE(Elegida(l), 0);
        EXPECT_LT(Elegida(l), ultima);
        Pulsar(Qt::Key_Home);
        EXPECT_EQ(Elegida(l), 0);

        for (const int fila : {0, ultima}) {
            EnPieSin(l, fila);
            Pulsar(Qt::Key_Return);
            ASSERT_FALSE(d.isNull());
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(Elegida(l), fila);
            EXPECT_EQ(QApplication::focusWidget(), &l) << NombreFoco();
        }
        EXPECT_EQ(pulsado.count(), 0);
        EXPECT_EQ(Mensajes(), QStringList{});

        ASSERT_NO_FATAL_FAILURE(Cerrar(d));
    }
}

// The template dialog opens in its file list, on its first template
// without choosing it: Home chooses it, Down the one below it, and Enter
// then applies the template chosen (no "choose a template" message).
TEST_F(ListasYBarras, HomeOrDownThenEnterInTheTemplateDialogAppliesTheTemplateTheyChoose)
{
    (void)CopiarMuestraCnf("zz.cnf");
    const struct {
        Qt::Key Tecla;
        const char* Aplicada;
    } casos[] = {{Qt::Key_Home, "muestra.cnf"}, {Qt::Key_Down, "zz.cnf"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Aplicada);
        Plantillas().PlantillaAplicada = false;
        MenuForm()->mnuPlantilla_Click();
        Procesar();
        frmPlantilla* d = FormPlantilla();
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), d->File1) << NombreFoco();
        ASSERT_EQ(d->File1->FileName(), QString());
        ASSERT_EQ(d->File1->currentRow(), 0);
        Pulsar(c.Tecla);
        EXPECT_EQ(d->File1->FileName(), c.Aplicada);
        EXPECT_EQ(d->lbltext->text(), c.Aplicada);
        Pulsar(Qt::Key_Return);
        EXPECT_EQ(Mensajes(), QStringList{});
        EXPECT_EQ(FormPlantilla(), nullptr);
        EXPECT_TRUE(Plantillas().PlantillaAplicada);
        EXPECT_EQ(QFileInfo(Plantillas().RutaPlantilla).fileName(), c.Aplicada);
        Boxes().Clear();
        principal_->activateWindow();
        ASSERT_TRUE(test::WaitFor([this] { return principal_->isActiveWindow(); }));
    }
}

// A folder list of a dialog, and the button Enter would press.
struct CarpetasDeDialogo {
    const char* Nombre;
    std::function<void(FrmMenu&)> Abrir;
    std::function<QWidget*()> Dialogo;
    std::function<DirListBox*(QWidget&)> Lista;
    std::function<QAbstractButton*(QWidget&)> PorDefecto;
};

const CarpetasDeDialogo kCarpetas[] = {
    {"frmPlantilla.Dir1", [](FrmMenu& m) { m.mnuPlantilla_Click(); }, [] { return FormPlantilla(); },
     [](QWidget& d) { return Como<frmPlantilla>(d).Dir1; },
     [](QWidget& d) -> QAbstractButton* { return Como<frmPlantilla>(d).cmdBuscar; }},
    {"frmNuevosTools.Dir1", [](FrmMenu& m) { m.mnuAnadirTool_Click(); }, [] { return NuevosToolsCargado(); },
     [](QWidget& d) { return Como<frmNuevosTools>(d).Dir1; },
     [](QWidget& d) -> QAbstractButton* { return Como<frmNuevosTools>(d).cmdOK; }},
    {"frmSalvaPlan.Dir1", [](FrmMenu& m) { AsistenteHasta(m, 4); }, [] { return FormSalvaPlan(); },
     [](QWidget& d) { return Como<frmSalvaPlan>(d).Dir1; },
     [](QWidget& d) -> QAbstractButton* { return Como<frmSalvaPlan>(d).cmdOK; }},
    {"frmDirect.diroscilos", [](FrmMenu& m) { m.mnuDir_defecto_Click(); }, [] { return DirectCargado(); },
     [](QWidget& d) { return Como<frmDirect>(d).diroscilos; },
     [](QWidget& d) -> QAbstractButton* { return Como<frmDirect>(d).cmdOK; }},
    {"frmDirect.diraplic", [](FrmMenu& m) { m.mnuDir_defecto_Click(); }, [] { return DirectCargado(); },
     [](QWidget& d) { return Como<frmDirect>(d).diraplic; },
     [](QWidget& d) -> QAbstractButton* { return Como<frmDirect>(d).cmdOK; }},
    {"Conversion.Dir1",
     [](FrmMenu&) {
         MostrarPoscamb();
         PoscambCargado()->Convertir_continuar->click();
     },
     [] { return ConversionCargada(); }, [](QWidget& d) { return Como<Conversion>(d).Dir1; },
     [](QWidget& d) -> QAbstractButton* { return Como<Conversion>(d).Aceptar; }},
};

// A folder list given the keyboard stands on its folder, between ".." and
// the first sub-folder, and frames no entry: Down chooses the first
// sub-folder (also in a folder just opened), Up "..", Home and End the ends;
// from an entry framed without being chosen the keys move as in any list.
// Enter opens the folder chosen, and with none chosen does nothing: the
// dialog's button is never pressed from the list.
TEST_F(ListasYBarras, FolderListsStandOnTheirFolderAndEnterOnlyOpens)
{
    const QString arbol = Carpeta("arbol");
    for (const char* sub : {"a/a1", "b", "c"})
        ASSERT_TRUE(QDir().mkpath(arbol + QLatin1Char('/') + QLatin1String(sub)));
    for (const CarpetasDeDialogo& c : kCarpetas) {
        SCOPED_TRACE(c.Nombre);
        c.Abrir(*MenuForm());
        Procesar();
        const QPointer<QWidget> d = c.Dialogo();
        ASSERT_FALSE(d.isNull());
        ASSERT_TRUE(d->isVisible());
        DirListBox& l = *c.Lista(*d);
        QSignalSpy pulsado(c.PorDefecto(*d), &QAbstractButton::clicked);
        l.SetPath(arbol);
        Procesar();
        l.setFocus(Qt::TabFocusReason);
        Procesar();
        ASSERT_EQ(QApplication::focusWidget(), &l) << NombreFoco();
        EXPECT_FALSE(l.currentIndex().isValid()) << "no entry framed";

        Pulsar(Qt::Key_Return);
        EXPECT_EQ(l.Path(), arbol);
        Pulsar(Qt::Key_End);
        EXPECT_EQ(l.List(l.ListIndex()), arbol + "/c");
        Pulsar(Qt::Key_Home);
        EXPECT_EQ(Elegida(l), 0); // ".."
        Pulsar(Qt::Key_Down);
        EXPECT_EQ(l.List(l.ListIndex()), arbol + "/a");
        Pulsar(Qt::Key_Return);
        EXPECT_EQ(l.Path(), arbol + "/a");
        EXPECT_EQ(l.ListIndex(), -1);
        Pulsar(Qt::Key_Down);
        EXPECT_EQ(l.List(l.ListIndex()), arbol + "/a/a1");
        Pulsar(Qt::Key_Return);
        EXPECT_EQ(l.Path(), arbol + "/a/a1");
        Pulsar(Qt::Key_Return); // nothing chosen
        EXPECT_EQ(l.Path(), arbol + "/a/a1");
        Pulsar(Qt::Key_Up);
        EXPECT_EQ(Elegida(l), 0);
        Pulsar(Qt::Key_Return);
        EXPECT_EQ(l.Path(), arbol + "/a");
        Pulsar(Qt::Key_Up); // from the folder itself: ".."
        Pulsar(Qt::Key_Return);
        EXPECT_EQ(l.Path(), arbol);

        // An entry framed without being chosen ("b", between "a" and "c"):
        // the keys move from it.
        const struct {
            Qt::Key Tecla;
            const char* Elegida;
        } desdeB[] = {{Qt::Key_Down, "c"}, {Qt::Key_Up, "a"}, {Qt::Key_Home, ".."}, {Qt::Key_End, "c"}};
        for (const auto& m : desdeB) {
            l.clearSelection();
            l.selectionModel()->setCurrentIndex(l.model()->index(2, 0), QItemSelectionModel::NoUpdate);
            ASSERT_EQ(l.currentItem()->text(), "b");
            Pulsar(m.Tecla);
            ASSERT_GE(Elegida(l), 0) << m.Elegida;
            EXPECT_EQ(l.currentItem()->text(), m.Elegida);
        }
        Pulsar(Qt::Key_Return);
        EXPECT_EQ(l.Path(), arbol + "/c");

        ASSERT_FALSE(d.isNull());
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(pulsado.count(), 0);
        EXPECT_EQ(Mensajes(), QStringList{});
        ASSERT_NO_FATAL_FAILURE(Cerrar(d));
    }
}

// The files named `nombre` with any extension under `raiz`.
QStringList Copias(const QString& raiz, const QString& nombre)
{
    QStringList encontradas;
    QDirIterator it(raiz, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        if (QFileInfo(ruta).completeBaseName() == nombre)
            encontradas << QDir(raiz).relativeFilePath(ruta);
    }
    encontradas.sort();
    return encontradas;
}

// Stepping through folders by the keys in the ASCII conversion writes
// nothing: the copy is written only by Enter in the name box, into the
// folder open then.
TEST_F(ListasYBarras, TheConversionWritesOnlyFromTheNameBoxIntoTheFolderOpen)
{
    for (const char* sub : {"Oscilos/paso/fondo", "Oscilos/otra"})
        ASSERT_TRUE(QDir().mkpath(Carpeta(sub)));
    MostrarPoscamb();
    PoscambCargado()->Convertir_continuar->click();
    Procesar();
    const QPointer<Conversion> c = ConversionCargada();
    ASSERT_FALSE(c.isNull());
    ASSERT_EQ(c->Dir1->Path(), QDir(Carpeta("Oscilos")).absolutePath());
    c->Senda->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(c->Senda, "copia");
    for (int i = 0; i < 3 && QApplication::focusWidget() != c->Dir1; ++i)
        Pulsar(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), c->Dir1) << NombreFoco();

    // Down: "otra" is before "paso"; the first Down chooses "otra".
    Pulsar(Qt::Key_Down);
    EXPECT_EQ(c->Dir1->List(c->Dir1->ListIndex()), Carpeta("Oscilos/otra"));
    Pulsar(Qt::Key_Down);
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(c->Dir1->Path(), Carpeta("Oscilos/paso"));
    EXPECT_EQ(c->camin->text(), Carpeta("Oscilos/paso"));
    Pulsar(Qt::Key_Down);
    EXPECT_EQ(c->Dir1->List(c->Dir1->ListIndex()), Carpeta("Oscilos/paso/fondo"));
    Pulsar(Qt::Key_Return);
    Pulsar(Qt::Key_Return);
    Pulsar(Qt::Key_Enter, Qt::KeypadModifier);
    Pulsar(Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_FALSE(c.isNull());
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(c->Dir1->Path(), Carpeta("Oscilos/paso/fondo"));
    EXPECT_EQ(Copias(raiz_, "copia"), QStringList{});
    Pulsar(Qt::Key_Up);
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(c->Dir1->Path(), Carpeta("Oscilos/paso"));
    EXPECT_EQ(Copias(raiz_, "copia"), QStringList{});

    c->Senda->setFocus(Qt::TabFocusReason);
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(ConversionCargada(), nullptr);
    const QStringList copias = Copias(raiz_, "copia");
    ASSERT_FALSE(copias.isEmpty());
    for (const QString& copia : copias)
        EXPECT_TRUE(copia.startsWith("Oscilos/paso/copia.")) << copia.toStdString();
}

// The phasor and the sequence view opened together on the sample's first
// set: a click on either view's scroll arrow leaves that bar with the
// keyboard, whichever view was active, and its keys move both views, each
// reading out the position it shows.
TEST_F(ListasYBarras, EitherPhasorScrollBarKeepsTheKeyboardAndMovesBothViews)
{
    MenuForm()->mnuFasores_Click();
    Procesar();
    frmFasecuencias* elegir = Fasecuencias();
    ASSERT_NE(elegir, nullptr);
    elegir->fas[0]->setChecked(true);
    elegir->sec[0]->setChecked(true);
    elegir->cmdOK->click();
    Procesar();
    const QPointer<frmFases> f = Fases();
    const QPointer<frmSecuencias> s = Secuencias();
    ASSERT_FALSE(f.isNull());
    ASSERT_FALSE(s.isNull());
    ASSERT_TRUE(f->isVisible() && s->isVisible());
    const std::int32_t n = f->MuestrasCiclo();
    const std::int32_t minimo = f->HScroll1->Min();
    const std::int32_t maximo = f->HScroll1->Max();
    ASSERT_EQ(minimo, 5 * n);
    ASSERT_GT(maximo - minimo, 4 * n);
    const auto lectura = [&](std::int32_t p) { return TextosIdioma(266) + QString::number(p - 5 * n + 1); };
    const auto ambas = [&](std::int32_t p) {
        EXPECT_EQ(f->HScroll1->Value(), p);
        EXPECT_EQ(s->HScroll1->Value(), p);
        EXPECT_EQ(f->lblNumero->text(), lectura(p));
        EXPECT_EQ(s->lblNumero->text(), lectura(p));
    };

    for (const bool fasorial : {true, false}) {
        SCOPED_TRACE(fasorial ? "phasor view's bar" : "sequence view's bar");
        VistaFasorial* vista = fasorial ? static_cast<VistaFasorial*>(f.data()) : s.data();
        VistaFasorial* otra = fasorial ? static_cast<VistaFasorial*>(s.data()) : f.data();
        f->HScroll1->SetValue(minimo);
        // The other view is the one in use.
        QTest::mouseClick(otra->Picture1, Qt::LeftButton, {}, QPoint(5, 5));
        Procesar();
        ASSERT_TRUE(otra->isAncestorOf(QApplication::focusWidget())) << NombreFoco();

        ScrollBar* barra = vista->HScroll1;
        QTest::mouseClick(barra, Qt::LeftButton, {}, QPoint(barra->width() - 3, barra->height() / 2));
        Procesar();
        ASSERT_EQ(QApplication::focusWidget(), barra) << NombreFoco();
        ambas(minimo + 1);

        const struct {
            Qt::Key Tecla;
            std::int32_t Paso; // or to an end: INT32_MIN the minimum, INT32_MAX the maximum
        } teclas[] = {{Qt::Key_Right, 1},    {Qt::Key_Right, 1},    {Qt::Key_Left, -1},
                      {Qt::Key_PageDown, n}, {Qt::Key_PageDown, n}, {Qt::Key_PageUp, -n},
                      {Qt::Key_Down, 1},     {Qt::Key_Up, -1},      {Qt::Key_End, INT32_MAX},
                      {Qt::Key_Left, -1},    {Qt::Key_PageUp, -n},  {Qt::Key_Home, INT32_MIN}};
        std::int32_t p = minimo + 1;
        for (const auto& t : teclas) {
            Pulsar(t.Tecla);
            p = t.Paso == INT32_MAX ? maximo : t.Paso == INT32_MIN ? minimo : p + t.Paso;
            ambas(p);
            EXPECT_EQ(QApplication::focusWidget(), barra) << NombreFoco();
        }
    }
}

} // namespace
} // namespace vesdra
