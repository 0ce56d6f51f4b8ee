// Builds the map's name labels: a fitted label is laid along a straight line through a group of provinces, scaled
// and spaced to fill it, bent through the group's middle and draped over the terrain; a placed label stands at a
// province's text point.
#pragma once

#include <vector>

#include "graphics/RasterizeLine.h"
#include "maprender/MapLabel.h"

class CRenderDevice;

class CMapLabelBuilder
{
public:
	// No glyph corner of a label lies lower than the water.
	static constexpr float MINIMUM_HEIGHT = 19.0f;

	// Without a device the labels keep their vertices but get no buffers (tests, headless).
	CMapLabelBuilder(const SLabelMap& map, CRenderDevice* device) : m_Map(map), m_Device(device) {}

	// One label per group key of the entries, with the text and flags of the group's first entry, into slots
	// from 0 on; the set is cut to the labels built. Size steps (ascending, or empty) round the scale down to a
	// step, the first being the floor. Answers the province of the first entry of each slot's group.
	std::vector<int> BuildFittedLabels(const std::vector<SMapLabelEntry>& entries, CBitmapFont& font, MapLabelSet& labels,
		const std::vector<float>& steps, float heightOffset) const;
	// The fitted label of the entry's province alone into the slot; the slot is emptied when none results.
	void UpdateFittedLabel(const SMapLabelEntry& entry, int slot, CBitmapFont& font, MapLabelSet& labels,
		const std::vector<float>& steps, float heightOffset) const;
	// The province's name unchanged at its text point, appended or into the slot.
	void AppendPlacedLabel(int province, const std::string& name, CBitmapFont& font, MapLabelSet& labels) const;
	void UpdatePlacedLabel(int province, const std::string& name, int slot, CBitmapFont& font, MapLabelSet& labels) const;

	// The longest run of cells over the group (weighted towards the centre when one is given; -1, -1 for none),
	// moved to the front of the cells; answers its length. Ends lie on the group's land (any of it with open
	// ends); a run goes on over the group, lakes, and with cross water over the sea.
	int FindLabelRun(std::vector<SLineCell>& cells, int count, const std::vector<int>& groupOf, int key, bool crossWater, bool openEnds,
		float centreX, float centreY) const;

	// The scale rounded down to a step; the first step is the floor. Without steps the scale stays.
	static float SnapToSizeSteps(float scale, const std::vector<float>& steps);
	// The text spaced out with up to 19 blanks after each character but the last, as long as it stays narrower
	// than 0.7 of the line at the height scale; height receives the measured height of the text kept.
	static std::string SpreadLabelText(CBitmapFont& font, const std::string& text, float lineLength, float heightScale, int& height);

	// Corners A, B, C, D of a quad get heights on one plane through the terrain below them, none under the water.
	void FitGlyphToTerrain(SWorldLabelVertex* quad, float offset) const;

private:
	struct SGroupPixels;
	struct SLabelLine
	{
		float x0, y0, x1, y1;
		bool valid;
	};

	// False when the group gives no label.
	bool BuildFittedLabel(const std::vector<int>& groupOf, int key, const SMapLabelEntry& entry, CBitmapFont& font, MapLabel& label,
		const std::vector<float>& steps, float heightOffset) const;
	SGroupPixels GatherPixels(const std::vector<int>& groupOf, int key) const;
	// The line moved to the longest run of the group among three parallel lines 3 pixels apart.
	void FitLineToRun(SLabelLine& line, const std::vector<int>& groupOf, int key, const SMapLabelEntry& entry) const;
	void WarpLabelToGroup(MapLabel& label, const std::string& text, const SGroupPixels& pixels, const SLabelLine& line,
		float anchorX, float anchorZ, const std::vector<int>& groupOf, int key, float heightOffset) const;
	// The glyph quads of a text written at the point along the rotation, draped; false without a drawable glyph.
	bool PlaceText(MapLabel& label, const std::string& text, float x, float z, float rotation, float scale, CBitmapFont& font) const;
	// Buffers from the vertices, and the bounds.
	void FinishLabel(MapLabel& label) const;
	void ClearLabel(MapLabel& label) const;
	int MaxCells() const { return m_Map.width + m_Map.height; }

	const SLabelMap& m_Map;
	CRenderDevice* m_Device;
};
