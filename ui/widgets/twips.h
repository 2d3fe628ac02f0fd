#pragma once

namespace korvana {

// Sizes are designed in twips; on a 96-dpi screen 15 twips make one pixel.
constexpr int px(int twips) {
    return twips / 15;
}

} // namespace korvana
