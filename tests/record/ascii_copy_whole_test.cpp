// The ASCII copy as a whole: its .cfg is the one the record was read from,
// and its three files stand together or not at all.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <signal.h>
#include <sys/resource.h>

#include "gen/comtrade_gen.h"
#include "platform/base/text_file.h"
#include "record/ascii_copy.h"
#include "record_fixture.h"

namespace vesdra {
namespace {

using test::ReadBytes;
using test::WriteBytes;

class CopiaEnteraTest : public test::RecordTest
{
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(Ruta("copias")));
    }

    static gen::GenSpec Registro8A4D()
    {
        gen::GenSpec spec = gen::BenchRecordSpec(300, 8, 4, gen::DataFormat::Binary);
        spec.header = "Informe del registro";
        return spec;
    }
    void Abrir(const gen::GenSpec& spec, const QString& nombre)
    {
        RegistrarGenerado(spec, nombre);
        Registro().RutaHdr = Ruta(nombre + ".hdr");
        ASSERT_TRUE(LeerRegistro().Ok());
    }
    // A file put in the place of `ruta` by a rename, as recorders and copy
    // tools do.
    void Renombrar(const QByteArray& bytes, const QString& ruta)
    {
        ASSERT_TRUE(WriteBytes(Ruta("nuevo.tmp"), bytes));
        ASSERT_EQ(std::rename(QFile::encodeName(Ruta("nuevo.tmp")).constData(),
                              QFile::encodeName(ruta).constData()),
                  0);
    }
    QStringList Copias() const
    {
        return QDir(Ruta("copias")).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    // The folder of copies holds exactly `ficheros` (name, bytes).
    void SoloEstan(const std::vector<std::pair<QString, QByteArray>>& ficheros) const
    {
        QStringList nombres;
        for (const auto& [nombre, bytes] : ficheros) {
            nombres << nombre;
            EXPECT_EQ(ReadBytes(Ruta("copias/" + nombre)), bytes) << nombre.toStdString();
        }
        nombres.sort();
        EXPECT_EQ(Copias(), nombres) << Copias().join(' ').toStdString();
    }
};

// Another .cfg put in the record's place after the open (another record's,
// an edited copy, an identical one, none at all): the copy's .cfg is the
// one read at the open, its file type line made ASCII, never the file now
// there; it reads back as the record's channels over the copy's .DAT.
TEST_F(CopiaEnteraTest, TheCopysConfigurationIsTheOneReadAtTheOpen)
{
    const gen::GenSpec spec = Registro8A4D();
    gen::GenSpec otro = gen::BenchRecordSpec(300, 6, 16, gen::DataFormat::Binary);
    otro.analog[0].name = "OTRO";
    const QByteArray leido = gen::CfgText(spec);
    ASSERT_TRUE(leido.contains("\r\nBINARY\r\n"));
    QByteArray esperado = leido;
    esperado.replace("\r\nBINARY\r\n", "\r\nASCII\r\n");
    QByteArray editado = leido;
    editado.replace(spec.analog[0].name.toLatin1() + ",", "IX,");
    ASSERT_NE(editado, leido);

    const struct {
        const char* que;
        std::function<void()> cambiar;
    } casos[] = {
        {"another record's", [&] { Renombrar(gen::CfgText(otro), Ruta("rec.cfg")); }},
        {"an edited copy", [&] { Renombrar(editado, Ruta("rec.cfg")); }},
        {"an identical copy", [&] { Renombrar(leido, Ruta("rec.cfg")); }},
        {"removed", [&] { ASSERT_TRUE(QFile::remove(Ruta("rec.cfg"))); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        Reiniciar();
        Abrir(spec, "rec");
        const RecordModel binario = Registro();
        c.cambiar();
        Registro().NombreConversion = Ruta("copias/x");
        const ResultadoCopia res = GuardarCopiaAscii();
        ASSERT_TRUE(res.Ok()) << res.Detalle.toStdString();
        EXPECT_EQ(ReadBytes(Ruta("copias/x.cfg")), esperado);

        Registro() = RecordModel{};
        Registro().RutaCfg = Ruta("copias/x.cfg");
        Registro().RutaDat = Ruta("copias/x.DAT");
        ASSERT_TRUE(LeerRegistro().Ok());
        EXPECT_EQ(Registro().NumAnalogicos, 8);
        EXPECT_EQ(Registro().NumDigitales, 4);
        EXPECT_EQ(Registro().TablaCanales, binario.TablaCanales);
        EXPECT_EQ(Registro().FactorA, binario.FactorA);
        EXPECT_EQ(Registro().Valores, binario.Valores);
        EXPECT_EQ(Registro().EstadosDigitales, binario.EstadosDigitales);
    }

    // A model whose .cfg was never read (filled by hand) has none to copy:
    // refused, nothing written.
    Reiniciar();
    Abrir(spec, "rec");
    Registro().BytesCfg.clear();
    Registro().NombreConversion = Ruta("copias/y");
    EXPECT_EQ(GuardarCopiaAscii().Error, ErrorCopia::NoSeLee);
    EXPECT_FALSE(QFile::exists(Ruta("copias/y.DAT")));
}

// The text files' operations, failing where a test says: the first write
// of a temporary file for a target, or the first rename onto a target or
// away from it.
struct Fallos {
    QString escritura;  // target whose temporary file cannot be written
    QString colocacion; // target the new file cannot be renamed onto
    QString apartado;   // target that cannot be renamed away
};

class OperacionesQueFallan
{
public:
    explicit OperacionesQueFallan(Fallos f) : f_(std::move(f))
    {
        const TextFileOps sistema = SystemTextFileOps();
        TextFileOps ops = sistema;
        ops.Write = [this, sistema](const QString& ruta, const QByteArray& bytes, bool crear) {
            if (!f_.escritura.isEmpty() && ruta.startsWith(f_.escritura + '.')) {
                f_.escritura.clear();
                return 61; // a full disk
            }
            return sistema.Write(ruta, bytes, crear);
        };
        ops.Replace = [this, sistema](const QString& de, const QString& a) {
            if (!f_.colocacion.isEmpty() && a == f_.colocacion) {
                f_.colocacion.clear();
                return false;
            }
            if (!f_.apartado.isEmpty() && de == f_.apartado) {
                f_.apartado.clear();
                return false;
            }
            return sistema.Replace(de, a);
        };
        SetTextFileOps(ops);
    }
    ~OperacionesQueFallan() { SetTextFileOps({}); }
    OperacionesQueFallan(const OperacionesQueFallan&) = delete;
    OperacionesQueFallan& operator=(const OperacionesQueFallan&) = delete;

private:
    Fallos f_;
};

// Every file the process writes beyond `bytes` fails, as on a full disk;
// the signal that limit raises is ignored meanwhile. Both are put back.
class LimiteDeFichero
{
public:
    explicit LimiteDeFichero(rlim_t bytes)
    {
        struct sigaction ignorar {
        };
        ignorar.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignorar, &senal_);
        getrlimit(RLIMIT_FSIZE, &viejo_);
        rlimit limite = viejo_;
        limite.rlim_cur = bytes;
        puesto_ = setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~LimiteDeFichero()
    {
        setrlimit(RLIMIT_FSIZE, &viejo_);
        sigaction(SIGXFSZ, &senal_, nullptr);
    }
    LimiteDeFichero(const LimiteDeFichero&) = delete;
    LimiteDeFichero& operator=(const LimiteDeFichero&) = delete;
    [[nodiscard]] bool Puesto() const { return puesto_; }

private:
    struct sigaction senal_ {
    };
    rlimit viejo_{};
    bool puesto_{false};
};

// A copy that cannot write one of its files, or cannot put one in place,
// beside an older copy of the same name: refused, the older copy byte for
// byte, nothing new behind (no temporary either); without an older copy,
// nothing at all. Then the copy that can be made replaces all of the older
// one.
TEST_F(CopiaEnteraTest, ACopyThatFailsAtAnyOfItsFilesLeavesTheOlderCopyWhole)
{
    Abrir(Registro8A4D(), "rec");
    const QString dat = Ruta("copias/x.DAT");
    const QString cfg = Ruta("copias/x.cfg");
    const QString hdr = Ruta("copias/x.hdr");
    const std::vector<std::pair<QString, QByteArray>> anterior = {
        {"x.DAT", "datos anteriores"}, {"x.cfg", "configuración anterior"}, {"x.hdr", "cabecera anterior"}};
    const struct {
        const char* que;
        Fallos fallos;
        bool discoLleno; // every file beyond a few kilobytes fails
    } casos[] = {
        {"the data file cannot be written", {}, true},
        {"the configuration cannot be written", {cfg, {}, {}}, false},
        {"the header cannot be written", {hdr, {}, {}}, false},
        {"the data file cannot be put in place", {{}, dat, {}}, false},
        {"the configuration cannot be put in place", {{}, cfg, {}}, false},
        {"the header cannot be put in place", {{}, hdr, {}}, false},
        {"the older header cannot be moved aside", {{}, {}, hdr}, false},
    };
    for (const bool conAnterior : {true, false})
        for (const auto& c : casos) {
            SCOPED_TRACE(c.que);
            SCOPED_TRACE(conAnterior ? "beside an older copy" : "no older copy");
            for (const QString& f : Copias())
                ASSERT_TRUE(QFile::remove(Ruta("copias/" + f)));
            for (const auto& [nombre, bytes] : anterior) {
                if (conAnterior) {
                    ASSERT_TRUE(WriteBytes(Ruta("copias/" + nombre), bytes));
                }
            }
            Registro().NombreConversion = Ruta("copias/x");
            ResultadoCopia res;
            {
                OperacionesQueFallan ops(c.fallos);
                std::optional<LimiteDeFichero> limite;
                if (c.discoLleno) {
                    limite.emplace(8192);
                    ASSERT_TRUE(limite->Puesto());
                }
                res = GuardarCopiaAscii();
            }
            if (!conAnterior && c.fallos.apartado.size() > 0) {
                // Nothing to move aside: the copy is made.
                EXPECT_TRUE(res.Ok());
                continue;
            }
            EXPECT_EQ(res.Error, ErrorCopia::NoSeEscribe);
            SoloEstan(conAnterior ? anterior : std::vector<std::pair<QString, QByteArray>>{});
            EXPECT_EQ(Registro().NumMuestras(), 300); // the record as read
        }

    // Made: all three files replaced. A record without a header takes the
    // older copy's header away with the older copy.
    for (const auto& [nombre, bytes] : anterior)
        ASSERT_TRUE(WriteBytes(Ruta("copias/" + nombre), bytes));
    ASSERT_TRUE(GuardarCopiaAscii().Ok());
    EXPECT_EQ(Copias(), QStringList({"x.DAT", "x.cfg", "x.hdr"}));
    EXPECT_EQ(ReadBytes(hdr), ReadBytes(Ruta("rec.hdr")));
    EXPECT_EQ(ReadBytes(dat).count('\n'), 300);
    ASSERT_TRUE(QFile::remove(Ruta("rec.hdr")));
    for (const auto& [nombre, bytes] : anterior)
        ASSERT_TRUE(WriteBytes(Ruta("copias/" + nombre), bytes));
    ASSERT_TRUE(GuardarCopiaAscii().Ok());
    EXPECT_EQ(Copias(), QStringList({"x.DAT", "x.cfg"}));
}

} // namespace
} // namespace vesdra
