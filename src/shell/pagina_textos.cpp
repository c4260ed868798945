#include "shell/pagina_textos.h"

#include <algorithm>
#include <cmath>

#include "platform/base/name_elide.h"
#include "platform/base/segment_clip.h"
#include "platform/printer.h"

namespace vesdra {

namespace {

// The few characters a name cut in the middle keeps at the least.
constexpr qsizetype kMenorNombre = 5;
// The fewest characters a name cut once keeps: two tell "…VA" from "…VB".
constexpr qsizetype kMenorCorte = 2;

} // namespace

TamanoFuente::TamanoFuente(Printer& p) : p_(p), tamano_(p.FontSize) {}

TamanoFuente::~TamanoFuente()
{
    p_.FontSize = tamano_;
}

void TamanoFuente::Escala(double e)
{
    p_.FontSize = tamano_ * e;
}

TextosPagina::TextosPagina(Printer& p, const MarcoPagina& marco, std::optional<QRectF> caja)
    : p_(p), marco_(marco), caja_(caja)
{
}

double TextosPagina::Linea() const
{
    return p_.TextHeight(QString());
}

double TextosPagina::Blanco() const
{
    return p_.TextWidth(QStringLiteral(" "));
}

QRectF TextosPagina::Rectangulo(const QString& t, double x, double y) const
{
    qsizetype antes = 0;
    while (antes < t.size() && t[antes].isSpace())
        ++antes;
    const QString tinta = t.trimmed();
    return {x + p_.TextWidth(t.left(antes)), y, tinta.isEmpty() ? 0.0 : p_.TextWidth(tinta),
            p_.TextHeight(t)};
}

double TextosPagina::FueraDeCaja(const QString& t, double x, double y) const
{
    const double derecha = Rectangulo(t, x, y).right();
    // Touching the box's line is as bad as entering the box.
    if (!caja_ || x >= caja_->left() || derecha <= caja_->left() - p_.TwipsPerPixelX())
        return x;
    return x - (derecha - (caja_->left() - Blanco() / 2));
}

namespace {

// Edges that only touch do not overprint.
constexpr double kRoce = 0.5;

bool Cubre(const QRectF& a, const QRectF& b)
{
    return a.left() < b.right() - kRoce && b.left() < a.right() - kRoce && a.top() < b.bottom() - kRoce &&
           b.top() < a.bottom() - kRoce;
}

// Whether two rectangles share rows (more than touching).
bool MismaFila(const QRectF& a, const QRectF& b)
{
    return a.top() < b.bottom() - kRoce && b.top() < a.bottom() - kRoce;
}

// What a text's glyphs cover of its line (the line's top and foot are
// mostly leading): a line through the rest of the line does not touch them.
QRectF TintaDeTexto(const QRectF& linea)
{
    const double margen = 0.1 * linea.height();
    return linea.adjusted(0.0, margen, 0.0, -margen);
}

// Whether a line (pen `grosor` twips wide) runs through a text covering
// `texto` (its line, as TextosPagina keeps it).
bool LineaCruzaTexto(const QLineF& l, double grosor, const QRectF& texto)
{
    if (texto.width() <= 0.0)
        return false;
    const double mitad = grosor / 2;
    QPointF a = l.p1();
    QPointF b = l.p2();
    return ClipSegment(a, b, TintaDeTexto(texto).adjusted(-mitad, -mitad, mitad, mitad));
}

} // namespace

bool TextosPagina::Libre(const QRectF& r, double holgura) const
{
    if (r.width() <= 0.0)
        return true;
    // Off the lines of the frame and the box by a pixel at least.
    const double px = p_.TwipsPerPixelX();
    if (r.left() < marco_.Izquierda + px || r.right() > marco_.Derecha - px || r.top() < marco_.Arriba + px ||
        r.bottom() > marco_.Abajo - px)
        return false;
    if (caja_ && Cubre(r, caja_->adjusted(-px, -px, px, px)))
        return false;
    const double hueco = std::max(holgura, Blanco());
    const QRectF holgado = r.adjusted(-hueco, 0.0, hueco, 0.0);
    if (std::any_of(tomados_.begin(), tomados_.end(), [&](const QRectF& o) { return Cubre(holgado, o); }))
        return false;
    return std::none_of(lineas_.begin(), lineas_.end(),
                        [&](const LineaTomada& l) { return LineaCruzaTexto(l.Linea, l.Grosor, r); });
}

void TextosPagina::Tomar(const QRectF& r)
{
    if (r.width() > 0.0)
        tomados_.push_back(r);
}

namespace {

// Whether one of `textos` stands on the row from y, a line high, and starts
// left of x (the row running from the frame's left edge `izquierda`).
bool AlgunoAntes(const std::vector<QRectF>& textos, double izquierda, double linea, double x, double y)
{
    const QRectF fila(QPointF(izquierda, y), QSizeF(x - izquierda, linea));
    return std::any_of(textos.begin(), textos.end(),
                       [&](const QRectF& r) { return MismaFila(r, fila) && r.left() < x - kRoce; });
}

} // namespace

bool TextosPagina::NadaAntes(double x, double y) const
{
    return !AlgunoAntes(tomados_, marco_.Izquierda, Linea(), x, y);
}

bool TextosPagina::RotuloAntes(double x, double y) const
{
    return AlgunoAntes(rotulos_, marco_.Izquierda, Linea(), x, y);
}

void TextosPagina::ReservarColumna(const QRectF& r)
{
    columnas_.push_back(r);
}

bool TextosPagina::FueraDeColumna(const QRectF& r) const
{
    return r.width() <= 0.0 ||
           std::none_of(columnas_.begin(), columnas_.end(), [&](const QRectF& c) { return Cubre(r, c); });
}

void TextosPagina::DibujarLinea(double x1, double y1, double x2, double y2,
                                std::optional<std::uint32_t> color)
{
    p_.Line(x1, y1, x2, y2, color);
    TomarLinea(QLineF(x1, y1, x2, y2), std::max(1, p_.DrawWidth) * p_.TwipsPerPixelX());
}

void TextosPagina::TomarLinea(const QLineF& l, double grosor)
{
    lineas_.push_back({l, grosor});
}

std::vector<QRectF> TextosPagina::EnFila(double y) const
{
    const double linea = Linea();
    const QRectF fila(QPointF(marco_.Izquierda, y), QSizeF(marco_.Derecha - marco_.Izquierda, linea));
    std::vector<QRectF> out;
    for (const QRectF& r : tomados_)
        if (MismaFila(r, fila))
            out.push_back(r);
    // A line across the row stands there as wide as it runs through it.
    const QRectF tinta = TintaDeTexto(fila);
    for (const LineaTomada& l : lineas_) {
        QPointF a = l.Linea.p1();
        QPointF b = l.Linea.p2();
        const double mitad = l.Grosor / 2;
        if (ClipSegment(a, b,
                        QRectF(QPointF(-1e12, tinta.top() - mitad), QPointF(1e12, tinta.bottom() + mitad))))
            out.emplace_back(QPointF(std::min(a.x(), b.x()) - mitad, y),
                             QPointF(std::max(a.x(), b.x()) + mitad, y + linea));
    }
    return out;
}

double TextosPagina::FinLibre(double x, double y, double derecha) const
{
    const double blanco = Blanco();
    double fin = derecha;
    for (const QRectF& r : EnFila(y))
        if (r.right() > x + kRoce)
            fin = std::min(fin, r.left() - blanco);
    return fin;
}

std::optional<double> TextosPagina::InicioLibre(double izquierda, double derecha, double y) const
{
    const double blanco = Blanco();
    double inicio = std::max(izquierda, marco_.Izquierda);
    for (const QRectF& r : EnFila(y)) {
        if (r.left() >= derecha + blanco - kRoce)
            continue; // right of the text, a blank away
        if (r.right() + blanco > derecha)
            return std::nullopt;
        inicio = std::max(inicio, r.right() + blanco);
    }
    if (caja_ && derecha > caja_->left() + kRoce && y < caja_->bottom() && y + Linea() > caja_->top())
        return std::nullopt;
    return inicio <= derecha ? std::optional<double>(inicio) : std::nullopt;
}

void TextosPagina::Imprimir(const QString& t, double x, double y, std::uint32_t color)
{
    const QRectF r = Rectangulo(t, x, y);
    Tomar(r);
    if (t.trimmed().endsWith(QLatin1Char(':')))
        rotulos_.push_back(r);
    p_.CurrentX = x;
    p_.CurrentY = y;
    p_.ForeColor = color;
    p_.Print(t);
    p_.ForeColor = 0;
}

bool TextosPagina::ImprimirSiLibre(const QString& t, double x, double y, std::uint32_t color, double holgura)
{
    if (!Libre(Rectangulo(t, x, y), holgura))
        return false;
    Imprimir(t, x, y, color);
    return true;
}

QString TextosPagina::NombreQueCabe(const QString& nombre, double ancho, const QString& antes,
                                    const QString& despues, const QStringList& junto) const
{
    const TextAdvance medida = [this](const QString& t) { return p_.TextWidth(t); };
    // The name's room is what its fixed company leaves; all that follows
    // the name stays whole.
    return antes + ElegirRotulo(nombre, junto, ancho - medida(antes), 1, medida, {}, despues).Lineas.front();
}

QString TextosPagina::ImprimirNombre(const QString& nombre, double x, double y, double derecha,
                                     std::uint32_t color, const QString& antes, const QString& despues,
                                     const QStringList& junto)
{
    const QString t = NombreQueCabe(nombre, derecha - x, antes, despues, junto);
    Imprimir(t, x, y, color);
    return t;
}

QStringList TextosPagina::NombreEnLineas(const QString& nombre, double ancho, int lineas,
                                         const QString& despues, const QStringList& junto) const
{
    return RotuloEnLineas(nombre, ancho, lineas, despues, junto).Lineas;
}

RotuloImpreso TextosPagina::RotuloEnLineas(const QString& nombre, double ancho, int lineas,
                                           const QString& despues, const QStringList& junto,
                                           const QString& clave) const
{
    const TextAdvance medida = [this](const QString& t) { return p_.TextWidth(t); };
    return ElegirRotulo(nombre, junto, ancho, lineas, medida, clave, despues);
}

QStringList TextosPagina::ImprimirNombreEnLineas(const QString& nombre, double x, double y, double derecha,
                                                 int lineas, std::uint32_t color, const QString& despues,
                                                 const QStringList& junto)
{
    const QStringList t = NombreEnLineas(nombre, derecha - x, lineas, despues, junto);
    ImprimirLineas(t, x, y, color);
    return t;
}

void TextosPagina::ImprimirLineas(const QStringList& lineas, double x, double y, std::uint32_t color)
{
    for (qsizetype i = 0; i < lineas.size(); ++i)
        Imprimir(lineas[i], x, y + static_cast<double>(i) * Linea(), color);
}

std::optional<double> TextosPagina::FilaDesde(double x, double y, double ancho) const
{
    const double linea = Linea();
    const double paso = std::max(1.0, linea / 8);
    for (double fila = y; fila + linea <= marco_.Abajo; fila += paso) {
        if (Libre(QRectF(x, fila, ancho, linea)))
            return fila;
    }
    return std::nullopt;
}

double TextosPagina::FilaDesdeOEncima(double x, double y, double ancho) const
{
    return FilaDesde(x, y, ancho).value_or(y);
}

std::optional<double> TextosPagina::FilaLibre(const QString& t, double x, double y, double holgura) const
{
    const double paso = std::max(1.0, Linea());
    for (double fila = y; fila + Linea() <= marco_.Abajo; fila += paso) {
        if (Libre(Rectangulo(t, x, fila), holgura))
            return fila;
    }
    return std::nullopt;
}

namespace {

// The fewest characters a name cut in the middle keeps to tell its channel
// by, its ellipsis counted: a few, or all of a shorter name.
qsizetype MenorNombre(const QString& nombre)
{
    return std::min(nombre.size(), kMenorNombre);
}

// A line of a name's label on a row that leaves it less room: cut further
// at the end its label was cut at (at its end where it was whole), so that
// the name stays cut once.
QString LineaQueCabe(const QString& l, double ancho, const Printer& p)
{
    if (p.TextWidth(l) <= ancho)
        return l;
    const bool final = l.startsWith(Ellipsis());
    const QString resto =
        final ? l.mid(Ellipsis().size()) : (l.endsWith(Ellipsis()) ? l.chopped(Ellipsis().size()) : l);
    qsizetype n = resto.size();
    QString t;
    do {
        t = final ? Ellipsis() + resto.right(n).trimmed() : HeadOf(resto, n).trimmed() + Ellipsis();
    } while (p.TextWidth(t) > ancho && --n > 0);
    return n > 0 ? t : QString();
}

} // namespace

ColumnaPagina::ColumnaPagina(TextosPagina& textos, double y, double limite, bool imprimir)
    : Y(y), textos_(textos), limite_(limite), linea_(textos.Linea()), imprimir_(imprimir)
{
}

void ColumnaPagina::Fila(double x)
{
    Y = textos_.FilaDesdeOEncima(x, Y, limite_ - x - textos_.Blanco());
}

QString ColumnaPagina::Escribir(const QString& nombre, double x, double derecha, const QString& despues)
{
    QString t;
    if (imprimir_)
        t = textos_.ImprimirNombre(nombre, x, Y, textos_.FinLibre(x, Y, derecha), 0, {}, despues, Junto);
    Y += linea_;
    return t;
}

bool ColumnaPagina::Lectura(const QString& nombre, double x, const QString& despues, const QString& clave,
                            const std::optional<QString>& suyo)
{
    const Printer& p = textos_.Impresora();
    Fila(x);
    const double fin = textos_.FinLibre(x, Y, limite_);
    if (suyo && p.TextWidth(*suyo + despues) <= fin - x) {
        if (imprimir_)
            textos_.Imprimir(*suyo + despues, x, Y);
        Y += linea_;
        return false;
    }
    // The name's cut with `antes` before it, where it reads as its channel
    // only.
    const auto ligada = [&](const QString& antes) -> std::optional<QString> {
        const QString t = textos_.NombreQueCabe(nombre, fin - x, antes, despues, Junto);
        const QString corte = t.mid(antes.size(), t.size() - antes.size() - despues.size());
        if (t.endsWith(despues) && !corte.trimmed().isEmpty() && !LeeComoOtro(corte, nombre, Junto))
            return t;
        return std::nullopt;
    };
    std::optional<QString> t = ligada({});
    const bool solo = t.has_value();
    if (!t && !clave.isEmpty() && !ClaveAlFinal)
        t = ligada(clave + QStringLiteral(" ")).value_or(clave + despues);
    if (t) {
        if (imprimir_)
            textos_.Imprimir(*t, x, Y);
        Y += linea_;
        return !solo;
    }
    // No key to stand for it yet: the name as a caption on up to two lines
    // (what precedes the value ending it) and the value alone under it;
    // where no such caption reads apart either, the key with the value.
    const qsizetype corte = despues.lastIndexOf(QStringLiteral(": "));
    const QString rotulo = corte < 0 ? QString() : despues.left(corte + 1);
    const RotuloImpreso r = textos_.RotuloEnLineas(nombre, fin - x, 2, rotulo, Junto, clave);
    if (r.Forma == FormaRotulo::Clave) {
        if (imprimir_)
            textos_.Imprimir(clave + despues, x, Y);
        Y += linea_;
        return true;
    }
    QStringList lineas = r.Lineas;
    lineas.append(corte < 0 ? despues : despues.mid(corte + 2));
    for (const QString& l : lineas) {
        Fila(x);
        if (imprimir_) {
            const double hasta = textos_.FinLibre(x, Y, limite_);
            textos_.Imprimir(LineaQueCabe(l, hasta - x, p), x, Y);
        }
        Y += linea_;
    }
    return false;
}

QStringList ColumnaPagina::NombreEnLineas(const QString& nombre, double x, double derecha, int lineas,
                                          std::uint32_t color, const QString& clave)
{
    const double hasta = std::min(derecha, limite_);
    const Printer& p = textos_.Impresora();
    // Broken to the room of the first free row, a blank short of a line
    // that may start at the column's limit on a row below it (an extreme's
    // dotted line).
    Fila(x);
    const double ancho =
        std::min(textos_.FinLibre(x, Y, hasta), hasta - textos_.Blanco() - p.TwipsPerPixelX()) - x;
    const RotuloImpreso rotulo = textos_.RotuloEnLineas(nombre, ancho, lineas, {}, Junto, clave);
    const QStringList& t = rotulo.Lineas;
    Forma = rotulo.Forma;
    // Its lines stay together: the first row from there at which all of
    // them are free.
    const auto libres = [&](double y) {
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (!textos_.Libre(
                    QRectF(x, y + static_cast<double>(i) * linea_, limite_ - x - textos_.Blanco(), linea_)))
                return false;
        }
        return true;
    };
    const double paso = std::max(1.0, linea_ / 8);
    for (double y = Y; y + static_cast<double>(t.size()) * linea_ <= textos_.Marco().Abajo; y += paso) {
        if (libres(y)) {
            Y = y;
            break;
        }
    }
    QStringList impresas;
    for (const QString& l : t) {
        if (imprimir_) {
            const double fin = textos_.FinLibre(x, Y, hasta);
            // A row that leaves less room cuts its line in the middle.
            const QString r = LineaQueCabe(l, fin - x, p);
            textos_.Imprimir(r, x, Y, color);
            impresas.append(r);
        }
        Y += linea_;
    }
    return impresas;
}

void ColumnaPagina::Entrada(const QString& t, double x, const QString& despues)
{
    const Printer& p = textos_.Impresora();
    if (!despues.isEmpty() || p.TextWidth(t) <= limite_ - x) {
        Fila(x);
        (void)Escribir(t, x, limite_, despues);
        return;
    }
    const QStringList lineas = textos_.NombreEnLineas(t, limite_ - x, 2);
    for (const QString& l : lineas) {
        Fila(x);
        if (imprimir_)
            textos_.Imprimir(l, x, Y);
        Y += linea_;
    }
}

namespace {

// A text with its accents left out: names that differ only in one read
// alike on paper at a glance.
QString SinAcentos(const QString& t)
{
    QString d = t.normalized(QString::NormalizationForm_D);
    d.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return d;
}

} // namespace

bool LeeComoOtro(const QString& visto, const QString& nombre, const QStringList& junto)
{
    const QString llano = SinAcentos(visto);
    return std::any_of(junto.begin(), junto.end(), [&](const QString& o) {
        // Read past its accents too: one accent apart reads alike.
        return o != nombre && !o.isEmpty() && (ReadsAs(visto, o) || ReadsAs(llano, SinAcentos(o)));
    });
}

namespace {

// `t` broken between words into up to `lineas` lines of `ancho`, `despues`
// whole at the end of the last (a word wider than a line broken after the
// most characters that fit); none where more lines are needed.
std::optional<QStringList> EnLineas(const QString& t, double ancho, int lineas, const TextAdvance& medida,
                                    const QString& despues)
{
    QStringList out;
    qsizetype inicio = 0;
    while (true) {
        QString resto = t.mid(inicio);
        // A line broken off ends at its last word.
        while (inicio > 0 && !resto.isEmpty() && resto.back() == QLatin1Char(' '))
            resto.chop(1);
        if (medida(resto + despues) <= ancho) {
            out << resto + despues;
            return out;
        }
        if (static_cast<int>(out.size()) + 1 >= lineas)
            return std::nullopt;
        // The longest run of whole words from here that fits a line.
        qsizetype corte = -1;
        for (qsizetype i = inicio + 1; i < t.size(); ++i) {
            if (t.at(i) != QLatin1Char(' ') || t.at(i - 1) == QLatin1Char(' '))
                continue;
            if (medida(t.mid(inicio, i - inicio)) > ancho)
                break;
            corte = i;
        }
        if (corte < 0) {
            // A word wider than a line (a name without blanks) breaks
            // after the most characters that fit.
            for (qsizetype i = inicio + 1; i < t.size() && medida(t.mid(inicio, i - inicio)) <= ancho; ++i)
                corte = i;
            if (corte < 0)
                return std::nullopt;
            if (t.at(corte).isLowSurrogate())
                --corte;
        }
        out << t.mid(inicio, corte - inicio);
        inicio = corte;
        while (inicio < t.size() && t.at(inicio) == QLatin1Char(' '))
            ++inicio;
    }
}

// The name cut once keeping `n` characters: its start (and "…" at the
// end), or its end ("…" at the start). Blanks by the ellipsis go.
QString CorteUnico(const QString& nombre, qsizetype n, bool final)
{
    if (final) {
        qsizetype k = n;
        if (k > 0 && k < nombre.size() && nombre.at(nombre.size() - k).isLowSurrogate())
            --k;
        return Ellipsis() + nombre.right(k).trimmed();
    }
    QString cabeza = HeadOf(nombre, n);
    while (!cabeza.isEmpty() && cabeza.back().isSpace())
        cabeza.chop(1);
    return cabeza + Ellipsis();
}

} // namespace

RotuloImpreso ElegirRotulo(const QString& nombre, const QStringList& junto, double ancho, int lineas,
                           const TextAdvance& medida, const QString& clave, const QString& despues)
{
    lineas = std::max(1, lineas);
    if (const std::optional<QStringList> entero = EnLineas(nombre, ancho, lineas, medida, despues))
        return {FormaRotulo::Entero, *entero, true};
    // Each way of cutting once: the most characters kept that fit (by
    // halving; fewer never take more room).
    struct Corte {
        QStringList Lineas;
        qsizetype Guardados{0};
        bool Distinto{false};
    };
    const qsizetype menor = std::min(nombre.size(), kMenorCorte);
    const auto cortar = [&](bool final) -> std::optional<Corte> {
        const auto cabe = [&](qsizetype n) {
            return EnLineas(CorteUnico(nombre, n, final), ancho, lineas, medida, despues);
        };
        qsizetype lo = menor;
        qsizetype hi = nombre.size() - 1;
        if (hi < lo || !cabe(lo))
            return std::nullopt;
        while (lo < hi) {
            const qsizetype mitad = (lo + hi + 1) / 2;
            if (cabe(mitad))
                lo = mitad;
            else
                hi = mitad - 1;
        }
        const QString t = CorteUnico(nombre, lo, final);
        return Corte{*cabe(lo), lo, !LeeComoOtro(t, nombre, junto)};
    };
    const std::optional<Corte> fin = cortar(true);
    const std::optional<Corte> inicio = cortar(false);
    const auto mejor = [](const std::optional<Corte>& a, const std::optional<Corte>& b, bool distinto) {
        const bool va = a && (!distinto || a->Distinto);
        const bool vb = b && (!distinto || b->Distinto);
        if (va && (!vb || a->Guardados >= b->Guardados))
            return a;
        return vb ? b : std::optional<Corte>();
    };
    if (const std::optional<Corte> c = mejor(fin, inicio, true))
        return {FormaRotulo::Corte, c->Lineas, true};
    if (!clave.isEmpty())
        return {FormaRotulo::Clave, {clave + despues}, true};
    if (const std::optional<Corte> c = mejor(fin, inicio, false))
        return {FormaRotulo::Corte, c->Lineas, false};
    return {FormaRotulo::Corte, {despues}, false};
}

std::optional<QString> RotuloDeLecturas(const TextosPagina& textos, const QString& nombre, double sala,
                                        const QStringList& valores, const QStringList& junto)
{
    const Printer& p = textos.Impresora();
    double ancho = 0.0;
    for (const QString& v : valores)
        ancho = std::max(ancho, p.TextWidth(v));
    const QString t = textos.NombreQueCabe(nombre, sala - ancho, {}, {}, junto);
    if (t.trimmed().isEmpty() || p.TextWidth(t) > sala - ancho || LeeComoOtro(t, nombre, junto))
        return std::nullopt;
    return t;
}

QString ClaveLeyenda(std::int32_t n)
{
    return QStringLiteral("(%1)").arg(n);
}

QString NombreQueSeDistingue(const QString& nombre, const QStringList& junto, const TextAdvance& medida)
{
    const auto otro = [&](const QString& t) { return LeeComoOtro(t, nombre, junto); };
    // The narrowest room in which the rule's text reads apart, found by
    // halving (the rule keeps more of the name as the room grows).
    double lo = 0.0;
    double hi = medida(nombre);
    QString mejor = nombre;
    for (int paso = 0; paso < 24 && hi - lo > 1.0; ++paso) {
        const double mitad = (lo + hi) / 2;
        const RotuloImpreso r = ElegirRotulo(nombre, junto, mitad, 1, medida);
        const QString& t = r.Lineas.front();
        if (!t.isEmpty() && r.Distinto && !otro(t)) {
            hi = mitad;
            mejor = t;
        } else {
            lo = mitad;
        }
    }
    return mejor;
}

double EscalaQueCabe(Printer& p, const std::vector<std::pair<QString, double>>& textos)
{
    TamanoFuente fuente(p);
    const auto cabe = [&] {
        return std::all_of(textos.begin(), textos.end(), [&](const std::pair<QString, double>& t) {
            return p.TextWidth(t.first.trimmed()) <= t.second;
        });
    };
    double escala = 1.0;
    // A font's widths do not follow its size exactly: smaller by steps
    // until every text fits.
    for (int paso = 0; paso < 40 && !cabe(); ++paso) {
        escala *= 0.97;
        fuente.Escala(escala);
    }
    return escala;
}

namespace {

// The rows a label of the line at y tries, nearest first: on the line,
// resting on it, below and above.
std::vector<double> FilasDeLinea(const TextosPagina& textos, double y)
{
    const double linea = textos.Linea();
    return {y, y - linea, y + linea, y - 2 * linea, y + 2 * linea};
}

} // namespace

bool EtiquetaDeLinea(TextosPagina& textos, const QString& etiqueta, double x, double y, std::uint32_t color,
                     std::optional<double> finMaximo)
{
    // Where the printer's font is wider than the measure, the label ends
    // where it should, half a blank short of the box; or of the end given.
    const double alineada = textos.FueraDeCaja(etiqueta, x, y);
    std::vector<double> xs{alineada};
    if (finMaximo) {
        const QRectF r = textos.Rectangulo(etiqueta, x, y);
        const double antes = *finMaximo - textos.Blanco() / 2;
        if (r.right() > antes)
            xs.push_back(x - (r.right() - antes));
    }
    // First the rows where nothing stands left of it, whose value it would
    // be taken for; then, rather than leave it out, any free row but one
    // where a caption waits for its value.
    const auto admite = [&](bool sola, double xe, double fila) {
        if (!textos.FueraDeColumna(textos.Rectangulo(etiqueta, xe, fila)))
            return false;
        return sola ? textos.NadaAntes(xe, fila) : !textos.RotuloAntes(xe, fila);
    };
    for (const bool sola : {true, false}) {
        for (const double fila : FilasDeLinea(textos, y)) {
            if (fila == y && admite(sola, x, fila) && textos.ImprimirSiLibre(etiqueta, x, fila, color))
                return true;
            for (const double xe : xs)
                if (admite(sola, xe, fila) && textos.ImprimirSiLibre(etiqueta, xe, fila, color))
                    return true;
        }
    }
    return false;
}

std::optional<FormaRotulo> EtiquetaConNombre(TextosPagina& textos, const QString& nombre,
                                             const QString& separador, const QString& valor, double derecha,
                                             double y, std::uint32_t color, const QStringList& junto,
                                             const QString& clave)
{
    const Printer& p = textos.Impresora();
    // Half a blank off the frame's line, which it would touch.
    const double izquierda = textos.Marco().Izquierda + textos.Blanco() / 2;
    // Blanks between name and value close up to one where no row has room
    // for them all.
    std::vector<QString> separadores{separador};
    if (separador.size() > 1 && separador.trimmed().isEmpty())
        separadores.emplace_back(QStringLiteral(" "));
    for (const QString& sep : separadores) {
        const QString cola = sep + valor;
        for (const double fila : FilasDeLinea(textos, y)) {
            const std::optional<double> inicio = textos.InicioLibre(izquierda, derecha, fila);
            if (!inicio)
                continue;
            const RotuloImpreso r = textos.RotuloEnLineas(nombre, derecha - *inicio, 1, cola, junto, clave);
            const QString& t = r.Lineas.front();
            // Too little of the name left to tell the channel by: the next row.
            if (r.Forma != FormaRotulo::Clave &&
                (!t.endsWith(cola) || t.size() - cola.size() < MenorNombre(nombre)))
                continue;
            const double x = derecha - p.TextWidth(t);
            if (textos.FueraDeColumna(textos.Rectangulo(t, x, fila)) &&
                textos.ImprimirSiLibre(t, x, fila, color))
                return r.Forma;
        }
    }
    return std::nullopt;
}

void ClavePagina::Anotar(std::int32_t n, const QString& nombre)
{
    const auto en = std::lower_bound(
        canales_.begin(), canales_.end(), n,
        [](const std::pair<std::int32_t, QString>& c, std::int32_t k) { return c.first < k; });
    if (en == canales_.end() || en->first != n)
        canales_.insert(en, {n, nombre});
}

namespace {

// The room a line of a page's key keeps clear of what its row holds, in
// lines of the page's font, so that it does not read as going on from it.
constexpr double kLineasAparte = 2.0;
// The smallest share of the page's size a key is printed in.
constexpr double kMenorClave = 0.3;

// Lays the key's lines out on `textos`, printing them or only taking
// their places: each channel's from x (or right of what its rows hold
// there, `holgura` off it, where at least half the room is left) to
// `derecha`, on the first rows from y at which they are free, under the
// one before: no two on one row, where they would read as one. Where the
// furthest of them starts; none where one of them finds no room before the
// frame's foot.
std::optional<double> DisponerClave(TextosPagina& textos,
                                    const std::vector<std::pair<std::int32_t, QString>>& canales, double x,
                                    double y, double derecha, double holgura, bool imprimir)
{
    const double linea = textos.Linea();
    const double paso = std::max(1.0, linea / 8);
    const double abajo = textos.Marco().Abajo;
    double desdeFila = y;
    double masLejos = x;
    for (const auto& canal : canales) {
        // Named apart, not bound: a lambda below reads the name.
        const QString& nombre = canal.second;
        const QString clave = ClaveLeyenda(canal.first) + QStringLiteral(" ");
        const double sangria = textos.Impresora().TextWidth(clave);
        // Whole on as many lines as it takes from `desde`, each under the
        // name's first word.
        const auto lineasDesde = [&](double desde) {
            QStringList l = textos.RotuloEnLineas(nombre, derecha - desde - sangria, 64).Lineas;
            l.front().prepend(clave);
            return l;
        };
        const auto en = [&](double desde, qsizetype i) { return i == 0 ? desde : desde + sangria; };
        // Where its lines start on the rows from `fila`: right of what
        // those rows hold; none where a row has no room.
        const auto inicio = [&](const QStringList& l, double fila) -> std::optional<double> {
            double desde = x;
            for (qsizetype i = 0; i < l.size(); ++i) {
                const double yi = fila + static_cast<double>(i) * linea;
                const std::optional<double> libre =
                    yi + linea <= abajo ? textos.InicioLibre(x, derecha, yi) : std::nullopt;
                if (!libre)
                    return std::nullopt;
                if (*libre > x)
                    desde = std::max(desde, *libre - textos.Blanco() + holgura - (i == 0 ? 0.0 : sangria));
            }
            return desde;
        };
        const auto libres = [&](const QStringList& l, double desde, double fila) {
            for (qsizetype i = 0; i < l.size(); ++i) {
                const double yi = fila + static_cast<double>(i) * linea;
                if (!textos.Libre(textos.Rectangulo(l[i], en(desde, i), yi), holgura))
                    return false;
            }
            return true;
        };
        std::optional<std::pair<double, double>> puesto; // the row and the start
        QStringList lineas;
        for (double f = desdeFila; !puesto && f + linea <= abajo; f += paso) {
            double desde = x;
            lineas = lineasDesde(desde);
            // Started further right, it takes more lines: a few rounds.
            for (int vuelta = 0; vuelta < 4; ++vuelta) {
                const std::optional<double> i = inicio(lineas, f);
                if (!i || derecha - *i < (derecha - x) / 2)
                    break;
                if (*i <= desde) {
                    if (libres(lineas, desde, f))
                        puesto = {f, desde};
                    break;
                }
                desde = *i;
                lineas = lineasDesde(desde);
            }
        }
        if (!puesto)
            return std::nullopt;
        masLejos = std::max(masLejos, puesto->second);
        for (qsizetype i = 0; i < lineas.size(); ++i) {
            const double xi = en(puesto->second, i);
            const double yi = puesto->first + static_cast<double>(i) * linea;
            if (imprimir)
                textos.Imprimir(lineas[i], xi, yi);
            else
                textos.Tomar(textos.Rectangulo(lineas[i], xi, yi));
        }
        desdeFila = puesto->first + static_cast<double>(lineas.size()) * linea;
    }
    return masLejos;
}

} // namespace

bool ClavePagina::Imprimir(TextosPagina& textos, double x, double y, double derecha) const
{
    if (canales_.empty())
        return true;
    const double holgura = kLineasAparte * textos.Linea();
    TamanoFuente fuente(textos.Impresora());
    // Smaller by steps until it all finds room, tried on a copy of the
    // page's texts first.
    for (double escala = 1.0; escala >= kMenorClave; escala *= 0.9) {
        fuente.Escala(escala);
        TextosPagina prueba = textos;
        std::optional<double> lejos = DisponerClave(prueba, canales_, x, y, derecha, holgura, false);
        if (!lejos)
            continue;
        // Its entries start one under the other where the rows leave room
        // for that: as far right as the one the rows pushed furthest.
        double desde = x;
        for (int vuelta = 0; vuelta < 3 && *lejos > desde + kRoce; ++vuelta) {
            TextosPagina otra = textos;
            const std::optional<double> mas =
                DisponerClave(otra, canales_, *lejos, y, derecha, holgura, false);
            if (!mas)
                break;
            desde = *lejos;
            lejos = mas;
        }
        return DisponerClave(textos, canales_, desde, y, derecha, holgura, true).has_value();
    }
    return false;
}

} // namespace vesdra
