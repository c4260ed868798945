#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

#include "analysis/frm_fasecuencias.h"
#include "analysis/frm_fases.h"
#include "analysis/frm_secuencias.h"
#include "common/test_support.h"
#include "platform/common_dialog.h"
#include "platform/elided_check_box.h"
#include "platform/file_lists.h"
#include "platform/printer.h"
#include "platform/printer_qt.h"
#include "platform/scroll_bar.h"
#include "shell/frm_conversion.h"
#include "shell/frm_plantilla.h"
#include "shell/language.h"
#include "views/composition/frm_new_companalog.h"
#include "views/digital/frm_elecdig.h"
#include "views/digital/frm_grid.h"
#include "views/waves/frm_new_ondas.h"
#include "views/waves/frm_todo_analog.h"
#include "views/waves/waves_services.h"
#include "wm_fixture.h"

namespace vesdra {
namespace {

// The program started with no record, the bundled sample and its template
// in its folders, its printer printing to PDF files; under openbox, every
// key sent to the window holding the keyboard.
class SesionBajoGestor : public test::MdiTest
{
protected:
    void SetUp() override
    {
        MdiTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(CopiarIconos());
        for (const char* ext : {"cfg", "dat", "hdr"})
            ASSERT_TRUE(
                QFile::copy(QStringLiteral(VESDRA_RUNTIME_ROOT "/Oscilos/muestra.") + QLatin1String(ext),
                            Carpeta("Oscilos/muestra.") + QLatin1String(ext)));
        CopiarMuestraCnf();
        impresora_.setOutputFormat(QPrinter::PdfFormat);
        impresora_.setOutputFileName(Carpeta("vista.pdf"));
        SetDialogPrinter(&impresora_);
        SetCurrentPrinter(std::make_unique<QtPrinter>(impresora_));
        RegistrarVistas();
        Arrancar();
        principal_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal_.get(), kPlazo));
        SetMsgBoxHandler({});
    }
    void TearDown() override
    {
        principal_.reset();
        Procesar();
        SetCurrentPrinter(nullptr);
        SetDialogPrinter(nullptr);
        MdiTest::TearDown();
    }

    static void Escribir(const QString& texto)
    {
        for (const QChar c : texto) {
            QWindow* ventana = QGuiApplication::focusWindow();
            ASSERT_NE(ventana, nullptr);
            QTest::keyClick(ventana, c.toLatin1());
        }
    }
    static void PorSuTecla(const QPushButton* boton)
    {
        const QKeySequence tecla = QKeySequence::mnemonic(boton->text());
        ASSERT_EQ(tecla.count(), 1) << boton->text().toStdString();
        const QKeyCombination k = tecla[0];
        Pulsar(k.key(), k.keyboardModifiers());
    }
    // The frame's exit key closes the view in front and brings the menu
    // back.
    static void SalirDeLaVista()
    {
        Pulsar(Qt::Key_S, Qt::AltModifier);
        ASSERT_TRUE(test::WaitFor([] { return MenuForm() && MenuForm()->isVisible(); }));
    }
    // A view in front of the frame in place of the menu.
    static bool VistaDelante() { return MenuForm() && !MenuForm()->isVisible(); }
    // Any box or dialog shown meanwhile is a failure, closed at once.
    class SinCajas
    {
    public:
        SinCajas()
            : cajas_([](QDialog& d) {
                  ADD_FAILURE() << "a box was shown: " << d.windowTitle().toStdString();
                  d.reject();
              })
        {
        }

    private:
        AlAparecer cajas_;
    };
    static bool Activa(const QWidget* w) { return w && w->isVisible() && w->isActiveWindow(); }
    static bool Foco(const QWidget* w) { return QApplication::focusWidget() == w; }
    // Tab round the window in front until `w` holds the keyboard.
    // The waveform dialog by its key, two channels chosen in its list.
    static void DosCanalesDeOndas()
    {
        Pulsar(Qt::Key_F4);
        ASSERT_TRUE(test::WaitFor([] { return NewOndasCargado() && Activa(&NewOndas()); }));
        ASSERT_TRUE(TabHasta(NewOndas().List1));
        for (int i = 0; i < 2; ++i) {
            Pulsar(Qt::Key_Down);
            Pulsar(Qt::Key_Return);
        }
    }
    static bool TabHasta(const QWidget* w)
    {
        for (int i = 0; i < 40 && !Foco(w); ++i)
            Pulsar(Qt::Key_Tab);
        return Foco(w);
    }

    // `lanzar` shows a modal dialog; `teclas` answer it from inside its
    // loop, once it is in front with the keyboard. A dialog they leave open
    // is closed, so that a fault cannot leave the test waiting in it.
    static void EnSuBucle(const std::function<void()>& lanzar, const std::function<void(QDialog&)>& teclas)
    {
        bool enFrente = false, abierta = false;
        AlAparecer mirar([&](QDialog& d) {
            const QPointer<QDialog> caja(&d);
            enFrente = test::WaitFor([&] { return caja && caja->isActiveWindow(); });
            if (enFrente)
                teclas(d);
            abierta = caja && caja->isVisible();
            if (abierta)
                caja->reject();
        });
        lanzar();
        MdiTest::Procesar();
        ASSERT_TRUE(mirar.Visto()) << "no dialog was shown";
        EXPECT_TRUE(enFrente) << "the dialog has not the keyboard";
        EXPECT_FALSE(abierta) << "the keys left the dialog open";
    }

    QPrinter impresora_{QPrinter::HighResolution};
};

TEST_F(SesionBajoGestor, AWholeSessionByKeysAlone)
{
    // Open: the file menu's key, the file dialog answered with the name.
    EnSuBucle([] { Pulsar(Qt::Key_O, Qt::ControlModifier); },
              [](QDialog& d) {
                  EXPECT_TRUE(d.inherits("QFileDialog"));
                  Escribir(QStringLiteral("muestra.dat"));
                  Pulsar(Qt::Key_Return);
              });
    ASSERT_TRUE(test::WaitFor([] { return Registro().RegistroAbierto && Activa(PoscambCargado()); }));
    EXPECT_EQ(Registro().RutaDat, Carpeta("Oscilos/muestra.dat"));

    // Convert and go on: the copy in the program's record folder, then the
    // template dialog.
    poscamb* p = PoscambCargado();
    ASSERT_TRUE(TabHasta(p->Convertir_continuar));
    Pulsar(Qt::Key_Space);
    ASSERT_TRUE(test::WaitFor([] { return Activa(ConversionCargada()); }));
    Conversion* c = ConversionCargada();
    ASSERT_TRUE(TabHasta(c->Senda));
    Escribir(QStringLiteral("copia"));
    Pulsar(Qt::Key_Return);
    ASSERT_TRUE(test::WaitFor([] { return Activa(FormPlantilla()); }));
    EXPECT_EQ(QDir(Carpeta("Oscilos")).entryList({"copia.*"}, QDir::Files, QDir::Name),
              (QStringList{"copia.DAT", "copia.cfg", "copia.hdr"}));

    // Template: the sample's chosen and opened.
    ASSERT_TRUE(test::WaitFor([] { return Foco(FormPlantilla()->File1); }));
    Pulsar(Qt::Key_Home);
    PorSuTecla(FormPlantilla()->cmdBuscar);
    ASSERT_TRUE(test::WaitFor([] { return FormPlantilla() == nullptr; }));
    ASSERT_TRUE(Plantillas().PlantillaAplicada);

    // Waveform windows: two channels chosen, each in a window.
    ASSERT_NO_FATAL_FAILURE(DosCanalesDeOndas());
    PorSuTecla(NewOndas().cmdOK);
    ASSERT_TRUE(test::WaitFor([] { return ondas::VentanasOndasAbiertas().size() == 2; }));
    ASSERT_NO_FATAL_FAILURE(SalirDeLaVista());

    // The stacked view of the same channels.
    ASSERT_NO_FATAL_FAILURE(DosCanalesDeOndas());
    PorSuTecla(NewOndas().cmdtodo);
    ASSERT_TRUE(test::WaitFor([] { return TodoAnalog() && TodoAnalog()->isVisible(); }));
    ASSERT_NO_FATAL_FAILURE(SalirDeLaVista());

    // Composition of two channels.
    {
        const SinCajas sinCajas;
        Pulsar(Qt::Key_F5);
        ASSERT_TRUE(test::WaitFor([] { return Activa(NewCompanalogCargado()); }));
        ASSERT_TRUE(TabHasta(NewCompanalogCargado()->List1));
        for (int i = 0; i < 2; ++i) {
            Pulsar(Qt::Key_Down);
            Pulsar(Qt::Key_Return);
        }
        PorSuTecla(NewCompanalogCargado()->cmdOK);
        ASSERT_TRUE(test::WaitFor([] { return !NewCompanalogCargado() && VistaDelante(); }));
    }
    ASSERT_NO_FATAL_FAILURE(SalirDeLaVista());

    // Digital channels by groups, the group the dialog offers.
    {
        const SinCajas sinCajas;
        Pulsar(Qt::Key_F6);
        ASSERT_TRUE(test::WaitFor([] { return Activa(ElecdigCargado()); }));
        PorSuTecla(ElecdigCargado()->cmdOK);
        ASSERT_TRUE(test::WaitFor([] { return !ElecdigCargado() && VistaDelante(); }));
    }
    ASSERT_NO_FATAL_FAILURE(SalirDeLaVista());

    // Digital composition: two signals of the first group marked by keys.
    {
        const SinCajas sinCajas;
        Pulsar(Qt::Key_F7);
        ASSERT_TRUE(test::WaitFor([] { return Activa(GridCargado()); }));
        frmGrid* g = GridCargado();
        ASSERT_TRUE(TabHasta(g->Columnas[1].lblgrp[1]));
        Pulsar(Qt::Key_Space);
        Pulsar(Qt::Key_Down);
        Pulsar(Qt::Key_Space);
        EXPECT_EQ(g->NumElegidos(), 2);
        PorSuTecla(g->cmdOK);
        ASSERT_TRUE(test::WaitFor([] { return !GridCargado() && VistaDelante(); }));
    }
    ASSERT_NO_FATAL_FAILURE(SalirDeLaVista());

    // Phasor and sequence views of the first set.
    Pulsar(Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(test::WaitFor([] { return Activa(Fasecuencias()); }));
    frmFasecuencias* fs = Fasecuencias();
    ASSERT_TRUE(TabHasta(fs->fas[0]));
    Pulsar(Qt::Key_Space);
    ASSERT_TRUE(TabHasta(fs->sec[0]));
    Pulsar(Qt::Key_Space);
    PorSuTecla(fs->cmdOK);
    ASSERT_TRUE(test::WaitFor(
        [] { return Fases() && Secuencias() && Fases()->isVisible() && Secuencias()->isVisible(); }));

    // Through the fault in the phasor view by its scroll bar's keys, both
    // views reading out the sample.
    frmFases* f = Fases();
    frmSecuencias* s = Secuencias();
    // The keyboard on the scroll bar of the view in front, by Tab.
    for (int i = 0; i < 40 && !Foco(f->HScroll1) && !Foco(s->HScroll1); ++i)
        Pulsar(Qt::Key_Tab);
    ASSERT_TRUE(Foco(f->HScroll1) || Foco(s->HScroll1));
    VistaFasorial* delante = Foco(f->HScroll1) ? static_cast<VistaFasorial*>(f) : s;
    const std::int32_t n = f->MuestrasCiclo();
    const auto lee = [&](std::int32_t pos) {
        const QString lectura = TextosIdioma(266) + QString::number(pos - 5 * n + 1);
        return f->HScroll1->Value() == pos && s->HScroll1->Value() == pos &&
               f->lblNumero->text() == lectura && s->lblNumero->text() == lectura;
    };
    Pulsar(Qt::Key_Home);
    std::int32_t pos = f->HScroll1->Min();
    ASSERT_TRUE(test::WaitFor([&] { return lee(pos); }));
    for (const auto& [tecla, paso] : {std::pair{Qt::Key_PageDown, n}, std::pair{Qt::Key_PageDown, n},
                                      std::pair{Qt::Key_Right, 1}, std::pair{Qt::Key_Left, -1}}) {
        Pulsar(tecla);
        pos += paso;
        EXPECT_TRUE(test::WaitFor([&] { return lee(pos); })) << tecla;
    }

    // Print the phasor view: its printer button, the printer dialog's
    // default button.
    ASSERT_TRUE(TabHasta(delante->pctimpresora));
    EnSuBucle([] { Pulsar(Qt::Key_Space); },
              [](QDialog& d) {
                  EXPECT_TRUE(d.inherits("QPrintDialog"));
                  Pulsar(Qt::Key_Return);
              });
    ASSERT_TRUE(test::WaitFor([&] { return QFile(Carpeta("vista.pdf")).size() > 0; }));
    const QByteArray pdf = test::ReadBytes(Carpeta("vista.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF") && pdf.trimmed().endsWith("%%EOF"));
    EXPECT_FALSE(test::RenderPdfPage(Carpeta("vista.pdf"), 20).isNull());

    ASSERT_NO_FATAL_FAILURE(SalirDeLaVista());

    // Exit, confirmed.
    EnSuBucle([] { Pulsar(Qt::Key_Q, Qt::ControlModifier); }, [](QDialog&) { Pulsar(Qt::Key_Return); });
    EXPECT_TRUE(test::WaitFor([this] { return principal_->Descargado(); }));
}

} // namespace
} // namespace vesdra
