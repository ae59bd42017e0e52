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

// News that waits for the main window (a conversion's summary) stays out of
// the queue until the window is up: the start shows and empties the queue
// before that, and the news must still come once the window is whole, in
// the order it came, with its kind; afterwards it is queued at once.
TEST(GestoreMessaggi, QuelloCheAttendeLaFinestraSopravviveAlloSvuotamento) {
    gestoreMessaggi coda;
    coda.aggiungiMessaggio("Cartella mancante", "Errore", gestoreMessaggi::ERRORE);
    coda.aggiungiDopoAvvio("Archivio convertito", "Errore", gestoreMessaggi::ERRORE);
    coda.aggiungiDopoAvvio("Nota", "Informazione", gestoreMessaggi::INFORMAZIONE);
    ASSERT_EQ(coda.numeroMessaggi(), 1u);
    coda.svuota();
    EXPECT_EQ(coda.numeroMessaggi(), 0u);

    coda.finestraPronta();
    ASSERT_EQ(coda.numeroMessaggi(), 2u);
    EXPECT_EQ(coda.getTesto(0), "Archivio convertito");
    EXPECT_EQ(coda.getTipo(0), gestoreMessaggi::ERRORE);
    EXPECT_EQ(coda.getTesto(1), "Nota");
    EXPECT_EQ(coda.getTipo(1), gestoreMessaggi::INFORMAZIONE);
    // Told once: a second call adds nothing.
    coda.svuota();
    coda.finestraPronta();
    EXPECT_EQ(coda.numeroMessaggi(), 0u);
    coda.aggiungiDopoAvvio("Dopo", "Informazione", gestoreMessaggi::INFORMAZIONE);
    EXPECT_EQ(coda.numeroMessaggi(), 1u);
}
