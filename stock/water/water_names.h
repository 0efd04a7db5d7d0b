#pragma once
// The literals the reflective water shares with the water shader the scenes use: the material
// tag that says what the shader can do, texture and wave properties, global keywords, and the
// name parts of the textures and hidden cameras it makes.

#include <string_view>

namespace stock {

inline constexpr std::string_view WaterModeTagName = "WaterMode";
inline constexpr std::string_view RefractiveTagValue = "Refractive";
inline constexpr std::string_view ReflectiveTagValue = "Reflective";

inline constexpr std::string_view ReflectionTextureProperty = "_ReflectionTexture";
inline constexpr std::string_view RefractionTextureProperty = "_RefractionTexture";

inline constexpr std::string_view PlainWaterKeyword = "WATER_PLAIN";
inline constexpr std::string_view ReflectiveWaterKeyword = "WATER_REFLECTIVE";
inline constexpr std::string_view RefractiveWaterKeyword = "WATER_REFRACTIVE";

inline constexpr std::string_view WaveSpeedsProperty = "_WaveSpeeds";
inline constexpr std::string_view BaseWaveScaleProperty = "_BaseWaveScale";
inline constexpr std::string_view WaveOffsetsProperty = "_WaveOffsets";
inline constexpr std::string_view WaveScalesProperty = "_WaveScales";
inline constexpr std::string_view FirstWaveMatrixProperty = "_FirstWaveMatrix";
inline constexpr std::string_view SecondWaveMatrixProperty = "_SecondWaveMatrix";

inline constexpr std::string_view ReflectionTextureNamePrefix = "WaterReflection";
inline constexpr std::string_view RefractionTextureNamePrefix = "WaterRefraction";
inline constexpr std::string_view ReflectionCameraNamePrefix = "WaterReflectionCamera";
inline constexpr std::string_view RefractionCameraNamePrefix = "WaterRefractionCamera";
inline constexpr std::string_view CameraNameSeparator = " for ";

}  // namespace stock
