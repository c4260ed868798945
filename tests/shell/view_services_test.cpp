#include <QSet>
#include <QString>
#include <gtest/gtest.h>

#include "common/process_state.h"
#include "platform/base/vb_error.h"
#include "platform/messages.h"
#include "record/record_model.h"
#include "shell/menu_commands.h"
#include "shell/view_services.h"

namespace vesdra {
namespace {

// The names cover the whole registry, each entry once: a service added to
// a family without its name would go unnamed and untested.
TEST(ServiciosVistas, EveryEntryIsNamedOnce)
{
    ServiciosVistas v;
    const std::vector<ServicioConNombre> lista = ServiciosConNombre(v);
    EXPECT_EQ(lista.size() * sizeof(Servicio), sizeof(ServiciosVistas));
    QSet<QString> nombres;
    QSet<const Servicio*> entradas;
    for (const ServicioConNombre& e : lista) {
        nombres.insert(QString::fromLatin1(e.Nombre));
        entradas.insert(e.Entrada);
        EXPECT_GE(reinterpret_cast<const char*>(e.Entrada), reinterpret_cast<const char*>(&v)) << e.Nombre;
        EXPECT_LT(reinterpret_cast<const char*>(e.Entrada), reinterpret_cast<const char*>(&v + 1))
            << e.Nombre;
    }
    EXPECT_EQ(static_cast<size_t>(nombres.size()), lista.size());
    EXPECT_EQ(static_cast<size_t>(entradas.size()), lista.size());
}

// A service never registered fails when it is called, naming itself in
// both languages; through a menu command the error box says so, where the
// command would otherwise do nothing.
TEST(ServiciosVistas, AnEmptyEntryFailsNamingItself)
{
    test::ScopedProgramState programa;
    Vistas() = ServiciosVistas{};
    for (const ServicioConNombre& e : ServiciosConNombre(Vistas())) {
        SCOPED_TRACE(e.Nombre);
        try {
            Llamar(*e.Entrada);
            ADD_FAILURE() << "no failure";
        } catch (const VbError& error) {
            EXPECT_EQ(error.Number, vberr::InternalError);
            EXPECT_TRUE(error.Description.contains(QLatin1String(e.Nombre))) << error.what();
            EXPECT_TRUE(error.SpanishDescription.contains(QLatin1String(e.Nombre)));
        }
    }

    Registro().RegistroAbierto = true;
    Registro().RutaHdr = QStringLiteral("/r/rec.hdr");
    ScopedMsgBoxRecorder cajas;
    ComandoInforme();
    ASSERT_EQ(cajas.Count(), 1);
    EXPECT_TRUE(cajas.Last().Prompt.contains(QLatin1String("Informe.Abrir")))
        << cajas.Last().Prompt.toStdString();
    EXPECT_EQ(cajas.Last().Style, vbCritical);

    // The stubs the tests use do nothing, and say nothing.
    RestablecerVistas();
    cajas.Clear();
    ComandoInforme();
    EXPECT_EQ(cajas.Count(), 0);
}

} // namespace
} // namespace vesdra
