// The placement editor on the sample world: choosing slots, moving, raising and turning places, the test units, the
// check bytes and their file, and leaving.
#include "application/NudgeIdler.h"
#include "application/IdlerMap.h"
#include "gui/FixedWindow.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "maprender/ProvinceColours.h"
#include "maprender/ProvinceGraphics.h"
#include "military/Navy.h"
#include "military/Unit.h"

#include "InGameFixture.h"

#include <cmath>
#include <filesystem>
#include <numbers>

namespace
{
constexpr float NUDGE_TEST_DEGREE = std::numbers::pi_v<float> / 180.0f;

class NudgeIdlerTest : public InGameIdlerTest
{
protected:
	void SetUp() override
	{
		InGameIdlerTest::SetUp();
		// A failed assertion in the base set-up only returns from that function, so the test has
		// to stop here before it uses the map.
		if (HasFatalFailure())
			return;
		CMap::GetInstance()->LoadPositionsAndDistances(0);
		auto map = std::make_unique<CGraphicalMap>(*m_Application->GetGraphics(), *CMap::GetInstance());
		ASSERT_TRUE(map->Load(nullptr)) << map->GetError();
		// The editor takes over the graphical map, so the local pointer is empty afterwards; later
		// access goes through GetShownMap.
		m_Nudge = std::make_unique<CNudgeIdler>(*m_Application, std::move(map), 320, 240);
		m_Nudge->Init();
	}
	void TearDown() override
	{
		// The editor is destroyed before the base tear-down, because it was built on the
		// application that the base class provides.
		m_Nudge.reset();
		InGameIdlerTest::TearDown();
	}

	// Finds the first land province or sea zone. The list can hold null entries and ids that are
	// not positive, which are passed over; the result is null when there is no match.
	CProvince* FirstProvince(bool land) const
	{
		for (CProvince* province : m_State->GetProvinces())
		{
			if (province != nullptr && province->GetId() > 0 && province->IsLand() == land)
				return province;
		}
		return nullptr;
	}

	// Returns a reference to the places of the shown map, so a call after an edit sees the new
	// values without a refresh.
	const CProvincePositions& Positions(const CProvince& province) const
	{
		return m_Nudge->GetShownMap()->GetMap().GetProvinceGraphics(province.GetId())->GetPositions();
	}

	std::unique_ptr<CNudgeIdler> m_Nudge;
};
}

// There are five slots, 0 to 4, and stepping past either end wraps around. TurnRadians takes the
// angle in radians but the step in degrees: 350 + 45 = 395 comes back as 35, while 2 - 5 stays at
// -3 and is not turned into 357.
TEST(NudgeIdlerSlots, SlotsWrapAndTurnsKeepTheirSign)
{
	EXPECT_EQ(CNudgeIdler::NextSlot(4), 0);
	EXPECT_EQ(CNudgeIdler::PreviousSlot(0), 4);
	EXPECT_EQ(CNudgeIdler::NextSlot(CNudgeIdler::NO_SLOT), 0) << "none chosen";
	EXPECT_EQ(CNudgeIdler::PreviousSlot(CNudgeIdler::NO_SLOT), 4) << "none chosen";
	const struct
	{
		float from;
		float step;
		float to;
	} turns[] = {{350.0f, 45.0f, 35.0f}, {2.0f, -5.0f, -3.0f}, {0.0f, 5.0f, 5.0f}};
	for (const auto& turn : turns)
		EXPECT_NEAR(CNudgeIdler::TurnRadians(turn.from * NUDGE_TEST_DEGREE, turn.step) / NUDGE_TEST_DEGREE, turn.to, 0.01f)
			<< turn.from << " + " << turn.step;
}

TEST_F(NudgeIdlerTest, APickedProvinceShowsItsPlacesAndTheButtonsChangeTheChosenOne)
{
	ASSERT_NE(m_Nudge->GetWindow(), nullptr);
	EXPECT_FALSE(m_Nudge->GetWindow()->IsVisible());
	CProvince* land = FirstProvince(true);
	ASSERT_NE(land, nullptr);
	m_Nudge->SelectProvince(land);
	EXPECT_TRUE(m_Nudge->GetWindow()->IsVisible());
	EXPECT_EQ(m_Nudge->GetCurrentSlot(), 0);
	EXPECT_EQ(m_Nudge->GetWindowText("nudge_name"), land->GetName());
	// This is a copy, so it keeps the starting point while the buttons change the place itself.
	// The point's Y holds the map's z.
	const CPointF before = Positions(*land).GetPosition(0);
	m_Nudge->OnXPlus();
	m_Nudge->OnZMinus();
	EXPECT_FLOAT_EQ(Positions(*land).GetPosition(0).GetX(), before.GetX() + 1.0f);
	EXPECT_FLOAT_EQ(Positions(*land).GetPosition(0).GetY(), before.GetY() - 1.0f);
	char shown[32];
	std::snprintf(shown, sizeof(shown), "%.3f", static_cast<double>(before.GetX() + 1.0f));
	EXPECT_EQ(m_Nudge->GetWindowText("nudge_x"), shown);

	// From slot 0 the step back wraps to 4, and three steps forward then pass 0 and 1 to reach 2.
	m_Nudge->OnPreviousSlot();
	EXPECT_EQ(m_Nudge->GetCurrentSlot(), 4);
	m_Nudge->OnNextSlot();
	m_Nudge->OnNextSlot();
	m_Nudge->OnNextSlot();
	ASSERT_EQ(m_Nudge->GetCurrentSlot(), 2) << "the name's place";
	// Height works differently by slot. For slot 2 the zero button sets 1.0 and a step is 0.5; for
	// slot 3 it sets 0.0 and a step is 0.05, which may go below zero.
	m_Nudge->OnHeightZero();
	EXPECT_FLOAT_EQ(Positions(*land).GetHeight(2), 1.0f);
	m_Nudge->OnHeightUp();
	EXPECT_FLOAT_EQ(Positions(*land).GetHeight(2), 1.5f);
	m_Nudge->OnNextSlot();
	m_Nudge->OnHeightZero();
	EXPECT_FLOAT_EQ(Positions(*land).GetHeight(3), 0.0f);
	m_Nudge->OnHeightDown();
	EXPECT_FLOAT_EQ(Positions(*land).GetHeight(3), -0.05f);
	m_Nudge->OnRotatePlusPlus();
	EXPECT_EQ(m_Nudge->GetWindowText("nudge_rotation"), "45");

	const float portX = Positions(*land).GetPosition(3).GetX();
	m_Nudge->MoveSlotTo(0.0f, 12.0f);
	EXPECT_FLOAT_EQ(Positions(*land).GetPosition(3).GetX(), portX) << "a point off the map is ignored";
	m_Nudge->MoveSlotTo(300.5f, 200.25f);
	EXPECT_FLOAT_EQ(Positions(*land).GetPosition(3).GetX(), 300.5f);
	EXPECT_EQ(m_Nudge->GetWindowText("nudge_z"), "200.250");

	// Selecting nothing hides the window and leaves the buttons without effect. The place in slot
	// 0 therefore still shows the single step made at the start.
	m_Nudge->SelectProvince(nullptr);
	EXPECT_FALSE(m_Nudge->GetWindow()->IsVisible());
	m_Nudge->OnXPlus();
	EXPECT_FLOAT_EQ(Positions(*land).GetPosition(0).GetX(), before.GetX() + 1.0f) << "nothing picked, nothing moves";
}

TEST_F(NudgeIdlerTest, TheTestArmyGoesToSeaZonesAndTheNavyToLand)
{
	CProvince* sea = FirstProvince(false);
	CProvince* land = FirstProvince(true);
	ASSERT_NE(sea, nullptr);
	ASSERT_NE(m_Nudge->GetTestArmy(), nullptr);
	m_Nudge->SelectProvince(sea);
	EXPECT_EQ(m_Nudge->GetTestArmy()->GetLocation(), sea);
	// Each pick moves just one of the two units: land takes the navy, and the army stays in the
	// sea zone picked before.
	m_Nudge->SelectProvince(land);
	EXPECT_EQ(m_Nudge->GetTestNavy()->GetLocation(), land);
	EXPECT_EQ(m_Nudge->GetTestArmy()->GetLocation(), sea);
}

TEST_F(NudgeIdlerTest, ChecksToggleSaveAndReadBack)
{
	CProvince* land = FirstProvince(true);
	m_Nudge->SelectProvince(land);
	// A toggle is not a flip of one bit: 0 becomes 1, and 1, 2 or 3 all become 0, so it also
	// clears a mark set by the position check.
	const struct
	{
		std::uint8_t before;
		std::uint8_t after;
	} toggles[] = {{0, 1}, {1, 0}, {2, 0}, {3, 0}};
	for (const auto& toggle : toggles)
	{
		// The toggle works on the chosen slot, which is 0 after a province has been selected, so
		// the check is set and read in slot 0.
		m_Nudge->SetCheck(0, land->GetId(), toggle.before);
		m_Nudge->OnToggleCheck();
		EXPECT_EQ(m_Nudge->GetCheck(0, land->GetId()), toggle.after) << int(toggle.before);
	}
	m_Nudge->SetCheck(4, land->GetId(), 3);
	m_Nudge->SaveChecks();
	const std::filesystem::path file = m_Data.GetHome().Path() / "Kestrun/Probe" / CNudgeIdler::CHECK_FILE;
	ASSERT_TRUE(std::filesystem::exists(file));
	// The file holds four bytes and then one byte for each of the five slots of every entry in the
	// province list. Ten entries would give 4 + 5 * 10 = 54 bytes.
	EXPECT_EQ(std::filesystem::file_size(file), 4 + 5 * m_State->GetProvinces().size());

	// The map is taken out before the old editor is destroyed, so the new one can use it without
	// loading it again. The check has to come from the saved file, as the old editor is gone.
	auto map = m_Nudge->GetShownMap() != nullptr ? m_Nudge->TakeShownMap() : nullptr;
	m_Nudge.reset();
	m_Nudge = std::make_unique<CNudgeIdler>(*m_Application, std::move(map), 320, 240);
	m_Nudge->Init();
	EXPECT_EQ(m_Nudge->GetCheck(4, land->GetId()), 3) << "the marks read back";
}

TEST_F(NudgeIdlerTest, TheCheckMarksSeaZonesWhosePlacesLieWrong)
{
	CProvince* sea = nullptr;
	// The loop does not stop at the first match, so the last sea zone that touches land is used;
	// any such zone would serve.
	for (CProvince* province : m_State->GetProvinces())
	{
		if (province != nullptr && !province->IsLand() && province->GetTemplate()->TouchesLand())
			sea = province;
	}
	ASSERT_NE(sea, nullptr);
	m_Nudge->SelectProvince(sea);
	// The point lies just inside the map's corner, so MoveSlotTo accepts it, unlike a point with x
	// at 0.
	m_Nudge->MoveSlotTo(1.5f, 1.5f);
	m_Nudge->CheckPositions();
	// The mask picks out the misplaced bit, since the check byte may carry other marks as well.
	EXPECT_EQ(m_Nudge->GetCheck(0, sea->GetId()) & CNudgeIdler::CHECK_MISPLACED, CNudgeIdler::CHECK_MISPLACED)
		<< "a city place in the map's corner lies outside the sea zone";
	m_Nudge->OnToggleCheckMapMode();
	EXPECT_EQ(m_Nudge->GetCheckMapMode(), MAP_MODE_PLACEMENT_CHECK);
	m_Nudge->OnToggleCheckMapMode();
	EXPECT_EQ(m_Nudge->GetCheckMapMode(), 0);
}

TEST_F(NudgeIdlerTest, LeavingTheEditorEndsTheProgram)
{
	// The flag is checked before leaving too, so that the request can only have come from Leave.
	EXPECT_FALSE(m_Application->IsQuitRequested());
	m_Nudge->Leave();
	EXPECT_TRUE(m_Application->IsQuitRequested());
}
