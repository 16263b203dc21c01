// Feeds arbitrary bytes as a game record to a game in the middle of play. A
// record that reads must give a game that keeps the rules, writes out as a
// record that reads back to the same text, and plays on; a record that is
// refused must say why and leave the game exactly as it was.

#include "checkinggame.h"
#include "gameinvariants.h"
#include "gamesnapshot.h"

#include "platform/textfile.h"
#include "session/gamerecord.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view BASE_MAP =
    "Fuzz base\n5\n4\n2\n2\nstart\n11.x.\n..6..\n.....\n.x.22\ntarget\n22.x.\n.....\n..7..\n.x.11\n";

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "record fuzz: %s\n", what.c_str());
    std::abort();
}

void Require(const std::string& fault)
{
    if (!fault.empty())
        Fail(fault);
}

// The base map with a human move and a computer reply behind it and a piece
// selected, so that a refused record has a history, a selection and moved
// pieces to keep.
void Prepare(CheckingGame& game)
{
    TextFile file;
    file.OpenBytes(BASE_MAP);
    game.settings.playerKinds = {0, 1, 0, 0};
    if (!game.LoadMap(file, "map\\base.map"))
        Fail("the base map was refused: " + game.loadError);
    const PieceSlot first = game.players[0].pieces[0];
    if (!game.OnCellClicked({first.x, first.y}) || game.moves.nodes.count == 0)
        Fail("the base map gives player 1 no move");
    const MoveNode* target = game.moves.nodes.head;
    if (!game.OnCellClicked({target->x, target->y}))
        Fail("the base map move was refused");
    game.currentPlayer->PlayComputerMove();
    const PieceSlot second = game.players[0].pieces[1];
    if (!game.OnCellClicked({second.x, second.y}))
        Fail("the base map gives player 1 no second piece to select");
}

// A game that read: sound, written out as it reads, and able to go on.
void Check(CheckingGame& game)
{
    Require(CheckPiecesAgree(game));
    Require(game.fault);
    const std::string written = WriteGameRecord(game);
    CheckingGame again;
    std::string error;
    if (!ReadGameRecord(written, again, error))
        Fail("a record written from a game read was refused: " + error + "\n" + written);
    if (WriteGameRecord(again) != written)
        Fail("a record read back writes out otherwise:\n" + written);
    // Taking back and playing again show each piece as its own player's,
    // whoever is to move, which the checking game would count as a fault.
    if (game.Undo()) {
        Require(CheckPiecesAgree(game));
        game.Redo();
        Require(CheckPiecesAgree(game));
    }
    game.fault.clear();
    if (game.active == 1) {
        game.currentPlayer->isComputer = 1;
        game.currentPlayer->PlayComputerMove();
    }
    Require(CheckPiecesAgree(game));
    Require(game.fault);
}

struct KeptGame {
    KeptGame() { Renew(); }

    void Renew()
    {
        game = std::make_unique<CheckingGame>();
        Prepare(*game);
        snapshot = GameSnapshot::Take(*game);
        record = WriteGameRecord(*game);
        random = game->random;
    }

    // True when the record read; the game holds it until Renew.
    bool Read(std::string_view input)
    {
        std::string error;
        if (ReadGameRecord(input, *game, error)) {
            if (!error.empty())
                Fail("a record read with the reason '" + error + "'");
            return true;
        }
        if (error.empty())
            Fail("a record was refused without a reason");
        after.Retake(*game);
        const std::string changed = snapshot.FirstDifference(after);
        if (!changed.empty())
            Fail("a refused record changed " + changed + " (" + error + ")");
        if (!(game->random == random) || WriteGameRecord(*game) != record)
            Fail("a refused record changed the tie-breaks or the history (" + error + ")");
        return false;
    }

    std::unique_ptr<CheckingGame> game;
    GameSnapshot snapshot;
    GameSnapshot after;
    std::string record;
    GameRandom random;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static KeptGame kept;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (kept.Read(input)) {
        Check(*kept.game);
        kept.Renew();
    }
    return 0;
}
