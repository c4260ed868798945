#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "common/test_support.h"
#include "platform/file_lists.h"
#include "shell/frm_plantilla.h"
#include "templates/template_state.h"
#include "wm_fixture.h"

namespace vesdra {
namespace {

// The template dialog from the keyboard alone under openbox, each key sent
// to the window holding the keyboard: the lists move from the entry they
// stand on, chosen or only framed, and Enter applies the template the keys
// chose.
class PlantillaBajoGestor : public BajoGestor
{
protected:
    static bool Foco(const QWidget* w) { return w && QApplication::focusWidget() == w; }
    // Tab (or Shift+Tab) until `w` holds the keyboard, a round of the
    // dialog at most.
    static bool TabHasta(const QWidget* w, bool atras = false)
    {
        for (int i = 0; i < 12 && !Foco(w); ++i)
            Pulsar(Qt::Key_Tab, atras ? Qt::ShiftModifier : Qt::NoModifier);
        return Foco(w);
    }
};

TEST_F(PlantillaBajoGestor, TheTemplateDialogWalkedByKeysAppliesTheTemplateTheKeysChose)
{
    CopiarMuestraCnf(QStringLiteral("zz.cnf"));
    ASSERT_TRUE(QDir().mkpath(Carpeta("Plantillas/viejas")));
    ASSERT_TRUE(QFile::copy(Carpeta("Plantillas/zz.cnf"), Carpeta("Plantillas/viejas/vieja.cnf")));

    Pulsar(Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(test::WaitFor([] { return FormPlantilla() && FormPlantilla()->isActiveWindow(); }));
    frmPlantilla* d = FormPlantilla();
    ASSERT_TRUE(test::WaitFor([d] { return Foco(d->File1); }));
    ASSERT_EQ(QDir(d->File1->Path()), QDir(Carpeta("Plantillas")));
    // The list frames muestra.cnf without choosing it: Down goes on from it.
    ASSERT_EQ(d->File1->currentRow(), 0);
    ASSERT_EQ(d->File1->FileName(), QString());
    Pulsar(Qt::Key_Down);
    EXPECT_EQ(d->File1->FileName(), "zz.cnf");
    EXPECT_EQ(d->lbltext->text(), "zz.cnf");
    Pulsar(Qt::Key_Up);
    EXPECT_EQ(d->File1->FileName(), "muestra.cnf");
    EXPECT_EQ(d->lbltext->text(), "muestra.cnf");

    // Into the sub-folder and back by the folder list: Enter there only
    // opens folders.
    ASSERT_TRUE(TabHasta(d->Dir1));
    Pulsar(Qt::Key_Down);
    EXPECT_EQ(d->Dir1->List(d->Dir1->ListIndex()), Carpeta("Plantillas/viejas"));
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(QDir(d->File1->Path()), QDir(Carpeta("Plantillas/viejas")));
    EXPECT_EQ(d->File1->List(0), "vieja.cnf");
    Pulsar(Qt::Key_Up);
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(QDir(d->File1->Path()), QDir(Carpeta("Plantillas")));
    ASSERT_EQ(FormPlantilla(), d);

    // Back to the file list, which frames its first template again: Down,
    // then Enter applies zz.cnf.
    ASSERT_TRUE(TabHasta(d->File1, true));
    ASSERT_EQ(d->File1->FileName(), QString());
    Pulsar(Qt::Key_Down);
    EXPECT_EQ(d->File1->FileName(), "zz.cnf");
    Pulsar(Qt::Key_Return);
    ASSERT_TRUE(test::WaitFor([] { return FormPlantilla() == nullptr; }));
    EXPECT_TRUE(Plantillas().PlantillaAplicada);
    EXPECT_EQ(QFileInfo(Plantillas().RutaPlantilla).fileName(), "zz.cnf");
}

} // namespace
} // namespace vesdra
