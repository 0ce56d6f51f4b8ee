// A box the player drags over the map with the pointer (the press, the moves, the release, each in its frame) selects
// the army whose counter it holds, at the smallest screen and at the common large one and from near and far; a box
// beside the counter, on any side, selects nothing.
#include "InGameFixture.h"
#include "CounterBox.h"
#include "PointerMouse.h"

#include "application/IdlerMap.h"
#include "application/InGameIdler.h"
#include "core/InputEvent.h"
#include "core/NullKeyboard.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "gui/FixedWindow.h"
#include "gui/GuiElementRegistry.h"
#include "gui/GuiManager.h"
#include "map/Map.h"
#include "map/PointF.h"
#include "map/Province.h"
#include "map/ProvincePositions.h"
#include "maprender/GraphicalMap.h"
#include "maprender/MapCamera.h"
#include "military/Unit.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace
{
struct SBoxScreen
{
	int width;
	int height;
};

class BoxSelectionTest : public InGameIdlerTest, public ::testing::WithParamInterface<SBoxScreen>
{
protected:
	BoxSelectionTest()
	{
		m_ScreenWidth = GetParam().width;
		m_ScreenHeight = GetParam().height;
	}

	void SetUp() override
	{
		InGameIdlerTest::SetUp();
		if (IsSkipped() || HasFatalFailure())
			return;
		m_Mouse = GivePointerMouse(*m_Application);
		ASSERT_NO_FATAL_FAILURE(StartWithMap());
		m_Mouse->m_At = SPoint{m_ScreenWidth / 2, m_ScreenHeight / 2};
	}

	// The player's armies each the only army of its province: the counter there is its own.
	std::vector<CUnit*> LoneArmies() const
	{
		const auto armiesThere = [](const CProvince& province) {
			int armies = 0;
			for (const CUnit* unit : province.GetUnits())
				armies += unit->IsArmy() ? 1 : 0;
			return armies;
		};
		std::vector<CUnit*> armies;
		for (CUnit* unit : NCommandFields::FindCountry(m_State->GetPlayerTag())->GetUnits().ToVector())
			if (unit->IsArmy() && unit->GetLocation() != nullptr && armiesThere(*unit->GetLocation()) == 1)
				armies.push_back(unit);
		return armies;
	}

	// The camera over the army's province from the height, and the frames that draw its counter there.
	void LookAt(const CUnit& army, float height)
	{
		const CPointF& at = CMap::GetInstance()->GetPositions(army.GetLocation()->GetId()).GetPosition(CProvincePositions::POINT_UNITS);
		m_Idler->GetShownMap()->GetCamera().PlaceOver(SVector3{at.GetX(), height, at.GetY()});
		Frames(2);
	}

	// No window of the interface stands at the point.
	bool IsOnMap(SPoint at) const
	{
		return at.x > 0 && at.y > 0 && at.x < m_ScreenWidth && at.y < m_ScreenHeight &&
			m_Application->GetGuiManager()->GetRegistry().Pick(at.x, at.y).empty();
	}

	// The box dragged along the first of its diagonals whose ends lie on the open map, added to the drags; false when
	// neither's do.
	bool OpenDiagonal(const SRect& box, std::vector<std::pair<SPoint, SPoint>>& drags) const
	{
		for (const auto& [from, to] : {std::pair{SPoint{box.left, box.top}, SPoint{box.right, box.bottom}},
				 std::pair{SPoint{box.right, box.top}, SPoint{box.left, box.bottom}}})
			if (IsOnMap(from) && IsOnMap(to))
			{
				drags.emplace_back(from, to);
				return true;
			}
		return false;
	}

	void QueueLeftButton(int action)
	{
		CInputEvent event;
		event.InitMouseButton(m_Mouse, action, CInputEvent::BUTTON_LEFT);
		m_Idler->QueueInputEvent(event);
	}

	// The box dragged from corner to corner as a hand drags it: the press, the pointer moved on in steps with the
	// button held, the release, each in its own frame.
	void DragBox(SPoint from, SPoint to)
	{
		m_Mouse->m_At = from;
		m_Mouse->m_LeftDown = true;
		QueueLeftButton(CInputEvent::ACTION_PRESSED);
		Frames(1);
		for (int step = 1; step <= 3; ++step)
		{
			m_Mouse->m_At = SPoint{from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4};
			Frames(1);
		}
		m_Mouse->m_At = to;
		Frames(1);
		m_Mouse->m_LeftDown = false;
		QueueLeftButton(CInputEvent::ACTION_RELEASED);
		Frames(1);
	}

	CPointerMouse* m_Mouse = nullptr;
};
}

// Each box by how far it reaches from the counter, tried from the first reach to the last until its corners lie on
// the open map (a city's name or another counter may stand near).
struct SBoxCase
{
	const char* name;
	SRect (*box)(const SRect& counter, int reach);
	int firstReach;
	int lastReach;
	bool selects;
};

const SBoxCase BOX_CASES[] = {
	{"snug", [](const SRect& k, int e) { return SRect{k.left - e, k.top - e, k.right + e, k.bottom + e}; }, 4, 12, true},
	{"wide", [](const SRect& k, int e) { return SRect{k.left - e, k.top - e, k.right + e, k.bottom + e}; }, 60, 13, true},
	{"left of it", [](const SRect& k, int e) { return SRect{k.left - e, k.top - 4, k.left - 4, k.bottom + 4}; }, 100, 12, false},
	{"right of it", [](const SRect& k, int e) { return SRect{k.right + 4, k.top - 4, k.right + e, k.bottom + 4}; }, 100, 12, false},
	{"above it", [](const SRect& k, int e) { return SRect{k.left - 4, k.top - e, k.right + 4, k.top - 4}; }, 60, 12, false},
	{"below it", [](const SRect& k, int e) { return SRect{k.left - 4, k.bottom + 4, k.right + 4, k.bottom + e}; }, 60, 12, false},
};

TEST_P(BoxSelectionTest, ABoxHoldingAnArmysCounterSelectsItAndOneBesideItDoesNot)
{
	const std::vector<CUnit*> armies = LoneArmies();
	// The eye from the lowest it goes up to where the counters are still drawn; at each height the first army whose
	// boxes all lie on the open map.
	for (const float height : {CMapCamera::MIN_HEIGHT, 150.0f, 300.0f, 450.0f})
	{
		CUnit* army = nullptr;
		SRect counter{};
		std::vector<std::pair<SPoint, SPoint>> drags;
		for (std::size_t i = 0; i < armies.size() && army == nullptr; ++i)
		{
			ASSERT_NO_FATAL_FAILURE(LookAt(*armies[i], height));
			drags.clear();
			for (const SBoxCase& c : BOX_CASES)
				for (int reach = c.firstReach, step = c.lastReach > c.firstReach ? 1 : -1; FindCounterBox(m_Idler->GetShownMap()->GetMap().GetMapIcons(), *armies[i], counter) && reach != c.lastReach + step; reach += step)
					if (OpenDiagonal(c.box(counter, reach), drags))
						break;
			if (drags.size() == std::size(BOX_CASES))
				army = armies[i];
		}
		ASSERT_NE(army, nullptr) << "no army with its boxes on the open map from " << height;
		for (std::size_t i = 0; i < drags.size(); ++i)
		{
			const auto& [from, to] = drags[i];
			m_Idler->ClearSelection();
			DragBox(from, to);
			EXPECT_EQ(army->IsSelected(), BOX_CASES[i].selects) << BOX_CASES[i].name << " from " << height << ": the counter " << counter.left
																 << ", " << counter.top << " to " << counter.right << ", " << counter.bottom << ", the box "
																 << from.x << ", " << from.y << " to " << to.x << ", " << to.y;
		}
	}
}

INSTANTIATE_TEST_SUITE_P(Screens, BoxSelectionTest, ::testing::Values(SBoxScreen{1024, 768}, SBoxScreen{1920, 1080}),
	[](const ::testing::TestParamInfo<SBoxScreen>& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });
