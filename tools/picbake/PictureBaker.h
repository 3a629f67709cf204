#pragma once
// Bakes one picture: every frame at scale 1 and 2 as PNG files, and its JSON description.

#include <string>

namespace picbake {

class PictureBaker {
public:
    // Writes <name>.json and <name>.<frame>@<scale>x.png into `outputFolder`, the JSON last.
    // Throws std::runtime_error with the reason when the picture cannot be baked.
    static void bake(const std::string& svgPath, const std::string& outputFolder);
};

}  // namespace picbake
