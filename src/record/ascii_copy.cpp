#include "record/ascii_copy.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/cp1252.h"
#include "platform/base/file_identity.h"
#include "platform/base/file_names.h"
#include "platform/base/text_file.h"
#include "record/binary_layout.h"
#include "record/cfg_reader.h"
#include "record/file_paths.h"
#include "record/progress_hook.h"
#include "record/record_model.h"

namespace vesdra {
namespace {

ResultadoCopia Fallo(ErrorCopia e, QString detalle, QString detalleEspanol)
{
    return {e, std::move(detalle), std::move(detalleEspanol)};
}

ResultadoCopia NoSeEscribe(const QString& destino)
{
    return Fallo(ErrorCopia::NoSeEscribe, QStringLiteral("%1 cannot be written.").arg(destino),
                 QStringLiteral("No se puede escribir %1.").arg(destino));
}

// Source files of the open record (those that exist).
QStringList FicherosOrigen()
{
    const RecordModel& r = Registro();
    const QString base = r.RutaDat.left(r.RutaDat.size() - 3);
    QStringList origen{r.RutaDat, r.RutaCfg, r.RutaHdr, FileNoCase(base + QStringLiteral("cfg")),
                       FileNoCase(base + QStringLiteral("hdr"))};
    origen.removeAll(QString());
    return origen;
}

ResultadoCopia ComprobarDestino(const QString& destino)
{
    if (!QFileInfo(QFileInfo(destino).absolutePath()).isDir()) {
        return Fallo(ErrorCopia::CarpetaNoExiste,
                     QStringLiteral("The folder of %1 does not exist.").arg(destino),
                     QStringLiteral("No existe la carpeta de %1.").arg(destino));
    }
    for (const QString& origen : FicherosOrigen()) {
        if (MismoFichero(destino, origen)) {
            return Fallo(
                ErrorCopia::DestinoEsOrigen,
                QStringLiteral("%1 is a file of the open record; choose another name.").arg(destino),
                QStringLiteral("%1 es un fichero del registro abierto; elija otro nombre.").arg(destino));
        }
    }
    return {};
}

// Line writer of the .DAT: each line is built in place in a large buffer
// that is written out whenever it may not hold another line.
class Salida
{
public:
    Salida(QFileDevice& f, size_t maxLinea)
        : f_(f), buf_(std::max<size_t>(kTam, 2 * maxLinea)), limite_(buf_.size() - maxLinea)
    {
    }
    void Entero(std::int32_t v)
    {
        p_ = std::to_chars(buf_.data() + p_, buf_.data() + buf_.size(), v).ptr - buf_.data();
    }
    void Caracter(char c) { buf_[p_++] = c; }
    void FinLinea()
    {
        buf_[p_++] = '\r';
        buf_[p_++] = '\n';
        if (p_ > limite_)
            Vaciar();
    }
    bool Vaciar()
    {
        if (p_ > 0 && f_.write(buf_.data(), static_cast<qint64>(p_)) != static_cast<qint64>(p_))
            ok_ = false;
        p_ = 0;
        return ok_;
    }

private:
    static constexpr size_t kTam = 1 << 20;
    QFileDevice& f_;
    std::vector<char> buf_;
    size_t limite_;
    size_t p_{0};
    bool ok_{true};
};

// The refusal of a data file that is no longer the one read; `halladas`,
// the whole samples it holds now.
ResultadoCopia Cambiado(const QString& rutaDat, std::int64_t halladas, std::int32_t nS)
{
    const auto h = static_cast<std::int32_t>(std::clamp<std::int64_t>(halladas, 0, nS));
    ResultadoCopia res =
        Fallo(ErrorCopia::DatCambiado,
              QStringLiteral("The data file %1 changed since the record was opened: it is no "
                             "longer the file whose samples were read.")
                  .arg(rutaDat),
              QStringLiteral("El fichero de datos %1 ha cambiado desde que se abrió: ya no es el "
                             "fichero cuyas muestras se leyeron.")
                  .arg(rutaDat));
    res.MuestrasHalladas = h;
    res.MuestrasRegistro = nS;
    return res;
}

// What the open record holds of its BINARY data file, to tell whether the
// samples of the file re-read are those read: per analog channel the
// column of the side its values are referred to in the file (where the
// reader put them, a*x + b, whichever side is in force now) and its
// factors; the digital states; the time stamps as the reader took them.
class MuestrasLeidas
{
public:
    explicit MuestrasLeidas(const RecordModel& r) : mult_(r.MultTiempo)
    {
        const std::int32_t nS = r.NumMuestras();
        const std::int32_t nA = std::max(r.NumAnalogicos, 0);
        const std::int32_t nD = std::max(r.NumDigitales, 0);
        forma_ = r.Valores.Cols() >= nA && r.FactorA.Size() >= nA && r.FactorB.Size() >= nA &&
                 r.Tiempos.Size() == nS &&
                 (nD == 0 || (r.EstadosDigitales.Rows() == nS && r.EstadosDigitales.Cols() >= nD));
        if (!forma_)
            return;
        tiempos_ = r.Tiempos.Data();
        for (std::int32_t c = 1; c <= nA; ++c) {
            const Matrix<float>* m = &r.Valores;
            if (r.Es1997() && c <= r.TablaPrimSec.Size()) {
                if (const std::optional<Lado> lado = LadoMarcado(r.TablaPrimSec(c)))
                    m = &r.ValoresLado(*lado);
            }
            if (m->Rows() != nS || m->Cols() < c) {
                forma_ = false;
                return;
            }
            analogicos_.push_back({m->Column(c).data(), r.FactorA(c), r.FactorB(c)});
        }
        for (std::int32_t d = 1; d <= nD; ++d)
            digitales_.push_back(r.EstadosDigitales.Column(d).data());
    }

    // Samples s0 .. s0 + m - 1 of `bloque` are those the record holds.
    [[nodiscard]] bool Iguales(const unsigned char* bloque, const dat::FormatoBinario& formato,
                               std::int32_t s0, std::int32_t m) const
    {
        if (!forma_)
            return false;
        const std::int64_t tam = formato.Tam();
        const auto primera = static_cast<size_t>(s0 - 1);
        for (std::int32_t j = 0; j < m; ++j) {
            const double t =
                dat::TiempoLeido(dat::LeerI32(bloque + j * tam + dat::FormatoBinario::kTiempo), mult_);
            // A time stamp the multiplier takes beyond double precision was
            // replaced by the reader: nothing to tell by.
            if (std::isfinite(t) && t != tiempos_[primera + static_cast<size_t>(j)])
                return false;
        }
        for (size_t c = 0; c < analogicos_.size(); ++c) {
            const Analogico& a = analogicos_[c];
            const unsigned char* p = bloque + dat::FormatoBinario::Analogico(static_cast<std::int32_t>(c));
            const float* v = a.valores + primera;
            for (std::int32_t j = 0; j < m; ++j)
                if (dat::ValorLeido(dat::LeerI16(p + j * tam), a.a, a.b) != v[j])
                    return false;
        }
        const unsigned char* dig = bloque + formato.Digitales();
        for (size_t d = 0; d < digitales_.size(); ++d) {
            const std::uint8_t* e = digitales_[d] + primera;
            for (std::int32_t j = 0; j < m; ++j)
                if (dat::EstadoDigital(dig + j * tam, static_cast<std::int32_t>(d)) != e[j])
                    return false;
        }
        return true;
    }

private:
    struct Analogico {
        const float* valores;
        double a;
        double b;
    };
    double mult_;
    bool forma_{false};
    const double* tiempos_{nullptr};
    std::vector<Analogico> analogicos_;
    std::vector<const std::uint8_t*> digitales_;
};

// The files of one copy, each written under a temporary name beside its
// target and put in place only once all are written. Putting them in place
// moves the targets that exist aside, renames the new files over them and
// then removes what was moved aside; a step that fails puts every target
// back as it was. Whatever is not put in place is removed when the set
// goes, so a copy that fails anywhere leaves nothing of its own behind.
// The file operations are the text files' writer's (TextFileOpsInUse()),
// which tests replace to stand for a full disk or a refused rename.
class FicherosCopia
{
public:
    FicherosCopia() = default;
    FicherosCopia(const FicherosCopia&) = delete;
    FicherosCopia& operator=(const FicherosCopia&) = delete;
    ~FicherosCopia()
    {
        const TextFileOps& ops = TextFileOpsInUse();
        for (const Fichero& f : ficheros_)
            if (!f.temporal.isEmpty())
                ops.Remove(f.temporal);
    }

    // A new temporary name for `destino`, removed unless it is put in place.
    QString Temporal(const QString& destino)
    {
        ficheros_.push_back({destino, TemporaryName(destino)});
        return ficheros_.back().temporal;
    }
    // `bytes` as the whole of `destino`'s new file.
    [[nodiscard]] bool Escribir(const QString& destino, const QByteArray& bytes)
    {
        return TextFileOpsInUse().Write(Temporal(destino), bytes, true) == 0;
    }
    // `destino` is to be gone once the copy is in place.
    void Quitar(const QString& destino) { ficheros_.push_back({destino, QString()}); }

    // Puts every file in place; false, with every target as it was, when
    // one cannot be.
    [[nodiscard]] bool Colocar()
    {
        const TextFileOps& ops = TextFileOpsInUse();
        struct Apartado {
            QString destino;
            QString aparte;
        };
        std::vector<Apartado> apartados;
        std::vector<QString> colocados; // new files on a target that had none
        const auto deshacer = [&] {
            for (const QString& d : colocados)
                ops.Remove(d);
            for (const Apartado& a : apartados)
                (void)ops.Replace(a.aparte, a.destino);
        };
        for (const Fichero& f : ficheros_) {
            const QFileInfo destino(f.destino);
            if (!destino.exists() && !destino.isSymLink())
                continue;
            // Only a file is replaced: a folder of that name refuses the copy.
            if (destino.isDir()) {
                deshacer();
                return false;
            }
            const QString aparte = TemporaryName(f.destino);
            if (!ops.Replace(f.destino, aparte)) {
                deshacer();
                return false;
            }
            apartados.push_back({f.destino, aparte});
            if (!f.temporal.isEmpty())
                QFile::setPermissions(f.temporal, QFileInfo(aparte).permissions());
        }
        for (Fichero& f : ficheros_) {
            if (f.temporal.isEmpty())
                continue;
            if (!ops.Replace(f.temporal, f.destino)) {
                deshacer();
                return false;
            }
            f.temporal.clear();
            if (std::none_of(apartados.begin(), apartados.end(),
                             [&f](const Apartado& a) { return a.destino == f.destino; }))
                colocados.push_back(f.destino);
        }
        for (const Apartado& a : apartados)
            ops.Remove(a.aparte);
        return true;
    }

private:
    struct Fichero {
        QString destino;
        QString temporal; // empty: put in place, or a target to remove
    };
    std::vector<Fichero> ficheros_;
};

// Writes the .DAT of the copy into `f`, open for writing: the open
// record's data file re-read, refused (DatCambiado) when it is no longer
// the file the record was read from.
ResultadoCopia EscribirDat(QFile& f, const QString& destino)
{
    const RecordModel& r = Registro();
    const std::int32_t nA = std::max(r.NumAnalogicos, 0);
    const std::int32_t nD = std::max(r.NumDigitales, 0);
    const std::int32_t nS = r.NumMuestras();

    QFile origen(r.RutaDat);
    if (!origen.open(QIODevice::ReadOnly))
        return Fallo(ErrorCopia::NoSeLee, QStringLiteral("The data file %1 cannot be read.").arg(r.RutaDat),
                     QStringLiteral("No se puede leer el fichero de datos %1.").arg(r.RutaDat));
    // The copy is of the file read, nothing else: one of another size is
    // not that file (a shorter one lacks samples, a longer one holds what
    // was not read); one whose identity is that recorded when it was read,
    // and which did not change while it was read, holds the same bytes; any
    // other (replaced, rewritten, or changed while it was read) is copied
    // only as long as its samples are those the record holds.
    const dat::FormatoBinario formato{nA, nD};
    const FileIdentity ahora = IdentityOf(origen);
    const FileIdentity& leido = r.IdentidadDat;
    const std::int64_t bytes = ahora.Known ? ahora.Size : origen.size();
    if (leido.Known && bytes != leido.Size)
        return Cambiado(r.RutaDat, formato.MuestrasEnteras(bytes), nS);
    const bool comprobar = !(r.DatEstable && ahora.Known && ahora == leido);
    std::optional<MuestrasLeidas> leidas;
    if (comprobar)
        leidas.emplace(r);

    const std::int32_t porBloque =
        static_cast<std::int32_t>(std::max<std::int64_t>(1, (1 << 20) / formato.Tam()));
    const std::int32_t pasoBarra = std::max(1, nS / 1000);

    RecordProgress& progreso = ProgresoRegistro();
    progreso.BarraInicio(nS);
    // The bar goes however the copy ends, running out of memory included.
    const auto cerrarBarra = qScopeGuard([&progreso] { progreso.BarraFin(); });
    // " " + two 11-character numbers, 7 characters (",-32768") an analog
    // value, 2 a digital state, CR LF.
    Salida out(f, 1 + 2 * 12 + 7 * static_cast<size_t>(nA) + 2 * static_cast<size_t>(nD) + 2);
    const std::int64_t tam = formato.Tam();
    const std::int64_t inicioDig = formato.Digitales();
    bool otras = false;
    const std::int32_t copiadas = dat::RecorrerBloques(
        origen, formato, nS, porBloque, [&](const unsigned char* bloque, std::int32_t s0, std::int32_t m) {
            if (leidas && !leidas->Iguales(bloque, formato, s0, m)) {
                otras = true;
                return false;
            }
            for (std::int32_t j = 0; j < m; ++j) {
                const unsigned char* p = bloque + j * tam;
                out.Caracter(' ');
                out.Entero(dat::LeerI32(p));
                out.Caracter(',');
                out.Entero(dat::LeerI32(p + dat::FormatoBinario::kTiempo));
                for (std::int32_t c = 0; c < nA; ++c) {
                    out.Caracter(',');
                    out.Entero(dat::LeerI16(p + dat::FormatoBinario::Analogico(c)));
                }
                const unsigned char* dig = p + inicioDig;
                for (std::int32_t d = 0; d < nD; ++d) {
                    out.Caracter(',');
                    out.Caracter(dat::EstadoDigital(dig, d) != 0 ? '1' : '0');
                }
                out.FinLinea();
                const std::int32_t hecho = s0 + j;
                if (hecho % pasoBarra == 0)
                    progreso.BarraValor(hecho);
            }
            return true;
        });
    // A file taken for the one read by its identity must not have changed
    // while it was copied either.
    if (otras || copiadas < nS || (!comprobar && IdentityOf(origen) != ahora))
        return Cambiado(r.RutaDat, otras ? formato.MuestrasEnteras(bytes) : copiadas, nS);
    const bool escrito = out.Vaciar() && f.flush();
    progreso.BarraValor(nS);
    f.close();
    if (!escrito || f.error() != QFileDevice::NoError)
        return NoSeEscribe(destino);
    return {};
}

ResultadoCopia CfgIlegible(const QString& cfg, const QString& que, const QString& queEspanol)
{
    return Fallo(ErrorCopia::NoSeLee, QStringLiteral("The configuration file %1 %2.").arg(cfg, que),
                 QStringLiteral("El fichero de configuración %1 %2.").arg(cfg, queEspanol));
}

// The copy's .cfg: the record's .cfg as it was read when the record was
// opened (never the file now in its place, which may be another record's),
// with only the file-type line's text replaced by "ASCII".
ResultadoCopia CfgAscii(const RecordModel& r, QByteArray& copia)
{
    const QByteArray& bytes = r.BytesCfg;
    if (bytes.isEmpty())
        return CfgIlegible(r.RutaCfg, QStringLiteral("was not read with the record"),
                           QStringLiteral("no se leyó con el registro"));

    // The file-type line is found by counting lines as the reader does, so
    // whatever the line ends, the multiplier or trailing lines look like,
    // only that line's text changes.
    ContenidoCfg contenido;
    const std::string_view texto(bytes.constData(), static_cast<size_t>(bytes.size()));
    if (!AnalizarCfg(texto, contenido).Ok())
        return CfgIlegible(r.RutaCfg, QStringLiteral("is not understood"), QStringLiteral("no se entiende"));
    const size_t bom = texto.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    size_t inicio = bom;
    for (std::int32_t k = 0; k < contenido.LineaTipoFichero; ++k) {
        const size_t lf = texto.find('\n', inicio);
        if (lf == std::string_view::npos)
            return CfgIlegible(r.RutaCfg, QStringLiteral("has no file type line"),
                               QStringLiteral("no tiene la línea del tipo de fichero"));
        inicio = lf + 1;
    }
    size_t fin = texto.find('\n', inicio);
    if (fin == std::string_view::npos)
        fin = texto.size();
    if (fin > inicio && texto[fin - 1] == '\r')
        --fin;
    copia = bytes;
    copia.replace(static_cast<qsizetype>(inicio), static_cast<qsizetype>(fin - inicio),
                  QByteArrayLiteral("ASCII"));
    // The reader decides a file's encoding from all its bytes. When the
    // file-type line held the source's only bytes that are not UTF-8, the
    // source reads as Windows-1252 while the copy's bytes would read as
    // UTF-8, and its channels would name other characters; the copy then
    // holds the source's text written as UTF-8, which reads back the same.
    const auto sinBom = [bom](const QByteArray& b) {
        return std::string_view(b.constData(), static_cast<size_t>(b.size())).substr(bom);
    };
    if (!IsMultiByteUtf8(sinBom(bytes)) && IsMultiByteUtf8(sinBom(copia)))
        copia = copia.left(static_cast<qsizetype>(bom)) + FromCp1252(sinBom(copia)).toUtf8();
    return {};
}

// The record's header `hdr` (empty: it has none) as it stands; none where
// it has none, or where it cannot be read (message 160 tells it).
std::optional<QByteArray> CabeceraDe(const QString& hdr)
{
    if (hdr.isEmpty())
        return std::nullopt;
    QFile f(hdr);
    if (f.open(QIODevice::ReadOnly)) {
        QByteArray bytes = f.readAll();
        if (f.error() == QFileDevice::NoError)
            return bytes;
    }
    ProgresoRegistro().Mensaje(160, 48, Registro().SalirTrasConversion ? 153 : 152);
    return std::nullopt;
}

} // namespace

QString DestinoConversion(const char* extension)
{
    return ExistingPathNoCase(Registro().NombreConversion + QLatin1String(extension));
}

ResultadoCopia ComprobarConversion()
{
    for (const char* ext : {".DAT", ".hdr", ".cfg"}) {
        if (ResultadoCopia res = ComprobarDestino(DestinoConversion(ext)); !res.Ok())
            return res;
    }
    return {};
}

ResultadoCopia GuardarCopiaAscii()
{
    if (ResultadoCopia res = ComprobarConversion(); !res.Ok())
        return res;
    RecordModel& r = Registro();
    const QString destinoDat = DestinoConversion(".DAT");
    const QString destinoHdr = DestinoConversion(".hdr");
    const QString destinoCfg = DestinoConversion(".cfg");

    QByteArray cfg;
    if (ResultadoCopia res = CfgAscii(r, cfg); !res.Ok())
        return res;

    FicherosCopia copia;
    {
        QFile dat(copia.Temporal(destinoDat));
        if (!dat.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return NoSeEscribe(destinoDat);
        if (ResultadoCopia res = EscribirDat(dat, destinoDat); !res.Ok())
            return res;
    }

    // The header as it stands. A record without one has none to copy, nor
    // does its copy keep an older copy's; one that cannot be read is told
    // and the copy goes on without it.
    const QString base = r.RutaDat.left(r.RutaDat.size() - 3);
    if (const std::optional<QByteArray> cabecera = CabeceraDe(FileNoCase(base + QStringLiteral("hdr")))) {
        if (!copia.Escribir(destinoHdr, *cabecera))
            return NoSeEscribe(destinoHdr);
    } else {
        copia.Quitar(destinoHdr);
    }

    if (!copia.Escribir(destinoCfg, cfg))
        return NoSeEscribe(destinoCfg);
    if (!copia.Colocar())
        return NoSeEscribe(r.NombreConversion);

    if (r.SalirTrasConversion) {
        r.Valores.Resize(r.Valores.Rows(), r.Valores.Cols());
        r.ValoresOtroLado.Resize(r.ValoresOtroLado.Rows(), r.ValoresOtroLado.Cols());
        r.EstadosDigitales.Resize(r.EstadosDigitales.Rows(), r.EstadosDigitales.Cols());
        r.Tablas = {};
    }
    return {};
}

} // namespace vesdra
