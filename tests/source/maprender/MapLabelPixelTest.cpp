// The sample world at 1805.3.4 on the political map with its names: the countries' names along their lands from
// far, the provinces' names from near; the name of one province changed rebuilds its label alone. With the
// interface: armies, cities and a rally point carry their icons near, none far; a click on an army's icon selects it.
#include "SampleMapScreen.h"

#include "PixelImage.h"
#include "RaisedUnits.h"
#include "country/Country.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "gui/GuiStartUp.h"
#include "gui/WindowType.h"
#include "map/MapSelection.h"
#include "maprender/MapIcons.h"
#include "maprender/MaskedShieldObject.h"
#include "military/Army.h"
#include "military/LandCombat.h"
#include "military/Unit.h"
#include "script/IdRegistry.h"
#include "application/GameDatabases.h"
#include "gamestate/GameState.h"
#include "gamestate/PlayerInfo.h"
#include "graphics/Camera.h"
#include "map/SeasonSettings.h"
#include "map/TreePlacement.h"
#include "maprender/GraphicalMap.h"
#include "maprender/MapCamera.h"
#include "maprender/MapLabels.h"
#include "maprender/ProvinceColours.h"
#include "country/CountryDatabase.h"
#include "map/ProvincePositions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{
class MapLabelPixels : public CSampleMapScreen
{
protected:
	void SetUp() override
	{
		InitIds(0, 1);
		m_GameGraphics = true;
		CSampleMapScreen::SetUp();
		if (IsSkipped())
			return;
		CGameState::GetInstance()->SetDate(CDate::FromString("1805.3.4"));
		ReloadHistory(false, false);
		Map().LoadPositionsAndDistances(0);
		Map().ReadSeasons();
		Map().GetSeasonSettings().Update(CGameState::GetInstance()->GetDate());
		CTreePlacement::StampForests(Map());
		ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/core.gfx"));
		ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/game.gfx"));
		m_Graphics->LoadAllTypes();
		m_Map = std::make_unique<CGraphicalMap>(*m_Graphics, Map());
		ASSERT_TRUE(m_Map->Load(nullptr)) << m_Map->GetError();
		m_Camera.Init(SCREEN_SIZE, SCREEN_SIZE, &Map());
		m_Map->SetCamera(&m_Camera);
		m_Map->BuildProvinceNameLabels();
		m_Map->SetMapMode(CMapLabels::LABEL_COUNTRIES);
	}

	void TearDown() override
	{
		m_Selection.Clear();
		m_Map.reset();
		m_Gui.reset();
		CSampleMapScreen::TearDown();
		ShutdownIds();
	}

	// The interface with the map icons' windows; Frankmark's player has an army at the capital and a merging rally
	// point beside it, Brennish Crown an army next door.
	void SetUpIcons()
	{
		RegisterGuiTypes();
		m_Gui = std::make_unique<CGuiManager>(*m_Graphics);
		ASSERT_TRUE(m_Gui->ReadFile("interface/mapicons.gui"));
		m_Gui->ResolveTypes();
		m_Map->SetIconInterface(*m_Gui, m_Selection);
		GetGameGraphics()->LoadFlags();
		CGameState& state = *CGameState::GetInstance();
		CCountry& france = *CountryDatabase::GetInstance()->FindTag("FRA").GetCountry();
		state.SetPlayerTag(france.GetTag());
		// The new armies take ids well past those the history's units hold.
		state.RaiseNextUnitId(CIdPair(CUnit::ID_TYPE, 1000000));
		m_Army = RaiseUnit<CArmy>(france, *state.FindProvince(ICON_PROVINCE), {"FRA_Line_Infantry_Brigade_1805"}, "First Army");
		RaiseUnit<CArmy>(france, *state.FindProvince(ICON_PROVINCE), {"FRA_Line_Infantry_Brigade_1805"}, "Second Army");
		france.SetRallyPoint(ICON_PROVINCE, false, true);
	}


	// Frankmark's province 307.
	static constexpr int ICON_PROVINCE = 307;
	std::unique_ptr<CGuiManager> m_Gui;
	CMapSelection m_Selection;
	CArmy* m_Army = nullptr;

	void LookAt(float x, float height, float z)
	{
		m_Camera.CenterOn(SVector3{x, height, z});
		std::vector<CInputEvent> none;
		m_Camera.Update(nullptr, nullptr, none, CMapCamera::MAX_FRAME_TIME);
		m_Camera.Update(nullptr, nullptr, none, CMapCamera::MAX_FRAME_TIME);
	}

	// The political map after the fades have settled for the camera's height, with its icons over it when asked.
	CPixelImage DrawPolitical(bool withIcons = false)
	{
		EXPECT_TRUE(m_Map->SetProvinceColorMode(MAP_MODE_POLITICAL));
		m_Map->ApplySeasonColors(Map().GetSeasonSettings(), false, MAP_MODE_POLITICAL);
		if (withIcons)
		{
			m_Map->UpdateProvinceGraphics(0.0f);
			m_Map->UpdateMapIcons(nullptr);
		}
		Device().BeginScene();
		Device().Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
		bool season = true;
		bool fog = false;
		EXPECT_TRUE(m_Map->Update(season, fog));
		m_Map->Draw(MAP_MODE_POLITICAL, 1.0f, 0.0f);
		m_Map->DrawSkyAndPostEffects();
		if (withIcons)
			m_Graphics->RenderInterface(false);
		Device().EndScene();
		return ReadBackTarget(Device());
	}

	// The country names alone, dark on white, with nothing in front of them.
	CPixelImage DrawNamesAlone()
	{
		Device().BeginScene();
		Device().Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFFFFFFFF, 1.0f, 0);
		m_Map->GetLabels().Draw(m_Map->GetMapCamera(), 0.0f, 1.0f);
		Device().EndScene();
		return ReadBackTarget(Device());
	}

	std::unique_ptr<CGraphicalMap> m_Map;
	CMapCamera m_Camera;
};

// Hills and mountains under a country's name hide none of its letters: wherever the names drawn alone put their ink,
// the map with its names differs from the map without them (Frankmark, Dunmoor, Mirrow and Torvane lie on hills).
TEST_F(MapLabelPixels, CountryNamesShowWholeOverHillsAndMountains)
{
	LookAt(512.0f, 900.0f, 300.0f);
	const CPixelImage named = DrawPolitical();
	const CPixelImage alone = DrawNamesAlone();
	m_Map->SetMapMode(CMapLabels::LABEL_NONE);
	const CPixelImage bare = DrawPolitical();
	int ink = 0;
	int hidden = 0;
	for (int y = 0; y < alone.GetHeight(); ++y)
	{
		for (int x = 0; x < alone.GetWidth(); ++x)
		{
			if ((alone.GetPixel(x, y) & 0xFF) >= 96)
				continue;
			++ink;
			const uint32_t a = named.GetPixel(x, y);
			const uint32_t b = bare.GetPixel(x, y);
			int largest = 0;
			for (int shift : {0, 8, 16})
				largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
			hidden += largest <= 8 ? 1 : 0;
		}
	}
	EXPECT_GT(ink, 1000) << "the names in sight";
	EXPECT_LE(hidden, ink / 100) << hidden << " of " << ink << " pixels of the names' ink hidden";
}

TEST_F(MapLabelPixels, CountryNamesLieAlongTheirLandsFromFar)
{
	const CMapLabels& labels = m_Map->GetLabels();
	EXPECT_GE(labels.GetNameLabels().size(), 12u) << "every country of the start date, islands apart";
	LookAt(512.0f, 900.0f, 300.0f);
	EXPECT_TRUE(MatchesReference(DrawPolitical(), TEST_DATA_DIR "/labels_political_far.png"));
}

TEST_F(MapLabelPixels, ProvinceNamesShowFromNear)
{
	LookAt(395.0f, 160.0f, 440.0f);
	EXPECT_TRUE(MatchesReference(DrawPolitical(), TEST_DATA_DIR "/labels_political_near.png"));
}

TEST_F(MapLabelPixels, RenamingOneProvinceRebuildsOnlyItsLabel)
{
	CMapLabels& labels = m_Map->GetLabels();
	const int province = 307;
	const int slot = labels.GetProvinceSlot(province);
	ASSERT_GE(slot, 0);
	std::vector<std::vector<SWorldLabelVertex>> before;
	for (const MapLabel& label : labels.GetProvinceLabels())
		before.push_back(label.vertices);
	Map().GetProvince(province)->SetName("Westmarch Downs", false);
	m_Map->UpdateProvinceName(province);
	const MapLabelSet& after = labels.GetProvinceLabels();
	ASSERT_EQ(after.size(), before.size());
	for (size_t i = 0; i < after.size(); ++i)
	{
		const bool same = after[i].vertices.size() == before[i].size() &&
			std::memcmp(after[i].vertices.data(), before[i].data(), before[i].size() * sizeof(SWorldLabelVertex)) == 0;
		EXPECT_EQ(same, static_cast<int>(i) != slot) << "slot " << i;
	}
}
}

TEST_F(MapLabelPixels, ArmiesCitiesAndARallyPointCarryIconsNearAndNoneFar)
{
	SetUpIcons();
	const SVector3 place{Map().GetPositions(ICON_PROVINCE).GetPosition(CProvincePositions::POINT_UNITS).GetX(), 90.0f,
		Map().GetPositions(ICON_PROVINCE).GetPosition(CProvincePositions::POINT_UNITS).GetY()};
	// The map's own camera stops zooming out where the view fills the map, nearer than icons reach on so small a
	// screen; a camera without the map's limits shows the view from beyond their reach.
	m_Camera.Init(SCREEN_SIZE, SCREEN_SIZE, nullptr);
	LookAt(512.0f, 900.0f, 300.0f);
	EXPECT_TRUE(MatchesReference(DrawPolitical(true), TEST_DATA_DIR "/sample_map_icons_far.png"));
	EXPECT_TRUE(m_Map->GetMapIcons()->GetIcons().empty()) << "too far for icons";
	m_Camera.Init(SCREEN_SIZE, SCREEN_SIZE, &Map());
	LookAt(place.x, place.y, place.z);
	EXPECT_TRUE(MatchesReference(DrawPolitical(true), TEST_DATA_DIR "/sample_map_icons_near.png"));
	EXPECT_GE(m_Map->GetMapIcons()->GetIcons().size(), 3u) << "the army, the city and the rally point at least";
}

// A battle in the province has one icon over both sides, with both flags, in place of the fighting armies' icons.
TEST_F(MapLabelPixels, ABattleCarriesOneIconOverBothSides)
{
	SetUpIcons();
	CGameState& state = *CGameState::GetInstance();
	CCountry& brennish = *CountryDatabase::GetInstance()->FindTag("GBR").GetCountry();
	CArmy* defender = RaiseUnit<CArmy>(brennish, *state.FindProvince(ICON_PROVINCE), {"FRA_Line_Infantry_Brigade_1805"}, "Brennish Army");
	auto battle = std::make_unique<CLandCombat>();
	battle->SetLocation(state.FindProvince(ICON_PROVINCE));
	battle->CreateSides();
	battle->AddAttackingUnit(m_Army);
	battle->AddDefendingUnit(defender);
	const CPointF& units = Map().GetPositions(ICON_PROVINCE).GetPosition(CProvincePositions::POINT_UNITS);
	LookAt(units.GetX(), 90.0f, units.GetY());
	EXPECT_TRUE(MatchesReference(DrawPolitical(true), TEST_DATA_DIR "/sample_map_combat_icon.png"));
	int combatIcons = 0;
	for (const CMapIcons::SMapIconEntry& entry : m_Map->GetMapIcons()->GetIcons())
		combatIcons += entry.icon->GetWindowType().GetName() == "combat_mapicon" ? 1 : 0;
	EXPECT_EQ(combatIcons, 1);
}

// A click on the army's icon hands the army, a map object, to the selection.
TEST_F(MapLabelPixels, AClickOnAnArmysIconSelectsIt)
{
	SetUpIcons();
	const CPointF& units = Map().GetPositions(ICON_PROVINCE).GetPosition(CProvincePositions::POINT_UNITS);
	LookAt(units.GetX(), 160.0f, units.GetY());
	DrawPolitical(true);
	const CMapIcons& icons = *m_Map->GetMapIcons();
	// The army's icon is the one whose tooltip names it.
	CFixedWindow* armyIcon = nullptr;
	for (const CMapIcons::SMapIconEntry& entry : icons.GetIcons())
	{
		std::string title;
		std::string description;
		CGuiObject* background = FindElement(*entry.icon, "unit_panel_bg");
		if (background != nullptr && icons.BuildMapIconTooltip(*background, title, description) && title == m_Army->GetName())
			armyIcon = entry.icon;
	}
	ASSERT_NE(armyIcon, nullptr);
	const auto* holder = dynamic_cast<const CGuiControl*>(FindElement(*armyIcon, "holder_shield"));
	ASSERT_NE(holder, nullptr);
	const auto* shield = dynamic_cast<const CMaskedShieldObject*>(holder->GetSpriteObject());
	ASSERT_NE(shield, nullptr);
	EXPECT_EQ(shield->GetCountryIndex(), m_Army->GetCountry().GetIndex()) << "the owner's flag";
	m_Map->GetMapIcons()->OnUnitIconClick(FindElement(*armyIcon, "unit_panel_bg"));
	ASSERT_EQ(m_Selection.GetCount(), 1);
	EXPECT_EQ(m_Selection.GetHead()->m_Value, static_cast<CTooltipSource*>(m_Army));
}

// Player names come from other machines: the names over their lands leave out inline codes. Countries of the computer
// get no player name; every province of a group shares its key.
TEST_F(MapLabelPixels, PlayerNamesOverTheirLandsLeaveOutInlineCodes)
{
	CGameState& state = *CGameState::GetInstance();
	const CCountryTag france = CountryDatabase::GetInstance()->FindTag("FRA");
	CPlayerInfo anna("\xA7RAnna\xA7!", 2);
	anna.SetTag(france);
	state.AddPlayer(anna);
	state.SetController(france, france.GetIndex(), CGameState::CONTROLLER_REMOTE_PLAYER);
	const std::vector<SMapLabelEntry> players = CMapLabels::CollectNameEntries(CMapLabels::LABEL_PLAYERS);
	ASSERT_FALSE(players.empty());
	for (const SMapLabelEntry& entry : players)
	{
		EXPECT_EQ(entry.text, "RAnna!") << "the bytes that open codes are gone, the rest reads as typed";
		EXPECT_EQ(Map().GetProvince(entry.province)->GetOwner(), france);
	}
	const std::vector<SMapLabelEntry> countries = CMapLabels::CollectNameEntries(CMapLabels::LABEL_COUNTRIES);
	const auto of307 = std::find_if(countries.begin(), countries.end(), [](const SMapLabelEntry& e) { return e.province == 307; });
	ASSERT_NE(of307, countries.end());
	EXPECT_EQ(of307->text, france.GetName());
	m_Map->SetMapMode(CMapLabels::LABEL_PLAYERS);
	EXPECT_FALSE(m_Map->GetLabels().GetNameLabels().empty());
}
