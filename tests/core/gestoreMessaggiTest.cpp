#include "support/TestSupport.h"
#include "core/gestoreMessaggi.h"

TEST(GestoreMessaggi, KeepsOrderRepeatsAndEmpties) {
    gestoreMessaggi coda;
    EXPECT_EQ(coda.numeroMessaggi(), 0u);
    coda.aggiungiMessaggio("File x \xE8 danneggiato", "Errore", gestoreMessaggi::ERRORE);
    coda.aggiungiMessaggio("Salvato", "", gestoreMessaggi::INFORMAZIONE);
    coda.aggiungiMessaggio("Salvato", "", gestoreMessaggi::INFORMAZIONE);
    ASSERT_EQ(coda.numeroMessaggi(), 3u);
    EXPECT_EQ(coda.getTesto(0), "File x \xE8 danneggiato");
    EXPECT_EQ(coda.getTitolo(0), "Errore");
    EXPECT_EQ(coda.getTipo(0), 0);
    EXPECT_EQ(coda.getTesto(2), "Salvato");
    EXPECT_EQ(coda.getTitolo(2), "");
    EXPECT_EQ(coda.getTipo(2), 2);
    EXPECT_THROW(coda.getTesto(3), std::out_of_range);
    coda.svuota();
    EXPECT_EQ(coda.numeroMessaggi(), 0u);
}
