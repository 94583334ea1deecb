#pragma once
#include <algorithm>
#include <string>

// Build paths are Unix paths; Wine sees the Unix root as drive Z:.
inline std::string wine_path(std::string unix_path) {
    std::replace(unix_path.begin(), unix_path.end(), '/', '\\');
    return "Z:" + unix_path;
}
