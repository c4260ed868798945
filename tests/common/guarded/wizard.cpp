// The template wizard's hand-over between its steps, in every test program
// that links the wizard.
#include "common/process_state.h"
#include "wizard/asistente.h"

namespace vesdra::test {
namespace {

const bool kWizard = GuardState({
    QStringLiteral("the wizard's steps (SiguientesPasos())"),
    [] {
        StateFingerprint f;
        f.Members(SiguientesPasos(), Field("MostrarPaso3", &PasosSiguientes::MostrarPaso3));
        return f;
    },
    [] { return [copy = SiguientesPasos()] { SiguientesPasos() = copy; }; },
});

} // namespace
} // namespace vesdra::test
