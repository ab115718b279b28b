// Checks a windowed run of tests/windowed/touch_controls.vns: the on-screen controls were laid
// out inside the window, none over another, each at least 9 mm across at the window's density,
// and each was really drawn (its pixels differ from the same frame captured without them).
//
//   vornet_check_touchshot OUTPUT SHOWN.png HIDDEN.png WIDTH HEIGHT DPI
//
// OUTPUT is what the script printed: its `get` lines are the screen size, the density in
// pixels per millimetre and the list of rectangles, in that order. Exit 0 when all holds;
// otherwise one line per fault and exit 1.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

struct Box {
    std::string name;
    double x = 0, y = 0, w = 0, h = 0;
    bool Overlaps(const Box& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

struct Image {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
    const unsigned char* At(int x, int y) const {
        return pixels.get() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
    }
};

std::optional<Image> Load(const std::string& file) {
    Image img;
    int channels = 0;
    img.pixels.reset(stbi_load(file.c_str(), &img.width, &img.height, &channels, 3));
    if (!img.pixels) return std::nullopt;
    return img;
}

// A pixel counts as changed when its colour moved by more than a rounding step.
bool Differs(const unsigned char* a, const unsigned char* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 24;
}

// The controls a player needs; more may come, none may go missing.
const char* const kRequired[] = {"JoyStickL", "Button_A", "Button_B",    "Button_X",    "Button_Y",
                                 "Button_L",  "Button_R", "Button_Item", "Button_Share"};
constexpr double kMinimumMillimetres = 9.0;
// A round control covers pi/4 of its square; its translucent face must change most of that.
constexpr double kMinimumDrawn = 0.5;
// Away from the controls the two captures show the same stopped frame.
constexpr double kMinimumUnchangedElsewhere = 0.97;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::cerr << "usage: " << argv[0] << " OUTPUT SHOWN.png HIDDEN.png WIDTH HEIGHT DPI\n";
        return 2;
    }
    const int width = std::atoi(argv[4]), height = std::atoi(argv[5]);
    const double dpi = std::atof(argv[6]);
    std::vector<std::string> faults;

    std::optional<Json> screen, density, rects;
    std::ifstream out(argv[1]);
    for (std::string line; std::getline(out, line);) {
        const Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded()) continue;  // log lines
        if (!screen && j.is_object() && j.contains("x") && j.contains("y"))
            screen = j;
        else if (screen && !density && j.is_number())
            density = j;
        else if (density && !rects && j.is_array())
            rects = j;
    }
    if (!screen || !density || !rects) {
        std::cerr << "the script printed no screen size, density and rectangles\n";
        return 1;
    }
    if ((*screen)["x"].get<double>() != width || (*screen)["y"].get<double>() != height)
        faults.push_back("laid out for " + screen->dump() + ", not the window's " +
                         std::to_string(width) + "x" + std::to_string(height));
    const double ppmm = density->get<double>();
    if (std::fabs(ppmm - dpi / 25.4) > 0.01)
        faults.push_back("laid out for " + std::to_string(ppmm * 25.4) + " dpi, not the window's " +
                         std::to_string(dpi));

    std::vector<Box> boxes;
    for (const Json& r : *rects)
        boxes.push_back({r.at("name").get<std::string>(), r.at("x").get<double>(),
                         r.at("y").get<double>(), r.at("width").get<double>(),
                         r.at("height").get<double>()});
    std::set<std::string> names;
    for (const Box& b : boxes)
        names.insert(b.name);
    for (const char* n : kRequired)
        if (!names.contains(n)) faults.push_back(std::string(n) + " is not laid out");

    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        if (b.x < 0 || b.y < 0 || b.x + b.w > width || b.y + b.h > height)
            faults.push_back(b.name + " reaches outside the window");
        if (std::min(b.w, b.h) < kMinimumMillimetres * ppmm - 0.5)
            faults.push_back(b.name + " is " + std::to_string(std::min(b.w, b.h) / ppmm) +
                             " mm across, under 9 mm");
        for (std::size_t k = 0; k < i; ++k)
            if (b.Overlaps(boxes[k])) faults.push_back(b.name + " overlaps " + boxes[k].name);
    }

    const auto shown = Load(argv[2]), hidden = Load(argv[3]);
    if (!shown || !hidden) {
        std::cerr << "cannot read the captures\n";
        return 1;
    }
    for (const Image* img : {&*shown, &*hidden})
        if (img->width != width || img->height != height)
            faults.push_back("a capture is " + std::to_string(img->width) + "x" +
                             std::to_string(img->height));
    if (faults.empty()) {
        std::vector<bool> inside(std::size_t(width) * std::size_t(height), false);
        for (const Box& b : boxes) {
            long changed = 0, total = 0;
            const int x0 = int(std::ceil(b.x)), y0 = int(std::ceil(b.y));
            const int x1 = int(std::floor(b.x + b.w)), y1 = int(std::floor(b.y + b.h));
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    ++total;
                    changed += Differs(shown->At(x, y), hidden->At(x, y));
                    inside[std::size_t(y) * std::size_t(width) + std::size_t(x)] = true;
                }
            const double drawn = total ? double(changed) / double(total) : 0.0;
            std::cout << b.name << ": " << b.w << "x" << b.h << " px at " << b.x << "," << b.y
                      << ", " << b.w / ppmm << " mm, " << int(drawn * 100) << "% drawn\n";
            if (drawn < kMinimumDrawn)
                faults.push_back(b.name + " is not drawn: " + std::to_string(int(drawn * 100)) +
                                 "% of its pixels differ from the frame without the controls");
        }
        long same = 0, total = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (!inside[std::size_t(y) * std::size_t(width) + std::size_t(x)]) {
                    ++total;
                    same += !Differs(shown->At(x, y), hidden->At(x, y));
                }
        if (total && double(same) / double(total) < kMinimumUnchangedElsewhere)
            faults.push_back("the frame changed away from the controls (" +
                             std::to_string(100 - same * 100 / total) +
                             "% of pixels): the comparison shows nothing");
    }
    for (const std::string& f : faults)
        std::cerr << "FAULT: " << f << "\n";
    return faults.empty() ? 0 : 1;
}
