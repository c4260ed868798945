// The phasor and sequence analysis' state, in every test program that links
// the analysis library.
#include "analysis/analysis_state.h"
#include "common/process_state.h"

namespace vesdra::test {
namespace {

#define FIELD(S, f) Field(#f, &S::f)

const bool kAnalysis = GuardState({
    QStringLiteral("the analysis (Analisis())"),
    [] {
        const AnalysisState& a = Analisis();
        using S = AnalysisState;
        StateFingerprint f;
        f.Members(a, FIELD(S, Fasores), FIELD(S, NumMuestrasDFT), FIELD(S, FilasDFT), FIELD(S, CanalesDFT),
                  FIELD(S, MuestrasCicloDFT), FIELD(S, LadoFasores), FIELD(S, SeleccionFases),
                  FIELD(S, SeleccionSecuencias), FIELD(S, ModoVistas), FIELD(S, FasesCerrada),
                  FIELD(S, SecuenciasCerrada), FIELD(S, ComponentesSecuencia));
        return f;
    },
    [] { return [copy = Analisis()] { Analisis() = copy; }; },
});

} // namespace
} // namespace vesdra::test
