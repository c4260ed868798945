#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/base/colors.h"
#include "platform/file_lists.h"
#include "platform/spread_grid.h"
#include "record/record_model.h"
#include "shell/abrir_comtrade.h"
#include "shell/frm_plantilla.h"
#include "templates/template_state.h"
#include "wizard/frm_base_modelo.h"
#include "wizard/frm_salva_plan.h"
#include "wizard_fixture.h"

namespace vesdra {
namespace {

// The wizard's keys over the bundled sample record (8 analog, 24 digital
// channels), each key sent to the control holding the keyboard, as the
// window system sends it. Escape goes back only while going back keeps
// everything the step shows.
class WizardKeysTest : public WizardFormsTest
{
protected:
    void SetUp() override
    {
        WizardFormsTest::SetUp();
        AbrirMuestra();
    }
    static void ClicEnEntrada(QListWidget* lista, int fila)
    {
        ASSERT_NE(lista, nullptr);
        ASSERT_LT(fila, lista->count());
        lista->scrollToItem(lista->item(fila));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualItemRect(lista->item(fila)).center());
        Procesar();
        ASSERT_EQ(QApplication::focusWidget(), lista);
    }
    // The editor of a grid cell opened by a click, its text selected; nullptr
    // unless it holds the keyboard.
    static QLineEdit* EditarCelda(SpreadGrid* grid, int fila, int columna)
    {
        QLineEdit* editor = OpenCellEditor(grid, fila, columna);
        return editor && QApplication::focusWidget() == editor ? editor : nullptr;
    }

    // A key with modifiers pressed where the keyboard is.
    static void PulsarCon(Qt::Key tecla, Qt::KeyboardModifiers mods)
    {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, tecla, mods);
        Procesar();
    }
    static bool Actual(const QLabel* marcador) { return Marcador(marcador) == OleColor(QBColor(14)); }

    frmAnalog& Paso1()
    {
        frmAnalog& a = Nueva();
        Procesar();
        EXPECT_TRUE(Visible(&a));
        return a;
    }
    frmTrifasic* Paso2()
    {
        Clic(Paso1().cmdOK);
        return FormTrifasic();
    }
    frmDigital* Paso3()
    {
        frmTrifasic* t = Paso2();
        if (!t)
            return nullptr;
        Clic(t->cmdOK);
        return FormDigital();
    }
};

// Step 1: Enter in the identifier moves on to the count; Enter in a cell
// being edited ends the edit and stays, Escape there drops the edit and
// stays; Enter in the count box continues.
// Escape goes back to the template dialog only while nothing was typed and
// the later steps hold nothing: back leaves the wizard, and the wizard
// started again proposes afresh.
TEST_F(WizardKeysTest, StepOneKeepsTypedRowsFromEscapeAndEndsACellEditOnEnter)
{
    frmAnalog& a = Paso1();
    ASSERT_EQ(QApplication::focusWidget(), a.txtIdentif);
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), a.txtnumAnalog);
    EXPECT_EQ(FormTrifasic(), nullptr);

    SpreadGrid* grid = a.vaSpread1;
    const QString antes = grid->Text(1, 2);
    // Escape in a cell being edited drops that edit only; the step stays.
    QLineEdit* editor = EditarCelda(grid, 1, 2);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "VB");
    Pulsar(Qt::Key_Escape);
    EXPECT_EQ(grid->Text(1, 2), antes);
    EXPECT_TRUE(Visible(&a));
    EXPECT_EQ(FormPlantilla(), nullptr);

    editor = EditarCelda(grid, 1, 1);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "VA BARRA");
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(grid->Text(1, 1), "VA BARRA");
    EXPECT_EQ(FormTrifasic(), nullptr) << "Enter ended the edit and went no further";
    EXPECT_EQ(QApplication::focusWidget(), grid);

    // A row typed: Escape keeps it.
    Pulsar(Qt::Key_Escape);
    EXPECT_EQ(FormAnalog(), &a);
    EXPECT_TRUE(Visible(&a));
    EXPECT_EQ(FormPlantilla(), nullptr);

    PulsarCon(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), a.txtnumAnalog);
    Pulsar(Qt::Key_Return);
    frmTrifasic* t = FormTrifasic();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(Visible(t));
    EXPECT_FALSE(Visible(&a));
    EXPECT_EQ(Plantillas().AnalogicosPlantilla(1, 2), "VA BARRA");

    // Step 2, nothing typed in it: Escape goes back to step 1 as it was.
    Pulsar(Qt::Key_Escape);
    EXPECT_TRUE(Visible(&a));
    EXPECT_FALSE(Visible(t));
    EXPECT_EQ(a.vaSpread1->Text(1, 1), "VA BARRA");
    // Back from here would drop step 2, loaded behind it.
    a.activateWindow();
    a.txtnumAnalog->setFocus();
    Pulsar(Qt::Key_Escape);
    EXPECT_TRUE(Visible(&a));
    EXPECT_EQ(FormPlantilla(), nullptr);
    EXPECT_EQ(FormTrifasic(), t);
    EXPECT_TRUE(Boxes().Calls().empty()) << Mensajes().join('|').toStdString();
}

// Step 1's grid: Tab steps through the cells and leaves the grid from the
// last one (Shift+Tab from the first), Ctrl+Tab and Ctrl+Shift+Tab leave it
// from any cell, an editor among them; standing on a cell opens no editor,
// so keys meant for another control change no cell, and typing into a cell
// is what changes it.
TEST_F(WizardKeysTest, StepOneGridLetsTheKeyboardOutAndChangesACellOnlyByTyping)
{
    frmAnalog& a = Paso1();
    SpreadGrid* grid = a.vaSpread1;
    ASSERT_EQ(grid->MaxRows(), 8);
    const auto Celdas = [grid] {
        QStringList t;
        for (std::int32_t f = 1; f <= 8; ++f)
            for (std::int32_t c = 1; c <= 3; ++c)
                t << grid->Text(f, c);
        return t;
    };
    QStringList celdas = Celdas();
    const auto En = [grid](int fila, int columna) {
        return QApplication::focusWidget() == grid && grid->currentIndex().row() == fila - 1 &&
               grid->currentIndex().column() == columna;
    };

    ASSERT_EQ(QApplication::focusWidget(), a.txtIdentif);
    Pulsar(Qt::Key_Tab);
    Pulsar(Qt::Key_Tab);
    EXPECT_TRUE(En(1, 1)) << "Tab enters at the first cell, with no editor";
    for (int i = 1; i < 24; ++i)
        Pulsar(Qt::Key_Tab);
    EXPECT_TRUE(En(8, 3));
    Pulsar(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), a.cmdmodelos) << "Tab from the last cell leaves the grid";
    PulsarCon(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(En(8, 3)) << "Shift+Tab enters at the last cell";
    PulsarCon(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(En(8, 2));

    // Back to the identifier and a new one typed over it: no cell changes.
    PulsarCon(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), a.txtnumAnalog);
    PulsarCon(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), a.txtIdentif);
    PulsarCon(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(a.txtIdentif, "POSICION 2");
    Procesar();
    EXPECT_EQ(a.txtIdentif->text(), "POSICION 2");
    EXPECT_EQ(Celdas(), celdas);

    // Ctrl+Tab from a cell in the middle, and from an editor: what was typed
    // there stays.
    Pulsar(Qt::Key_Tab);
    Pulsar(Qt::Key_Tab);
    for (int i = 1; i < 5; ++i)
        Pulsar(Qt::Key_Tab);
    EXPECT_TRUE(En(2, 2));
    PulsarCon(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), a.cmdmodelos);
    QLineEdit* editor = EditarCelda(grid, 3, 2);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "IL3");
    PulsarCon(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), a.cmdmodelos);
    EXPECT_EQ(grid->Text(3, 2), "IL3");
    celdas[7] = "IL3";
    EXPECT_EQ(Celdas(), celdas);
    editor = EditarCelda(grid, 1, 1);
    ASSERT_NE(editor, nullptr);
    PulsarCon(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), a.txtnumAnalog) << "Shift+Tab from the first cell leaves the grid";
    editor = EditarCelda(grid, 8, 3);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "kV");
    Pulsar(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), a.cmdmodelos);
    EXPECT_EQ(grid->Text(8, 3), "kV");

    // Typing on the cell the grid stands on replaces its text.
    PulsarCon(Qt::Key_Tab, Qt::ShiftModifier);
    PulsarCon(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(En(8, 2));
    // Each key where the keyboard is: the first opens the cell's editor.
    for (const char letra : {'I', 'N'})
        QTest::keyClick(QApplication::focusWidget(), letra);
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(grid->Text(8, 2), "IN");
    EXPECT_EQ(FormTrifasic(), nullptr);
    EXPECT_TRUE(Boxes().Calls().empty()) << Mensajes().join('|').toStdString();
}

// Step 1's grid: Enter (Shift or the keypad's too) on the cell the grid
// stands on opens its editor, its text selected, and in an editor ends the
// edit keeping what was typed; it never goes on to step 2.
TEST_F(WizardKeysTest, StepOneGridEnterOpensOrEndsACellEditAndNeverContinues)
{
    frmAnalog& a = Paso1();
    SpreadGrid* grid = a.vaSpread1;
    const struct {
        const char* Que;
        bool Editando; // an editor open on the cell, with "IL2" typed in it
        Qt::Key Tecla;
        Qt::KeyboardModifiers Mods;
    } casos[] = {
        {"Enter on an idle cell", false, Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter on an idle cell", false, Qt::Key_Enter, Qt::KeypadModifier},
        {"Shift+Enter on an idle cell", false, Qt::Key_Return, Qt::ShiftModifier},
        {"Enter in an editor", true, Qt::Key_Return, Qt::NoModifier},
        {"Shift+Enter in an editor", true, Qt::Key_Return, Qt::ShiftModifier},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Que);
        grid->Escribir(2, 2, "IL1");
        if (c.Editando) {
            QLineEdit* editor = EditarCelda(grid, 2, 2);
            ASSERT_NE(editor, nullptr);
            QTest::keyClicks(editor, "IL2");
        } else {
            grid->setFocus(Qt::TabFocusReason);
            grid->setCurrentIndex(grid->model()->index(1, 2));
            Procesar();
            ASSERT_EQ(QApplication::focusWidget(), grid);
        }
        PulsarCon(c.Tecla, c.Mods);
        EXPECT_EQ(FormTrifasic(), nullptr) << "Enter continued";
        EXPECT_TRUE(Visible(&a));
        if (c.Editando) {
            EXPECT_EQ(grid->Text(2, 2), "IL2");
            EXPECT_EQ(QApplication::focusWidget(), grid);
            continue;
        }
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "no editor opened";
        EXPECT_TRUE(grid->isAncestorOf(editor));
        EXPECT_EQ(editor->selectedText(), "IL1");
        // Enter again ends the edit, the text as it was.
        PulsarCon(c.Tecla, c.Mods);
        EXPECT_EQ(grid->Text(2, 2), "IL1");
        EXPECT_EQ(QApplication::focusWidget(), grid);
        EXPECT_EQ(FormTrifasic(), nullptr) << "Enter continued";
    }
    EXPECT_TRUE(Boxes().Calls().empty()) << Mensajes().join('|').toStdString();
}

// Back from step 2, by its button or by Escape, leaves the keyboard on a
// control of step 1 that shows.
TEST_F(WizardKeysTest, BackFromStepTwoLeavesTheKeyboardOnAVisibleControl)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "< Volver");
        frmAnalog* a = FormAnalog() ? FormAnalog() : &Paso1();
        a->vaSpread1->setFocus(Qt::TabFocusReason);
        PulsarCon(Qt::Key_Tab, Qt::ShiftModifier);
        Pulsar(Qt::Key_Return);
        frmTrifasic* t = FormTrifasic();
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(Visible(t));
        if (escape) {
            Pulsar(Qt::Key_Escape);
        } else {
            t->cmdvolver->setFocus(Qt::TabFocusReason);
            Pulsar(Qt::Key_Space);
        }
        ASSERT_TRUE(Visible(a));
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        EXPECT_EQ(foco->window(), a);
        EXPECT_TRUE(foco->isVisible());
    }
}

// Step 2: Enter on a chosen channel fills the set's current slot, as a
// double-click does. Escape goes back, keeping a set beyond the count that
// holds a name; continue then shows the stored sets again, the one beyond
// the count too.
TEST_F(WizardKeysTest, StepTwoFillsSlotsOnEnterAndEscapeKeepsASetBeyondTheCount)
{
    frmTrifasic* t = Paso2();
    ASSERT_NE(t, nullptr);
    Teclear(t->txtnumTrif, "2");
    Teclear(t->nbTrif[2], "LINEA 2");
    Teclear(t->txtnumTrif, "1");
    Teclear(t->nbTrif[1], "LINEA 1");
    for (int fila = 0; fila < 3; ++fila) {
        ClicEnEntrada(t->ListTrif[1], fila);
        Pulsar(Qt::Key_Return);
        EXPECT_EQ(t->lbl[1][fila + 1]->text(), QString::number(fila + 1)) << fila;
    }
    EXPECT_EQ(FormDigital(), nullptr) << "Enter on the list did not continue";

    Pulsar(Qt::Key_Escape);
    EXPECT_FALSE(Visible(t));
    ASSERT_NE(FormAnalog(), nullptr);
    EXPECT_TRUE(Visible(FormAnalog()));
    EXPECT_TRUE(Boxes().Calls().empty()) << Mensajes().join('|').toStdString();

    Clic(FormAnalog()->cmdOK);
    frmTrifasic* otra = FormTrifasic();
    ASSERT_NE(otra, nullptr);
    EXPECT_EQ(otra->txtnumTrif->text(), "1");
    EXPECT_EQ(otra->nbTrif[1]->text(), "LINEA 1");
    EXPECT_EQ(otra->lbl[1][3]->text(), "3");
    EXPECT_EQ(otra->nbTrif[2]->text(), "LINEA 2");
    EXPECT_FALSE(otra->nbTrif[2]->isEnabled());
}

// Step 3: Enter in the name box does nothing (a name typed there is for
// Añadir or a rename). A group without members would be dropped by back:
// Escape keeps it. Enter on a chosen signal fills the current slot; with a
// member, Escape goes back, and continue shows the group again.
TEST_F(WizardKeysTest, StepThreeEnterLeavesATypedNameAndEscapeKeepsAGroupWithoutMembers)
{
    frmDigital* d = Paso3();
    ASSERT_NE(d, nullptr);
    Teclear(d->txtnbgrp, "DISPAROS");
    Clic(d->cmdAnadir);
    ASSERT_EQ(d->List2->count(), 1);

    // A name typed in the name box: Enter neither renames the group shown
    // nor continues.
    Teclear(d->txtnbgrp, "ALARMAS");
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(FormSalvaPlan(), nullptr);
    EXPECT_TRUE(Visible(d));
    EXPECT_EQ(d->List2->item(0)->text(), "DISPAROS");
    EXPECT_EQ(d->txtnbgrp->text(), "ALARMAS");
    Teclear(d->txtnbgrp, "DISPAROS");
    Boxes().Clear();

    Pulsar(Qt::Key_Escape);
    EXPECT_TRUE(Visible(d));
    EXPECT_EQ(d->List2->count(), 1);

    ClicEnEntrada(d->List1, 2);
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(d->grp[1]->text(), Registro().NombresDigitales(3));
    EXPECT_EQ(FormSalvaPlan(), nullptr) << "Enter on the list did not continue";

    Pulsar(Qt::Key_Escape);
    EXPECT_FALSE(Visible(d));
    ASSERT_NE(FormTrifasic(), nullptr);
    EXPECT_TRUE(Visible(FormTrifasic()));

    Clic(FormTrifasic()->cmdOK);
    frmDigital* otra = FormDigital();
    ASSERT_NE(otra, nullptr);
    ASSERT_EQ(otra->List2->count(), 1);
    EXPECT_EQ(otra->List2->item(0)->text(), "DISPAROS");
    EXPECT_EQ(otra->grp[1]->text(), Registro().NombresDigitales(3));
    EXPECT_TRUE(Boxes().Calls().empty()) << Mensajes().join('|').toStdString();
}

// Step 4: back drops the name and the folder chosen, so Escape goes back
// only while neither was touched. Enter on a folder opens it and saves
// nothing; Enter in the name box saves once.
TEST_F(WizardKeysTest, StepFourEscapeKeepsTheNameAndFolderAndEnterOpensAFolderWithoutSaving)
{
    ASSERT_TRUE(QDir().mkpath(Carpeta("Plantillas/sub")));
    frmDigital* d = Paso3();
    ASSERT_NE(d, nullptr);
    Clic(d->cmdOK);
    frmSalvaPlan* s = FormSalvaPlan();
    ASSERT_NE(s, nullptr);

    Teclear(s->Text2, "rele");
    Pulsar(Qt::Key_Escape);
    ASSERT_EQ(FormSalvaPlan(), s);
    EXPECT_EQ(s->Text2->text(), "rele");
    Teclear(s->Text2, "");
    Pulsar(Qt::Key_Escape);
    EXPECT_EQ(FormSalvaPlan(), nullptr);
    EXPECT_TRUE(Visible(FormDigital()));

    Clic(FormDigital()->cmdOK);
    s = FormSalvaPlan();
    ASSERT_NE(s, nullptr);
    const QList<QListWidgetItem*> sub = s->Dir1->findItems("sub", Qt::MatchExactly);
    ASSERT_EQ(sub.size(), 1);
    ClicEnEntrada(s->Dir1, s->Dir1->row(sub.front()));
    Pulsar(Qt::Key_Return);
    ASSERT_EQ(FormSalvaPlan(), s);
    EXPECT_EQ(QDir(s->Dir1->Path()), QDir(Carpeta("Plantillas/sub")));
    EXPECT_TRUE(Boxes().Calls().empty())
        << "Enter on the folder pressed save: " << Mensajes().join('|').toStdString();

    // Another folder chosen: Escape keeps it.
    Pulsar(Qt::Key_Escape);
    ASSERT_EQ(FormSalvaPlan(), s);

    Teclear(s->Text2, "rele");
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(FormSalvaPlan(), nullptr);
    EXPECT_TRUE(QFile::exists(Carpeta("Plantillas/sub/rele.cnf")));
    EXPECT_TRUE(Boxes().Calls().empty()) << Mensajes().join('|').toStdString();
}

// The model chooser: Enter on a model chosen in the list takes it and
// accepts it. Escape in step 1 as the model left it goes back to the
// template dialog, which ends the pass: a new template proposes the
// record's station and rows, not the model's.
TEST_F(WizardKeysTest, EnterOnAModelChosenInTheChooserAcceptsThatModelAndEscapeEndsThePass)
{
    ModelosMuestra();
    Clic(Paso1().cmdmodelos);
    frmBaseModelo* b = FormBaseModelo();
    ASSERT_NE(b, nullptr);
    ASSERT_GE(b->List1->count(), 2);
    const QString modelo = b->List1->item(1)->text();
    ClicEnEntrada(b->List1, 1);
    EXPECT_EQ(b->lblNomModelo->text(), "") << "a click takes no model";
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(FormBaseModelo(), nullptr);
    ASSERT_NE(FormAnalog(), nullptr);
    EXPECT_EQ(FormAnalog()->txtIdentif->text(), modelo);
    const QString fila1 = FormAnalog()->vaSpread1->Text(1, 1);
    const std::int32_t filas = FormAnalog()->vaSpread1->MaxRows();
    EXPECT_NE(fila1, Registro().TablaCanales(1, 2));

    Pulsar(Qt::Key_Escape);
    EXPECT_EQ(FormAnalog(), nullptr);
    ASSERT_NE(FormPlantilla(), nullptr);
    FormPlantilla()->cmdNueva->click();
    Procesar();
    ASSERT_NE(FormAnalog(), nullptr);
    EXPECT_EQ(FormAnalog()->txtIdentif->text(), Registro().NombreEstacion);
    EXPECT_NE(FormAnalog()->vaSpread1->MaxRows(), filas);
    EXPECT_EQ(FormAnalog()->vaSpread1->MaxRows(), Registro().NumAnalogicos);
    EXPECT_EQ(FormAnalog()->vaSpread1->Text(1, 1), Registro().TablaCanales(1, 2));
    EXPECT_TRUE(Boxes().Calls().empty()) << Mensajes().join('|').toStdString();
}

// A pass from a relay model whose identifier is renamed to the bay's name:
// step 3 offers that model's status signals all the same, as the pass with
// the model's own name does.
TEST_F(WizardKeysTest, ARenamedModelPassOffersTheModelsSignalsInStepThree)
{
    ModelosMuestra();
    for (const QString& identificador : {QStringLiteral("RD-21"), QStringLiteral("POSICION 2 RD-21")}) {
        SCOPED_TRACE(identificador.toStdString());
        frmAnalog* a = FormPlantilla() ? nullptr : &Paso1();
        if (!a) {
            FormPlantilla()->cmdNueva->click();
            Procesar();
            a = FormAnalog();
            ASSERT_NE(a, nullptr);
        }
        Clic(a->cmdmodelos);
        frmBaseModelo* b = FormBaseModelo();
        ASSERT_NE(b, nullptr);
        const QList<QListWidgetItem*> rd21 = b->List1->findItems("RD-21", Qt::MatchExactly);
        ASSERT_EQ(rd21.size(), 1);
        ClicEnEntrada(b->List1, b->List1->row(rd21.front()));
        Pulsar(Qt::Key_Return);
        a = FormAnalog();
        ASSERT_NE(a, nullptr);
        ASSERT_EQ(a->txtIdentif->text(), "RD-21");
        Teclear(a->txtIdentif, identificador);
        Pulsar(Qt::Key_Return);
        Pulsar(Qt::Key_Return);
        ASSERT_NE(FormTrifasic(), nullptr);
        Pulsar(Qt::Key_Return);
        frmDigital* d = FormDigital();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(Visible(d));
        EXPECT_EQ(Plantillas().IdentificadorPlantilla, identificador);
        EXPECT_EQ(d->List1->count(), 12);
        EXPECT_TRUE(Boxes().Calls().empty()) << Mensajes().join('|').toStdString();
        // The pass ends; the next one starts from the template dialog.
        d->cmdcancel->click();
        Procesar();
        ASSERT_EQ(FormDigital(), nullptr);
        AbrirFrmPlantilla();
        Procesar();
    }
}

// The slots of steps 2 and 3 by keys alone: Tab onto a slot's box makes
// the slot current; Delete or Backspace there empties it (in step 3, whose
// boxes take typing, while the box's whole text is selected, as Tab leaves
// it; with the cursor in the text the key edits it); Enter there takes the
// keyboard to the list, the slot current; Enter on the list then fills the
// slot made current.
struct CasoCasilla {
    const char* Que;
    int Tabs;             // Tab presses from the list
    std::int32_t Casilla; // the slot they reach
    bool Numero;          // on its number box, else its name box
    Qt::Key Tecla;        // pressed there
    bool Fin;             // End first: the cursor in the text, nothing selected
    bool Vacia;           // the slot emptied
    int Atras = 0;        // Shift+Tab presses after the Tabs: the slot is reached going back
};
const CasoCasilla kCasosCasilla[] = {
    {"Delete on slot 2's name", 2, 2, false, Qt::Key_Delete, false, true},
    {"Backspace on slot 3's number", 5, 3, true, Qt::Key_Backspace, false, true},
    {"Backspace on slot 1's name", 0, 1, false, Qt::Key_Backspace, false, true},
    {"Delete on slot 1's number", 1, 1, true, Qt::Key_Delete, false, true},
    {"Backspace after End on slot 2's name", 2, 2, false, Qt::Key_Backspace, true, false},
    {"Enter on slot 3's name", 4, 3, false, Qt::Key_Return, false, false},
    {"Delete on slot 2's name, reached by Shift+Tab", 5, 2, false, Qt::Key_Delete, false, true, 3},
    {"Enter on slot 2's number, reached by Shift+Tab", 4, 2, true, Qt::Key_Return, false, false, 1},
    {"Backspace on slot 1's number, reached by Shift+Tab", 5, 1, true, Qt::Key_Backspace, false, true, 4},
};

TEST_F(WizardKeysTest, StepTwoSlotsAreChosenAndEmptiedByKeys)
{
    frmTrifasic* t = Paso2();
    ASSERT_NE(t, nullptr);
    Teclear(t->txtnumTrif, "1");
    // Tab into the list: it stands on its first channel without choosing
    // it, and Enter fills slot 1 with it rather than continue.
    Teclear(t->txtFactor[1], "1");
    Pulsar(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), t->ListTrif[1]);
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(FormDigital(), nullptr) << "Enter on the list continued";
    EXPECT_EQ(t->lbl[1][1]->text(), "1");
    EXPECT_TRUE(Actual(t->lblpunt[1][2]));

    for (const CasoCasilla& c : kCasosCasilla) {
        SCOPED_TRACE(c.Que);
        // Slots 1..3 hold channels 1..3, slot 1 current.
        ClicEnEntrada(t->ListTrif[1], 0);
        for (std::int32_t k = 1; k <= 3; ++k) {
            Clic(t->lblpunt[1][k]);
            ClicEnEntrada(t->ListTrif[1], static_cast<int>(k - 1));
            Pulsar(Qt::Key_Return);
        }
        Clic(t->lblpunt[1][1]);
        ClicEnEntrada(t->ListTrif[1], 0);
        Pulsar(Qt::Key_Tab);
        for (int i = 0; i < c.Tabs; ++i)
            Pulsar(Qt::Key_Tab);
        for (int i = 0; i < c.Atras; ++i)
            PulsarCon(Qt::Key_Tab, Qt::ShiftModifier);
        QLineEdit* caja = c.Numero ? t->lbl[1][c.Casilla] : t->grp[1][c.Casilla];
        ASSERT_EQ(QApplication::focusWidget(), caja);
        for (std::int32_t k = 1; k <= 3; ++k)
            EXPECT_EQ(Actual(t->lblpunt[1][k]), k == c.Casilla) << k;
        if (c.Fin)
            Pulsar(Qt::Key_End);
        Pulsar(c.Tecla);
        for (std::int32_t k = 1; k <= 3; ++k) {
            // The boxes here take no typing: Delete and Backspace always empty.
            const bool vacia = k == c.Casilla && c.Tecla != Qt::Key_Return;
            EXPECT_EQ(t->lbl[1][k]->text(), vacia ? QString() : QString::number(k)) << k;
            EXPECT_EQ(t->grp[1][k]->text().isEmpty(), vacia) << k;
        }
        EXPECT_TRUE(Actual(t->lblpunt[1][c.Casilla]));
        if (c.Tecla == Qt::Key_Return) {
            EXPECT_EQ(QApplication::focusWidget(), t->ListTrif[1]);
        }
        // Back to the list: Enter fills the slot made current.
        ClicEnEntrada(t->ListTrif[1], 6);
        Pulsar(Qt::Key_Return);
        EXPECT_EQ(t->lbl[1][c.Casilla]->text(), "7");
    }
    EXPECT_EQ(FormDigital(), nullptr);
    EXPECT_TRUE(Boxes().Calls().empty()) << Mensajes().join('|').toStdString();
}

TEST_F(WizardKeysTest, StepThreeSlotsAreChosenAndEmptiedByKeys)
{
    frmDigital* d = Paso3();
    ASSERT_NE(d, nullptr);
    Teclear(d->txtnbgrp, "DISPAROS");
    Clic(d->cmdAnadir);
    ASSERT_EQ(d->List2->count(), 1);
    const auto senal = [](std::int32_t k) { return Registro().NombresDigitales(k); };

    for (const CasoCasilla& c : kCasosCasilla) {
        SCOPED_TRACE(c.Que);
        // Slots 1..3 hold signals 1..3, slot 1 current.
        for (std::int32_t k = 1; k <= 3; ++k) {
            Clic(d->lblpunt[k]);
            ClicEnEntrada(d->List1, static_cast<int>(k - 1));
            Pulsar(Qt::Key_Return);
            ASSERT_EQ(d->grp[k]->text(), senal(k));
        }
        Clic(d->lblpunt[1]);
        ClicEnEntrada(d->List1, 0);
        Pulsar(Qt::Key_Tab);
        for (int i = 0; i < c.Tabs; ++i)
            Pulsar(Qt::Key_Tab);
        for (int i = 0; i < c.Atras; ++i)
            PulsarCon(Qt::Key_Tab, Qt::ShiftModifier);
        QLineEdit* caja = c.Numero ? d->lbl[c.Casilla] : d->grp[c.Casilla];
        ASSERT_EQ(QApplication::focusWidget(), caja);
        for (std::int32_t k = 1; k <= 3; ++k)
            EXPECT_EQ(Actual(d->lblpunt[k]), k == c.Casilla) << k;
        if (c.Fin)
            Pulsar(Qt::Key_End);
        Pulsar(c.Tecla);
        for (std::int32_t k = 1; k <= 3; ++k) {
            const bool vacia = c.Vacia && k == c.Casilla;
            EXPECT_EQ(d->lbl[k]->text(), vacia ? QString() : QString::number(k)) << k;
            const QString nombre = !c.Vacia && c.Fin && k == c.Casilla ? senal(k).chopped(1) : senal(k);
            EXPECT_EQ(d->grp[k]->text(), vacia ? QString() : nombre) << k;
        }
        EXPECT_TRUE(Actual(d->lblpunt[c.Casilla]));
        if (c.Tecla == Qt::Key_Return) {
            EXPECT_EQ(QApplication::focusWidget(), d->List1);
        }
        // Back to the list: Enter fills the slot made current.
        ClicEnEntrada(d->List1, 6);
        Pulsar(Qt::Key_Return);
        EXPECT_EQ(d->lbl[c.Casilla]->text(), "7");
        EXPECT_EQ(d->grp[c.Casilla]->text(), senal(7));
    }
    // Tab into the list with nothing chosen in it: Enter fills the current
    // slot with the entry it stands on, and never continues.
    Clic(d->lblpunt[5]);
    d->List1->setCurrentRow(4, QItemSelectionModel::Clear);
    d->cmdcancel->setFocus(Qt::OtherFocusReason);
    Pulsar(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), d->List1);
    ASSERT_TRUE(d->List1->selectedItems().isEmpty());
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(FormSalvaPlan(), nullptr) << "Enter on the list continued";
    EXPECT_EQ(d->lbl[5]->text(), "5");
    EXPECT_TRUE(Boxes().Calls().empty()) << Mensajes().join('|').toStdString();
}

} // namespace
} // namespace vesdra
