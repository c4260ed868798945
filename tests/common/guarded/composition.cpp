// The composition views' state, in every test program that links them.
#include "common/process_state.h"
#include "views/composition/composition_state.h"
#include "views/composition/frm_ver_cmpang.h"

namespace vesdra::test {
namespace {

#define FIELD(s, f) Add(QStringLiteral(#f), s.f)

const bool kComposition = GuardState({
    QStringLiteral("the composition views (Composiciones())"),
    [] {
        const ComposicionState& c = Composiciones();
        StateFingerprint f;
        f.FIELD(c, SeleccionComposicion)
            .FIELD(c, VentanasComposicion)
            .FIELD(c, NumVentanasComposicion)
            .FIELD(c, ComposicionesListas)
            .FIELD(c, MinimosValores)
            .FIELD(c, MaximosValores);
        return f;
    },
    [] { return [copy = Composiciones()] { Composiciones() = copy; }; },
});

} // namespace
} // namespace vesdra::test
