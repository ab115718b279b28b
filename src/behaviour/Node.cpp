/*
 * Turns a movement node into its name, with "?" for a value outside the enum, so the table is
 * never overrun.
 */
#include "src/behaviour/Node.h"

#include <iterator>

namespace vornet {

std::string_view EnumName(Node n) {
    constexpr std::string_view names[] = {"Normal", "GotoMove", "Reaction", "Follow",
                                          "Chase",  "Stop",     "Goal"};
    static_assert(std::size(names) == std::size_t(Node::Goal) + 1);
    auto i = std::size_t(n);
    return i < std::size(names) ? names[i] : "?";
}

}  // namespace vornet
