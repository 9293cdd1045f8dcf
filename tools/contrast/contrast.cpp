// Measures how well a text reads on a screenshot: the contrast ratio between the text's letters
// and what lies right around them, for boxes given in image pixels (origin top left).
//
//   sniper_contrast shot.png 22 85 130 40 [X Y W H ...]
//
// In each box the pixels split into two groups by brightness (Otsu's threshold); the smaller
// group is the letters. Their median luminance is compared with the pixels within three pixels
// of a letter that are not letters themselves (the outline, backing or scene behind it), taking
// the 90th percentile nearest to the letters' brightness, so a few pale pixels show up. The
// ratio is the usual (L1 + 0.05) / (L2 + 0.05) of relative luminances; 4.5 is the mark to pass.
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

// The threshold on 256 luminance steps that best splits the box into two groups.
int Otsu(const std::vector<int>& steps) {
    std::vector<double> histogram(256, 0);
    for (int s : steps) histogram[static_cast<size_t>(s)] += 1;
    const double total = static_cast<double>(steps.size());
    double sumAll = 0;
    for (int i = 0; i < 256; ++i) sumAll += i * histogram[static_cast<size_t>(i)];
    double weightLow = 0, sumLow = 0, best = -1;
    int threshold = 128;
    for (int t = 0; t < 256; ++t) {
        weightLow += histogram[static_cast<size_t>(t)];
        if (weightLow == 0 || weightLow == total) continue;
        sumLow += t * histogram[static_cast<size_t>(t)];
        const double meanLow = sumLow / weightLow, meanHigh = (sumAll - sumLow) / (total - weightLow);
        const double between = weightLow * (total - weightLow) * (meanLow - meanHigh) * (meanLow - meanHigh);
        if (between > best) best = between, threshold = t;
    }
    return threshold;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6 || (argc - 2) % 4 != 0) {
        std::fprintf(stderr, "usage: %s IMAGE.png X Y W H [X Y W H ...]\n", argv[0]);
        return 2;
    }
    int width = 0, height = 0, channels = 0;
    unsigned char* image = stbi_load(argv[1], &width, &height, &channels, 3);
    if (!image) {
        std::fprintf(stderr, "%s: cannot read the picture\n", argv[1]);
        return 1;
    }
    for (int a = 2; a + 3 < argc; a += 4) {
        const int x0 = std::max(0, std::atoi(argv[a])), y0 = std::max(0, std::atoi(argv[a + 1]));
        const int x1 = std::min(width, x0 + std::atoi(argv[a + 2])), y1 = std::min(height, y0 + std::atoi(argv[a + 3]));
        const int w = x1 - x0, h = y1 - y0;
        if (w <= 2 || h <= 2) {
            std::printf("box %d %d: empty\n", x0, y0);
            continue;
        }
        std::vector<float> lum(static_cast<size_t>(w * h));
        std::vector<int> steps(lum.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float l = Luminance(image + 3 * ((y0 + y) * width + x0 + x));
                lum[static_cast<size_t>(y * w + x)] = l;
                steps[static_cast<size_t>(y * w + x)] = static_cast<int>(std::lround(std::sqrt(l) * 255));
            }
        const int threshold = Otsu(steps);
        const long bright = std::count_if(steps.begin(), steps.end(), [&](int s) { return s > threshold; });
        const bool lettersBright = bright * 2 < static_cast<long>(steps.size());
        auto isLetter = [&](int x, int y) {
            const int s = steps[static_cast<size_t>(y * w + x)];
            return lettersBright ? s > threshold : s <= threshold;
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
        const float text = Percentile(letters, 0.5f);
        const float behind = Percentile(around, lettersBright ? 0.9f : 0.1f);
        const float ratio = (std::max(text, behind) + 0.05f) / (std::min(text, behind) + 0.05f);
        std::printf("box %d %d %d %d: contrast %.2f:1 (letters %.3f, around %.3f)%s\n", x0, y0, w, h, ratio, text, behind,
                    ratio >= 4.5f ? "" : "  BELOW 4.5");
    }
    stbi_image_free(image);
    return 0;
}
