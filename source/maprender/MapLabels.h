// The names the graphical map writes on the terrain: province names, and the names of countries, cultures or
// players spread over the lands they hold, with the slot of every province's name for single updates.
#pragma once

#include <memory>
#include <vector>

#include "maprender/MapLabel.h"
#include "maprender/MapLabelBuilder.h"

class CCamera;
class CGraphics;
class CMap;
class CShaderEffect;

class CMapLabels
{
public:
	// The label modes: country, culture and player names.
	enum ELabelMode
	{
		LABEL_COUNTRIES = 0,
		LABEL_CULTURES = 1,
		LABEL_PLAYERS = 2,
		// No names over the lands; the refresh passes through it.
		LABEL_NONE = 3,
	};
	// A province name is laid along its land when its text point turns less than this.
	static constexpr float FITTED_ROTATION = 0.02f;
	// Province names fade out at this squared distance.
	static constexpr float PROVINCE_NAME_DISTANCE = 302500.0f;
	static constexpr const char* FONT_NAME = "MapNameFont";
	static constexpr const char* EFFECT_FILE = "gfx/FX/mapname.fx";
	static constexpr const char* EFFECT_KEY = "mapname";

	// Reads what the labels need of the map: the province picture, the provinces' kinds, boxes and text points,
	// the terrain heights. The font is the graphics object's "MapNameFont".
	CMapLabels(CGraphics& graphics, const CMap& map);
	~CMapLabels();
	CMapLabels(const CMapLabels&) = delete;
	CMapLabels& operator=(const CMapLabels&) = delete;

	// Builds the names over the lands in the mode when it changes (no names for modes above 2).
	void SetMapMode(int mode);
	int GetMapMode() const { return m_Mode; }
	// The names over the lands are built again at the next draw (owners or players changed).
	void RequestRefresh() { m_RefreshPending = true; }
	// Every province's name, fitted or placed by the rotation of its text point.
	void BuildProvinceNameLabels();
	// The name of one province built again in its own slot; other slots stay as they are.
	void UpdateProvinceName(int id);
	// A pending refresh, then the province names (near) and the names over the lands (far).
	void Draw(const CCamera& camera, float nearFade, float farFade);

	// Whether a province name whose text point turns by the rotation is laid along its land.
	static bool IsFittedRotation(float rotation);
	// The sizes province names take: 0.01 to 0.1 by hundredths, then 0.15, 0.2, 0.4, 0.8, 1.6 and 3.2.
	static std::vector<float> ProvinceSizeSteps();
	// The label entries of the mode: provinces of one key joined by their borders form a group.
	static std::vector<SMapLabelEntry> CollectNameEntries(int mode);
	const MapLabelSet& GetNameLabels() const { return m_NameLabels; }
	// How many times the names over the lands were laid out.
	int GetNameBuilds() const { return m_NameBuilds; }
	const MapLabelSet& GetProvinceLabels() const { return m_ProvinceLabels; }
	// The slot of the province's name; -1 when it has none.
	int GetProvinceSlot(int id) const;
	const SLabelMap& GetLabelMap() const { return m_LabelMap; }

private:
	// The province's name entry: fitted when its text point hardly turns; false for a placed name.
	bool MakeProvinceEntry(int id, SMapLabelEntry& entry) const;

	CGraphics& m_Graphics;
	SLabelMap m_LabelMap;
	CMapLabelBuilder m_Builder;
	CBitmapFont* m_Font = nullptr;
	MapLabelSet m_NameLabels;
	// The entries the names over the lands were laid out from: a refresh that finds the same lays out nothing.
	std::vector<SMapLabelEntry> m_NameEntries;
	int m_NameBuilds = 0;
	MapLabelSet m_ProvinceLabels;
	// By province id.
	std::vector<int> m_ProvinceSlots;
	int m_Mode = LABEL_NONE;
	bool m_RefreshPending = false;
};
