# The outside libraries. All come from the packages in packages.txt.

find_package(PkgConfig REQUIRED)
find_package(benchmark REQUIRED)
find_package(fmt REQUIRED)
find_package(GTest REQUIRED)

pkg_check_modules(Cairo REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(Cipher REQUIRED IMPORTED_TARGET libcrypto)
pkg_check_modules(Culture REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(Curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(Gles REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(Lua REQUIRED IMPORTED_TARGET lua5.4-c++)  # Its errors unwind our frames, not jump them.
pkg_check_modules(Pango REQUIRED IMPORTED_TARGET pangocairo pangoft2 fontconfig)
pkg_check_modules(Jpeg REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(Png REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(Re2 REQUIRED IMPORTED_TARGET re2)
pkg_check_modules(Sdl REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer)
pkg_check_modules(Vorbis REQUIRED IMPORTED_TARGET vorbisfile vorbisenc vorbis ogg)
pkg_check_modules(Yaml REQUIRED IMPORTED_TARGET yaml-cpp)

target_link_libraries(jigsaw_options INTERFACE fmt::fmt)

# SDL's feature-test macros are for building SDL itself, and contradict the precompiled header.
set_property(TARGET PkgConfig::Sdl PROPERTY INTERFACE_COMPILE_OPTIONS "")
