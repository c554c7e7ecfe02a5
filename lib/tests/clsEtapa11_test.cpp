// The graph screens' texts: steps 11 to 14.
#include "pelgo/clsEtapa11.h"
#include "pelgo/clsEtapa12.h"
#include "pelgo/clsEtapa13.h"
#include "pelgo/clsEtapa14.h"

#include "pelgo/DataError.h"

#include "pelgo/test/TestSupport.h"

#include <gtest/gtest.h>

namespace pelgo {
namespace {

using test::fixture;
using test::ProgramFolderGuard;

class TextosGraficos : public ::testing::Test {
protected:
    // Held as a member so the program folder points at settings/base for the whole test, before
    // any step reads its texts.
    ProgramFolderGuard folder_{fixture("settings/base")};
};

TEST_F(TextosGraficos, StartingGraphsHaveTitleAndBothButtons)
{
    clsEtapa11 rampa;
    // Inicia returns 0 once the language's texts are read. The fixture's texts are the language
    // code followed by the tag, so each expected string shows which tag a getter reads.
    EXPECT_EQ(rampa.Inicia("ENG"), 0);
    EXPECT_EQ(rampa.GraficosPartida(), "ENG GRAFICOSPARTIDA");
    EXPECT_EQ(rampa.btVoltar(), "btvoltar_eng.png");
    EXPECT_EQ(rampa.btAcel(), "btacel_eng.png");

    clsEtapa12 limitacao;
    EXPECT_EQ(limitacao.Inicia("POR"), 0);
    EXPECT_EQ(limitacao.GraficosCorrente(), "POR GRAFICOSCORRENTE");
    EXPECT_EQ(limitacao.btVoltar(), "btvoltar_por.png");
    EXPECT_EQ(limitacao.btAcel(), "btacel_por.png");
}

TEST_F(TextosGraficos, EachMotorGraphScreenHasItsOwnTitle)
{
    clsEtapa13 rampa;
    clsEtapa14 limitacao;
    EXPECT_EQ(rampa.Inicia("ENG"), 0);
    EXPECT_EQ(limitacao.Inicia("ENG"), 0);
    EXPECT_EQ(rampa.GraficosMotor(), "ENG GRAFICOSMOTOR");
    // Step 14 answers the same getter with a tag of its own, so the two motor graph screens do not
    // share a title.
    EXPECT_EQ(limitacao.GraficosMotor(), "ENG GRAFICOSMOTOR14");
    EXPECT_EQ(rampa.btVoltar(), "btvoltar_eng.png");
    EXPECT_EQ(limitacao.btVoltar(), "btvoltar_eng.png");
}

TEST_F(TextosGraficos, MissingTextIsADataError)
{
    // FALTA lacks the title of step 11 and the acceleration button.
    EXPECT_THROW(clsEtapa11().Inicia("FALTA"), DataError);
    // By the note above, step 12 can only fail on the acceleration button it shares with step 11.
    EXPECT_THROW(clsEtapa12().Inicia("FALTA"), DataError);
    EXPECT_EQ(clsEtapa13().Inicia("FALTA"), 0); // needs neither
}

} // namespace
} // namespace pelgo
