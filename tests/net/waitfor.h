#pragma once

#include <functional>

// Runs Qt's loop until `done` holds or `ms` pass; whether it holds.
bool WaitFor(const std::function<bool()>& done, int ms);
