// The digital view's handover, in every test program that links it.
#include "common/process_state.h"
#include "views/digital/digital_selection.h"

namespace vesdra::test::fingerprint {
template <> struct Hasher<FilaListaDigital> {
    static std::size_t Get(const FilaListaDigital& r) { return Mix(Of(r.Canal), Of(r.Nombre)); }
};
} // namespace vesdra::test::fingerprint

namespace vesdra::test {
namespace {

#define FIELD(s, f) Add(QStringLiteral(#f), s.f)

const bool kDigital = GuardState({
    QStringLiteral("the digital view's handover (Digitales())"),
    [] {
        const DigitalState& d = Digitales();
        StateFingerprint f;
        f.Add(QStringLiteral("ListaDigitales"),
              std::vector<std::size_t>{fingerprint::Of(d.ListaDigitales.UltimaFila),
                                       fingerprint::Of(d.ListaDigitales.Filas)})
            .FIELD(d, ModoDigital)
            .FIELD(d, PrimerMiembro)
            .FIELD(d, UltimoMiembro)
            .FIELD(d, NumFilasDigitales)
            .FIELD(d, AnalogicoElegido)
            .FIELD(d, GrupoElegido)
            .FIELD(d, MarcasGrupo);
        return f;
    },
    [] { return [copy = Digitales()] { Digitales() = copy; }; },
});

} // namespace
} // namespace vesdra::test
