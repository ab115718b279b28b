#pragma once
#include <array>
#include <string_view>

#include "engine/render/Texture.h"

namespace vornet {

// The eleven weather pictures of the on-screen clock, drawn by our own code as small vector
// pictures (sun, clouds, rain, snow, bolt, fog, leaves) into RGBA textures.
enum class WeatherIcon {
    Clear,
    MostlyClear,
    PartlyCloudy,
    MostlyCloudy,
    LightRain,
    HeavyRain,
    ThunderStorms,
    LightSnow,
    HeavySnow,
    Foggy,
    Windy,
};
inline constexpr int kWeatherIconCount = 11;

std::string_view EnumName(WeatherIcon icon);
// A square picture `size` pixels wide with a transparent background.
eng::TexturePtr DrawWeatherIcon(WeatherIcon icon, int size = 64);

}  // namespace vornet
