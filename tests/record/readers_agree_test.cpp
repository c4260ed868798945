// The ASCII and the BINARY reader turn the same record into the same
// model: one scaling rule for a time stamp and a value.
#include <gtest/gtest.h>

#include "gen/comtrade_gen.h"
#include "record_fixture.h"

namespace vesdra {
namespace {

class LectoresTest : public test::RecordTest
{
protected:
    RecordModel Leer(gen::GenSpec spec, gen::DataFormat formato, const QString& nombre)
    {
        spec.format = formato;
        Reiniciar();
        RegistrarGenerado(spec, nombre);
        const ResultadoLectura res = LeerRegistro();
        EXPECT_TRUE(res.Ok()) << res.Detalle.toStdString();
        return Registro();
    }
};

// The same generated record written in either format reads to the same
// time stamps, values of both sides and digital states: time multipliers
// that make fractions and large times, factors that make every value
// inexact, offsets, and 1997 channels referred to either side.
TEST_F(LectoresTest, TheAsciiReaderGivesTheBinaryReadersValues)
{
    const struct {
        const char* que;
        gen::Revision revision;
        double multiplicador;
    } casos[] = {
        {"1991", gen::Revision::R1991, 1.0},
        {"1997, multiplier 1", gen::Revision::R1997, 1.0},
        {"1997, multiplier 0.25", gen::Revision::R1997, 0.25},
        {"1997, multiplier 0.001", gen::Revision::R1997, 0.001},
        {"1997, multiplier 1000", gen::Revision::R1997, 1000.0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        gen::GenSpec spec = test::RegistroConLados(1500, 5, 19, gen::DataFormat::Binary);
        spec.revision = c.revision;
        spec.timeMultiplier = c.multiplicador;
        spec.analog[0].a = 0.1234567;
        spec.analog[0].b = -3.3;
        spec.analog[3].a = 1.0 / 3.0;
        spec.analog[3].b = 1e-3;
        spec.analog[3].ps = "S";
        spec.analog[3].primary = 400000;
        spec.analog[3].secondary = 110;
        const RecordModel binario = Leer(spec, gen::DataFormat::Binary, "b");
        const RecordModel ascii = Leer(spec, gen::DataFormat::Ascii, "a");
        ASSERT_EQ(binario.NumMuestras(), 1500);
        EXPECT_EQ(ascii.NumMuestras(), binario.NumMuestras());
        EXPECT_EQ(ascii.Tiempos, binario.Tiempos);
        EXPECT_EQ(ascii.Valores, binario.Valores);
        EXPECT_EQ(ascii.LadoEnVigor, binario.LadoEnVigor);
        EXPECT_EQ(ascii.ValoresPrimario(), binario.ValoresPrimario());
        EXPECT_EQ(ascii.ValoresSecundario(), binario.ValoresSecundario());
        EXPECT_EQ(ascii.EstadosDigitales, binario.EstadosDigitales);
        EXPECT_EQ(ascii.TasaCalculada, binario.TasaCalculada);
        // And both are the generator's.
        EXPECT_EQ(binario.Tiempos(1500), gen::TimeMicroseconds(spec, 1500));
        EXPECT_EQ(binario.Valores(700, 1), gen::ExpectedValue(spec, 1, 700));
    }
}

} // namespace
} // namespace vesdra
