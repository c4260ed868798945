// The guard of the test programs' main: what a test leaves changed of the
// program's own state, of the seams, of the signal dispositions or of the
// file system outside its temporary folder is named, and put back.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>

#include "common/process_state.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "record/progress_hook.h"
#include "record/record_model.h"
#include "templates/template_state.h"

namespace vesdra {
namespace {

struct Cambio {
    const char* que;
    // Changes one item; the guard must name it with `nombre`.
    std::function<void()> hacer;
    const char* nombre;
};

TEST(ProcessGuard, NamesWhatATestLeftChangedAndPutsItBack)
{
    const Cambio cambios[] = {
        {"station name", [] { Registro().NombreEstacion = QStringLiteral("otra"); }, "NombreEstacion"},
        {"a sample", [] { Registro().Valores.Resize(3, 2, 1.5f); }, "Valores"},
        {"applied template", [] { Plantillas().PlantillaAplicada = true; }, "PlantillaAplicada"},
        {"the data-file seam", [] { ProgresoRegistro().DatMedido = [](const QString&) {}; }, "DatMedido"},
        {"the ASCII block", [] { ProgresoRegistro().BloqueAscii = 7; }, "BloqueAscii"},
        {"message-box handler",
         [] { SetMsgBoxHandler([](const QString&, int, const QString&) { return 1; }); },
         "message-box handler"},
        {"program starter", [] { SetProgramStarterForTests([](const QString&) { return 1; }); },
         "program starter"},
        {"a signal ignored",
         [] {
             struct sigaction ignorar {
             };
             ignorar.sa_handler = SIG_IGN;
             sigaction(SIGXFSZ, &ignorar, nullptr);
         },
         "SIGXFSZ"},
    };
    for (const Cambio& c : cambios) {
        SCOPED_TRACE(c.que);
        const test::ProcessState antes = test::CaptureProcessState();
        EXPECT_TRUE(test::ChangesBetween(antes, test::CaptureProcessState(false)).isEmpty());
        c.hacer();
        const QString cambiado = test::ChangesBetween(antes, test::CaptureProcessState(false)).join(u';');
        EXPECT_TRUE(cambiado.contains(QLatin1String(c.nombre))) << cambiado.toStdString();
        test::RestoreProcessState(antes);
        EXPECT_EQ(test::ChangesBetween(antes, test::CaptureProcessState(false)), QStringList());
    }
}

TEST(ProcessGuard, AScopedProgramStatePutsBackWhatChangedUnderIt)
{
    const test::ProcessState antes = test::CaptureProcessState(false);
    {
        test::ScopedProgramState estado;
        Registro().RegistroAbierto = true;
        Registro().TablaCanales.Resize(2, 4, QStringLiteral("x"));
        Plantillas().NumCanalesTabla = 2;
        ProgresoRegistro().BloqueAscii = 1;
    }
    EXPECT_EQ(test::ChangesBetween(antes, test::CaptureProcessState(false)), QStringList());
}

TEST(ProcessGuard, NamesAFileWrittenOutsideTheTestsTemporaryFolder)
{
    QTemporaryDir propio;
    ASSERT_TRUE(propio.isValid());
    const std::vector<std::string> antes = test::WatchedEntries();
    // Its own folder is free to write; a relative path lands in the
    // program's working folder, a path in the home in the program's home.
    QFile(propio.filePath(QStringLiteral("libre"))).open(QIODevice::WriteOnly);
    const QString relativo = QDir::current().absoluteFilePath(QStringLiteral("ficher.ini"));
    const QString casa = QDir::home().absoluteFilePath(QStringLiteral(".vesdra"));
    ASSERT_TRUE(QFile(QStringLiteral("ficher.ini")).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile(casa).open(QIODevice::WriteOnly));
    const QStringList escritos = test::StrayWrites(antes, test::WatchedEntries());
    QFile::remove(relativo);
    QFile::remove(casa);
    EXPECT_TRUE(escritos.contains(relativo)) << escritos.join(u' ').toStdString();
    EXPECT_TRUE(escritos.contains(casa)) << escritos.join(u' ').toStdString();
    EXPECT_EQ(escritos.size(), 2) << escritos.join(u' ').toStdString();
    EXPECT_TRUE(test::StrayWrites(antes, test::WatchedEntries()).isEmpty());
}

} // namespace
} // namespace vesdra
