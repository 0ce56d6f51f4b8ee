// The cursor over the running game's map: a box being dragged, an interface element, and what a move order of the
// selected army or navy to the province under the mouse would be; the drag box's outline follows the drag.
#include "application/DragBox.h"
#include "PointerMouse.h"
#include "application/InGameIdler.h"
#include "application/MapCursor.h"
#include "application/MapInput.h"
#include "core/InputEvent.h"
#include "core/NullKeyboard.h"
#include "core/NullMouse.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "diplomacy/Relation.h"
#include "diplomacy/War.h"
#include "graphics/LineStripObject.h"
#include "map/Map.h"
#include "map/MapSelection.h"
#include "map/Province.h"
#include "military/Unit.h"

#include "InGameFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
class MapCursorTest : public InGameIdlerTest
{
protected:
	void SetUp() override
	{
		InGameIdlerTest::SetUp();
		if (HasFatalFailure())
			return;
		m_Mouse = GivePointerMouse(*m_Application);
	}
	void TearDown() override
	{
		m_Selection.Clear();
		InGameIdlerTest::TearDown();
	}

	CCountry* Player() const { return NCommandFields::FindCountry(m_State->GetPlayerTag()); }

	CUnit* FirstUnit(bool army) const
	{
		for (CUnit* unit : Player()->GetUnits().ToVector())
		{
			if (unit->IsArmy() == army)
				return unit;
		}
		return nullptr;
	}

	// The first province the test holds of its kind.
	CProvince* FindProvince(const std::function<bool(const CProvince&)>& test) const
	{
		for (int id = 1; id < CMap::GetInstance()->GetNumProvinces(); ++id)
		{
			CProvince* province = m_State->FindProvince(id);
			if (province != nullptr && test(*province))
				return province;
		}
		return nullptr;
	}

	int CursorOver(const CTooltipSource* picked) const
	{
		CMapCursor::SPointer pointer;
		pointer.picked = picked;
		return CMapCursor::Choose(pointer, m_Selection, Player());
	}

	CMapSelection m_Selection;
	CPointerMouse* m_Mouse = nullptr;
};
}

// Nothing selected, a drag short of a box, or a province selected give the normal cursor; a box drag the drag
// cursor; with an army selected an interface element or empty map shows the selected cursor.
TEST_F(MapCursorTest, TheDragTheInterfaceAndTheSelectionsKindComeFirst)
{
	Start();
	CUnit* army = FirstUnit(true);
	ASSERT_NE(army, nullptr);
	CMapCursor::SPointer pointer;
	EXPECT_EQ(CMapCursor::Choose(pointer, m_Selection, Player()), CMapCursor::CURSOR_NORMAL);
	pointer.dragging = true;
	pointer.boxDrag = true;
	EXPECT_EQ(CMapCursor::Choose(pointer, m_Selection, Player()), CMapCursor::CURSOR_DRAG_SELECT) << "a box needs no selection";
	m_Selection.Select(army);
	pointer.boxDrag = false;
	EXPECT_EQ(CMapCursor::Choose(pointer, m_Selection, Player()), CMapCursor::CURSOR_NORMAL) << "a drag short of a box";
	pointer.dragging = false;
	pointer.overInterface = true;
	EXPECT_EQ(CMapCursor::Choose(pointer, m_Selection, Player()), CMapCursor::CURSOR_SELECTED);
	pointer.overInterface = false;
	EXPECT_EQ(CMapCursor::Choose(pointer, m_Selection, Player()), CMapCursor::CURSOR_SELECTED) << "over no province";

	m_Selection.Clear();
	CProvince* capital = m_State->FindProvince(Player()->GetCapital());
	m_Selection.Select(capital);
	pointer.picked = capital;
	EXPECT_EQ(CMapCursor::Choose(pointer, m_Selection, Player()), CMapCursor::CURSOR_NORMAL);
	EXPECT_EQ(CMapCursor::HighlightedProvince(m_Selection), capital->GetId());
}

// An army's order: into the player's own land a friendly move, into an enemy's an attack, into a neutral's without
// access or truce none; an enemy army under the mouse is an attack, an own one the selected cursor.
TEST_F(MapCursorTest, AnArmysOrderIsFriendlyHostileOrRefused)
{
	Start();
	CCountry* player = Player();
	const CCountryTag foeTag = CountryDatabase::GetInstance()->FindTag("GBR");
	CWar* war = m_State->AddWar(std::make_unique<CWar>(player->GetTag(), foeTag));
	war->AddParticipant(player->GetTag(), true, true, false);
	war->AddParticipant(foeTag, false, true, false);
	m_Selection.Select(FirstUnit(true));
	CProvince* own = m_State->FindProvince(player->GetCapital());
	CProvince* enemy = FindProvince([player](const CProvince& province) {
		return province.IsLand() && province.HasOwner() && player->IsAtWarWith(province.GetOwner()) && !province.GetOwner().IsRebel();
	});
	CProvince* neutral = FindProvince([player](const CProvince& province) {
		const CRelation* relation = province.HasOwner() ? player->GetRelation(province.GetOwner().GetIndex()) : nullptr;
		return province.IsLand() && relation != nullptr && !(province.GetOwner() == player->GetTag()) &&
			!player->IsAtWarWith(province.GetOwner()) && !relation->HasAccess() && !relation->HasTruce() &&
			!player->IsInCoalitionWith(province.GetOwner()) && province.GetController() == province.GetOwner();
	});
	ASSERT_NE(enemy, nullptr);
	ASSERT_NE(neutral, nullptr);
	EXPECT_EQ(CursorOver(own), CMapCursor::CURSOR_FRIENDLY_MOVE);
	EXPECT_EQ(CursorOver(enemy), CMapCursor::CURSOR_ATTACK_MOVE);
	EXPECT_EQ(CursorOver(neutral), CMapCursor::CURSOR_NO_MOVE) << neutral->GetId();

	EXPECT_EQ(CursorOver(FirstUnit(true)), CMapCursor::CURSOR_SELECTED);
	const CCountry* foe = enemy->GetOwner().GetCountry();
	CUnit* enemyArmy = nullptr;
	for (CUnit* unit : foe->GetUnits().ToVector())
	{
		if (enemyArmy == nullptr && unit->IsArmy())
			enemyArmy = unit;
	}
	ASSERT_NE(enemyArmy, nullptr);
	EXPECT_EQ(CursorOver(enemyArmy), CMapCursor::CURSOR_ATTACK_MOVE);
}

// A navy sails to open sea without enemy ships as a friendly move, and may not go onto land that is no port.
TEST_F(MapCursorTest, ANavysOrderIsToSeaOrIntoAPort)
{
	Start();
	CUnit* navy = FirstUnit(false);
	ASSERT_NE(navy, nullptr);
	m_Selection.Select(navy);
	CCountry* player = Player();
	CProvince* sea = FindProvince([player](const CProvince& province) {
		if (province.IsLand())
			return false;
		for (const CUnit* unit : province.GetUnits())
		{
			if (unit->IsNavy() && player->IsAtWarWith(unit->GetCountry()))
				return false;
		}
		return true;
	});
	CProvince* inland = FindProvince([](const CProvince& province) { return province.IsLand() && !province.IsOwnedPort(); });
	ASSERT_NE(sea, nullptr);
	ASSERT_NE(inland, nullptr);
	EXPECT_EQ(CursorOver(sea), CMapCursor::CURSOR_FRIENDLY_MOVE);
	EXPECT_EQ(CursorOver(inland), CMapCursor::CURSOR_NO_MOVE);
}

// While the left button drags a box, the state shows the drag cursor and the outline through the press and the
// mouse; released, both go.
TEST_F(MapCursorTest, TheStateShowsTheBoxWhileItIsDragged)
{
	Start();
	const CDragBox* box = m_Idler->GetDragBox();
	ASSERT_NE(box, nullptr);
	m_Mouse->m_At = SPoint{40, 50};
	m_Mouse->m_LeftDown = true;
	CInputEvent press;
	press.m_action = CInputEvent::ACTION_PRESSED;
	press.m_button = CInputEvent::BUTTON_LEFT;
	std::vector<CInputEvent> events{press};
	m_Idler->GetMapInput().HandleEvents(events);
	m_Mouse->m_At = SPoint{44, 50};
	m_Idler->UpdateCursor();
	EXPECT_FALSE(box->IsShown()) << "4 pixels is no box yet";
	EXPECT_EQ(m_Idler->GetShownCursor(), CMapCursor::CURSOR_NORMAL);
	m_Mouse->m_At = SPoint{140, 120};
	m_Idler->UpdateCursor();
	EXPECT_TRUE(box->IsShown());
	EXPECT_EQ(box->GetOutline().GetPointCount(), CDragBox::OUTLINE_POINTS);
	EXPECT_EQ(box->GetOutline().GetWidth(), CDragBox::LINE_WIDTH);
	EXPECT_EQ(m_Idler->GetShownCursor(), CMapCursor::CURSOR_DRAG_SELECT);
	m_Mouse->m_LeftDown = false;
	events.clear();
	m_Idler->GetMapInput().HandleEvents(events);
	m_Idler->UpdateCursor();
	EXPECT_FALSE(box->IsShown());
	EXPECT_EQ(m_Idler->GetShownCursor(), CMapCursor::CURSOR_NORMAL);
}
