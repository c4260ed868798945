/*
 * Tests the new-composition dialog on the record that CompositionFixture builds. It covers the
 * channel list and captions, slots filled by double click, Enter or Space, the warnings for names
 * that hold template separators, and cancel. Captions read "T<n>" because the fixture makes
 * language text n read so. The side tests go on to the window that OK builds and check which side
 * its labels show as ElegirLado and LadoCambiadoComposicion change the side in force.
 */
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <array>

#include "common/sides_record.h"
#include "composition_fixture.h"
#include "gen/comtrade_gen.h"
#include "platform/base/colors.h"
#include "platform/messages.h"
#include "platform/picture_box.h"
#include "platform/scroll_bar.h"
#include "record/cfg_reader.h"
#include "record/dat_reader.h"

using namespace vesdra;
using vesdra::test::CompositionFixture;

namespace {
class CompositionDialog : public CompositionFixture
{
};

// The background colour of slot k's marker: the tests expect QBColor 14 for the current slot and
// 15 for a filled slot that is not current.
QColor Marcador(const frmNewCompanalog& d, int k)
{
    return d.lblpunt[static_cast<std::size_t>(k)]->palette().color(QPalette::Window);
}
} // namespace

TEST_F(CompositionDialog, LoadsEmptyWithTheChannelListAndCaptions)
{
    Registrar(4, 10, [](int, int) { return 0.0f; });
    frmNewCompanalog& d = NewCompanalog();
    ASSERT_EQ(d.List1->count(), 4);
    // List rows count from 0, so row 2 is channel 3.
    EXPECT_EQ(d.List1->item(2)->text(), "C3");
    EXPECT_EQ(d.windowTitle(), "T64");
    EXPECT_EQ(d.Frame3->title(), "T67");
    EXPECT_EQ(d.Casillas().CasillaActual, 1);
    EXPECT_EQ(Marcador(d, 1), OleColor(QBColor(14)));
    // Revision 1991: no reference frame.
    EXPECT_TRUE(d.Frame5->isHidden());
}

TEST_F(CompositionDialog, Revision1997ShowsTheReferenceWithPrimarySelected)
{
    Registrar(2, 10, [](int, int) { return 0.0f; });
    // The revision is set after Registrar and turns the record into a 1997 one, which shows
    // Frame5.
    Registro().AnioRevision = QStringLiteral("1997");
    frmNewCompanalog& d = NewCompanalog();
    EXPECT_FALSE(d.Frame5->isHidden());
    EXPECT_TRUE(d.CmdPrimario->isChecked());
    EXPECT_EQ(d.CmdSecundario->text(), "T280");
    // Unloaded so the next NewCompanalog builds a fresh dialog with the new texts.
    DescargarNewCompanalog();

    // The options read whole in the language's own words.
    Shell().TextosIdioma[279] = QStringLiteral("PRIMARIO");
    Shell().TextosIdioma[280] = QStringLiteral("SECUNDARIO");
    frmNewCompanalog& e = NewCompanalog();
    for (QRadioButton* o : {e.CmdPrimario, e.CmdSecundario}) {
        EXPECT_LE(o->sizeHint().width(), o->width()) << o->text().toStdString();
        EXPECT_LE(o->geometry().right(), e.Frame5->contentsRect().right());
    }
}

TEST_F(CompositionDialog, TheReferenceChosenIsTheSideTheWindowsShowAndTheNextDialogOpensOnPrimary)
{
    Registrar(2, 100, [](int s, int c) { return static_cast<float>(s + c); });
    RecordModel& r = Registro();
    r.AnioRevision = QStringLiteral("1997");
    Matrix<float> secundario = r.Valores;
    // Only channel 1 is divided by 100 on the secondary side, so channel 1 tells the two sides
    // apart.
    for (float& v : secundario.Column(1))
        v /= 100.0f;
    PonerLados(r, r.Valores, std::move(secundario));
    r.FasoresCalculados = true;
    frmNewCompanalog& d = Dialogo({{1, 1}});
    d.CmdSecundario->setChecked(true);
    d.cmdOK_Click();
    EXPECT_EQ(r.LadoEnVigor, Lado::Secundario);
    // Sample 1 of channel 1 is 1 + 1 = 2 on the primary side, and 2 / 100 on the secondary side
    // now in force.
    EXPECT_EQ(r.Valores(1, 1), 2.0f / 100.0f);
    // The phasors of the other side no longer fit.
    EXPECT_FALSE(r.FasoresCalculados);
    ASSERT_NE(Ventana(1), nullptr);
    // The primary side put in force under the open window (by another
    // view's dialog): the window scales itself to that side's peak.
    ASSERT_TRUE(ElegirLado(r, Lado::Primario));
    LadoCambiadoComposicion();
    // The primary peak of channel 1 is at sample 100: 100 + 1 = 101.
    EXPECT_EQ(Composiciones().MaximosValores(1), 101.0f);
    const double alto = Ventana(1)->Picture1->Height();
    // Expected scale: 48/50 of the picture height, halved, then divided by the peak 101.
    EXPECT_NEAR(Ventana(1)->EscalaVertical(), (alto * 48 / 50 / 2) / 101, 1e-9);
    ASSERT_TRUE(ElegirLado(r, Lado::Secundario));
    LadoCambiadoComposicion();
    Ventana(1)->close();
    // The secondary side is in force, yet the next dialog opens on primary.
    EXPECT_TRUE(NewCompanalog().CmdPrimario->isChecked()) << "whatever side is in force";
}

// A generated 1997 record recorded all on the primary side, all on the
// secondary side, and mixed (voltages "P", two currents "S", IC with no
// side). The dialog opens on PRIMARIO whatever side is in force; the window
// reads the side chosen and says it in its side box; when another view puts
// the other side in force, the window is drawn from that side and its box
// says so.
TEST_F(CompositionDialog, OpensOnThePrimarySideAndTheWindowSaysTheSideOfItsValues)
{
    // VA, IA and IC at a sample near a peak of VA.
    const std::array<std::int32_t, 3> canales{1, 4, 6};
    constexpr std::int32_t kMuestra = 6;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const test::CasoLados& caso : test::CasosLados()) {
        SCOPED_TRACE(caso.nombre);
        const gen::GenSpec spec = gen::SidesRecordSpec(caso.marcas);
        const QString base = dir.filePath(QStringLiteral("rec"));
        ASSERT_NO_FATAL_FAILURE(test::LeerGenerado(spec, base));
        RecordModel& r = Registro();
        Plantillas().NumCanalesTabla = 6;
        // Each case gives the side in force right after reading.
        ASSERT_EQ(r.LadoEnVigor, caso.alLeer);

        // What the window reads of the three channels, on the side given.
        const auto lecturas = [&](frmVerCmpang& v, bool primario) {
            v.HScroll1->SetValue(kMuestra);
            for (std::size_t k = 1; k <= 3; ++k) {
                const std::int32_t c = canales[k - 1];
                const float valor = primario ? gen::ExpectedPrimary(spec, c, kMuestra)
                                             : gen::ExpectedSecondary(spec, c, kMuestra);
                // Label k shows the name, the value to three decimals and the unit, taken from
                // columns 2 and 4 of the channel table.
                EXPECT_EQ(v.lblam[k]->text(), r.TablaCanales(c, 2) + QStringLiteral(": ") +
                                                  Format(valor, "0.000") + QStringLiteral(" ") +
                                                  r.TablaCanales(c, 4))
                    << "channel " << c;
            }
            EXPECT_FALSE(v.lbl_PS->isHidden());
            EXPECT_EQ(v.lbl_PS->text(), primario ? QStringLiteral("T279") : QStringLiteral("T280"));
        };
        for (const bool primario : {true, false}) {
            frmNewCompanalog& d = Dialogo({{1, canales[0]}, {2, canales[1]}, {3, canales[2]}});
            EXPECT_TRUE(d.CmdPrimario->isChecked()) << "in force: " << static_cast<int>(r.LadoEnVigor);
            EXPECT_FALSE(d.CmdSecundario->isChecked());
            (primario ? d.CmdPrimario : d.CmdSecundario)->setChecked(true);
            d.cmdOK_Click();
            frmVerCmpang* v = Ventana(1);
            ASSERT_NE(v, nullptr);
            lecturas(*v, primario);
            // Another view puts the other side in force, and back.
            for (const bool otro : {!primario, primario}) {
                ASSERT_TRUE(ElegirLado(r, otro ? Lado::Primario : Lado::Secundario));
                LadoCambiadoComposicion();
                lecturas(*v, otro);
            }
            v->close();
            // Deferred deletes run so the closed window is gone before the next dialog builds
            // Ventana(1).
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST_F(CompositionDialog, DoubleClicksFillTheSelectedSlotAndMoveOn)
{
    Registrar(4, 10, [](int, int) { return 0.0f; });
    frmNewCompanalog& d = Dialogo({{6, 3}});
    EXPECT_EQ(d.grp[6]->text(), "C3");
    EXPECT_EQ(d.lbl[6]->text(), "3");
    // Placing channel 3 in slot 6 moves the current slot on to 7.
    EXPECT_EQ(d.Casillas().CasillaActual, 7);
    EXPECT_EQ(Marcador(d, 6), OleColor(QBColor(15)));
    EXPECT_EQ(Marcador(d, 7), OleColor(QBColor(14)));
    // Double clicking a filled slot empties it and makes it current again.
    d.grp_DblClick(6);
    EXPECT_EQ(d.grp[6]->text(), "");
    EXPECT_EQ(d.lbl[6]->text(), "");
    EXPECT_EQ(d.Casillas().CasillaActual, 6);
}

TEST_F(CompositionDialog, DoubleClickWithNoLineSelectedKeepsTheSlots)
{
    Registrar(4, 10, [](int, int) { return 0.0f; });
    frmNewCompanalog& d = Dialogo({{1, 2}});
    d.lblpunt_Click(1);
    d.List1->clearSelection();
    d.List1->setCurrentRow(-1);
    // With no list row selected, the double click leaves slot 1 as it was and the current slot
    // stays put.
    d.List1_DblClick();
    EXPECT_EQ(d.grp[1]->text(), "C2");
    EXPECT_EQ(d.lbl[1]->text(), "2");
    EXPECT_EQ(d.Casillas().CasillaActual, 1);
}

TEST_F(CompositionDialog, EnterOrSpaceOnTheListPlacesTheSelectedChannel)
{
    Registrar(4, 10, [](int, int) { return 0.0f; });
    frmNewCompanalog& d = NewCompanalog();
    // Return places row 2, channel 3, in slot 1, and Space places row 0, channel 1, in slot 2;
    // each moves on one slot.
    for (const auto& [fila, tecla] : {std::pair{2, Qt::Key_Return}, std::pair{0, Qt::Key_Space}}) {
        d.List1->setCurrentRow(fila);
        QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier);
        QApplication::sendEvent(d.List1, &press);
    }
    EXPECT_EQ(d.grp[1]->text(), "C3");
    EXPECT_EQ(d.grp[2]->text(), "C1");
    EXPECT_EQ(d.Casillas().CasillaActual, 3);
}

TEST_F(CompositionDialog, ChannelNamesWithTemplateSeparatorsWarn)
{
    Registrar(2, 10, [](int, int) { return 0.0f; });
    Registro().TablaCanales(2, 2) = QStringLiteral("I$%N");
    ScopedMsgBoxRecorder cajas;
    frmNewCompanalog& d = Dialogo({{1, 2}});
    // "$" and "%" each give their own box, T176 and then T177, and only the first is checked as
    // critical.
    ASSERT_EQ(cajas.Count(), 2);
    EXPECT_EQ(cajas.Calls()[0].Prompt, "T176");
    EXPECT_EQ(cajas.Calls()[0].Style, vbCritical);
    EXPECT_EQ(cajas.Calls()[1].Prompt, "T177");
    // The name stays as the channel has it.
    EXPECT_EQ(d.grp[1]->text(), "I$%N");
}

TEST_F(CompositionDialog, CancelUnloadsAndReopeningStartsEmpty)
{
    Registrar(3, 10, [](int, int) { return 0.0f; });
    // Cancel unloads the dialog; AbrirComposicion loads a new one with empty slots and slot 1
    // current.
    Dialogo({{1, 1}, {2, 2}}).cmdcancel_Click();
    EXPECT_EQ(NewCompanalogCargado(), nullptr);
    AbrirComposicion();
    ASSERT_NE(NewCompanalogCargado(), nullptr);
    EXPECT_EQ(NewCompanalog().grp[1]->text(), "");
    EXPECT_EQ(NewCompanalog().Casillas().CasillaActual, 1);
}
