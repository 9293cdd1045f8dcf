#include "Content/Level/Places.h"

namespace game::level {

using engine::Color;

namespace {

Color Hex(unsigned rgb) { return Color::FromHex(rgb); }

std::vector<PlaceStyle> MakePlaces() {
    std::vector<PlaceStyle> places;

    // The old town at a clear afternoon: the look every level had before there were places.
    PlaceStyle city;
    city.name = "city";
    city.ground = Hex(0x4a4d52);
    city.sidewalk = Hex(0xb9b6ae);
    city.tower = Hex(0x8a8f96);
    city.ambient = "traffic";
    places.push_back(city);

    // Docks in a cool sea light: low warehouses, stacked containers and cranes along the quay.
    PlaceStyle harbour;
    harbour.name = "harbour";
    harbour.lighting.sunPitch = 38;
    harbour.lighting.sunYaw = 200;
    harbour.lighting.sunColor = Hex(0xfff2dc);
    harbour.lighting.ambient = {0.4f, 0.46f, 0.52f, 1};
    harbour.lighting.skyTop = Hex(0x4f86a8);
    harbour.lighting.skyHorizon = Hex(0xd6e6ea);
    harbour.lighting.skyBottom = Hex(0x2d4a5e);
    harbour.lighting.fogColor = Hex(0xb4c8d8);
    harbour.lighting.fogStart = 170;
    harbour.lighting.fogEnd = 480;
    harbour.city.minHeight = 5;
    harbour.city.maxHeight = 14;  // warehouses, so the cranes and stacks show over them
    harbour.city.density = 0.5f;
    harbour.city.yards = 0.85f;
    harbour.city.trees = 0.1f;
    harbour.city.lamps = 0.6f;
    harbour.city.roofProps = 0.3f;
    harbour.city.palette = {Hex(0x8e9ba5), Hex(0xa67c52), Hex(0x7b8d6f), Hex(0xb5533c), Hex(0x9aa4ad), Hex(0x6c7a89)};
    harbour.ground = Hex(0x55595c);
    harbour.sidewalk = Hex(0x8c8a80);
    harbour.tower = Hex(0xd8a227);  // a crane cab's yellow
    harbour.dressing = Dressing::Harbour;
    // Low in a crane's cab over the docks, looking along the quay.
    harbour.vantage = {{0, 13, 0}, 104, -5, Perch::Crane};
    harbour.ambient = "gulls";
    places.push_back(harbour);

    // Downtown at night: tall towers, lit windows, neon along the roofs, a dim moon.
    PlaceStyle downtown;
    downtown.name = "downtown";
    downtown.lighting.sunPitch = 55;
    downtown.lighting.sunYaw = 60;
    downtown.lighting.sunColor = Hex(0x9fb4ff);
    downtown.lighting.sunIntensity = 0.45f;
    downtown.lighting.ambient = {0.3f, 0.3f, 0.42f, 1};
    downtown.lighting.skyTop = Hex(0x070a1c);
    downtown.lighting.skyHorizon = Hex(0x2c2350);
    downtown.lighting.skyBottom = Hex(0x141222);
    downtown.lighting.fogColor = Hex(0x241d3c);
    downtown.lighting.fogStart = 180;
    downtown.lighting.fogEnd = 520;
    downtown.city.minHeight = 16;
    downtown.city.maxHeight = 60;
    downtown.city.density = 0.9f;
    downtown.city.trees = 0.2f;
    downtown.city.lamps = 1;
    downtown.city.roofProps = 0.5f;
    downtown.city.palette = {Hex(0x5a6274), Hex(0x4a5568), Hex(0x6b5b7a), Hex(0x3d4a5c), Hex(0x70798a), Hex(0x55506a)};
    downtown.ground = Hex(0x2a2c33);
    downtown.sidewalk = Hex(0x6a6870);
    downtown.tower = Hex(0x4b4f5a);
    downtown.dressing = Dressing::Downtown;
    // High on an office tower among the lit ones, looking down into the streets.
    downtown.vantage = {{0, 44, 0}, 140, -16, Perch::Highrise};
    downtown.ambient = "traffic";
    places.push_back(downtown);

    // Rooftop gardens in a wet fog: green roofs, trees everywhere, rain.
    PlaceStyle park;
    park.name = "park";
    park.lighting.sunPitch = 60;
    park.lighting.sunYaw = 140;
    park.lighting.sunColor = Hex(0xdfe6e0);
    park.lighting.sunIntensity = 0.7f;
    park.lighting.ambient = {0.5f, 0.54f, 0.52f, 1};
    park.lighting.skyTop = Hex(0x8d9a9c);
    park.lighting.skyHorizon = Hex(0xc3cbc8);
    park.lighting.skyBottom = Hex(0x7d8683);
    park.lighting.fogColor = Hex(0xbfc8c4);
    park.lighting.fogStart = 45;
    park.lighting.fogEnd = 330;  // thick, yet the farthest target still shows through the scope
    park.city.minHeight = 8;
    park.city.maxHeight = 30;
    park.city.density = 0.75f;
    park.city.trees = 1;
    park.city.lamps = 0.5f;
    park.city.roofProps = 0.2f;
    park.city.palette = {Hex(0xc9b79c), Hex(0xa3a08a), Hex(0xd4c8b0), Hex(0x9c8f7a), Hex(0xb8b09a)};
    park.ground = Hex(0x3f4541);
    park.sidewalk = Hex(0x8f948c);
    park.tower = Hex(0x6f7f6a);
    park.dressing = Dressing::Garden;
    // A roof garden at mid height, over the lower gardens in the fog.
    park.vantage = {{0, 27, 0}, 132, -9, Perch::Garden};
    park.ambient = "rain";
    places.push_back(park);

    // A desert highway town at noon: sand, sun-bleached low houses, mesas on the horizon.
    PlaceStyle desert;
    desert.name = "desert";
    desert.lighting.sunPitch = 78;
    desert.lighting.sunYaw = 170;
    desert.lighting.sunColor = Hex(0xfff4e0);
    desert.lighting.sunIntensity = 0.95f;
    desert.lighting.ambient = {0.5f, 0.45f, 0.4f, 1};
    desert.lighting.skyTop = Hex(0x3d8fd9);
    desert.lighting.skyHorizon = Hex(0xf2e2c4);
    desert.lighting.skyBottom = Hex(0xc9a878);
    desert.lighting.fogColor = Hex(0xecdcc0);
    desert.lighting.fogStart = 200;
    desert.lighting.fogEnd = 600;
    desert.city.minHeight = 5;
    desert.city.maxHeight = 16;
    desert.city.density = 0.55f;
    desert.city.trees = 0.05f;
    desert.city.lamps = 0.4f;
    desert.city.roofProps = 0.4f;
    desert.city.palette = {Hex(0xe0c9a0), Hex(0xd6a77a), Hex(0xeadbc0), Hex(0xc98d62), Hex(0xf0e4cc)};
    desert.ground = Hex(0xa8875c);
    desert.sidewalk = Hex(0xb89c74);
    desert.tower = Hex(0xb98d5f);
    desert.dressing = Dressing::Highway;
    // The rim of a mesa above the town, the highway running past below.
    desert.vantage = {{0, 24, 0}, 112, -7, Perch::Mesa};
    desert.ambient = "wind";
    places.push_back(desert);
    return places;
}

const std::vector<PlaceStyle>& All() {
    static const std::vector<PlaceStyle> places = MakePlaces();
    return places;
}

}  // namespace

const PlaceStyle* Places::Find(std::string_view name) {
    for (const PlaceStyle& p : All())
        if (p.name == name) return &p;
    return nullptr;
}

const PlaceStyle& Places::Default() { return All().front(); }

std::vector<std::string> Places::Names() {
    std::vector<std::string> names;
    for (const PlaceStyle& p : All()) names.push_back(p.name);
    return names;
}

}  // namespace game::level
