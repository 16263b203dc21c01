/*
 * Both hooks measure a request against the game's own state at the moment of the call, and write a
 * message into `fault` only while it is still empty, so later wrong requests can't hide the first.
 */
#include "checkinggame.h"

void CheckingGame::ShowCell(CellPos square, std::int32_t kind, std::int32_t value, std::int32_t delay)
{
    shown.push_back({square, kind, value, delay});
    const bool onBoard = square.x >= 0 && square.x < board.width && square.y >= 0 && square.y < board.height;
    const bool knownKind = kind >= KIND_EMPTY && kind <= KIND_HINT;
    // The number must be the mover's at the time of the call: a square shown with the old number
    // after the turn has passed is a fault.
    const bool mover = value == currentNumber && value >= 1 && value <= MAX_PLAYERS;
    if (fault.empty() && !(onBoard && knownKind && mover && delay >= 0)) {
        fault = "ShowCell(" + std::to_string(square.x) + ", " + std::to_string(square.y) + ", kind " +
                std::to_string(kind) + ", player " + std::to_string(value) + ", delay " + std::to_string(delay) + ")";
    }
}

void CheckingGame::ShowStatus(std::int32_t pane, std::string_view text)
{
    if (fault.empty() && (pane != 0 || text.empty()))
        fault = "ShowStatus(" + std::to_string(pane) + ", '" + std::string(text) + "')";
}
