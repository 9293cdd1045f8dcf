// Measures how well a text reads on a screenshot: the contrast ratio between the text's letters
// and what lies right around them, for boxes given in image pixels (origin top left) with the
// text's colour.
//
//   sniper_contrast shot.png 22 85 130 40 FFC83D [X Y W H RRGGBB ...]
//
// The letters are the pixels of the box close to the text's colour. What lies around them is
// every other pixel within three pixels of a letter: the outline, the backing or the scene. The
// ratio is the usual (L1 + 0.05) / (L2 + 0.05) of relative luminances, of the letters' median
// against the surroundings' median, and against the tenth of the surroundings closest to the
// letters in brightness (where an outline is thin or the scene shows through). 4.5 is the mark.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

float Linear(unsigned char c) {
    const float s = c / 255.0f;
    return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
}

float Luminance(const unsigned char* p) { return 0.2126f * Linear(p[0]) + 0.7152f * Linear(p[1]) + 0.0722f * Linear(p[2]); }

float Percentile(std::vector<float> values, float p) {
    if (values.empty()) return 0;
    const size_t i = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<float>(values.size() - 1)));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(i), values.end());
    return values[i];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7 || (argc - 2) % 5 != 0) {
        std::fprintf(stderr, "usage: %s IMAGE.png X Y W H RRGGBB [X Y W H RRGGBB ...]\n", argv[0]);
        return 2;
    }
    int width = 0, height = 0, channels = 0;
    unsigned char* image = stbi_load(argv[1], &width, &height, &channels, 3);
    if (!image) {
        std::fprintf(stderr, "%s: cannot read the picture\n", argv[1]);
        return 1;
    }
    for (int a = 2; a + 4 < argc; a += 5) {
        const unsigned long hex = std::strtoul(argv[a + 4], nullptr, 16);
        const int color[3] = {static_cast<int>((hex >> 16) & 0xFF), static_cast<int>((hex >> 8) & 0xFF),
                              static_cast<int>(hex & 0xFF)};
        const int x0 = std::max(0, std::atoi(argv[a])), y0 = std::max(0, std::atoi(argv[a + 1]));
        const int x1 = std::min(width, x0 + std::atoi(argv[a + 2])), y1 = std::min(height, y0 + std::atoi(argv[a + 3]));
        const int w = x1 - x0, h = y1 - y0;
        if (w <= 2 || h <= 2) {
            std::printf("box %d %d: empty\n", x0, y0);
            continue;
        }
        std::vector<float> lum(static_cast<size_t>(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float l = Luminance(image + 3 * ((y0 + y) * width + x0 + x));
                lum[static_cast<size_t>(y * w + x)] = l;
            }
        auto isLetter = [&](int x, int y) {
            const unsigned char* p = image + 3 * ((y0 + y) * width + x0 + x);
            const int dr = p[0] - color[0], dg = p[1] - color[1], db = p[2] - color[2];
            return dr * dr + dg * dg + db * db < 50 * 50;
        };
        std::vector<float> letters, around;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (isLetter(x, y)) {
                    letters.push_back(lum[static_cast<size_t>(y * w + x)]);
                    continue;
                }
                bool near = false;
                for (int dy = -3; dy <= 3 && !near; ++dy)
                    for (int dx = -3; dx <= 3 && !near; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        near = nx >= 0 && ny >= 0 && nx < w && ny < h && isLetter(nx, ny);
                    }
                if (near) around.push_back(lum[static_cast<size_t>(y * w + x)]);
            }
        if (letters.empty() || around.empty()) {
            std::printf("box %d %d %d %d: no letters of that colour\n", x0, y0, w, h);
            continue;
        }
        const float text = Percentile(letters, 0.5f);
        const bool lettersBright = text >= Percentile(around, 0.5f);
        auto ratio = [&](float behind) { return (std::max(text, behind) + 0.05f) / (std::min(text, behind) + 0.05f); };
        const float median = ratio(Percentile(around, 0.5f));
        const float worst = ratio(Percentile(around, lettersBright ? 0.9f : 0.1f));
        std::printf("box %d %d %d %d: contrast %.2f:1 (closest tenth %.2f:1; %zu letter pixels)%s\n", x0, y0, w, h, median,
                    worst, letters.size(), median >= 4.5f ? "" : "  BELOW 4.5");
    }
    stbi_image_free(image);
    return 0;
}
