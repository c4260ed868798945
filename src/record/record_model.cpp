/*
 * Holds the process-wide record model and the few operations that change it as a whole: marking a
 * record open, placing and swapping a 1997 record's two value sides, and resetting everything on
 * close. A 1997 record keeps the side in force in Valores and the other in ValoresOtroLado.
 * Changing sides therefore swaps matrices and block tables rather than recomputing values, and it
 * clears FasoresCalculados because the phasors belonged to the other side.
 */
#include "record/record_model.h"

#include <utility>

namespace vesdra {

std::optional<Lado> LadoMarcado(const PrimSec& ps)
{
    // Blanks and case are ignored, so " p " names the primary; an empty flag or any other text
    // gives none.
    const QString flag = ps.PS.trimmed().toUpper();
    if (flag == QLatin1String("P"))
        return Lado::Primario;
    if (flag == QLatin1String("S"))
        return Lado::Secundario;
    return std::nullopt;
}

RecordModel& Registro()
{
    // Function-local static: it is built on the first call and the same instance is returned on
    // every later call.
    static RecordModel registro;
    return registro;
}

void IniciarValores()
{
    RecordModel& r = Registro();
    r.FasoresCalculados = false;
    r.RegistroAbierto = true;
    // Light blue, light green, light red, light cyan, yellow, light magenta,
    // bright white, black, blue, green, red, cyan, brown, magenta, white.
    r.PaletaColores = {9, 10, 12, 11, 14, 13, 15, 0, 1, 2, 4, 3, 6, 5, 7};
}

const Matrix<float>& RecordModel::ValoresLado(Lado lado) const
{
    // The static empty matrix lets the method return a valid reference for any revision that is
    // not 1997.
    static const Matrix<float> ninguno;
    if (!Es1997())
        return ninguno;
    return lado == LadoEnVigor ? Valores : ValoresOtroLado;
}

bool ElegirLado(RecordModel& r, Lado lado)
{
    if (!r.Es1997() || r.LadoEnVigor == lado)
        return false;
    // Both matrices and their block tables are swapped together, so each table stays with the
    // values it was built from.
    std::swap(r.Valores, r.ValoresOtroLado);
    std::swap(r.Tablas.Valores, r.Tablas.OtroLado);
    r.LadoEnVigor = lado;
    r.FasoresCalculados = false;
    return true;
}

void PonerLados(RecordModel& r, Matrix<float> primario, Matrix<float> secundario, Lado enVigor)
{
    const bool primero = enVigor == Lado::Primario;
    // Which argument lands in Valores depends on enVigor. For example, Secundario puts secundario
    // in Valores and primario in ValoresOtroLado. Tablas and FasoresCalculados are left untouched.
    r.Valores = std::move(primero ? primario : secundario);
    r.ValoresOtroLado = std::move(primero ? secundario : primario);
    r.LadoEnVigor = enVigor;
}

void CerrarRegistro()
{
    RecordModel& r = Registro();
    r.Tiempos.Clear();
    r.TasasMuestreo.Clear();
    r.MuestrasFinales.Clear();
    r.Valores.Clear();
    r.ValoresOtroLado.Clear();
    r.LadoEnVigor = Lado::Primario;
    r.EstadosDigitales.Clear();
    r.Tablas = {};
    r.IdentidadDat = {};
    r.DatEstable = false;
    r.TablaCanales.Clear();
    r.NumerosAnalogicos.Clear();
    r.NumerosDigitales.Clear();
    r.FactorA.Clear();
    r.FactorB.Clear();
    r.Desfase.Clear();
    r.MinimosCanal.Clear();
    r.MaximosCanal.Clear();
    r.NombresDigitales.Clear();

    r.TotalCanales = 0;
    r.NumAnalogicos = 0;
    r.NumDigitales = 0;
    r.TasaCalculada = 0;
    r.FrecuenciaLinea = 0;
    r.NumTasas = 0;
    r.NumAnalogicosOfrecidos = 0;
    r.NumDigitalesOfrecidos = 0;
    r.FasoresCalculados = false;
    r.PuntoDecimal = false;
    r.TipoErroneo = false;
    r.RevisionErronea = false;

    r.TipoFichero.clear();
    r.BytesCfg.clear();
    r.NombreEstacion.clear();
    // "0", not "": no view may take the empty model for a 1997 record.
    r.FechaDisparo = QStringLiteral("0");
    r.AnioRevision = QStringLiteral("0");
    r.TextoRevision = QStringLiteral("0");
    r.FechaInicio = QStringLiteral("0");
    r.RegistroAbierto = false;

    r.NombreConversion.clear();
    r.SalirTrasConversion = false;
}

} // namespace vesdra
