// The records of the map renderer's static geometry: border segments and the blocks that cull them, river runs
// and tree groups, each drawn from a shared buffer.
#pragma once

#include "graphics/Camera.h"
#include "graphics/ResourceRef.h"
#include "graphics/VertexBuffer.h"

#include <array>
#include <cstdint>
#include <vector>

// The top of the boxes that cull the map's geometry: the highest terrain, a height byte of 255 at 0.2 a step.
constexpr float ZELMAP_HIGHEST_TERRAIN = 51.0f;

// One border line as a strip of vertex pairs in the border buffer.
struct CZelMapBorderSegment
{
	// The lower province id of the pair (the province count for the no-province region) and the higher one.
	std::uint16_t provinceA = 0;
	std::uint16_t provinceB = 0;
	std::uint16_t vertexCount = 0;
	std::uint16_t triangleCount = 0;
	std::array<std::uint16_t, 4> corners{};
	std::int32_t firstVertex = 0;
	std::array<std::uint16_t, 2> ends{};
};

// A 64 x 64 block of the map with the segments that pass through it.
struct CZelMapBorderBlock
{
	SBox box;
	std::vector<std::int32_t> segments;
};

// One visible border of a frame, in the list of its kind.
struct SVisibleBorder
{
	std::int32_t segment = 0;
	std::uint16_t corners[2] = {0, 0};
	bool selected = false;
};

// One river as a strip of vertex pairs in the river buffer.
struct CZelMapRiverRun
{
	std::int32_t firstVertex = 0;
	std::int32_t vertexCount = 0;
	std::int32_t triangleCount = 0;
	SBox box;
	// Sources 0; a branch the value of its marker plus twice the pass that started it.
	std::uint8_t group = 0;
};

// The trees of one type in one of the 8 x 8 cells, drawn with one instanced draw.
struct CZelMapTreeGroup
{
	// The group's first tree in the renderer's list of every tree's instance data.
	std::uint32_t first = 0;
	std::uint16_t count = 0;
	std::uint8_t type = 0;
	std::uint8_t cell = 0;
};
