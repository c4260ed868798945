// The waveform views' state, in every test program that links them.
#include "common/process_state.h"
#include "views/waves/frm_ver_ondas.h"
#include "views/waves/waves_state.h"

namespace vesdra::test {
namespace {

#define FIELD(s, f) Add(QStringLiteral(#f), s.f)

const bool kWaves = GuardState({
    QStringLiteral("the waveform views (Ondas())"),
    [] {
        const OndasState& o = Ondas();
        StateFingerprint f;
        f.FIELD(o, VentanasOndas)
            .FIELD(o, CanalesVisibles)
            .FIELD(o, NumVentanasOndas)
            .FIELD(o, IndiceVentana)
            .FIELD(o, ContadorCanal)
            .FIELD(o, EscalaXImpresion);
        return f;
    },
    [] { return [copy = Ondas()] { Ondas() = copy; }; },
});

} // namespace
} // namespace vesdra::test
