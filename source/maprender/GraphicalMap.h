// The game's map view: the renderer of the 3D map, the fades between near and far, the fog of war's fade, the
// models placed on the map by hand, and what the mouse points at. The map picks through it (CMapView).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Scene.h"
#include "map/MapView.h"
#include "script/Persistent.h"

class CCamera;
class CGraphicalCultureModels;
class CFixedWindow;
class CGraphics;
class CMap;
class CMapCamera;
class CGuiManager;
class CMapIcons;
class CMapLabels;
class CMapSelection;
class CMapPostEffects;
class CSeasonSettings;
class CMapStaticObject;
class CProvinceGraphics;
class CScriptWriter;
class CTooltipSource;
class CUnit;
class CViewport;
class CZelMap;
struct SProvinceFrame;
struct SRect;

class CGraphicalMap : public CMapView, public CPersistent
{
public:
	// The eye counts as near below this height.
	static constexpr float NEAR_HEIGHT = 500.0f;

	CGraphicalMap(CGraphics& graphics, CMap& map);
	~CGraphicalMap() override;
	CGraphicalMap(const CGraphicalMap&) = delete;
	CGraphicalMap& operator=(const CGraphicalMap&) = delete;

	// The one graphical map while it lives; null before and after.
	static CGraphicalMap* GetInstance();

	// Loads the renderer step by step (the listener hears each step's status key) and the static objects; false,
	// with the message in GetError, when the renderer cannot build its buffers or textures.
	bool Load(std::function<void(const std::string&)> statusListener);
	const std::string& GetError() const;

	void SetCamera(CMapCamera* camera) { m_Camera = camera; }
	CMapCamera* GetCamera() const { return m_Camera; }
	// The camera picking and drawing use, with the size of the screen it shows.
	const CCamera& GetMapCamera() const override;
	float GetScreenWidth() const override;
	float GetScreenHeight() const override;

	bool SetProvinceColorMode(int mode);
	bool SetSecondaryColorMode(int mode);
	void SetSelectedProvince(int id);
	int GetSelectedProvince() const { return m_SelectedProvince; }

	// Once a frame before Draw: the fog fade starts again when the fog changed; the season texture is built
	// again when either changed. Both flags are cleared.
	bool Update(bool& seasonChanged, bool& fogChanged);
	// The fades move by the elapsed seconds towards near or far and the fog fade towards 1; the map is drawn in
	// the map mode, with the provinces' units, buildings, arrows and texts, into the post effects' texture when
	// they run (DrawSkyAndPostEffects must follow).
	void Draw(int mapMode, float elapsed, float time);
	// The frame was just cleared as CGraphics::Clear clears it (opaque black, depth 1) and nothing drawn since: the
	// next Draw may take a still view's ground from the frame before even without the post effects' texture. Draw
	// takes the mark.
	void MarkFrameCleared() { m_FrameCleared = true; }
	// The sky, then the post effects over the frame.
	void DrawSkyAndPostEffects();
	// The post-effect chain over the whole frame of the viewport's size.
	void ApplyPostEffects();
	// The season's colours in the terrain view, the defines' in the other modes; desaturated while the in-game
	// menu is open.
	void ApplySeasonColors(const CSeasonSettings& season, bool desaturate, int mapMode);
	void SetHSVTweak(float hue, float saturation, float value);
	void SetColorBalance(float red, float green, float blue);
	void SetLevelValue(float low, float high);
	CMapPostEffects& GetPostEffects() { return *m_PostEffects; }

	// The map object under the screen point: the province there (as its map object), or null.
	CTooltipSource* PickObject(float x, float y) const;
	// The screen point of a point of the map through the map's camera; false behind the eye.
	bool ProjectToScreen(const SVector3& point, float& x, float& y) const;
	// Where the player sees the unit on the screen: the middle of the counter standing for it as last drawn (its
	// stack's, or its battle's), else the place of its model; false where neither is, or behind the eye.
	bool GetUnitScreenPoint(const CUnit& unit, float& x, float& y) const;

	// The console's reload: the shaders and map images read again, the colours rebuilt, the static objects
	// read again.
	bool Reload();
	bool OnResetDevice();
	void OnLostDevice();

	float GetNearFade() const { return m_NearFade; }
	float GetFarFade() const { return m_FarFade; }
	float GetFogFade() const { return m_FogFade; }
	CZelMap& GetRenderer() { return *m_Renderer; }
	const std::vector<std::unique_ptr<CMapStaticObject>>& GetStaticObjects() const { return m_StaticObjects; }

	// The names on the map; built on first use, once the map's positions have been read. The label mode (0
	// country, 1 culture, 2 player names, others none) builds the names over the lands when it changes; a refresh
	// builds them again at the next draw.
	CMapLabels& GetLabels();
	void SetMapMode(int labelMode);
	void RefreshMapLabels();
	void BuildProvinceNameLabels();
	void UpdateProvinceName(int id);

	// The icons over the map answer clicks into the selection; made once the interface is there.
	void SetIconInterface(CGuiManager& gui, CMapSelection& selection);
	CMapIcons* GetMapIcons() const { return m_Icons.get(); }
	// The frame's map icons under the parent: each province's first army and first fleet at its units' point, its
	// city and its owner's rally points at its city point; sorted by depth.
	// The icons of every province for the frame, their counters kept off one another and off the boxes kept clear.
	void UpdateMapIcons(CScene* iconParent, const std::vector<SRect>& keptClear = {});

	// Every "object" block of the static objects file.
	void ReadMember(CScriptReader& reader, int keyword) override;

	// Province graphics: one per province template, with the models of the graphical culture types; the status
	// "CREATING_PROVINCE" goes to the listener, again with the count every hundred provinces.
	void CreateProvinceGraphics(const std::function<void(const std::string&)>& statusListener);
	// Takes the positions the map read, places every province's slots and tests every land province's capital.
	void LoadPositions();
	// Every province's positions under a comment line with its name, in id order.
	void WritePositions(CScriptWriter& writer) const;
	// The placement editor's save: the positions file of the map, written into the user folder; false, logged, when
	// it cannot be written.
	bool SavePositions() const;
	// The port models of every land province that has an owner.
	void CreatePortModels();
	// The port model of the province again, for its owner of now.
	void RefreshProvince(int provinceId);
	// One frame of every province's models, markers, arrows and texts.
	void UpdateProvinceGraphics(float elapsed);
	// A floating text over the province's slot.
	void AddMapText(int provinceId, const std::string& typeName, int slot, bool wait, const std::string& text);
	// The units, buildings, arrows and texts, through the map's camera.
	void DrawProvinceGraphics();
	// The fog-of-war switch: off, units stay visible under the fog.
	void SetFogOfWarShown(bool shown) { m_FogOfWarShown = shown; }
	// The main-loop state holds the game: floating texts stand still.
	void SetHold(bool hold) { m_Hold = hold; }
	CProvinceGraphics* GetProvinceGraphics(int id) const;
	const std::vector<std::unique_ptr<CProvinceGraphics>>& GetAllProvinceGraphics() const { return m_ProvinceGraphics; }
	CScene& GetScene() { return m_Scene; }

private:
	void LoadStaticObjects();
	void PlaceStaticObject(CMapStaticObject& object);
	void ClearStaticObjects();
	void ClearProvinceGraphics();
	SProvinceFrame MakeProvinceFrame(float elapsed);

	CGraphics& m_Graphics;
	CMapCamera* m_Camera = nullptr;
	int m_SelectedProvince = -1;
	CScene m_Scene;
	CMap& m_Map;
	std::unique_ptr<CZelMap> m_Renderer;
	std::unique_ptr<CMapPostEffects> m_PostEffects;
	std::vector<std::unique_ptr<CMapStaticObject>> m_StaticObjects;
	std::unique_ptr<CMapLabels> m_Labels;
	// The place of each province's icons: the unit icon of each of the seven display states, then the city, the
	// rally point and the combat taking place there.
	enum EIconSlot
	{
		ICON_CITY = 7,
		ICON_RALLY_POINT,
		ICON_COMBAT,
		ICON_SLOTS
	};
	// The province's unit icons over the units its graphics show, one per display state.
	void UpdateUnitIcons(size_t id, std::array<CFixedWindow*, ICON_SLOTS>& slots, CScene* iconParent);
	// The counter shown for the unit in the last frame's icons; null when none is.
	const CFixedWindow* FindUnitCounter(const CUnit& unit) const;
	std::unique_ptr<CMapIcons> m_Icons;
	std::vector<std::array<CFixedWindow*, ICON_SLOTS>> m_IconSlots;
	// Each province's city point on the ground, kept while its place on the map stays the same.
	struct SCityPoint
	{
		float x = -1.0f;
		float z = -1.0f;
		SVector3 point{};
	};
	std::vector<SCityPoint> m_CityPoints;
	bool m_FrameCleared = false;
	float m_FarFade = 0.0f;
	float m_NearFade = 0.0f;
	float m_FogFade = 0.0f;
	float m_FogOpacity = 0.0f;
	float m_Time = 0.0f;
	std::vector<std::unique_ptr<CProvinceGraphics>> m_ProvinceGraphics;
	std::unique_ptr<CGraphicalCultureModels> m_CultureModels;
	std::unique_ptr<CViewport> m_ProvinceViewport;
	bool m_FogOfWarShown = true;
	bool m_Hold = false;
};
