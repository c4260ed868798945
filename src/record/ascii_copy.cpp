#include "record/ascii_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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
#include "platform/base/vb_error.h"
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

// Bytes written to `destino` by the text files' writer (through a temporary
// file renamed on success).
ResultadoCopia Escribir(const QString& destino, const QByteArray& bytes)
{
    try {
        TextFileWriter f(destino);
        f.PutBytes(bytes);
        f.Commit();
    } catch (const VbError&) {
        return NoSeEscribe(destino);
    }
    return {};
}

// Line writer of the .DAT: each line is built in place in a large buffer
// that is written out whenever it may not hold another line.
class Salida
{
public:
    Salida(QSaveFile& f, size_t maxLinea)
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
    QSaveFile& f_;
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

ResultadoCopia GuardarDatAscii()
{
    RecordModel& r = Registro();
    const QString destino = DestinoConversion(".DAT");
    if (ResultadoCopia res = ComprobarDestino(destino); !res.Ok())
        return res;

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

    QSaveFile f(destino);
    if (!f.open(QIODevice::WriteOnly))
        return NoSeEscribe(destino);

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
    if (otras || copiadas < nS || (!comprobar && IdentityOf(origen) != ahora)) {
        f.cancelWriting();
        return Cambiado(r.RutaDat, otras ? formato.MuestrasEnteras(bytes) : copiadas, nS);
    }
    const bool escrito = out.Vaciar();
    progreso.BarraValor(nS);
    if (!escrito || !f.commit())
        return NoSeEscribe(destino);
    if (r.SalirTrasConversion) {
        r.Valores.Resize(r.Valores.Rows(), r.Valores.Cols());
        r.ValoresOtroLado.Resize(r.ValoresOtroLado.Rows(), r.ValoresOtroLado.Cols());
        r.EstadosDigitales.Resize(r.EstadosDigitales.Rows(), r.EstadosDigitales.Cols());
        r.Tablas = {};
    }
    return {};
}

ResultadoCopia GuardarCfgAscii()
{
    const RecordModel& r = Registro();
    const QString base = r.RutaDat.left(r.RutaDat.size() - 3);

    const QString destinoHdr = DestinoConversion(".hdr");
    const QString destinoCfg = DestinoConversion(".cfg");
    for (const QString& d : {destinoHdr, destinoCfg}) {
        if (ResultadoCopia res = ComprobarDestino(d); !res.Ok())
            return res;
    }

    // The header first. A record without one has none to copy; one that
    // cannot be copied is told and the copy goes on.
    if (const QString hdr = FileNoCase(base + QStringLiteral("hdr")); !hdr.isEmpty()) {
        QFile f(hdr);
        if (!f.open(QIODevice::ReadOnly) || !Escribir(destinoHdr, f.readAll()).Ok())
            ProgresoRegistro().Mensaje(160, 48, r.SalirTrasConversion ? 153 : 152);
    }

    const QString cfg = FileNoCase(base + QStringLiteral("cfg"));
    QFile fuente(cfg);
    if (cfg.isEmpty() || !fuente.open(QIODevice::ReadOnly))
        return Fallo(ErrorCopia::NoSeLee,
                     QStringLiteral("The configuration file %1cfg cannot be read.").arg(base),
                     QStringLiteral("No se puede leer el fichero de configuración %1cfg.").arg(base));
    const QByteArray bytes = fuente.readAll();
    fuente.close();

    // The file-type line is found by counting lines as the reader does, so
    // whatever the line ends, the multiplier or trailing lines look like,
    // only that line's text changes.
    ContenidoCfg contenido;
    const std::string_view texto(bytes.constData(), static_cast<size_t>(bytes.size()));
    if (!AnalizarCfg(texto, contenido).Ok())
        return Fallo(ErrorCopia::NoSeLee,
                     QStringLiteral("The configuration file %1 is not understood.").arg(cfg),
                     QStringLiteral("No se entiende el fichero de configuración %1.").arg(cfg));
    const size_t bom = texto.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    size_t inicio = bom;
    for (std::int32_t k = 0; k < contenido.LineaTipoFichero; ++k) {
        const size_t lf = texto.find('\n', inicio);
        if (lf == std::string_view::npos)
            return Fallo(
                ErrorCopia::NoSeLee,
                QStringLiteral("The configuration file %1 has no file type line.").arg(cfg),
                QStringLiteral("El fichero de configuración %1 no tiene la línea del tipo de fichero.")
                    .arg(cfg));
        inicio = lf + 1;
    }
    size_t fin = texto.find('\n', inicio);
    if (fin == std::string_view::npos)
        fin = texto.size();
    if (fin > inicio && texto[fin - 1] == '\r')
        --fin;
    QByteArray copia = bytes;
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
    return Escribir(destinoCfg, copia);
}

} // namespace vesdra
