// The waveform views' state, in every test program that links them.
#include "common/process_state.h"
#include "views/waves/frm_ver_ondas.h"
#include "views/waves/waves_state.h"

namespace vesdra::test {
namespace {

#define FIELD(S, f) Field(#f, &S::f)

const bool kWaves = GuardState({
    QStringLiteral("the waveform views (Ondas())"),
    [] {
        const OndasState& o = Ondas();
        using S = OndasState;
        StateFingerprint f;
        f.Members(o, FIELD(S, VentanasOndas), FIELD(S, CanalesVisibles), FIELD(S, NumVentanasOndas),
                  FIELD(S, IndiceVentana), FIELD(S, ContadorCanal), FIELD(S, EscalaXImpresion));
        return f;
    },
    [] { return [copy = Ondas()] { Ondas() = copy; }; },
});

} // namespace
} // namespace vesdra::test
