// The digital view's handover, in every test program that links it.
#include "common/process_state.h"
#include "views/digital/digital_selection.h"

namespace vesdra::test::fingerprint {
// Only Canal and Nombre enter a row's hash, mixed in that order, so rows that agree on both hash
// alike and Filas can be fingerprinted element by element.
template <> struct Hasher<FilaListaDigital> {
    static std::size_t Get(const FilaListaDigital& r) { return Mix(Of(r.Canal), Of(r.Nombre)); }
};
} // namespace vesdra::test::fingerprint

namespace vesdra::test {
namespace {

#define FIELD(S, f) Field(#f, &S::f)

const bool kDigital = GuardState({
    QStringLiteral("the digital view's handover (Digitales())"),
    [] {
        const DigitalState& d = Digitales();
        using S = DigitalState;
        StateFingerprint f;
        // Part reaches into the nested ListaDigitales table, and its fields carry dotted names so
        // that a reported change points at the inner member rather than at the table as a whole.
        f.Members(d,
                  Part(&S::ListaDigitales,
                       Field("ListaDigitales.UltimaFila", &ListaDigitalesTabla::UltimaFila),
                       Field("ListaDigitales.Filas", &ListaDigitalesTabla::Filas)),
                  FIELD(S, ModoDigital), FIELD(S, PrimerMiembro), FIELD(S, UltimoMiembro),
                  FIELD(S, NumFilasDigitales), FIELD(S, AnalogicoElegido), FIELD(S, GrupoElegido),
                  FIELD(S, MarcasGrupo));
        return f;
    },
    [] { return [copy = Digitales()] { Digitales() = copy; }; },
});

} // namespace
} // namespace vesdra::test
