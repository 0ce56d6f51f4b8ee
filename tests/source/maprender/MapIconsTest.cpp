// The icons over the map: placed at their point's projection, removed behind the eye or too far and made again,
// kept one pixel over the screen's edge; stacks, rally point strips and their tooltips; clicks that select units
// and cycle through a stack; the wheel over an icon stays with the interface.
#include "../military/MovementWorld.h"
#include "../application/MountedFolder.h"

#include "core/NullMouse.h"
#include "country/RallyPoint.h"
#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "graphics/RecordingRenderSystem.h"
#include "graphics/RenderTypes.h"
#include "gui/DeclaredControls.h"
#include "gui/Icon.h"
#include "maprender/ProvinceGraphics.h"
#include "military/CombatFlank.h"
#include "military/CombatSide.h"
#include "military/LandCombat.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "gui/GuiStartUp.h"
#include "gui/TextBox.h"
#include "gui/WindowRoot.h"
#include "gui/WindowType.h"
#include "map/MapSelection.h"
#include "maprender/MapIcons.h"
#include "script/GraphicsSettings.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

#include <fstream>
#include <iterator>
#include <memory>

namespace
{
// Fixture with a world of armies and provinces, a graphics object on the recording device and the
// interface built over it. The camera stays fixed, so a test can work out with ScreenOf where an
// icon has to land and compare whole pixels.
class MapIconsTest : public CMovementWorld
{
protected:
	// Width and height alike, to agree with the aspect of 1.0 given to the camera. ScreenOf scales
	// by this value, so it has to stay the size set in the graphics settings.
	static constexpr int ICON_SCREEN = 256;

	// The steps build on each other: the render system has to be installed before the graphics
	// object is made on it, the GUI types registered and read before they are resolved, and all of
	// that done before CMapIcons makes windows of those types.
	void SetUp() override
	{
		CMovementWorld::SetUp();
		// The rally point texts are single letters, so that the test of the strip's description
		// can spell out the whole expected string.
		CTextDatabase::Create(Texts() + MilitaryTexts() + MovementTexts() +
				"RALLYPOINT_LAND;L;\nRALLYPOINT_NAVAL;N;\nRALLYPOINT_MERGE;M;\n",
			1);
		SetRenderSystem(new CRecordingRenderSystem());
		m_Settings.SetFullScreen(false);
		m_Settings.SetSize(ICON_SCREEN, ICON_SCREEN);
		m_Graphics = std::make_unique<CGraphics>(nullptr, m_Settings);
		RegisterGuiTypes();
		m_Gui = std::make_unique<CGuiManager>(*m_Graphics);
		// The windows come from the game's own definition file, not from a copy made for the test.
		// The element names looked up below, odd spellings included, have to match the names in
		// it.
		std::ifstream file(TALVORA_DATA_DIR "/interface/mapicons.gui", std::ios::binary);
		const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
		CScriptReader reader(new CTextLexer(text, "mapicons.gui"), "mapicons.gui", true);
		m_Gui->ReadTypes(reader);
		m_Gui->ResolveTypes();
		m_Icons = std::make_unique<CMapIcons>(*m_Gui, m_Selection);
		// The tests tell own units from foreign ones by this tag: armies of FRA can be selected by
		// a click, those of VAL cannot.
		CGameState::GetInstance()->SetPlayerTag(Tag(FRA));
		// Looking down onto the map from above (10, 50, 10).
		m_Camera.SetEye(SVector3{10.0f, 50.0f, 0.0f});
		// The eye stands at z = 0 and looks at (10, 0, 10), so that point falls in the middle of
		// the screen. A point of the ground with a greater z lies farther away and higher up on
		// the screen.
		m_Camera.SetLookAt(SVector3{10.0f, 0.0f, 10.0f});
		m_Camera.SetProjectionMode(false, 0.785f, 1.0f);
		// Comes after the eye, the target and the projection are set, because ScreenOf and the
		// icons work from the combined matrix.
		m_Camera.UpdateViewProjection();
	}

	// Taken down in the reverse order of SetUp. The selection lets go of its armies while the
	// world still holds them, the icons go before the interface they hang in, and the graphics
	// object goes before its render system.
	void TearDown() override
	{
		m_Selection.Clear();
		m_Icons.reset();
		m_Gui.reset();
		m_Graphics.reset();
		DestroyRenderSystem();
		CMovementWorld::TearDown();
	}

	// The screen point of the map point.
	SPoint ScreenOf(const SVector3& point) const
	{
		// Dividing by w gives -1 to 1 across the screen, which is then scaled to pixels: 0 becomes
		// 128. The y is negated because screen rows count downwards. The point has to lie in front
		// of the eye, as the sign of w is not looked at.
		const SVector4 clip = TransformVector4(SVector4{point.x, point.y, point.z, 1.0f}, m_Camera.GetViewProjectionMatrix());
		return SPoint{static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * ICON_SCREEN), static_cast<int>((clip.y / clip.w * -0.5f + 0.5f) * ICON_SCREEN)};
	}

	// The map point whose icon's left edge lies dx pixels right of the screen's right edge.
	SVector3 PointPast(int dx)
	{
		// Walks right in steps far smaller than a pixel, so the first match lies on the pixel
		// asked for and not beyond it. The icon is 64 wide and centred on its point, hence the 32:
		// for dx = -1 the left edge comes to 255, the last column of the screen.
		for (float x = 10.0f; x < 200.0f; x += 0.01f)
		{
			const SVector3 point{x, 0.0f, 10.0f};
			if (ScreenOf(point).x - 32 >= ICON_SCREEN + dx)
				return point;
		}
		return {};
	}

	// The icons' text boxes read their effect from the data folder.
	CMountedFolder m_Data{TALVORA_DATA_DIR};
	CGraphicsSettings m_Settings;
	std::unique_ptr<CGraphics> m_Graphics;
	std::unique_ptr<CGuiManager> m_Gui;
	std::unique_ptr<CMapIcons> m_Icons;
	// The icons work on this very object, as the click tests read their results from it. It is
	// declared after them and so would be destroyed first, which is why TearDown resets the icons
	// explicitly.
	CMapSelection m_Selection;
	CCamera m_Camera{false, 0.785f, 1.0f, 5.0f, 400.0f};
};

// One icon pointer runs through all the cases. PlaceMapIcon takes it by reference, sets it to null
// when it removes the icon and makes a new one when it finds null, so the order of the cases
// matters: each hidden place follows a shown one.
TEST_F(MapIconsTest, AnIconBehindTheEyeOrTooFarIsRemovedAndMadeAgainWhenItComesBack)
{
	CArmy* army = RaiseArmy(FRA, 1);
	CFixedWindow* icon = nullptr;
	// The view direction is (0, -50, 10). From the eye to (10, 100, -50) is (0, 50, -50), whose
	// product with it is -3000: behind. To (10, -5000, 5000) it is (0, -5050, 5000), which gives
	// 302500: in front, but thousands of units away.
	struct
	{
		const char* where;
		SVector3 point;
		bool shown;
	} cases[] = {
		{"in view", {10.0f, 0.0f, 10.0f}, true},
		{"behind the eye", {10.0f, 100.0f, -50.0f}, false},
		{"back in view", {10.0f, 0.0f, 12.0f}, true},
		{"past the depth", {10.0f, -5000.0f, 5000.0f}, false},
		{"in view again", {10.0f, 0.0f, 10.0f}, true},
	};
	for (const auto& c : cases)
	{
		// Empties the list of the frame's icons. Without it the list would still hold the icons of
		// earlier cases, and its size would not tell whether this one was added.
		m_Icons->BeginFrame();
		EXPECT_EQ(m_Icons->PlaceMapIcon(icon, army, nullptr, "unit_mapicon", c.point, 0.0f, m_Camera, CMapIcons::UNIT_MAX_DEPTH), c.shown)
			<< c.where;
		EXPECT_EQ(icon != nullptr, c.shown) << c.where;
		EXPECT_EQ(m_Icons->GetIcons().size(), c.shown ? 1u : 0u) << c.where;
	}
	// A null object removes the icon wherever its point lies. The tests below use the same call to
	// give up their icons before the pointers to them go out of scope.
	m_Icons->PlaceMapIcon(icon, nullptr, nullptr, "unit_mapicon", {}, 0.0f, m_Camera, 1.0f);
	EXPECT_EQ(icon, nullptr) << "no object, no icon";
}

TEST_F(MapIconsTest, AnIconOnePixelOverTheScreensEdgeStaysAndOneWhollyOutsideHides)
{
	CArmy* army = RaiseArmy(FRA, 1);
	CFixedWindow* icon = nullptr;
	// The left edge is on column 255, so a single column of the icon is still seen. The final 1.0
	// is a depth limit but not a distance in map units, since the eye is 50 units above this point
	// and the icon shows all the same.
	EXPECT_TRUE(m_Icons->PlaceMapIcon(icon, army, nullptr, "unit_mapicon", PointPast(-1), 0.0f, m_Camera, 1.0f));
	EXPECT_TRUE(icon->IsVisible());
	// Here the left edge is at 258, past the last column. Unlike a point behind the eye, this one
	// leaves the window in being and only hides it, so the pointer stays valid although the call
	// returns false.
	EXPECT_FALSE(m_Icons->PlaceMapIcon(icon, army, nullptr, "unit_mapicon", PointPast(2), 0.0f, m_Camera, 1.0f));
	ASSERT_NE(icon, nullptr) << "kept, hidden";
	EXPECT_FALSE(icon->IsVisible());
}

TEST_F(MapIconsTest, TheFramesIconsAreSortedFarthestFirst)
{
	CArmy* near = RaiseArmy(FRA, 1);
	CArmy* far = RaiseArmy(FRA, 1);
	CFixedWindow* nearIcon = nullptr;
	CFixedWindow* farIcon = nullptr;
	m_Icons->BeginFrame();
	// The near icon is placed first on purpose: the list then starts in the wrong order, and the
	// test can pass only if SortIcons turns it round.
	m_Icons->PlaceMapIcon(nearIcon, near, nullptr, "unit_mapicon", SVector3{10.0f, 0.0f, 5.0f}, 0.0f, m_Camera, 1.0f);
	m_Icons->PlaceMapIcon(farIcon, far, nullptr, "unit_mapicon", SVector3{10.0f, 0.0f, 30.0f}, 0.0f, m_Camera, 1.0f);
	m_Icons->SortIcons();
	ASSERT_EQ(m_Icons->GetIcons().size(), 2u);
	EXPECT_EQ(m_Icons->GetIcons()[0].icon, farIcon);
	EXPECT_EQ(m_Icons->GetIcons()[1].icon, nearIcon) << "the nearest is drawn last";
}

// Counters at one place stack downwards a counter's height apart, the first keeping its place; a counter on a box kept
// clear (an alert icon) moves below it; a city's icon keeps its place and the counter on it makes way.
TEST_F(MapIconsTest, CountersMoveAsideFromEachOtherTheCitiesAndTheBoxesKeptClear)
{
	// The camera looks straight at this point, so it projects to about (128, 128). That puts a
	// counter's left edge at about 96 and its top at about 112.
	const SVector3 point{10.0f, 0.0f, 10.0f};
	const SPoint at = ScreenOf(point);
	const int left = at.x - 32;
	const int top = at.y - 16;
	// A counter is 32 high, so two of them a step apart leave exactly COUNTER_GAP free between
	// them.
	const int step = 32 + CMapIcons::COUNTER_GAP;
	// The tops are listed in the order in which the counters are placed. Counters move by whole
	// steps: the alert's box ends at top + 30, yet the counter goes to top + step, not to the edge
	// of the box.
	const struct
	{
		const char* name;
		int counters;
		bool city;
		std::vector<SRect> keptClear;
		std::vector<int> tops;
	} cases[] = {
		{"a lone counter", 1, false, {}, {top}},
		{"three counters at one place", 3, false, {}, {top, top + step, top + 2 * step}},
		{"a counter on an alert", 1, false, {SRect{left - 4, top - 4, left + 40, top + 30}}, {top + step}},
		{"a counter on a city's name", 1, true, {}, {top + step}},
	};
	for (const auto& c : cases)
	{
		// Null pointers make UpdateUnitIcon create the windows, so each case starts with counters
		// that have no earlier place.
		std::vector<CFixedWindow*> icons(static_cast<size_t>(c.counters), nullptr);
		CFixedWindow* city = nullptr;
		m_Icons->BeginFrame();
		// PlaceMapIcon gets the address of the case record as its object. It counts here only as
		// something that is not null, as the kind of window is named by the next argument but one.
		if (c.city)
			ASSERT_TRUE(m_Icons->PlaceMapIcon(city, &c, nullptr, "city_mapicon", SVector3{point.x, point.y, point.z}, 0.0f, m_Camera, 1.0f));
		// Each counter stands for an army of its own at the same point. The order of these calls
		// decides who keeps the place and who moves down.
		for (CFixedWindow*& icon : icons)
			m_Icons->UpdateUnitIcon(icon, RaiseArmy(FRA, 1), 1000, nullptr, point, m_Camera);
		// Has to follow the placing of all icons of the frame, because it shifts them against each
		// other and against the boxes given.
		m_Icons->SpreadIcons(c.keptClear);
		for (size_t k = 0; k < icons.size(); ++k)
		{
			ASSERT_NE(icons[k], nullptr) << c.name;
			EXPECT_EQ(icons[k]->GetPosition().x, left) << c.name << " " << k;
			EXPECT_EQ(icons[k]->GetPosition().y, c.tops[k]) << c.name << " " << k;
		}
		if (city != nullptr)
			EXPECT_EQ(city->GetPosition().y, at.y - 8) << "the city keeps its place";
		// Removes the windows before the vector that points to them goes, so that nothing of this
		// case is in the way of the next one.
		for (CFixedWindow*& icon : icons)
			m_Icons->UpdateUnitIcon(icon, nullptr, 0, nullptr, point, m_Camera);
		m_Icons->PlaceMapIcon(city, nullptr, nullptr, "city_mapicon", {}, 0.0f, m_Camera, 1.0f);
	}
}

// The icons are placed at their points each frame: a spread kept from the frame before moves the counters aside
// again, and a counter moved to a free place goes back to its point.
TEST_F(MapIconsTest, CountersStayApartFrameAfterFrameAndFollowTheirPoints)
{
	const SVector3 point{10.0f, 0.0f, 10.0f};
	const SPoint at = ScreenOf(point);
	const int top = at.y - 16;
	const int step = 32 + CMapIcons::COUNTER_GAP;
	std::vector<CArmy*> armies = {RaiseArmy(FRA, 1), RaiseArmy(FRA, 1)};
	std::vector<CFixedWindow*> icons(2, nullptr);
	// One frame as the map runs it: start the list, put both counters at their points, then spread
	// them. The pointers live outside, so the same windows are used again in each frame.
	const auto frame = [&](const SVector3& second) {
		m_Icons->BeginFrame();
		m_Icons->UpdateUnitIcon(icons[0], armies[0], 1000, nullptr, point, m_Camera);
		m_Icons->UpdateUnitIcon(icons[1], armies[1], 1000, nullptr, second, m_Camera);
		m_Icons->SpreadIcons({});
	};
	// The expected places are the same in all three frames. A shift that added up from frame to
	// frame would show as top + 2 * step in the second.
	for (int k = 0; k < 3; ++k)
	{
		frame(point);
		EXPECT_EQ(icons[0]->GetPosition().y, top) << "frame " << k;
		EXPECT_EQ(icons[1]->GetPosition().y, top + step) << "frame " << k;
		// The list entry carries the place too, with y in the upper 16 bits; the cast to int16_t
		// brings back the sign of a y above the screen. Spreading has to change the entry together
		// with the window. The list is not sorted here, so entry 1 is still the second counter.
		EXPECT_EQ(static_cast<int16_t>(m_Icons->GetIcons()[1].position >> 16), top + step) << "frame " << k;
	}
	// At z = 30 the point lies more than a counter's height above the first one on the screen, so
	// the two no longer overlap.
	const SVector3 apart{10.0f, 0.0f, 30.0f};
	frame(apart);
	EXPECT_EQ(icons[1]->GetPosition().y, ScreenOf(apart).y - 16) << "a counter with room stays at its point";
	for (CFixedWindow*& icon : icons)
		m_Icons->UpdateUnitIcon(icon, nullptr, 0, nullptr, point, m_Camera);
}

// Icons hang under their own layer at the bottom of the interface: a window of the interface, made before them and
// brought forward by nothing, still draws over them after they are sorted to the front of their layer.
TEST_F(MapIconsTest, EveryInterfaceWindowDrawsOverTheIcons)
{
	// The same window type as the icon's, but made by the interface directly, so the two differ
	// only in the parent they hang under.
	CFixedWindow* window = m_Gui->CreateWindow("unit_mapicon");
	ASSERT_NE(window, nullptr);
	CArmy* army = RaiseArmy(FRA, 1);
	CFixedWindow* icon = nullptr;
	m_Icons->BeginFrame();
	ASSERT_TRUE(m_Icons->PlaceMapIcon(icon, army, nullptr, "unit_mapicon", SVector3{10.0f, 0.0f, 5.0f}, 0.0f, m_Camera, 1.0f));
	m_Icons->SortIcons();
	// The icon's root hangs under the icons' layer, and the layer hangs where the interface's
	// windows do. SortIcons can thus reorder icons among themselves without lifting them over a
	// window.
	const CRenderObject* layer = icon->GetRoot().GetParent();
	ASSERT_NE(layer, nullptr);
	EXPECT_EQ(layer->GetParent(), window->GetRoot().GetParent()) << "the layer lies in the interface beside the windows";
	// Siblings are drawn in list order, so the one with the smaller index lies underneath. The
	// walk notes the index of the layer and that of the window.
	int order = 0;
	int layerAt = -1;
	int windowAt = -1;
	for (const CRenderObject* node = layer->GetParent()->GetFirstChild(); node != nullptr; node = node->GetNext(), ++order)
	{
		layerAt = node == layer ? order : layerAt;
		windowAt = node == &window->GetRoot() ? order : windowAt;
	}
	EXPECT_LT(layerAt, windowAt);
	// The test asked for this window itself, so it has to give it back while the interface still
	// exists; TearDown takes down only the icons and the interface.
	window->Release();
}

TEST_F(MapIconsTest, AStackShowsUpToSixGroupIconsTheSixthForTheRest)
{
	// A place holding -1 names no selected group icon.
	const std::array<int, 5> none = {-1, -1, -1, -1, -1};
	// Units fill the places kind by kind. Counts of 3, 0, 1 and 4 give 1, 1, 1, 3, 4 for the first
	// five units, and the three left over share frame 6. In the last case selected names place 1,
	// counted from zero, and that place goes from frame 1 to 5 while its neighbours keep theirs.
	struct
	{
		std::array<int, 4> counts;
		int stack;
		std::array<int, 5> selected;
		std::array<int, 6> frames;
	} cases[] = {
		{{1, 0, 0, 0}, 0, none, {0, 0, 0, 0, 0, 0}},
		{{3, 0, 1, 4}, 8, none, {1, 1, 1, 3, 4, 6}},
		{{2, 1, 0, 0}, 3, {1, -1, -1, -1, -1}, {1, 5, 2, 0, 0, 0}},
	};
	for (const auto& c : cases)
		EXPECT_EQ(CMapIcons::UnitGroupFrames(c.counts, c.stack, c.selected), c.frames) << c.stack;
}

// The icon stands for the units of its display state alone: a marching army has its own icon, outside the stack of
// those standing still.
TEST_F(MapIconsTest, AStackCountsOnlyTheUnitsOfTheIconsDisplayState)
{
	CArmy* standing = RaiseArmy(FRA, 1);
	RaiseArmy(FRA, 1);
	CArmy* marching = RaiseArmy(FRA, 1);
	marching->SetPath(Path({5}), true);
	// The test means something only if the two states differ; were they the same, all three armies
	// would belong to one stack.
	ASSERT_NE(CProvinceGraphics::GetUnitDisplayState(*marching), CProvinceGraphics::GetUnitDisplayState(*standing));
	// Makes a fresh icon for the unit, counts the group icons that are visible and removes the
	// icon again, so the two calls below do not affect each other. The elements are numbered from
	// 1.
	const auto groupIconsShown = [&](const CUnit& unit) {
		CFixedWindow* icon = nullptr;
		m_Icons->UpdateUnitIcon(icon, &unit, unit.GetTotalStrengthInt(), nullptr, SVector3{10.0f, 0.0f, 10.0f}, m_Camera);
		int shown = 0;
		for (int k = 1; icon != nullptr && k <= CMapIcons::GROUP_ICONS; ++k)
			shown += FindElement(*icon, "unitgroup_icon_" + std::to_string(k))->IsVisible() ? 1 : 0;
		m_Icons->UpdateUnitIcon(icon, nullptr, 0, nullptr, SVector3{}, m_Camera);
		return shown;
	};
	// The standing army and the second one raised beside it make two; the marching one is left out
	// although it was raised in the same province.
	EXPECT_EQ(groupIconsShown(*standing), 2);
	EXPECT_EQ(groupIconsShown(*marching), 0) << "a stack of one";
}

TEST_F(MapIconsTest, TheMoraleBarFillsWithTheMoraleAgainstItsMaximum)
{
	// The bar shows whole percent: 3 of 4 is 75, and 0.999 of 3 is 33.3, shown as 33. More than
	// the maximum stops at 100, and a maximum of zero gives 0 instead of a division by it.
	struct
	{
		float morale, maximum;
		int progress;
	} cases[] = {{3.0, 4.0, 75}, {4.0, 4.0, 100}, {5.0, 4.0, 100}, {0.0, 4.0, 0}, {2.0, 0.0, 0}, {0.999, 3.0, 33}};
	for (const auto& c : cases)
		EXPECT_EQ(CMapIcons::MoraleBarProgress(CFixedPoint::FromReal(c.morale), CFixedPoint::FromReal(c.maximum)), c.progress)
			<< c.morale << " of " << c.maximum;
	CArmy* army = RaiseArmy(FRA, 1);
	CFixedWindow* icon = nullptr;
	m_Icons->UpdateUnitIcon(icon, army, army->GetTotalStrengthInt(), nullptr, SVector3{10.0f, 0.0f, 10.0f}, m_Camera);
	ASSERT_NE(icon, nullptr);
	auto* bar = dynamic_cast<CIcon*>(FindElement(*icon, "unit_panel_moral_bar"));
	ASSERT_NE(bar, nullptr);
	// The percentage is used directly as the frame number of the bar's picture.
	EXPECT_EQ(bar->GetFrame(), CMapIcons::MoraleBarProgress(army->GetMorale(), army->GetMaxMorale()));
}

// A battle's icon shows each side's flanks that hold units and names the attacker in its tooltip.
TEST_F(MapIconsTest, ACombatsIconShowsBothSidesFlanksAndNamesTheAttacker)
{
	CArmy* attacker = RaiseArmy(FRA, 1);
	CArmy* defender = RaiseArmy(VAL, 1);
	// The battle is put together by hand. CreateSides comes before the units are added, since they
	// join the sides it makes.
	auto battle = std::make_unique<CLandCombat>();
	battle->SetLocation(attacker->GetLocation());
	battle->CreateSides();
	battle->AddAttackingUnit(attacker);
	battle->AddDefendingUnit(defender);
	CFixedWindow* icon = nullptr;
	m_Icons->UpdateCombatIcon(icon, battle.get(), nullptr, SVector3{10.0f, 0.0f, 10.0f}, m_Camera);
	ASSERT_NE(icon, nullptr);
	EXPECT_EQ(icon->GetWindowType().GetName(), "combat_mapicon");
	int flanksHeld = 0;
	int flanksShown = 0;
	for (const auto& [side, prefix] : {std::pair{battle->GetAttacker(), "attackar_"}, std::pair{battle->GetDefender(), "defender_"}})
	{
		// The flank indices do not run from left to right: 0 is the centre, 1 the left and 2 the
		// right.
		const std::pair<int, const char*> flanks[] = {{1, "left_flank"}, {0, "center"}, {2, "right_flank"}};
		for (const auto& [index, name] : flanks)
		{
			const CCombatFlank& flank = side->GetFlank(index);
			flanksHeld += flank.GetNumEntries() > 0 ? 1 : 0;
			// Frame 0 means an empty flank. The phase is moved up by one so that phase 0 of a
			// flank with units can be told from it.
			const int frame = CMapIcons::FlankStatusFrame(flank);
			EXPECT_EQ(frame, flank.GetNumEntries() > 0 ? flank.GetPhase() + 1 : 0) << prefix << name;
			flanksShown += FindElement(*icon, std::string(prefix) + "combat_status_" + name)->IsVisible() ? 1 : 0;
		}
	}
	// Guards the comparison that follows, which would also hold if no flank were filled and none
	// shown.
	EXPECT_GE(flanksHeld, 2) << "each side holds a flank";
	EXPECT_EQ(flanksShown, flanksHeld);
	std::string title;
	std::string description;
	// Asked over an element of the defender, and the title still names the attacker.
	EXPECT_TRUE(m_Icons->BuildMapIconTooltip(*FindElement(*icon, "defender_unit_strength"), title, description));
	EXPECT_EQ(title, attacker->GetName());
	// The icon is given up while the battle it stands for still exists.
	m_Icons->UpdateCombatIcon(icon, nullptr, nullptr, SVector3{}, m_Camera);
	EXPECT_EQ(icon, nullptr);
}

TEST_F(MapIconsTest, TheRallyPointStripShowsBothKindsAndWhichOnesMerge)
{
	// Frames 1 to 3 are land, naval and both; with all of them merging they become 4 to 6. Where
	// both kinds are present and only one merges, 7 is for land and 8 for naval.
	struct
	{
		bool land, naval, landMerge, navalMerge;
		int frame;
	} cases[] = {
		{false, false, false, false, 0}, {true, false, false, false, 1}, {false, true, false, false, 2}, {true, true, false, false, 3},
		{true, false, true, false, 4}, {false, true, false, true, 5}, {true, true, true, true, 6}, {true, true, true, false, 7},
		{true, true, false, true, 8},
	};
	for (const auto& c : cases)
		EXPECT_EQ(CMapIcons::RallyPointFrame(c.land, c.naval, c.landMerge, c.navalMerge), c.frame) << c.frame;
	// The second argument picks the naval point and the third makes it merge. Province 4 so gets a
	// plain land point and a merging naval one, which is frame 8.
	Country(FRA)->SetRallyPoint(4, false, false);
	Country(FRA)->SetRallyPoint(4, true, true);
	EXPECT_EQ(CMapIcons::RallyPointFrameAt(Country(FRA), 4), 8);
	// The letters are the texts given in SetUp. The M comes after the N because only the naval
	// point merges.
	EXPECT_EQ(CMapIcons::RallyPointDescription(8), "\xA7YL\nN\xA7!M");
	EXPECT_EQ(CMapIcons::RallyPointDescription(0), "");
}

TEST_F(MapIconsTest, AClickOnAUnitsIconHandsTheUnitToTheSelection)
{
	CArmy* army = RaiseArmy(FRA, 1);
	CFixedWindow* icon = nullptr;
	m_Icons->UpdateUnitIcon(icon, army, army->GetTotalStrengthInt(), nullptr, SVector3{10.0f, 0.0f, 10.0f}, m_Camera);
	ASSERT_NE(icon, nullptr);
	CGuiObject* background = FindElement(*icon, "unit_panel_bg");
	ASSERT_NE(background, nullptr);
	// The handler is given the element that was clicked, not the icon, and finds the unit from
	// there. BuildMapIconTooltip below works from the same element.
	m_Icons->OnUnitIconClick(background);
	ASSERT_EQ(m_Selection.GetCount(), 1);
	CTooltipSource* selected = m_Selection.GetHead()->m_Value;
	// The list holds pointers to the base class, so the army is converted before the addresses are
	// compared.
	EXPECT_EQ(selected, static_cast<CTooltipSource*>(army));
	std::string title;
	std::string description;
	EXPECT_TRUE(m_Icons->BuildMapIconTooltip(*background, title, description));
	EXPECT_EQ(title, army->GetName());
}

TEST_F(MapIconsTest, ClickingTheOnlySelectedUnitCyclesToTheOtherAndBack)
{
	CArmy* first = RaiseArmy(FRA, 1);
	CArmy* second = RaiseArmy(FRA, 1);
	// A foreign army in the same province: the cycle must pass over it and go back to the first.
	RaiseArmy(VAL, 1);
	m_Icons->ClickUnit(*first);
	ASSERT_TRUE(first->IsSelected());
	m_Icons->ClickUnit(*first);
	EXPECT_TRUE(second->IsSelected());
	EXPECT_FALSE(first->IsSelected());
	m_Icons->ClickUnit(*second);
	EXPECT_TRUE(first->IsSelected());
	EXPECT_EQ(m_Selection.GetCount(), 1);
	// From here two units are selected, and a click means something else: it takes the clicked
	// unit out of the selection and does not move on to the next.
	m_Selection.Select(second);
	m_Icons->ClickUnit(*second);
	EXPECT_FALSE(second->IsSelected()) << "one of several selected leaves the selection";
	EXPECT_TRUE(first->IsSelected());
}

TEST_F(MapIconsTest, TheWheelOverAnIconStaysWithTheInterface)
{
	CArmy* army = RaiseArmy(FRA, 1);
	CFixedWindow* icon = nullptr;
	m_Icons->UpdateUnitIcon(icon, army, army->GetTotalStrengthInt(), nullptr, SVector3{10.0f, 0.0f, 10.0f}, m_Camera);
	ASSERT_NE(icon, nullptr);
	// A mouse event, not a key. HandleInput reports through m_handled that the interface has used
	// the event, which keeps it from the map behind the icon.
	CInputEvent wheel;
	wheel.m_isKey = 0;
	wheel.m_button = CInputEvent::BUTTON_WHEEL;
	CNullMouse mouse;
	icon->HandleInput(wheel, &mouse);
	EXPECT_TRUE(wheel.m_handled) << "the camera does not zoom";
}
}

namespace
{
// A city's tooltip tells of an army hidden behind its walls; a click on the city selects that army of the player.
TEST_F(MapIconsTest, ACityIconTellsOfAndSelectsTheArmyHiddenBehindItsWalls)
{
	// Replaces the texts made in SetUp, adding the one that the tooltip shows for a hidden army.
	CTextDatabase::Create(Texts() + MilitaryTexts() + MovementTexts() + "CITY_ICON_GARRISON;Garrisoned;\n", 1);
	Province(1)->SetCity(true, false);
	CFixedWindow* icon = nullptr;
	m_Icons->UpdateCityIcon(icon, Province(1), nullptr, SVector3{10.0f, 0.0f, 10.0f}, m_Camera);
	ASSERT_NE(icon, nullptr);
	CGuiObject* plate = FindElement(*icon, "city_panel_bg");
	ASSERT_NE(plate, nullptr);
	std::string title;
	std::string description;
	ASSERT_TRUE(m_Icons->BuildMapIconTooltip(*plate, title, description));
	// No army is hidden in the province yet, so there is nothing to tell. The icon is not updated
	// between the two tooltips: the second one is built from the province as it is by then.
	EXPECT_EQ(description, "");
	CArmy* army = RaiseArmy(FRA, 1);
	army->SetHidden(true);
	ASSERT_TRUE(m_Icons->BuildMapIconTooltip(*plate, title, description));
	EXPECT_EQ(description, "Garrisoned");
	m_Icons->OnCityIconClick(plate);
	ASSERT_EQ(m_Selection.GetCount(), 1);
	EXPECT_EQ(m_Selection.GetHead()->m_Value, static_cast<CTooltipSource*>(army));
	// The army still stands in the province but is no longer hidden, so the next click goes to the
	// city. The count stays at 1 because the province takes the army's place in the selection.
	army->SetHidden(false);
	m_Icons->OnCityIconClick(plate);
	ASSERT_EQ(m_Selection.GetCount(), 1);
	EXPECT_EQ(m_Selection.GetHead()->m_Value, static_cast<CTooltipSource*>(Province(1))) << "without one, the city itself";
}
}

// Every counter gives its men or ships in one form: whole below a thousand, then one decimal and a suffix, for
// armies and navies alike.
TEST_F(MapIconsTest, EveryCounterWritesItsStrengthInOneForm)
{
	CArmy* army = RaiseArmy(FRA, 1);
	CNavy* navy = RaiseNavy(FRA);
	// The strength is passed beside the unit, so one army can be shown with different numbers.
	// 12345 is 12.345 thousand and is written with one decimal as 12.3k, while 927 stays whole.
	const struct
	{
		const CUnit* unit;
		int strength;
		const char* text;
	} cases[] = {
		{army, 91, "91"}, {army, 927, "927"}, {army, 2500, "2.5k"}, {army, 12345, "12.3k"}, {navy, 842, "842"}, {navy, 1500, "1.5k"},
	};
	for (const auto& c : cases)
	{
		// A new icon for each case, so no text can be left over from the case before.
		CFixedWindow* icon = nullptr;
		m_Icons->UpdateUnitIcon(icon, c.unit, c.strength, nullptr, SVector3{10.0f, 0.0f, 10.0f}, m_Camera);
		ASSERT_NE(icon, nullptr);
		const auto* text = dynamic_cast<const CTextBox*>(FindElement(*icon, "unit_strenght"));
		ASSERT_NE(text, nullptr);
		EXPECT_EQ(text->GetText(), c.text) << c.strength;
		m_Icons->UpdateUnitIcon(icon, nullptr, 0, nullptr, SVector3{}, m_Camera);
	}
}

// A right click on a counter, an enemy's as the player's own, is one on the province its unit stands in.
TEST_F(MapIconsTest, ARightClickOnACounterIsOneOnItsUnitsProvince)
{
	CArmy* enemy = RaiseArmy(VAL, 4);
	CFixedWindow* icon = nullptr;
	m_Icons->UpdateUnitIcon(icon, enemy, enemy->GetTotalStrengthInt(), nullptr, SVector3{10.0f, 0.0f, 10.0f}, m_Camera);
	ASSERT_NE(icon, nullptr);
	std::vector<const CProvince*> clicked;
	// The callback refers to the local vector while the icons live on until TearDown, so no right
	// click may be sent once the test's body has ended.
	m_Icons->SetProvinceRightClick([&clicked](CProvince& province) { clicked.push_back(&province); });
	// The background and the shield are separate elements; a right click on either has to lead to
	// the same unit and its province.
	for (const char* element : {"unit_panel_bg", "holder_shield"})
	{
		CGuiObject* part = FindElement(*icon, element);
		ASSERT_NE(part, nullptr) << element;
		m_Icons->OnUnitIconRightClick(part);
	}
	EXPECT_EQ(clicked, (std::vector<const CProvince*>{Province(4), Province(4)}));
	EXPECT_EQ(m_Selection.GetCount(), 0) << "the selection stays as it was";
}

// A right click on a city's icon is one on its province, as on a counter: a squadron sent at a coastal fort gets
// its order (or its refusal) instead of the click being lost on the icon.
TEST_F(MapIconsTest, ARightClickOnACityIconIsOneOnItsProvince)
{
	CTextDatabase::Create(Texts() + MilitaryTexts() + MovementTexts() + "CITY_ICON_GARRISON;Garrisoned;\n", 1);
	Province(1)->SetCity(true, false);
	CFixedWindow* icon = nullptr;
	m_Icons->UpdateCityIcon(icon, Province(1), nullptr, SVector3{10.0f, 0.0f, 10.0f}, m_Camera);
	ASSERT_NE(icon, nullptr);
	std::vector<const CProvince*> clicked;
	m_Icons->SetProvinceRightClick([&clicked](CProvince& province) { clicked.push_back(&province); });
	// The city's icon has a shield of the same name as the counter's. Both elements go through the
	// handler for provinces, which needs no unit.
	for (const char* element : {"city_panel_bg", "holder_shield"})
	{
		CGuiObject* part = FindElement(*icon, element);
		ASSERT_NE(part, nullptr) << element;
		m_Icons->OnProvinceIconRightClick(part);
	}
	EXPECT_EQ(clicked, (std::vector<const CProvince*>{Province(1), Province(1)}));
	EXPECT_EQ(m_Selection.GetCount(), 0) << "the selection stays as it was";
}

// A click on another country's counter shows the province the unit stands in, not that country's capital far away.
TEST_F(MapIconsTest, AClickOnAForeignCounterShowsTheProvinceItStandsIn)
{
	const int capital = Country(VAL)->GetCapital();
	// Picks a province that is surely not the capital, as the test could not tell the two apart if
	// the army stood there.
	const int where = capital == 2 ? 1 : 2;
	CArmy* foreign = RaiseArmy(VAL, where);
	m_Icons->ClickUnit(*foreign);
	ASSERT_EQ(m_Selection.GetCount(), 1);
	EXPECT_EQ(m_Selection.GetHead()->m_Value, static_cast<CTooltipSource*>(Province(where)));
	EXPECT_FALSE(foreign->IsSelected());
}
