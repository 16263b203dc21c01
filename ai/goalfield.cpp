#include "goalfield.h"

#include "engine/directiontable.h"

#include <algorithm>

void GoalField::Build(const std::vector<Kind>& kinds, const std::vector<std::uint8_t>& isTarget, int stride,
                      std::int32_t diagonal)
{
    std::vector<int> targets;
    std::vector<int> others;
    for (int cell = 0; cell < int(kinds.size()); ++cell) {
        if (kinds[std::size_t(cell)] == SQUARE)
            (isTarget[std::size_t(cell)] != 0 ? targets : others).push_back(cell);
    }
    const std::vector<std::int32_t> toTarget = Walk(kinds, targets, stride, diagonal);
    const std::vector<std::int32_t> toEdge = Walk(kinds, others, stride, diagonal);
    value.assign(kinds.size(), std::int16_t(UNREACHABLE));
    for (int cell : targets)
        value[std::size_t(cell)] = std::int16_t(1 - std::min(toEdge[std::size_t(cell)], UNREACHABLE));
    for (int cell : others)
        value[std::size_t(cell)] = std::int16_t(std::min(toTarget[std::size_t(cell)], UNREACHABLE));
}

std::vector<std::int32_t> GoalField::Walk(const std::vector<Kind>& kinds, const std::vector<int>& from, int stride,
                                          std::int32_t diagonal) const
{
    std::vector<std::int32_t> distance(kinds.size(), UNREACHABLE);
    std::vector<int> queue(from);
    for (int cell : from)
        distance[std::size_t(cell)] = 0;
    const auto reach = [&](int cell, int to) {
        if (to < 0 || to >= int(kinds.size()) || kinds[std::size_t(to)] != SQUARE ||
            distance[std::size_t(to)] <= distance[std::size_t(cell)] + 1)
            return;
        distance[std::size_t(to)] = distance[std::size_t(cell)] + 1;
        queue.push_back(to);
    };
    const int firstJump = FirstJumpDirection(diagonal);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int cell = queue[head];
        for (int d = 0; d < int(DirectionTable.size()); ++d) {
            const int step = DirectionTable[std::size_t(d)].dy * stride + DirectionTable[std::size_t(d)].dx;
            reach(cell, cell + step);
            if (d >= firstJump && cell + step >= 0 && cell + step < int(kinds.size()) &&
                kinds[std::size_t(cell + step)] == HURDLE)
                reach(cell, cell + 2 * step);
        }
    }
    return distance;
}
