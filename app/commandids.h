#pragma once

#include "engine/seatkinds.h"

// Command ids of the main menu.
inline constexpr int ID_NEW_GAME = 32771;
inline constexpr int ID_FIELD_SETTINGS = 32773;
inline constexpr int ID_RULES = 32774;
inline constexpr int ID_ABOUT = 32775;
inline constexpr int ID_PLAYERS = 32777;
inline constexpr int ID_TOGGLE_HINTS = 32780;
inline constexpr int ID_SKIN_FIRST = 32782;  // skin "1"; "2" to "4" follow
inline constexpr int ID_SKIN_LAST = 32785;
inline constexpr int ID_TOGGLE_PATH = 32786;
inline constexpr int ID_UNDO = 32787;
inline constexpr int ID_REDO = 32788;
inline constexpr int ID_HINT = 32789;
inline constexpr int ID_TOGGLE_LAST_MOVE = 32790;
inline constexpr int ID_TOGGLE_TARGETS = 32791;
// The computer's levels have their ids beside their table, in engine/seatkinds.h.
inline constexpr int ID_OPEN_GAME = 32794;
inline constexpr int ID_SAVE_GAME = 32795;
inline constexpr int ID_TOGGLE_HISTORY = 32796;
inline constexpr int ID_STATISTICS = 32800;
inline constexpr int ID_SKIN_CONTRAST = 32801;  // the high-contrast skin, after "4"
inline constexpr int ID_ZOOM_FIRST = 32802;     // the board's sizes, in menu order
inline constexpr int ID_ZOOM_LAST = 32805;
inline constexpr int ID_ZOOM_IN = 32806;  // the next larger size, by key
inline constexpr int ID_ZOOM_OUT = 32807;
inline constexpr int ID_ZOOM_RESET = 32808;
inline constexpr int ID_TOGGLE_SOUND = 32812;
inline constexpr int ID_MAP_EDITOR = 32850;  // the map editor's window
inline constexpr int ID_HOST_GAME = 32860;   // a network game, hosted or joined
inline constexpr int ID_JOIN_GAME = 32861;
inline constexpr int ID_TOGGLE_CHAT = 32862;   // the table's chat below the board
inline constexpr int ID_SHOW_INVITES = 32863;  // of the table hosted
inline constexpr int ID_GIVE_SEAT = 32864;     // the seats away past their grace, to the computer
inline constexpr int ID_APP_EXIT = 57665;
