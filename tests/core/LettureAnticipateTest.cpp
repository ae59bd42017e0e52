// Files of a list of records read on other threads ahead of the thread that
// takes them in order: each record's reads reach it once, whatever the
// threads, never more than a window ahead; records passed over are dropped,
// a reading that throws counts as nothing read, and the list may be left
// before its end.

#include "core/LettureAnticipate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// The reads of record i: one file named after it.
LettureAnticipate::Letture lettureDi(std::size_t i) {
    LettureAnticipate::Letture letti;
    letti.file.push_back({"r" + std::to_string(i), "R", FileXMLLetto()});
    letti.elenchi.push_back({"c" + std::to_string(i), {}, static_cast<int>(i)});
    return letti;
}

struct Caso {
    std::size_t quanti;
    unsigned fili;
    std::size_t finestra;
};

class LettureAnticipateTest : public ::testing::TestWithParam<Caso> {};

TEST_P(LettureAnticipateTest, EachRecordsReadsReachItOnceNeverMoreThanAWindowAhead) {
    const Caso caso = GetParam();
    std::atomic<std::size_t> presi{0};
    std::atomic<bool> oltre{false};
    std::mutex guardia;
    std::multiset<std::size_t> letti;
    std::set<std::thread::id> fili;
    {
        LettureAnticipate anticipo(caso.quanti, caso.fili, caso.finestra, [&](std::size_t i) {
            if (i >= presi.load() + caso.finestra) oltre = true;
            {
                std::lock_guard<std::mutex> chiuso(guardia);
                letti.insert(i);
                fili.insert(std::this_thread::get_id());
            }
            // Slower than the taking now and then, so both sides wait.
            if (i % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
            return lettureDi(i);
        });
        for (std::size_t i = 0; i < caso.quanti; ++i) {
            // The record being taken counts as taken.
            presi = i + 1;
            const LettureAnticipate::Letture r = anticipo.prendi(i);
            ASSERT_EQ(r.file.size(), 1u);
            EXPECT_EQ(r.file[0].nome, "r" + std::to_string(i));
            ASSERT_EQ(r.elenchi.size(), 1u);
            EXPECT_EQ(r.elenchi[0].codice, static_cast<int>(i));
        }
        // Past the end: nothing.
        EXPECT_TRUE(anticipo.prendi(caso.quanti).file.empty());
    }
    EXPECT_FALSE(oltre) << "a record was read more than the window ahead";
    EXPECT_EQ(letti.size(), caso.quanti);
    EXPECT_EQ(std::set<std::size_t>(letti.begin(), letti.end()).size(), caso.quanti);
    // No thread: every record read by the thread taking it.
    if (caso.fili == 0) {
        EXPECT_EQ(fili, std::set<std::thread::id>{std::this_thread::get_id()});
    }
}

INSTANTIATE_TEST_SUITE_P(Casi, LettureAnticipateTest,
                         ::testing::Values(Caso{0, 3, 8}, Caso{1, 3, 8}, Caso{50, 0, 8}, Caso{50, 1, 1},
                                           Caso{200, 3, 4}, Caso{200, 7, 32}),
                         [](const ::testing::TestParamInfo<Caso>& info) {
                             return std::to_string(info.param.quanti) + "_record_" +
                                    std::to_string(info.param.fili) + "_fili_finestra_" +
                                    std::to_string(info.param.finestra);
                         });

TEST(LettureAnticipate, RecordsPassedOverAreDroppedAndAThrowingReadGivesNothing) {
    std::atomic<int> lette{0};
    LettureAnticipate anticipo(40, 3, 4, [&](std::size_t i) {
        ++lette;
        if (i == 5) throw std::runtime_error("unreadable");
        return lettureDi(i);
    });
    EXPECT_EQ(anticipo.prendi(2).file.at(0).nome, "r2");
    EXPECT_TRUE(anticipo.prendi(5).file.empty());
    // Far past the window: read then, by the taking thread if need be.
    EXPECT_EQ(anticipo.prendi(30).file.at(0).nome, "r30");
    EXPECT_EQ(anticipo.prendi(31).file.at(0).nome, "r31");
    // An earlier record once a later one was taken: nothing.
    EXPECT_TRUE(anticipo.prendi(3).file.empty());
    EXPECT_LE(lette.load(), 40);
}

TEST(LettureAnticipate, LeftBeforeItsEndItStopsTheThreadsAndLetsTheTreesGo) {
    std::atomic<int> lette{0};
    const XMLNode albero = XMLNode::createXMLTopNode("R");
    {
        LettureAnticipate anticipo(100000, 4, 16, [&](std::size_t i) {
            ++lette;
            return lettureDi(i);
        });
        EXPECT_EQ(anticipo.prendi(0).file.at(0).nome, "r0");
        anticipo.lascia({albero, albero});
        EXPECT_EQ(anticipo.prendi(1).file.at(0).nome, "r1");
    }
    // The window held the threads back; the trees handed back were let go
    // of, the one still held here stays whole.
    EXPECT_LE(lette.load(), 2 + 16);
    EXPECT_EQ(albero.getName(), "R");
}

}  // namespace
