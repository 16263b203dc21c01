/*
 * Plays moves again through the ordinary game rules, without announcing a win. A replay copies the
 * other game's settings, layouts and generator start, begins a new game, then for each move
 * applies due seat changes, shows the position to the visitor and makes the move.
 */
#include "replaygame.h"

void ReplayGame::ShowWinMessage(std::string_view) {}

std::string ReplayGame::Play(CellPos from, CellPos to, const GameRandom::Position& after)
{
    if (active == 0 || currentPlayer == nullptr)
        return "the game is over";
    const std::string move = SquareName(from) + "-" + SquareName(to);
    if (currentPlayer->PieceAt(from) < 0)
        return move + ": player " + std::to_string(currentNumber) + " has no piece on " + SquareName(from);
    MoveList reach;
    board.GenerateMoves(from, reach, settings.diagonalMoves);
    if (reach.IndexOf(to) < 0)
        return move + ": the rules allow no such move";
    // Reached only once the move is accepted, so a refused move leaves the generator where it was.
    random.MoveTo(after);
    currentPlayer->MovePiece(to, from);
    return {};
}

void ReplayGame::Replay(const CGame& game, const Visit& visit)
{
    const GameHistory& kept = game.history;
    const std::vector<GameHistory::SeatChange>& changes = kept.SeatChanges();
    std::array<std::int32_t, 4> now = game.settings.playerKinds;
    for (std::int32_t j = 0; j < game.playerTotal; ++j)
        now[std::size_t(j)] = game.players[j].isComputer;
    settings = game.settings;
    settings.showPath = 0;
    // The first change holds the players from before it, which are the ones the game began with.
    settings.playerKinds = changes.empty() ? now : changes.front().kinds;
    ResizeGrids(game.startLayout.width, game.startLayout.height);
    startLayout.Assign(game.startLayout);
    targetLayout.Assign(game.targetLayout);
    random.MoveTo(kept.Start());
    NewGame();
    for (std::int32_t j = 0; j < playerTotal && j < game.playerTotal; ++j)
        players[j].level = game.players[j].level;
    // Each change holds the players before it; after the last come those of now.
    std::size_t next = 0;
    // `next` carries over between calls, so `made` must not go down. With changes at moves 0 and
    // 3, the call for 0 applies the second change's kinds and the call for 3 those of now.
    const auto changeSeats = [&](std::size_t made) {
        for (; next < changes.size() && changes[next].moves == made; ++next)
            ApplyPlayerKinds(next + 1 < changes.size() ? changes[next + 1].kinds : now);
    };
    for (std::size_t m = 0; m < kept.Played(); ++m) {
        changeSeats(m);
        const MoveRecord& move = kept.Moves()[m];
        visit(*this, move);
        Play(move.from, move.to, move.after);
    }
    // The loop stops before this count, so changes made after the last move are met here.
    changeSeats(kept.Played());
}
