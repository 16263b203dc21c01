/*
 * Turns the cell kinds of a bordered board into one value per cell, zero or less on targets and
 * above zero elsewhere, and a cell-by-target table of move counts. Build splits the squares into
 * targets and others, then floods the board twice: Walk counts moves outward from the targets,
 * Layers counts orthogonal steps inward from the other squares. The targets are sorted once their
 * values are set, and the table's columns are filled after that, so Row and Targets share one
 * order.
 */
#include "goalfield.h"

#include "engine/directiontable.h"

#include <algorithm>

void GoalField::Build(const std::vector<Kind>& kinds, const std::vector<std::uint8_t>& isTarget, int stride,
                      std::int32_t diagonal)
{
    targets.clear();
    std::vector<int> others;
    for (int cell = 0; cell < int(kinds.size()); ++cell)
        if (kinds[std::size_t(cell)] == SQUARE)
            (isTarget[std::size_t(cell)] != 0 ? targets : others).push_back(cell);
    const std::vector<std::int32_t> toTarget = Walk(kinds, targets, stride, diagonal);
    const std::vector<std::int32_t> toEdge = Layers(kinds, others, stride);
    // No square lies deeper than there are targets, whatever closes the area off.
    const std::int32_t deepest = std::int32_t(targets.size());
    value.assign(kinds.size(), std::int16_t(UNREACHABLE));
    // A target next to an outside square has toEdge 1 and gets 0; one three layers in gets 1 - 3 =
    // -2.
    for (int cell : targets)
        value[std::size_t(cell)] = std::int16_t(1 - std::min(toEdge[std::size_t(cell)], deepest));
    for (int cell : others)
        value[std::size_t(cell)] = std::int16_t(std::min(toTarget[std::size_t(cell)], UNREACHABLE));
    // Equal values keep their cell order, so the same board gives the same column order.
    std::stable_sort(targets.begin(), targets.end(), [this](int a, int b) { return At(a) < At(b); });
    toward.assign(kinds.size() * targets.size(), std::int16_t(UNREACHABLE));
    for (std::size_t j = 0; j < targets.size(); ++j) {
        const std::vector<std::int32_t> toThis = Walk(kinds, {targets[j]}, stride, diagonal);
        for (std::size_t cell = 0; cell < kinds.size(); ++cell)
            toward[cell * targets.size() + j] = std::int16_t(std::min(toThis[cell], UNREACHABLE));
    }
}

std::vector<std::int32_t> GoalField::Walk(const std::vector<Kind>& kinds, const std::vector<int>& from, int stride,
                                          std::int32_t diagonal) const
{
    const int size = int(kinds.size());
    // The range test guards only the ends of the array. A step off the side of a row is stopped by
    // the border cell there, whose kind is not SQUARE.
    const auto square = [&](int cell) { return cell >= 0 && cell < size && kinds[std::size_t(cell)] == SQUARE; };
    const auto hurdle = [&](int cell) { return cell >= 0 && cell < size && kinds[std::size_t(cell)] == HURDLE; };
    std::vector<std::int32_t> distance(kinds.size(), UNREACHABLE);
    std::vector<int> queue(from);
    for (int cell : from)
        distance[std::size_t(cell)] = 0;
    std::vector<int> chain;
    const int firstJump = FirstJumpDirection(diagonal);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int cell = queue[head];
        const std::int32_t next = distance[std::size_t(cell)] + 1;
        const auto reach = [&](int to) {
            // The queue runs in rising distance, so a cell that has its distance is refused here.
            // The false result also stops a chain from circling the same hurdles for ever.
            if (distance[std::size_t(to)] <= next)
                return false;
            distance[std::size_t(to)] = next;
            queue.push_back(to);
            return true;
        };
        for (const Direction& d : DirectionTable)
            if (const int to = cell + d.dy * stride + d.dx; square(to))
                reach(to);
        // A chain over hurdles is one move however long, as a chain over pieces is.
        chain.assign(1, cell);
        while (!chain.empty()) {
            const int at = chain.back();
            chain.pop_back();
            for (int k = firstJump; k < int(DirectionTable.size()); ++k) {
                const int step = DirectionTable[std::size_t(k)].dy * stride + DirectionTable[std::size_t(k)].dx;
                // The order of the tests matters: reach records the landing, so it may run only
                // once the hurdle and the free square behind it are known. From a cell at distance
                // 4, the first and the third jump of a chain both land at 5.
                if (hurdle(at + step) && square(at + 2 * step) && reach(at + 2 * step))
                    chain.push_back(at + 2 * step);
            }
        }
    }
    return distance;
}

std::vector<std::int32_t> GoalField::Layers(const std::vector<Kind>& kinds, const std::vector<int>& from,
                                            int stride) const
{
    const int size = int(kinds.size());
    std::vector<std::int32_t> distance(kinds.size(), UNREACHABLE);
    std::vector<int> queue(from);
    for (int cell : from)
        distance[std::size_t(cell)] = 0;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int cell = queue[head];
        // The orthogonal directions stand at the end of the table, so starting here leaves the
        // diagonals out.
        for (int d = FIRST_ORTHOGONAL; d < int(DirectionTable.size()); ++d) {
            const int to = cell + DirectionTable[std::size_t(d)].dy * stride + DirectionTable[std::size_t(d)].dx;
            if (to < 0 || to >= size || kinds[std::size_t(to)] != SQUARE ||
                distance[std::size_t(to)] <= distance[std::size_t(cell)] + 1)
                continue;
            distance[std::size_t(to)] = distance[std::size_t(cell)] + 1;
            queue.push_back(to);
        }
    }
    return distance;
}
