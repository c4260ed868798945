// The phasor and sequence analysis' state, in every test program that links
// the analysis library.
#include "analysis/analysis_state.h"
#include "common/process_state.h"

namespace vesdra::test {
namespace {

#define FIELD(s, f) Add(QStringLiteral(#f), s.f)

const bool kAnalysis = GuardState({
    QStringLiteral("the analysis (Analisis())"),
    [] {
        const AnalysisState& a = Analisis();
        StateFingerprint f;
        f.FIELD(a, Fasores)
            .FIELD(a, NumMuestrasDFT)
            .FIELD(a, FilasDFT)
            .FIELD(a, CanalesDFT)
            .FIELD(a, MuestrasCicloDFT)
            .FIELD(a, LadoFasores)
            .FIELD(a, SeleccionFases)
            .FIELD(a, SeleccionSecuencias)
            .FIELD(a, ModoVistas)
            .FIELD(a, FasesCerrada)
            .FIELD(a, SecuenciasCerrada)
            .FIELD(a, ComponentesSecuencia);
        return f;
    },
    [] { return [copy = Analisis()] { Analisis() = copy; }; },
});

} // namespace
} // namespace vesdra::test
