#pragma once

#include "selfplayoptions.h"

#include "engine/cgame.h"
#include "session/turndriver.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

// How one game ended.
struct GameResult {
    enum class End { WON, STUCK, LIMIT };

    End end = End::LIMIT;
    std::int8_t player = 0;  // the winner, or the player left without a move
    std::int32_t moves = 0;

    bool operator==(const GameResult&) const = default;
};

// How long a computer took to choose its moves. Wall time: it differs run to run.
struct MoveTimes {
    std::int64_t moves = 0;
    std::chrono::nanoseconds total{0};
    std::chrono::nanoseconds slowest{0};

    void Add(std::chrono::nanoseconds took);
    void Add(const MoveTimes& other);
};

using SeatTimes = std::array<MoveTimes, MAX_PLAYERS>;  // by seat, player number - 1

// A game in which the computer plays every player, through the same turn flow
// as on screen, writing each move as it is shown when it has somewhere to
// write to.
class SelfPlayGame : public CGame {
public:
    // Plays the current player's move its own way, in place of its level's search.
    using SeatMover = std::function<void(CGame&)>;

    explicit SelfPlayGame(std::FILE* output = nullptr);

    // Gives each seat of the game just loaded its computer's strength.
    void ApplyLevels(const SelfPlayOptions& options);
    // Gives a seat a player of its own: a bench's opponent that is no level of the game.
    void SetSeatMover(std::int32_t seat, SeatMover mover);
    // Goes on from a game record, its seats at their levels and a human seat
    // played by the simple computer; false with the reason when it is refused.
    bool Resume(std::string_view record, std::string& error);
    // Plays until a win, a player without a move, or the move limit; writes
    // the opening and closing lines with the moves. A strong seat searches to
    // its node budget without a wall-time cap, so a seed replays exactly.
    GameResult Play(std::int32_t maxMoves);
    const SeatTimes& Times() const { return times; }
    // From now on keeps none of the moves played: a game that is neither written
    // down nor taken back needs none of them to go on, and its memory then stays
    // flat however long it runs. The strong computer's memory of the layouts it
    // has seen is its own search's, and stays.
    void KeepNoHistory() { keepHistory = false; }

    // Counts the move, and writes it when there is somewhere to write to.
    void OnMovePlayed(const MoveRecord& move) override;

private:
    void PlayTurn();

    std::FILE* out;
    std::int32_t moveCount = 0;
    TurnDriver turns;  // the strong search a plain call
    bool keepHistory = true;
    SeatTimes times;
    std::array<SeatMover, MAX_PLAYERS> movers;
};
