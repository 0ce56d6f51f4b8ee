// Names written onto the terrain: one label's glyph quads with their font and bounds, the entries a label group is
// built from, and what the builders read of the map.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/BitmapFont.h"
#include "graphics/PrimitivesContainer.h"

class CCamera;
class CGraphics;
class CShaderEffect;

// One label: six vertices a drawn glyph, in the corner order A, B, C, B, D, C (A-B along the text, A-C across
// it, D opposite A), drawn with the font's page.
struct MapLabel
{
	const CBitmapFont* font = nullptr;
	// Null while the slot holds no label.
	std::unique_ptr<CPrimitivesContainer> geometry;
	std::vector<SWorldLabelVertex> vertices;
	float minimum[3] = {0, 0, 0};
	float maximum[3] = {0, 0, 0};
};

using MapLabelSet = std::vector<MapLabel>;

// A province taking part in a label group.
struct SMapLabelEntry
{
	int province = 0;
	// Every province of one key forms one group.
	int groupKey = 0;
	std::string text;
	// A run of the label may pass over sea and lakes.
	bool crossWater = false;
	// The ends of a run need not be land.
	bool openEnds = false;
	bool operator==(const SMapLabelEntry&) const = default;
};

// What the label builders read of a province: its kind, the box of its pixels and its text point.
struct SLabelProvince
{
	bool land = false;
	bool lake = false;
	int boxX = 0;
	int boxY = 0;
	int boxWidth = 0;
	int boxHeight = 0;
	float textX = 0.0f;
	float textZ = 0.0f;
	float textRotation = 0.0f;
	// Placed labels take it as their scale.
	float textScale = 20.0f;
};

// The map as the labels see it: a pixel of the province picture is a world unit, pixel y is world z.
struct SLabelMap
{
	int width = 0;
	int height = 0;
	// The province id of every pixel, row by row; -1 where there is none.
	const std::vector<std::int16_t>* pixels = nullptr;
	// By province id.
	std::vector<SLabelProvince> provinces;
	std::function<float(float x, float z)> terrainHeight;

	// -1 outside the map and where no province is.
	int ProvinceAt(int x, int y) const
	{
		if (x < 0 || y < 0 || x >= width || y >= height)
			return -1;
		const int id = (*pixels)[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
		return id >= 0 && id < static_cast<int>(provinces.size()) ? id : -1;
	}
};

// Draws the labels of the set whose bounds the camera sees with the effect's current technique and camera: each
// fades out between 0.7 of the squared ground distance and the distance (no limit when 0 or less); nothing at
// opacity 0. Labels drawn one after another with one font and one fade go in one call.
void DrawMapLabels(CGraphics& graphics, CShaderEffect& effect, const CCamera& camera, const MapLabelSet& labels, float maxSquaredDistance,
	float opacity);
