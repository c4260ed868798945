/*
 * Works out where each control of a phasor or sequence view goes, in single-precision twips.
 * Colocar places every control from a picture height and a row height. CalcularDisposicion takes
 * both heights from the form's outer height. Given a client area, it then lowers first the rows
 * and then the picture until the lowest edge fits, and trims widths at the right edge.
 */
#include "analysis/view_layout.h"

#include <algorithm>
#include <cstddef>

namespace vesdra {

namespace {

float NoNegativo(float v)
{
    return v < 0.0f ? 0.0f : v;
}

// Only width and height are clamped; a negative left or top passes through as computed.
RectTwipsSingle Rect(float left, float top, float width, float height)
{
    return {left, top, NoNegativo(width), NoNegativo(height)};
}

} // namespace

namespace {

// The standard rows from a picture height p and a row height fila.
DisposicionVista Colocar(float ancho, float p, float fila, EstiloDisposicion estilo, float anchoIndicador)
{
    using namespace disenio;
    const float tercio = ancho / 3.0f;
    const float separacion = estilo == EstiloDisposicion::Secuencias ? 45.0f : 35.0f;
    const float segundaFila = estilo == EstiloDisposicion::Secuencias ? 100.0f : 90.0f;
    const float izquierdaMuestra = estilo == EstiloDisposicion::AperturaSecuencias ? tercio : tercio + 100.0f;
    const float izquierdaValor = AnchoMuestra + tercio + 200.0f;
    const float anchoValor = 2.0f * tercio - 600.0f;

    DisposicionVista d;
    d.Picture1 = Rect(0, 0, ancho, p);
    d.HScroll1 = Rect(0, p + 45.0f, tercio, fila);
    d.lblNumero = Rect(0, d.HScroll1.Top + d.HScroll1.Height + 100.0f, tercio, AltoNumero);
    d.cmdmas = Rect(0, d.lblNumero.Top + 2.0f * d.lblNumero.Height, AnchoBotonZoom, AltoBotonZoom);
    d.cmdmenos = Rect(d.cmdmas.Left + d.cmdmas.Width + 100.0f, d.cmdmas.Top, AnchoBotonZoom, AltoBotonZoom);
    d.lblzoom = Rect(d.cmdmas.Left, d.cmdmas.Top + d.cmdmas.Height + 100.0f, AnchoImprimir, AltoZoom);
    d.pctimpresora = Rect(0, d.lblzoom.Top + d.lblzoom.Height, AnchoImprimir, AltoImprimir);
    // Without a side box lbl_PS stays 0 × 0 at the origin, so its Fondo is 0 and never raises
    // FondoColumna's maximum.
    if (anchoIndicador > 0.0f)
        d.lbl_PS = Rect(0, d.pctimpresora.Top + d.pctimpresora.Height + 45.0f,
                        std::max(AnchoImprimir, anchoIndicador), AltoIndicador);

    float top = p + separacion;
    for (int i = 0; i < 6; ++i) {
        d.Muestras[static_cast<std::size_t>(i)] = Rect(izquierdaMuestra, top, AnchoMuestra, fila);
        top += fila + separacion;
    }
    // Row 1's value box is level with its swatch. From row 2 the value boxes start segundaFila
    // below row 1's top. For Fases, swatch 2 is at p + fila + 70 and value 2 at p + fila + 90.
    d.Valores[0] = Rect(izquierdaValor, p + separacion, anchoValor, fila);
    top = p + fila + segundaFila;
    for (int i = 1; i < 6; ++i) {
        d.Valores[static_cast<std::size_t>(i)] = Rect(izquierdaValor, top, anchoValor, fila);
        top += fila + separacion;
    }
    return d;
}

float Fondo(const RectTwipsSingle& r)
{
    return r.Top + r.Height;
}

// Lowest edge of the left column: the print button's, or the side box's
// under it.
float FondoColumna(const DisposicionVista& d)
{
    return std::max(Fondo(d.pctimpresora), Fondo(d.lbl_PS));
}

// Lowest edge of the legend (six rows) and of the left column (one row, the
// scroll bar's, and the fixed controls under it).
float FondoLeyenda(const DisposicionVista& d)
{
    float f = 0;
    for (std::size_t i = 0; i < 6; ++i)
        f = std::max({f, Fondo(d.Muestras[i]), Fondo(d.Valores[i])});
    return f;
}

} // namespace

DisposicionVista CalcularDisposicion(float ancho, float alto, EstiloDisposicion estilo,
                                     std::optional<AreaCliente> cliente, float anchoIndicador)
{
    float p = alto * 6.4f / 10.0f;
    float fila = alto / 21.0f;
    DisposicionVista d = Colocar(ancho, p, fila, estilo, anchoIndicador);
    if (!cliente)
        return d;

    const float altoCliente = cliente->Alto;
    if (std::max(FondoLeyenda(d), FondoColumna(d)) > altoCliente) {
        // Both lowest edges grow with the row height, the legend's six times
        // as fast: what lies below the picture apart from the rows is fixed.
        const DisposicionVista sinFilas = Colocar(ancho, p, 0.0f, estilo, anchoIndicador);
        const float fijoLeyenda = FondoLeyenda(sinFilas) - p;
        const float fijoColumna = FondoColumna(sinFilas) - p;
        const float libre = altoCliente - p;
        fila = std::min({fila, (libre - fijoLeyenda) / 6.0f, libre - fijoColumna});
        // Example: client 4000 high, alto 4500, so p = 2880 and fila ≈ 214. libre = 1120 leaves
        // the column −760, so fila stays ≈ 214 and p drops to min(2484, 1906) ≈ 1906, which ends
        // the column at 4000.
        if (fila < kAltoFilaMinimo) {
            fila = std::min(kAltoFilaMinimo, alto / 21.0f);
            p = std::min(p,
                         std::min(altoCliente - fijoLeyenda - 6.0f * fila, altoCliente - fijoColumna - fila));
            // Zero once the fixed heights alone exceed the client area.
            p = NoNegativo(p);
        }
        d = Colocar(ancho, p, fila, estilo, anchoIndicador);
    }

    const float anchoCliente = cliente->Ancho;
    // Only widths are trimmed; left edges stay, so a box starting past the client's right edge
    // gets width 0 rather than moving.
    d.Picture1.Width = NoNegativo(std::min(d.Picture1.Width, anchoCliente));
    for (RectTwipsSingle& v : d.Valores)
        v.Width = NoNegativo(std::min(v.Width, anchoCliente - v.Left));
    if (anchoIndicador > 0.0f)
        d.lbl_PS.Width = NoNegativo(std::min(d.lbl_PS.Width, anchoCliente - d.lbl_PS.Left));
    return d;
}

} // namespace vesdra
