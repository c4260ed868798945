#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

#include "record/dat_common.h"
#include "record/dat_reader.h"
#include "record/helpers.h"
#include "record/numero.h"
#include "record/progress_hook.h"
#include "record/sample_scaling.h"

namespace vesdra {
namespace {

// One line being cut into fields: [p, fin) is what is left of it, and
// `quedan` says whether a field is left (after a last comma, an empty one).
struct Cursor {
    const char* p;
    const char* fin;
    bool quedan{true};

    // The next field, up to the next comma (passed over) or the line's end.
    // Fields are short: the first characters are looked at here, the rest
    // of a long one by memchr.
    [[gnu::always_inline]] inline std::string_view Campo()
    {
        const char* inicio = p;
        const char* corto = fin - p > 16 ? p + 16 : fin;
        for (const char* q = p; q < corto; ++q) {
            if (*q == ',') {
                p = q + 1;
                return {inicio, static_cast<size_t>(q - inicio)};
            }
        }
        if (corto == fin) {
            p = fin;
            quedan = false;
            return {inicio, static_cast<size_t>(fin - inicio)};
        }
        const char* coma =
            static_cast<const char*>(std::memchr(corto, ',', static_cast<size_t>(fin - corto)));
        if (coma == nullptr) {
            p = fin;
            quedan = false;
            return {inicio, static_cast<size_t>(fin - inicio)};
        }
        p = coma + 1;
        return {inicio, static_cast<size_t>(coma - inicio)};
    }
    [[nodiscard]] bool Agotada() const { return !quedan; }
};

// A plain integer field ("-1234", "+000025", padded with leading blanks),
// the usual content, without the general conversion; false sends the field
// to NumeroCampo.
bool EnteroSimple(std::string_view f, std::int64_t& out)
{
    size_t i = 0;
    while (i < f.size() && f[i] == ' ')
        ++i;
    const bool negativo = i < f.size() && f[i] == '-';
    if (i < f.size() && (f[i] == '-' || f[i] == '+'))
        ++i;
    if (i >= f.size() || f.size() - i > 15)
        return false;
    std::int64_t v = 0;
    for (; i < f.size(); ++i) {
        const unsigned d = static_cast<unsigned>(f[i]) - '0';
        if (d > 9)
            return false;
        v = v * 10 + d;
    }
    out = negativo ? -v : v;
    return true;
}

bool Real(std::string_view f, double& out)
{
    std::int64_t entero = 0;
    if (EnteroSimple(f, entero)) {
        out = static_cast<double>(entero);
        return true;
    }
    return NumeroCampo(f, out);
}

bool Blanco(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// [p, fin) is empty or holds nothing but blanks: no sample.
bool LineaEnBlanco(const char* p, const char* fin)
{
    for (; p < fin; ++p)
        if (!Blanco(*p))
            return false;
    return true;
}

// The next sample line of [p, fin): a line, ended by LF or by the buffer's
// end, that holds more than blanks. `linea` becomes it without its LF and p
// moves past it; `lineasLeidas` counts every line passed, blank ones too, so
// that it ends as the sample line's number in the file. False when no such
// line is left. Inlined into both loops over the lines: a call per line
// costs a few percent of an ASCII open.
[[gnu::always_inline]] inline bool SiguienteMuestra(const char*& p, const char* fin, Cursor& linea,
                                                    std::int64_t& lineasLeidas)
{
    while (p < fin) {
        const char* inicio = p;
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(fin - p)));
        const char* finLinea = lf != nullptr ? lf : fin;
        p = lf != nullptr ? lf + 1 : fin;
        ++lineasLeidas;
        if (!LineaEnBlanco(inicio, finLinea)) {
            linea = {inicio, finLinea};
            return true;
        }
    }
    return false;
}

// Sample lines of the buffer, and of them those longer than `maxLinea`.
void ContarLineas(const char* p, const char* fin, std::int64_t maxLinea, std::int64_t& n,
                  std::int64_t& largas)
{
    std::int64_t lineas = 0;
    for (Cursor linea{}; SiguienteMuestra(p, fin, linea, lineas);) {
        ++n;
        largas += linea.fin - linea.p > maxLinea ? 1 : 0;
    }
}

// Whether the file's lines end in CR alone: then its first sample line,
// without the CR of a CR LF end, still holds a CR.
bool FinesDeLineaCR(Cursor primera)
{
    if (primera.fin[-1] == '\r')
        --primera.fin;
    return std::memchr(primera.p, '\r', static_cast<size_t>(primera.fin - primera.p)) != nullptr;
}

// The longest text a field of a sample line may take: numbers of any
// layout a recorder writes, blanks round them, with room to spare. A line
// longer than its fields allow this way is damaged, whatever it holds.
constexpr std::int64_t kLargoCampo = 64;

// The longest sample line of a record of `campos` fields: each field, its
// comma and the CR of a CR LF end.
std::int64_t LargoMaximo(std::int64_t campos)
{
    return (kLargoCampo + 1) * campos + 1;
}

// What stands for a line longer than any sample line in a block: a line of
// one field, so no sample (every record has an analog channel).
constexpr char kLineaDesbordada = '#';
constexpr std::string_view kTextoDesbordada{"#"};

// The data file read in blocks of whole lines, so that no more of it is
// held at a time than a block and a line. Each block ends after an LF, or
// where the file ends. A line that grows past `maxLinea` without an end is
// no sample line: the rest of it is passed over as it is read, and it
// stands in its block as one line of kLineaDesbordada. What is read is what
// the file holds as it is read: a file that shrinks meanwhile ends sooner,
// one that grows goes on.
class BloquesDeLineas
{
public:
    // `bytes`, the file's size, bounds the first buffer: a small file takes
    // no more.
    BloquesDeLineas(QFile& fichero, std::int64_t bytes, std::int64_t bloque, std::int64_t maxLinea)
        : fichero_(fichero),
          buffer_(static_cast<size_t>(std::clamp<std::int64_t>(bytes, 1, std::max<std::int64_t>(bloque, 1)))),
          maxLinea_(static_cast<size_t>(maxLinea)),
          tope_(static_cast<size_t>(std::max<std::int64_t>(bloque, 1) + maxLinea + 1))
    {
    }

    // The next block [p, fin); false once the file is read.
    bool Siguiente(const char*& p, const char*& fin)
    {
        // What followed the last block's last LF, the start of a line, goes
        // to the front; it holds no LF.
        std::memmove(buffer_.data(), buffer_.data() + entregados_, lleno_ - entregados_);
        lleno_ -= entregados_;
        entregados_ = 0;
        size_t mirados = lleno_;
        while (entregados_ == 0) {
            // [0, lleno_) is one line without its end: kept while it may
            // still be a sample line, so the buffer never holds more than
            // maxLinea_ and one read.
            if (!saltando_ && lleno_ > maxLinea_) {
                // A file whose lines end in CR alone is one line: told by
                // the CR its first line holds.
                if (!entregado_)
                    primeraConCR_ = std::memchr(buffer_.data(), '\r', maxLinea_) != nullptr;
                buffer_[0] = kLineaDesbordada;
                lleno_ = 1;
                mirados = 1;
                saltando_ = true;
                ++desbordadas_;
            }
            if (agotado_) {
                if (lleno_ == 0)
                    return false;
                entregados_ = lleno_; // the last line, without its end
                break;
            }
            if (lleno_ == buffer_.size())
                buffer_.resize(std::min(buffer_.size() * 2, tope_));
            const qint64 n =
                fichero_.read(buffer_.data() + lleno_, static_cast<qint64>(buffer_.size() - lleno_));
            if (n <= 0) {
                agotado_ = true;
            } else if (saltando_) {
                // The line passed over ends at the first LF read, which
                // then ends its stand-in.
                char* nuevos = buffer_.data() + lleno_;
                const auto* lf = static_cast<const char*>(std::memchr(nuevos, '\n', static_cast<size_t>(n)));
                if (lf != nullptr) {
                    const auto quedan = static_cast<size_t>(nuevos + n - lf);
                    std::memmove(nuevos, lf, quedan);
                    lleno_ += quedan;
                    saltando_ = false;
                }
            } else {
                lleno_ += static_cast<size_t>(n);
            }
            for (size_t i = lleno_; i > mirados; --i) {
                if (buffer_[i - 1] == '\n') {
                    entregados_ = i;
                    break;
                }
            }
            mirados = lleno_;
        }
        p = buffer_.data();
        fin = p + entregados_;
        entregado_ = true;
        return true;
    }

    // Lines that grew past maxLinea_ without an end, so far.
    [[nodiscard]] std::int64_t Desbordadas() const { return desbordadas_; }
    // The file's first line grew past maxLinea_ and holds a CR before it.
    [[nodiscard]] bool PrimeraConCR() const { return primeraConCR_; }

private:
    QFile& fichero_;
    std::vector<char> buffer_;
    size_t maxLinea_;
    size_t tope_;          // the most the buffer grows to
    size_t lleno_{0};      // bytes of the buffer read from the file
    size_t entregados_{0}; // of them, those of the block handed out last
    bool agotado_{false};
    bool saltando_{false}; // passing over the rest of a line too long
    bool entregado_{false};
    bool primeraConCR_{false};
    std::int64_t desbordadas_{0};
};

// What is left of a line once a sample's fields were cut from it holds
// nothing but empty fields (a trailing comma): no more fields.
bool SoloCamposVacios(const Cursor& resto)
{
    if (resto.Agotada())
        return true;
    for (const char* q = resto.p; q < resto.fin; ++q)
        if (*q != ',' && !Blanco(*q))
            return false;
    return true;
}

// A single-precision value computed from a field, or false when the field
// is no number or either the number (which the file stores in single
// precision) or the value cannot be held in single precision.
[[gnu::always_inline]] inline bool ValorCampo(std::string_view f, double a, double b, float& out)
{
    double x = 0.0;
    if (!Real(f, x) || !EnSimple(x))
        return false;
    const double v = dat::ValorEscalado(x, a, b);
    if (!EnSimple(v))
        return false;
    out = static_cast<float>(v);
    return true;
}

// A digital state as written (0 and 1, or another whole number up to 255
// kept as it stands), or false when the field holds none.
[[gnu::always_inline]] inline bool EstadoCampo(std::string_view f, std::uint8_t& out)
{
    if (f.size() == 1 && (f[0] == '0' || f[0] == '1')) {
        out = static_cast<std::uint8_t>(f[0] - '0');
        return true;
    }
    double v = 0.0;
    std::int32_t n = 0;
    if (!NumeroCampo(f, v) || !RedondearEntero(v, n) || n < 0 || n > 255)
        return false;
    out = static_cast<std::uint8_t>(n);
    return true;
}

// The columns of the sample matrices (analog, then digital) still waiting
// for their first value as the rows are filled in order. A row whose field
// is missing or cannot be read takes the row before it in its column; a
// column with no value yet leaves it, and once its first value comes the
// rows before take that one (Rellenar). Kept aside, so that a line of the
// usual file costs one test per cell.
class Pendientes
{
public:
    explicit Pendientes(size_t columnas) : primera_(columnas, -1), espera_(columnas, 0) {}

    // Column k was read at row s.
    [[gnu::always_inline]] inline void Leido(size_t k, std::int32_t s)
    {
        if (cuantas_ > 0 && espera_[k] != 0) {
            espera_[k] = 0;
            --cuantas_;
            primera_[k] = s;
        }
    }
    // Column k has nothing of its own at row s: the cell takes the row
    // before it, unless the column has no value yet.
    template <typename T> [[gnu::always_inline]] inline void Falta(T* celdas, size_t k, std::int32_t s)
    {
        if (s > 0 && (cuantas_ == 0 || espera_[k] == 0))
            celdas[s] = celdas[s - 1];
        else
            Esperar(k);
    }
    // What was read of row s in column k is taken back.
    template <typename T> void Retirar(T* celdas, size_t k, std::int32_t s)
    {
        if (s == 0 || primera_[k] == s)
            Esperar(k);
        else
            Falta(celdas, k, s);
    }
    // The rows before each column's first value take it.
    template <typename T> void Rellenar(T* celdas, size_t k) const
    {
        if (primera_[k] > 0)
            std::fill(celdas, celdas + primera_[k], celdas[primera_[k]]);
    }

private:
    void Esperar(size_t k)
    {
        if (espera_[k] == 0) {
            espera_[k] = 1;
            ++cuantas_;
        }
    }

    std::vector<std::int64_t> primera_; // row of the first value, once it came after rows without
    std::vector<std::uint8_t> espera_;
    size_t cuantas_{0};
};

// How the data file is read: its size, the bytes taken at a time, and the
// longest line a sample line may be.
struct Medida {
    std::int64_t bytes;
    std::int64_t bloque;
    std::int64_t maxLinea;
};

// The first pass: the sample lines (`lineas`) and of them those too long to
// be one (`largas`). Refuses a file whose lines end in CR alone.
ResultadoLectura ContarMuestras(QFile& fichero, const Medida& m, std::int64_t& lineas, std::int64_t& largas)
{
    BloquesDeLineas bloques(fichero, m.bytes, m.bloque, m.maxLinea);
    bool primeraVista = false;
    for (const char *p = nullptr, *fin = nullptr; bloques.Siguiente(p, fin);) {
        if (!primeraVista) {
            Cursor primera{};
            std::int64_t n = 0;
            const char* q = p;
            primeraVista = SiguienteMuestra(q, fin, primera, n);
            if (primeraVista && (FinesDeLineaCR(primera) || bloques.PrimeraConCR())) {
                return ResultadoLectura::Fallo(ErrorLectura::FinesDeLineaCR,
                                               QStringLiteral("The data file ends its lines with CR alone."));
            }
        }
        ContarLineas(p, fin, m.maxLinea, lineas, largas);
    }
    largas += bloques.Desbordadas();
    return {};
}

// The samples to read, once the lines are counted: every sample line is
// one sample, where it stands, so that every later sample keeps its time;
// yet no more samples than the file can hold whole lines. A whole line
// holds at least the commas between its nA + nD + 2 fields, and an LF but
// for the last. So nothing is sized beyond the lines the file holds, nor
// beyond its bytes, however many channels a line of one field is short
// of. A file of none but lines too long (one without a line end) is
// refused without a second pass.
ResultadoLectura Dimensionar(dat::Plan& plan, const Medida& m, std::int64_t lineas, std::int64_t largas)
{
    if (lineas > 0 && largas == lineas) {
        return ResultadoLectura::Fallo(
            ErrorLectura::SinLineaEntera,
            QStringLiteral("No sample line of the data file is whole and readable: every line is longer "
                           "than its fields allow."));
    }
    const std::int64_t comas = static_cast<std::int64_t>(plan.nA) + plan.nD + 1;
    const std::int64_t enteras = (m.bytes + 1) / (comas + 1);
    return dat::Acotar(plan, std::min(lineas, enteras));
}

// Where a sample line's fields go: the record's columns, the analog
// channels' factors and the time multiplier.
struct Columnas {
    size_t nA;
    size_t nD;
    double mult;
    float* const* valores;
    const double* factores; // a, b per channel
    std::uint8_t* const* estados;
    double* tiempos;

    // The columns of Pendientes: the analog channels, the digital ones, the
    // time stamps.
    [[nodiscard]] size_t Tiempo() const { return nA + nD; }
};

// The time stamp of row s, from the line's second field, by the readers'
// one rule: false when the field is there but gives none.
[[gnu::always_inline]] inline bool LeerTiempo(const Columnas& col, Pendientes& pendientes, Cursor& linea,
                                              std::int32_t s)
{
    if (linea.Agotada()) {
        pendientes.Falta(col.tiempos, col.Tiempo(), s);
        return true;
    }
    const std::string_view campo = linea.Campo();
    std::int64_t entero = 0;
    double crudo = 0.0;
    bool hay = true;
    if (EnteroSimple(campo, entero))
        crudo = static_cast<double>(entero);
    else
        hay = ValorNumero(campo, crudo);
    const double t = dat::TiempoLeido(crudo, col.mult);
    if (hay && std::isfinite(t)) {
        col.tiempos[s] = t;
        pendientes.Leido(col.Tiempo(), s);
        return true;
    }
    pendientes.Falta(col.tiempos, col.Tiempo(), s);
    return false;
}

// Sample line `linea` into row s: whether it gave its time and every value
// (`conValores`: every value).
[[gnu::always_inline]] inline bool LeerLinea(const Columnas& col, Pendientes& pendientes, Cursor& linea,
                                             std::int32_t s, bool& conValores)
{
    (void)linea.Campo(); // sample number
    const bool leida = LeerTiempo(col, pendientes, linea, s);
    // A line of fewer fields, or of more that are not empty (a field lost,
    // two lines run together), would put values in the wrong channels:
    // nothing of it is taken.
    bool entera = true;
    conValores = true;
    for (size_t c = 0; c < col.nA; ++c) {
        if (linea.Agotada()) {
            entera = false;
            break;
        }
        float v = 0.0f;
        if (ValorCampo(linea.Campo(), col.factores[2 * c], col.factores[2 * c + 1], v)) {
            col.valores[c][s] = v;
            pendientes.Leido(c, s);
        } else {
            pendientes.Falta(col.valores[c], c, s);
            conValores = false;
        }
    }
    for (size_t d = 0; d < col.nD && entera; ++d) {
        if (linea.Agotada()) {
            entera = false;
            break;
        }
        std::uint8_t estado = 0;
        if (EstadoCampo(linea.Campo(), estado)) {
            col.estados[d][s] = estado;
            pendientes.Leido(col.nA + d, s);
        } else {
            pendientes.Falta(col.estados[d], col.nA + d, s);
            conValores = false;
        }
    }
    if (entera && !SoloCamposVacios(linea))
        entera = false;
    if (!entera) {
        for (size_t c = 0; c < col.nA; ++c)
            pendientes.Retirar(col.valores[c], c, s);
        for (size_t d = 0; d < col.nD; ++d)
            pendientes.Retirar(col.estados[d], col.nA + d, s);
        conValores = false;
    }
    return leida && conValores;
}

// The sample lines taken into the record's matrices, one row each; what a
// line lacks or cannot give is filled as Pendientes says, and the damaged
// lines are counted.
class LectorMuestras
{
public:
    LectorMuestras(RecordModel& r, const dat::Plan& plan)
        : nA_(static_cast<size_t>(plan.nA)), nD_(static_cast<size_t>(plan.nD)), mult_(plan.mult),
          valores_(nA_), factores_(nA_ * 2), estados_(nD_), tiempos_(r.Tiempos.Data()),
          pendientes_(nA_ + nD_ + 1)
    {
        for (size_t k = 0; k < nA_; ++k) {
            valores_[k] = r.Valores.Column(static_cast<std::int32_t>(k) + 1).data();
            factores_[2 * k] = plan.escalas[k].a;
            factores_[2 * k + 1] = plan.escalas[k].b;
        }
        for (size_t d = 0; d < nD_; ++d)
            estados_[d] = r.EstadosDigitales.Column(static_cast<std::int32_t>(d) + 1).data();
    }

    // Reads up to `nS` sample lines from `fichero`, from its start, moving
    // the gauge as it goes; returns those it held (fewer when it shrank
    // since its lines were counted).
    std::int32_t Leer(QFile& fichero, const Medida& m, std::int32_t nS, dat::ProgressTicker& gasolino)
    {
        // The columns and the counts are locals while the lines are read:
        // the digital states are written through byte pointers, which the
        // compiler must take to reach anything not plainly local.
        const Columnas col{nA_, nD_, mult_, valores_.data(), factores_.data(), estados_.data(), tiempos_};
        Pendientes pendientes = std::move(pendientes_);
        std::int64_t danadas = 0;
        std::int64_t primeraDanada = 0;
        bool algunaConValores = false;
        BloquesDeLineas bloques(fichero, m.bytes, m.bloque, m.maxLinea);
        const char* p = nullptr;
        const char* finBloque = nullptr;
        std::int64_t numeroLinea = 0;
        std::int32_t s = 0;
        for (; s < nS; ++s) {
            Cursor linea{};
            bool hay = false;
            while (!(hay = SiguienteMuestra(p, finBloque, linea, numeroLinea)) &&
                   bloques.Siguiente(p, finBloque)) {
            }
            if (!hay)
                break;
            // A line longer than its fields allow is no sample, whatever it
            // holds. A last line without its end is read as it stands, as in
            // a file short from the start.
            if (linea.fin - linea.p > m.maxLinea)
                linea = {kTextoDesbordada.data(), kTextoDesbordada.data() + kTextoDesbordada.size()};
            if (linea.fin > linea.p && linea.fin[-1] == '\r')
                --linea.fin;
            bool conValores = false;
            if (!LeerLinea(col, pendientes, linea, s, conValores) && danadas++ == 0)
                primeraDanada = numeroLinea;
            algunaConValores = algunaConValores || conValores;
            if ((s & 1023) == 1023)
                gasolino.Avanzar(s + 1);
        }
        pendientes_ = std::move(pendientes);
        danadas_ = danadas;
        primeraDanada_ = primeraDanada;
        algunaConValores_ = algunaConValores;
        return s;
    }

    // Whether any line gave every value.
    [[nodiscard]] bool AlgunaConValores() const { return algunaConValores_; }
    [[nodiscard]] std::int64_t Danadas() const { return danadas_; }
    [[nodiscard]] std::int64_t PrimeraDanada() const { return primeraDanada_; }

    // The rows before each column's first value take it.
    void Rellenar()
    {
        for (size_t c = 0; c < nA_; ++c)
            pendientes_.Rellenar(valores_[c], c);
        for (size_t d = 0; d < nD_; ++d)
            pendientes_.Rellenar(estados_[d], nA_ + d);
        pendientes_.Rellenar(tiempos_, nA_ + nD_);
    }

private:
    size_t nA_;
    size_t nD_;
    double mult_;
    std::vector<float*> valores_;
    std::vector<double> factores_; // a, b per channel
    std::vector<std::uint8_t*> estados_;
    double* tiempos_;
    Pendientes pendientes_;
    std::int64_t danadas_{0};
    std::int64_t primeraDanada_{0};
    bool algunaConValores_{false};
};

// Once the samples are read: a file with none left, or none whole, is
// refused; else the record is completed (its rows filled, cut to the
// samples read, its 1997 sides, tables, rate and data file's identity).
ResultadoLectura Completar(RecordModel& r, dat::Plan& plan, LectorMuestras& lector, std::int32_t leidas,
                           const QFile& fichero, ResultadoLectura res)
{
    if (leidas == 0) {
        // Shrunk to no sample line at all.
        dat::VaciarMatrices(r);
        if (fichero.size() == 0)
            return ResultadoLectura::Fallo(ErrorLectura::DatVacio,
                                           QStringLiteral("The data file %1 is empty.").arg(r.RutaDat));
        return dat::SinMuestras();
    }
    if (!lector.AlgunaConValores()) {
        dat::VaciarMatrices(r);
        return ResultadoLectura::Fallo(
            ErrorLectura::SinLineaEntera,
            QStringLiteral("No sample line of the data file is whole and readable."));
    }
    lector.Rellenar();
    if (leidas < plan.nS) {
        plan.nS = leidas;
        dat::Recortar(r, plan);
        res.MuestrasAnunciadas = plan.anunciadas;
    }
    res.LineasDanadas = lector.Danadas();
    res.PrimeraLineaDanada = lector.PrimeraDanada();

    // The 1997 sides follow from the values, column by column: the file's
    // own values go to the matrix of their side, the other side is derived
    // from them.
    for (std::int32_t c = 1; c <= plan.nA && plan.es1997; ++c) {
        dat::Escala& e = plan.escalas[static_cast<size_t>(c - 1)];
        e.derivarAlFinal = true;
        if (e.propio == dat::Escala::Destino::OtroLado)
            std::ranges::copy(r.Valores.Column(c), r.ValoresOtroLado.Column(c).begin());
    }
    dat::DerivarLados(r, plan);
    dat::AnotarLados(plan, res);
    dat::ConstruirTablas(r, plan);
    dat::CalcularTasa(r);
    dat::AnotarIdentidad(r, plan, fichero);
    return res;
}

// One reading of the data file: its lines counted, the matrices sized for
// them, the lines read, the record completed. A file found to hold fewer
// sample lines than were counted (it shrank in between) ends the reading
// with `acortado` set, unless it is the `ultima` one: then the samples are
// the lines it still held, told as a file short from the start. The gauge
// is the caller's, so that a file read again does not fill it twice.
ResultadoLectura LeerUnaVez(RecordModel& r, bool ultima, bool& acortado,
                            std::optional<dat::ProgressTicker>& gasolino)
{
    acortado = false;
    dat::Plan plan;
    QFile fichero;
    if (ResultadoLectura res = dat::AbrirDat(r, plan, fichero); !res.Ok())
        return res;
    const Medida medida{fichero.size(), std::max<std::int64_t>(ProgresoRegistro().BloqueAscii, 1),
                        LargoMaximo(static_cast<std::int64_t>(plan.nA) + plan.nD + 2)};

    std::int64_t lineas = 0;
    std::int64_t largas = 0;
    if (ResultadoLectura res = ContarMuestras(fichero, medida, lineas, largas); !res.Ok())
        return res;
    ResultadoLectura res = Dimensionar(plan, medida, lineas, largas);
    if (!res.Ok())
        return res;
    dat::CrearMatrices(r, plan, false);
    if (!gasolino)
        gasolino.emplace(plan);

    // The second pass reads the samples, as many as the file still holds:
    // one that shrank since its lines were counted holds fewer.
    ProgresoRegistro().DatMedido(r.RutaDat);
    (void)fichero.seek(0);
    LectorMuestras lector(r, plan);
    const std::int32_t leidas = lector.Leer(fichero, medida, plan.nS, *gasolino);
    if (leidas < plan.nS && !ultima) {
        acortado = true;
        dat::VaciarMatrices(r);
        return {};
    }
    gasolino->Avanzar(plan.nS);
    return Completar(r, plan, lector, leidas, fichero, std::move(res));
}

} // namespace

ResultadoLectura LeerDatAscii(RecordModel& r)
{
    // A file that shrank between the counting of its lines and their
    // reading is read again as it now is, so that it opens as a file that
    // short from the start would; one that goes on shrinking is read, the
    // last time, as far as it then goes.
    constexpr int kLecturas = 3;
    std::optional<dat::ProgressTicker> gasolino;
    for (int vez = 1;; ++vez) {
        bool acortado = false;
        ResultadoLectura res = LeerUnaVez(r, vez == kLecturas, acortado, gasolino);
        if (!acortado)
            return res;
    }
}

} // namespace vesdra
