// The folder picker goes through the program's dialogs.
#include "gui/scegliCartella.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/ProvaUi.h"

#include <gtest/gtest.h>

TEST(scegliCartella, AnswersTheChosenFolderOrNothingWhenCancelled) {
    ui::inizializza();
    ui::prova::DialoghiRegistrati dialoghi;
    // The two answers are handed out in order, one for each call. The byte E0 alone is not valid
    // UTF-8, so the path has to come back byte for byte.
    dialoghi.percorsi = {"/srv/copie/Ferrolan \xE0", ""};

    EXPECT_EQ(scegliCartella(), "/srv/copie/Ferrolan \xE0");
    EXPECT_EQ(scegliCartella(), "");

    ASSERT_EQ(dialoghi.domande.size(), 2u);
    EXPECT_EQ(dialoghi.domande[0].tipo, ui::prova::DomandaRegistrata::Tipo::Cartella);
    EXPECT_EQ(dialoghi.domande[0].titolo, "");
}
