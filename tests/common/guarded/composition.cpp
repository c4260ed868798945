// The composition views' state, in every test program that links them.
#include "common/process_state.h"
#include "views/composition/composition_state.h"
#include "views/composition/frm_ver_cmpang.h"

namespace vesdra::test {
namespace {

#define FIELD(S, f) Field(#f, &S::f)

// Registered during the program's dynamic initialisation, because the constant's initialiser calls
// GuardState; the three entries are a label, a fingerprint taken of the live state through a const
// reference, and a snapshot function whose returned closure writes the copied state back.
const bool kComposition = GuardState({
    QStringLiteral("the composition views (Composiciones())"),
    [] {
        const ComposicionState& c = Composiciones();
        using S = ComposicionState;
        StateFingerprint f;
        f.Members(c, FIELD(S, SeleccionComposicion), FIELD(S, VentanasComposicion),
                  FIELD(S, NumVentanasComposicion), FIELD(S, ComposicionesListas), FIELD(S, MinimosValores),
                  FIELD(S, MaximosValores));
        return f;
    },
    [] { return [copy = Composiciones()] { Composiciones() = copy; }; },
});

} // namespace
} // namespace vesdra::test
