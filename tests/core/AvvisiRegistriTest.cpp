// The notices by which registers tell the windows that their saved records
// changed: who hears what, in which order, and what happens when listeners
// come and go while a notice is being delivered.

#include "core/AvvisiRegistri.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Ascolto = AvvisiRegistri::Ascolto;

TEST(AvvisiRegistri, EachListenerHearsItsRegistersInTheOrderItStartedListening) {
    AvvisiRegistri avvisi;
    std::vector<std::string> sentiti;
    Ascolto fornitori = avvisi.ascolta({TipoRegistro::fornitori}, [&](TipoRegistro) { sentiti.push_back("F"); });
    Ascolto due = avvisi.ascolta({TipoRegistro::dipendenti, TipoRegistro::fornitori}, [&](TipoRegistro r) {
        sentiti.push_back(r == TipoRegistro::dipendenti ? "2d" : "2f");
    });
    avvisi.avvisa(TipoRegistro::fornitori);
    avvisi.avvisa(TipoRegistro::dipendenti);
    avvisi.avvisa(TipoRegistro::wps);
    EXPECT_EQ(sentiti, (std::vector<std::string>{"F", "2f", "2d"}));
    EXPECT_TRUE(fornitori.attivo());
    EXPECT_FALSE(Ascolto().attivo());
}

TEST(AvvisiRegistri, ListeningEndsWithTheAscoltoAndMovesWithIt) {
    AvvisiRegistri avvisi;
    int sentiti = 0;
    auto conta = [&](TipoRegistro) { ++sentiti; };
    {
        Ascolto breve = avvisi.ascolta({TipoRegistro::gas}, conta);
        avvisi.avvisa(TipoRegistro::gas);
    }
    avvisi.avvisa(TipoRegistro::gas);
    EXPECT_EQ(sentiti, 1);

    Ascolto primo = avvisi.ascolta({TipoRegistro::gas}, conta);
    Ascolto secondo = std::move(primo);
    EXPECT_FALSE(primo.attivo());
    avvisi.avvisa(TipoRegistro::gas);
    EXPECT_EQ(sentiti, 2);
    // Reassigned, the listening it held ends.
    secondo = avvisi.ascolta({TipoRegistro::wps}, conta);
    avvisi.avvisa(TipoRegistro::gas);
    avvisi.avvisa(TipoRegistro::wps);
    EXPECT_EQ(sentiti, 3);
    secondo.smetti();
    avvisi.avvisa(TipoRegistro::wps);
    EXPECT_EQ(sentiti, 3);
}

// A window rebuilt by an earlier listener takes its own listener away, or
// makes a new one: the one taken away is not told, the new one waits for
// the next notice; a listener that saves again is told of that save at once.
TEST(AvvisiRegistri, ListenersThatComeAndGoWhileANoticeIsDelivered) {
    AvvisiRegistri avvisi;
    std::vector<std::string> sentiti;
    auto secondo = std::make_unique<Ascolto>();
    Ascolto nuovo;
    Ascolto primo = avvisi.ascolta({TipoRegistro::fornitori}, [&](TipoRegistro) {
        sentiti.push_back("primo");
        secondo.reset();
        nuovo = avvisi.ascolta({TipoRegistro::fornitori}, [&](TipoRegistro) { sentiti.push_back("nuovo"); });
    });
    *secondo = avvisi.ascolta({TipoRegistro::fornitori}, [&](TipoRegistro) { sentiti.push_back("secondo"); });
    avvisi.avvisa(TipoRegistro::fornitori);
    EXPECT_EQ(sentiti, (std::vector<std::string>{"primo"}));

    sentiti.clear();
    primo.smetti();
    Ascolto salva = avvisi.ascolta({TipoRegistro::nonConformita}, [&](TipoRegistro) {
        sentiti.push_back("nc");
        avvisi.avvisa(TipoRegistro::fornitori);
    });
    avvisi.avvisa(TipoRegistro::nonConformita);
    EXPECT_EQ(sentiti, (std::vector<std::string>{"nc", "nuovo"}));

    // A listener may end itself while it runs.
    Ascolto seStesso;
    seStesso = avvisi.ascolta({TipoRegistro::gas}, [&](TipoRegistro) {
        seStesso.smetti();
        sentiti.push_back("fine");
    });
    avvisi.avvisa(TipoRegistro::gas);
    avvisi.avvisa(TipoRegistro::gas);
    EXPECT_EQ(sentiti.back(), "fine");
    EXPECT_EQ(sentiti.size(), 3u);
}

TEST(AvvisiRegistri, AnAscoltoOutlivingItsNoticesStopsSafely) {
    Ascolto rimasto;
    {
        AvvisiRegistri avvisi;
        rimasto = avvisi.ascolta({TipoRegistro::gas}, [](TipoRegistro) {});
        EXPECT_TRUE(rimasto.attivo());
    }
    EXPECT_FALSE(rimasto.attivo());
    rimasto.smetti();
    avvisaRegistro(nullptr, TipoRegistro::gas);
}

}  // namespace
