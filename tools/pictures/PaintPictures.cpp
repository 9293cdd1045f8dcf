// Writes every picture the game paints in code to OUT_DIR/<name>.png (the shipped copies the
// game reads instead of painting them at run time).
//   paint-pictures OUT_DIR
#include <cstdio>
#include <filesystem>

#include "Content/ShippedPictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    int failed = 0;
    for (const game::PaintedPicture& picture : game::AllPaintedPictures()) {
        const auto file = out / (picture.name + ".png");
        if (!picture.paint().SavePng(file)) {
            std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
