// The record model and the record readers' hooks, in every test program
// that links the record library.
#include "common/process_state.h"
#include "record/progress_hook.h"
#include "record/record_model.h"

namespace vesdra::test::fingerprint {
template <> struct Hasher<PrimSec> {
    static std::size_t Get(const PrimSec& p) { return Mix(Mix(Of(p.Primario), Of(p.Secundario)), Of(p.PS)); }
};
} // namespace vesdra::test::fingerprint

namespace vesdra::test {
namespace {

#define FIELD(s, f) Add(QStringLiteral(#f), s.f)

const bool kRecord = GuardState({
    QStringLiteral("the record (Registro())"),
    [] {
        const RecordModel& r = Registro();
        StateFingerprint f;
        f.FIELD(r, RutaDat)
            .FIELD(r, RutaCfg)
            .FIELD(r, RutaHdr)
            .FIELD(r, NombreEstacion)
            .FIELD(r, AnioRevision)
            .FIELD(r, TextoRevision)
            .FIELD(r, RevisionErronea)
            .FIELD(r, TotalCanales)
            .FIELD(r, NumAnalogicos)
            .FIELD(r, NumDigitales)
            .FIELD(r, NumAnalogicosOfrecidos)
            .FIELD(r, NumDigitalesOfrecidos)
            .FIELD(r, TablaCanales)
            .FIELD(r, NumerosAnalogicos)
            .FIELD(r, NumerosDigitales)
            .FIELD(r, FactorA)
            .FIELD(r, FactorB)
            .FIELD(r, Desfase)
            .FIELD(r, TablaPrimSec)
            .FIELD(r, NombresDigitales)
            .FIELD(r, FrecuenciaLinea)
            .FIELD(r, NumTasas)
            .FIELD(r, TasasMuestreo)
            .FIELD(r, MuestrasFinales)
            .FIELD(r, FechaInicio)
            .FIELD(r, FechaDisparo)
            .FIELD(r, TipoFichero)
            .FIELD(r, MultTiempo)
            .FIELD(r, BytesCfg)
            .FIELD(r, Valores)
            .FIELD(r, ValoresOtroLado)
            .FIELD(r, LadoEnVigor)
            .FIELD(r, EstadosDigitales)
            .FIELD(r, Tiempos)
            .Add(QStringLiteral("Tablas"),
                 std::vector<std::size_t>{r.Tablas.Valores.size(), r.Tablas.OtroLado.size(),
                                          r.Tablas.Estados.size()})
            .FIELD(r, TasaCalculada)
            .FIELD(r, MinimosCanal)
            .FIELD(r, MaximosCanal)
            .FIELD(r, PaletaColores)
            .FIELD(r, RegistroAbierto)
            .FIELD(r, FasoresCalculados)
            .FIELD(r, TipoErroneo)
            .FIELD(r, PuntoDecimal)
            .FIELD(r, NombreConversion)
            .FIELD(r, SalirTrasConversion);
        return f;
    },
    [] { return [copy = Registro()] { Registro() = copy; }; },
});

const bool kHooks = GuardState({
    QStringLiteral("the record hooks (ProgresoRegistro())"),
    [] {
        const RecordProgress& h = ProgresoRegistro();
        StateFingerprint f;
        f.FIELD(h, LlenarGasolino)
            .FIELD(h, BarraInicio)
            .FIELD(h, BarraValor)
            .FIELD(h, BarraFin)
            .FIELD(h, Mensaje)
            .FIELD(h, DatMedido)
            .FIELD(h, BloqueAscii);
        return f;
    },
    [] { return [copy = ProgresoRegistro()] { ProgresoRegistro() = copy; }; },
});

} // namespace
} // namespace vesdra::test
