// The guard of the test programs' main: what a test leaves changed of the
// program's own state, of the seams, of the signal dispositions or of the
// file system outside its temporary folder is named, and put back.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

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
        {"the data file's identity", [] { Registro().IdentidadDat.Known = true; }, "IdentidadDat"},
        {"the data file held still", [] { Registro().DatEstable = true; }, "DatEstable"},
        {"the relay model chosen", [] { Plantillas().ModeloElegido = QStringLiteral("SEL-311"); },
         "ModeloElegido"},
        {"a resource limit",
         [] {
             rlimit l{};
             getrlimit(RLIMIT_FSIZE, &l);
             l.rlim_cur = l.rlim_cur == RLIM_INFINITY ? 1 << 30 : l.rlim_cur - 1;
             setrlimit(RLIMIT_FSIZE, &l);
         },
         "RLIMIT_FSIZE"},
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

// A file written straight into the machine's temporary folder, outside the
// test's own, and files left in the program's XDG cache and runtime folders.
TEST(ProcessGuard, NamesAFileLeftInTheTemporaryFolderOrTheXdgFolders)
{
    const std::vector<std::string> antes = test::WatchedEntries();
    const QString sistema = QStringLiteral("/tmp/vesdra-guard-%1").arg(QCoreApplication::applicationPid());
    const QString cache =
        QDir(qEnvironmentVariable("XDG_CACHE_HOME")).absoluteFilePath(QStringLiteral("restos"));
    const QString runtime =
        QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).absoluteFilePath(QStringLiteral("enchufe"));
    for (const QString& ruta : {sistema, cache, runtime})
        ASSERT_TRUE(QFile(ruta).open(QIODevice::WriteOnly)) << ruta.toStdString();
    const QStringList escritos = test::StrayWrites(antes, test::WatchedEntries());
    for (const QString& ruta : {sistema, cache, runtime})
        QFile::remove(ruta);
    QStringList esperados{sistema, cache, runtime};
    esperados.sort();
    EXPECT_EQ(escritos, esperados);
    EXPECT_TRUE(test::StrayWrites(antes, test::WatchedEntries()).isEmpty());
}

// Each guarded struct's list covers every member by construction: the lists
// bind their struct to as many names as they list (test::ExactMembers), so
// that a member added to RecordModel, TemplateState or any other guarded
// struct without being fingerprinted or named exempt stops the build. Here,
// the lists name no field twice.
TEST(ProcessGuard, EveryGuardedStateNamesEachFieldOnce)
{
    for (const test::GuardedState& g : test::GuardedStates()) {
        const QStringList nombres = g.Fingerprint().Names();
        EXPECT_EQ(QSet<QString>(nombres.begin(), nombres.end()).size(), nombres.size())
            << g.Name.toStdString() << ": " << nombres.join(u' ').toStdString();
    }
}

} // namespace
} // namespace vesdra
