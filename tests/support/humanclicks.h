#pragma once

class CGame;
class GameRandom;

// A human's move made by two clicks: the move the simple computer would choose
// for the player to move, with its ties broken by `random`, not the game's.
void ClickSimpleChoice(CGame& game, GameRandom& random);
