// Flexible vertex format codes turned into vertex sizes and vertex declarations.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/RenderTypes.h"

// The bytes of one vertex of the format.
uint32_t GetFvfVertexSize(uint32_t fvf);
// The fields of the format on stream 0, in their order; a position with the w of a transformed vertex
// is DECLUSAGE_POSITIONT.
std::vector<SVertexElement> GetFvfElements(uint32_t fvf);
