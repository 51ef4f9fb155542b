// The exact par search and the next-move query over real boards: for each
// mode, the boards of seeds 1..N as the game deals them, how many get a
// proven par and how long the proof takes; then the time of the next-move
// query on boards from the middle of the bot's rounds and of a random
// player's (1,000 boards of each per mode at the default --seeds). One
// board at a time per thread; every time is the CPU time of the thread that
// did the work (one core). Per mode it also names the slowest seeds and the
// most boards one search held (what the memory cap counts).
//
//   quartet_par_bench [--seeds N] [--threads T] [--limit SECONDS] [--modes Normal,Math] [--slowest K]
//                     [--states BOARDS]   (the search's cap on boards held; the web build's is lower)
//                     [--only 594,375]    (just these seeds, to look at the slow ones)

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bot/board_reader.h"
#include "engine/headless/harness.h"
#include "game/fewest_moves.h"
#include "game/round_tools.h"
#include "scenes/all_scenes.h"
#include "scenes/mode_content.h"
#include "services/stored_keys.h"

namespace {

using namespace quartet;

constexpr GameType kModes[] = {GameType::Normal, GameType::Colors, GameType::Colors2, GameType::Math};

planner::Board dealtBoard(GameType mode, std::uint64_t seed) {
    engine::headless::Harness h(seed);
    registerScenes(h.engine);
    h.store.setInt(keys::kTime, 300);
    h.load(scenes::gameSceneIndex(mode));
    h.frame();
    const auto read = bot::readBoard(h.scene());
    if (!read) {
        std::fprintf(stderr, "seed %llu: no board\n", static_cast<unsigned long long>(seed));
        std::exit(1);
    }
    return read->board;
}

// Time this thread has spent on a core, in milliseconds: the figure that
// counts on a machine busy with other work.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

template <class F>
void inParallel(int count, int threads, F&& work) {
    std::atomic<int> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (int i; (i = next++) < count;) work(i);
        });
    for (auto& t : pool) t.join();
}

// A random player's board: every move a legal drag of a random ball to a
// random cell it can reach.
planner::Board randomlyPlayed(planner::Board board, int moves, std::mt19937& random) {
    for (int m = 0; m < moves; ++m) {
        std::vector<std::pair<int, int>> options;
        for (std::size_t from = 0; from < board.cells.size(); ++from) {
            if (board.ballOn[from] == planner::kFree) continue;
            for (std::size_t to = 0; to < board.cells.size(); ++to)
                if (board.ballOn[to] == planner::kFree &&
                    !planner::routeBetween(board, static_cast<int>(from), static_cast<int>(to)).empty())
                    options.emplace_back(static_cast<int>(from), static_cast<int>(to));
        }
        if (options.empty()) break;
        const auto [from, to] = options[std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(random)];
        board = planner::afterMove(board, {board.ballOn[from], planner::routeBetween(board, from, to)});
    }
    return board;
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 1000;
    int threads = std::max(1u, std::thread::hardware_concurrency() / 2);
    double limit = 10.0;
    int slowest = 5;
    planner::SearchLimits limits;
    std::string only;  // comma-separated mode names; empty: every mode
    std::vector<int> seedList;  // empty: 1..seeds
    std::string seedText;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--modes")) only = std::string(",") + argv[i + 1] + ",";
        else if (!std::strcmp(argv[i], "--seeds")) seeds = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--threads")) threads = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--limit")) limit = std::atof(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--slowest")) slowest = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--states")) limits.maxStates = std::strtoull(argv[i + 1], nullptr, 10);
        else if (!std::strcmp(argv[i], "--only")) {
            seedText = argv[i + 1];
            for (char* p = argv[i + 1]; *p;) {
                seedList.push_back(static_cast<int>(std::strtol(p, &p, 10)));
                if (*p != ',') break;
                ++p;
            }
        }
    }
    if (!seedList.empty()) seeds = static_cast<int>(seedList.size());
    auto seedOf = [&](int i) { return seedList.empty() ? i + 1 : seedList[i]; };
    if (seedList.empty()) std::printf("seeds 1..%d", seeds);
    else std::printf("seeds %s", seedText.c_str());
    std::printf(" per mode, %d threads, search stopped after %.0f s or %zu boards held\n\n", threads, limit,
                limits.maxStates);
    std::printf("%-8s %8s %8s %8s | %9s %9s %9s | %s\n", "mode", "proven", "<= 1 s", "unproven", "median ms",
                "p95 ms", "worst ms", "par: min / median / max");

    struct Hint {
        std::vector<double> bot, random;
        int optimal = 0, total = 0;
        int partial = 0;  // moves that only head for the nearest board found
        int unfit = 0;    // no move, or one that is not a legal drag
    };
    std::vector<Hint> hints(4);
    std::vector<bool> ran(4, false);
    for (int m = 0; m < 4; ++m) {
        const GameType mode = kModes[m];
        if (!only.empty() && only.find("," + scenes::gameSceneName(mode) + ",") == std::string::npos) continue;
        ran[m] = true;
        std::vector<planner::Board> boards(seeds);
        inParallel(seeds, threads, [&](int i) { boards[i] = dealtBoard(mode, static_cast<std::uint64_t>(seedOf(i))); });

        std::vector<double> times(seeds);
        std::vector<std::size_t> kept(seeds), expanded(seeds);
        std::vector<planner::Par> pars(seeds);
        inParallel(seeds, threads, [&](int i) {
            const double start = cpuMs();
            planner::FewestMovesSearch search(boards[i], limits);
            while (!search.stepExpansions(256))
                if (cpuMs() - start > limit * 1000.0) search.stop();
            pars[i] = search.result();
            times[i] = cpuMs() - start;
            kept[i] = search.kept();
            expanded[i] = search.expanded();
        });
        int proven = 0, inOneSecond = 0;
        std::vector<double> provenTimes, parMoves;
        for (int i = 0; i < seeds; ++i) {
            if (pars[i].kind != planner::Par::Kind::Proven) continue;
            ++proven;
            inOneSecond += times[i] <= 1000.0;
            provenTimes.push_back(times[i]);
            parMoves.push_back(pars[i].moves);
        }
        std::printf("%-8s %7.1f%% %7.1f%% %8d | %9.2f %9.2f %9.1f | %.0f / %.0f / %.0f\n",
                    scenes::gameSceneName(mode).c_str(), 100.0 * proven / seeds, 100.0 * inOneSecond / seeds,
                    seeds - proven, quantile(provenTimes, 0.5), quantile(provenTimes, 0.95),
                    quantile(provenTimes, 1.0), quantile(parMoves, 0), quantile(parMoves, 0.5),
                    quantile(parMoves, 1.0));
        std::vector<int> order(seeds);
        for (int i = 0; i < seeds; ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](int a, int b) { return times[a] > times[b]; });
        std::printf("         slowest seeds:");
        for (int k = 0; k < std::min(slowest, seeds); ++k)
            std::printf(" %d (%.0f ms, %.2f M expanded%s)", seedOf(order[k]), times[order[k]], expanded[order[k]] * 1e-6,
                        pars[order[k]].kind == planner::Par::Kind::Proven ? "" : ", unproven");
        std::printf("; most boards held %zu\n", *std::max_element(kept.begin(), kept.end()));
        std::fflush(stdout);

        // Boards from the middle of rounds: half-way along the bot's plan,
        // and after some random drags of a player who does not know the way.
        std::vector<planner::Board> botMiddle(seeds), randomMiddle(seeds);
        for (int i = 0; i < seeds; ++i) {
            planner::Board b = boards[i];
            const auto& plan = pars[i].plan;
            for (std::size_t k = 0; k < plan.size() / 2; ++k) b = planner::afterMove(b, plan[k]);
            botMiddle[i] = b;
            std::mt19937 random(static_cast<std::uint32_t>(i * 7919 + m));
            randomMiddle[i] = randomlyPlayed(boards[i], 5 + static_cast<int>(random() % 20), random);
        }
        Hint& hint = hints[m];
        hint.bot.resize(seeds);
        hint.random.resize(seeds);
        std::atomic<int> optimal{0}, partial{0}, unfit{0};
        auto query = [&](const planner::Board& b) {
            const double start = cpuMs();
            const auto move = planner::quickNextMove(b, RoundTools::kNextMoveBudget);
            const double t = cpuMs() - start;
            if (move && move->optimal) ++optimal;
            if (move && move->movesLeft == 0) ++partial;
            // A drag over free cells from the ball's own cell to another.
            const bool legal = move && move->move.route.size() >= 2 && b.ballOn[move->move.route.front()] == move->move.ball &&
                               planner::routeBetween(b, move->move.route.front(), move->move.route.back()) == move->move.route;
            if (!legal && !planner::isSolved(b)) ++unfit;
            return t;
        };
        inParallel(seeds, threads, [&](int i) {
            hint.bot[i] = query(botMiddle[i]);
            hint.random[i] = query(randomMiddle[i]);
        });
        hint.optimal = optimal;
        hint.partial = partial;
        hint.unfit = unfit;
        hint.total = 2 * seeds;
    }

    std::printf("\nnext-move query off the round's plan (hint, next_move), %lld ms budget, boards from the middle of rounds\n",
                static_cast<long long>(RoundTools::kNextMoveBudget.count()));
    std::printf("%-8s | %-28s | %-28s | %s\n", "mode", "bot's rounds: median/p95/max", "random player: median/p95/max",
                "optimal, no whole plan, unfit");
    for (int m = 0; m < 4; ++m) {
        if (!ran[m]) continue;
        const Hint& h = hints[m];
        std::printf("%-8s | %7.2f %7.2f %8.2f ms    | %7.2f %7.2f %8.2f ms    | %5.1f%%, %d, %d\n",
                    scenes::gameSceneName(kModes[m]).c_str(), quantile(h.bot, 0.5), quantile(h.bot, 0.95),
                    quantile(h.bot, 1.0), quantile(h.random, 0.5), quantile(h.random, 0.95), quantile(h.random, 1.0),
                    100.0 * h.optimal / h.total, h.partial, h.unfit);
    }
    return 0;
}
