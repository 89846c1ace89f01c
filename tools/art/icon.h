#pragma once
// The game's icon for desktops: a felt-green tile in its wooden frame, the ball beside the cup and
// the flag. Drawn square at the sizes of the freedesktop icon theme.
#include <filesystem>

namespace tov::art {

inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// Writes "tovarin-N.png" for every icon size into `dir`; the number of files written (0 on failure).
int writeIcons(const std::filesystem::path& dir);

}  // namespace tov::art
