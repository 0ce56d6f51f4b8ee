// Whether one texel of a picture held in memory is fully transparent, for hit tests that ignore clear pixels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/RenderTypes.h"

// The texel (x, y), inside the picture, of rows pitch bytes apart: 4-bit alpha of DXT3 blocks, the fourth byte of
// 32-bit texels; DXT1 and DXT5 are never clear.
bool IsTexelTransparent(const uint8_t* bytes, size_t pitch, EFormat format, int x, int y);
