#pragma once

namespace velmora
{
/** The maker's and the product's names and the version, as the build defines them (once, in
    CMakeLists.txt, for the plug-in's metadata too). They name the folders of the presets and the
    editor's settings file. */
inline constexpr const char* companyName = VELMORA_COMPANY_NAME;
inline constexpr const char* productName = VELMORA_PRODUCT_NAME;
inline constexpr const char* productVersion = VELMORA_VERSION;
} // namespace velmora
