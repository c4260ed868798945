// The record model and the record readers' hooks, in every test program
// that links the record library.
#include "common/process_state.h"
#include "record/progress_hook.h"
#include "record/record_model.h"

namespace vesdra::test::fingerprint {
template <> struct Hasher<FileIdentity> {
    static std::size_t Get(const FileIdentity& i)
    {
        // The six members are widened into one int64 array so that a single OfRange call hashes
        // them together; Device and Inode are cast explicitly, and the temporary array lives until
        // the end of the full expression, so the pointer from data() stays valid for the call.
        return OfRange(std::array<std::int64_t, 6>{i.Known, static_cast<std::int64_t>(i.Device),
                                                   static_cast<std::int64_t>(i.Inode), i.Size, i.Modified,
                                                   i.Changed}
                           .data(),
                       6);
    }
};
template <> struct Hasher<PrimSec> {
    // Primario and Secundario are mixed first, then PS is folded into that result.
    static std::size_t Get(const PrimSec& p) { return Mix(Mix(Of(p.Primario), Of(p.Secundario)), Of(p.PS)); }
};
} // namespace vesdra::test::fingerprint

namespace vesdra::test {
namespace {

#define FIELD(S, f) Field(#f, &S::f)

// A generic lambda that works on any container with size(). It is passed to Field as a projection,
// so only a table's element count is fingerprinted.
const auto Size = [](const auto& v) { return v.size(); };

// The outer snapshot lambda copies the whole RecordModel when it is called, since an init-capture
// deduces a value and not a reference; the closure it returns copy-assigns that copy back, and
// because the copy is never moved from, it can restore more than once.
const bool kRecord = GuardState({
    QStringLiteral("the record (Registro())"),
    [] {
        const RecordModel& r = Registro();
        using S = RecordModel;
        StateFingerprint f;
        f.Members(r, FIELD(S, RutaDat), FIELD(S, RutaCfg), FIELD(S, RutaHdr), FIELD(S, NombreEstacion),
                  FIELD(S, AnioRevision), FIELD(S, TextoRevision), FIELD(S, RevisionErronea),
                  FIELD(S, TotalCanales), FIELD(S, NumAnalogicos), FIELD(S, NumDigitales),
                  FIELD(S, NumAnalogicosOfrecidos), FIELD(S, NumDigitalesOfrecidos), FIELD(S, TablaCanales),
                  FIELD(S, NumerosAnalogicos), FIELD(S, NumerosDigitales), FIELD(S, FactorA),
                  FIELD(S, FactorB), FIELD(S, Desfase), FIELD(S, TablaPrimSec), FIELD(S, NombresDigitales),
                  FIELD(S, FrecuenciaLinea), FIELD(S, NumTasas), FIELD(S, TasasMuestreo),
                  FIELD(S, MuestrasFinales), FIELD(S, FechaInicio), FIELD(S, FechaDisparo),
                  FIELD(S, TipoFichero), FIELD(S, MultTiempo), FIELD(S, BytesCfg), FIELD(S, Valores),
                  FIELD(S, ValoresOtroLado), FIELD(S, LadoEnVigor), FIELD(S, EstadosDigitales),
                  FIELD(S, Tiempos),
                  // The block tables by their sizes: they follow the matrices.
                  Part(&S::Tablas, Field("Tablas.Valores", &TablasTrazo::Valores, Size),
                       Field("Tablas.OtroLado", &TablasTrazo::OtroLado, Size),
                       Field("Tablas.Estados", &TablasTrazo::Estados, Size)),
                  FIELD(S, TasaCalculada), FIELD(S, IdentidadDat), FIELD(S, DatEstable),
                  FIELD(S, MinimosCanal), FIELD(S, MaximosCanal), FIELD(S, PaletaColores),
                  FIELD(S, RegistroAbierto), FIELD(S, FasoresCalculados), FIELD(S, TipoErroneo),
                  FIELD(S, PuntoDecimal), FIELD(S, NombreConversion), FIELD(S, SalirTrasConversion));
        return f;
    },
    [] { return [copy = Registro()] { Registro() = copy; }; },
});

// This kHooks and the one in the shell file each live in their own translation unit's anonymous
// namespace, so the two names do not clash at link time.
const bool kHooks = GuardState({
    QStringLiteral("the record hooks (ProgresoRegistro())"),
    [] {
        const RecordProgress& h = ProgresoRegistro();
        using S = RecordProgress;
        StateFingerprint f;
        f.Members(h, FIELD(S, LlenarGasolino), FIELD(S, BarraInicio), FIELD(S, BarraValor),
                  FIELD(S, BarraFin), FIELD(S, Mensaje), FIELD(S, DatMedido), FIELD(S, BloqueAscii));
        return f;
    },
    [] { return [copy = ProgresoRegistro()] { ProgresoRegistro() = copy; }; },
});

} // namespace
} // namespace vesdra::test
