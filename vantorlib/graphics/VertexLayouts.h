// The vertex layouts of buffers made from point lists: position and normal, then a colour, texture coordinates or both.
#pragma once

#include <cstdint>

#include "graphics/RenderTypes.h"

struct SVertexNormalColourTexture
{
	static constexpr uint32_t FVF = FVF_XYZ | FVF_NORMAL | FVF_DIFFUSE | FVF_TEX1;
	float x, y, z, nx, ny, nz;
	uint32_t colour;
	float u, v;
};

struct SVertexNormalColour
{
	static constexpr uint32_t FVF = FVF_XYZ | FVF_NORMAL | FVF_DIFFUSE;
	float x, y, z, nx, ny, nz;
	uint32_t colour;
};

struct SVertexNormalTexture
{
	static constexpr uint32_t FVF = FVF_XYZ | FVF_NORMAL | FVF_TEX1;
	float x, y, z, nx, ny, nz;
	float u, v;
};

// Both coordinate pairs are declared, so that a draw by the vertex format sees the second.
struct SVertexNormalTwoTextures
{
	static constexpr uint32_t FVF = FVF_XYZ | FVF_NORMAL | FVF_TEX2;
	float x, y, z, nx, ny, nz;
	float u, v, u2, v2;
};

static_assert(sizeof(SVertexNormalColourTexture) == 36 && SVertexNormalColourTexture::FVF == 0x152);
static_assert(sizeof(SVertexNormalColour) == 28 && SVertexNormalColour::FVF == 0x52);
static_assert(sizeof(SVertexNormalTexture) == 32 && SVertexNormalTexture::FVF == 0x112);
static_assert(sizeof(SVertexNormalTwoTextures) == 40 && SVertexNormalTwoTextures::FVF == 0x212);
