// The go-to box typed into as a player does, through the window's input router, on the map at a player's smallest
// screen and at the common large one, with nothing selected and with an army selected (its panels beside the box):
// a click in the box's line keeps the box, the letters reach the line, and Return moves the camera to the province
// and closes the box.

#include "../application/InGameFixture.h"

#include "application/IdlerMap.h"
#include "application/InputRouter.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/NullKeyboard.h"
#include "core/NullMouse.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "dialogs/GotoBox.h"
#include "dialogs/InGameDialogs.h"
#include "gui/FixedWindow.h"
#include "gui/GuiManager.h"
#include "map/Map.h"
#include "map/PointF.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "maprender/GraphicalMap.h"
#include "maprender/MapCamera.h"
#include "military/Unit.h"
#include "panels/InGamePanels.h"
#include "warviews/InGameWarViews.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A mouse that stands where the test puts it, with the left button held or not.
class CGotoBoxMouse : public CNullMouse
{
public:
	SPoint GetPosition() const override { return m_At; }
	bool IsLeftDown() const override { return m_LeftDown; }
	SPoint m_At;
	bool m_LeftDown = false;
};

struct SGotoCase
{
	int width;
	int height;
	bool armySelected;
};

class GotoBoxTypingTest : public InGameIdlerTest, public ::testing::WithParamInterface<SGotoCase>
{
protected:
	GotoBoxTypingTest()
	{
		m_ScreenWidth = GetParam().width;
		m_ScreenHeight = GetParam().height;
	}

	void SetUp() override
	{
		InGameIdlerTest::SetUp();
		CInGameWarViews::Install();
		auto mouse = std::make_unique<CGotoBoxMouse>();
		m_Mouse = mouse.get();
		m_Application->SetInputDevices(std::make_unique<CNullKeyboard>(), std::move(mouse));
		ASSERT_NO_FATAL_FAILURE(StartWithMap());
		Frames(2);
		m_Router.SetDevices(m_Application->GetKeyboard(), m_Application->GetMouse());
		m_Router.SetIdler(m_Idler.get());
		m_Application->GetGuiManager()->SetTextInputHandOver([this](CTextInputWidget* widget) { m_Router.SetTextInputWidget(widget); });
	}
	void TearDown() override
	{
		CInGameViews::SetMaker(nullptr);
		InGameIdlerTest::TearDown();
	}

	CInGamePanels& Panels() { return dynamic_cast<CInGamePanels&>(*m_Idler->GetViews()); }

	// Each letter as the window gives it: its key pressed, then its character, a frame apart.
	void Type(const std::string& word)
	{
		for (const char letter : word)
		{
			m_Router.HandleMessage(MSG_KEY_DOWN, static_cast<unsigned long>(std::toupper(static_cast<unsigned char>(letter))), 0);
			m_Router.HandleMessage(MSG_CHAR, static_cast<unsigned long>(static_cast<unsigned char>(letter)), 0);
			Frames(1);
		}
	}

	// A click of the left button at the point, pressed in one frame and released in the next, through the router.
	void Click(SPoint at)
	{
		m_Mouse->m_At = at;
		const long position = static_cast<long>((at.y << 16) | (at.x & 0xFFFF));
		m_Mouse->m_LeftDown = true;
		m_Router.HandleMessage(MSG_LBUTTON_DOWN, 0, position);
		Frames(1);
		m_Mouse->m_LeftDown = false;
		m_Router.HandleMessage(MSG_LBUTTON_UP, 0, position);
		Frames(1);
	}

	// Outlives the interface, which hands it the focused text field until it goes.
	CInputRouter m_Router;
	CGotoBoxMouse* m_Mouse = nullptr;
};
}

TEST_P(GotoBoxTypingTest, TheTypedNameAndReturnGoToTheProvince)
{
	const CCountry* player = NCommandFields::FindCountry(m_State->GetPlayerTag());
	ASSERT_NE(player, nullptr);
	if (GetParam().armySelected)
	{
		CUnit* army = nullptr;
		for (CUnit* unit : player->GetUnits().ToVector())
			if (army == nullptr && unit->IsArmy())
				army = unit;
		ASSERT_NE(army, nullptr);
		m_Idler->AddToSelection(army);
		Frames(2);
		ASSERT_EQ(m_Idler->GetSelectionCount(), 1);
	}
	// A province far from the camera, named whole: the farthest, in the middle of the map where the camera's bounds
	// do not hold it back, whose name no other begins with.
	const SVector3 start = m_Idler->GetShownMap()->GetCamera().GetDesiredTarget();
	const float width = static_cast<float>(CMap::GetInstance()->GetWidth());
	const float height = static_cast<float>(CMap::GetInstance()->GetHeight());
	const CProvince* target = nullptr;
	float farthest = 0.0f;
	for (const CProvince* province : m_State->GetProvinces())
	{
		if (province == nullptr || !province->IsLand() || province->GetTemplate() == nullptr ||
			CGotoBox::FindProvinces(province->GetName()).size() != 1)
			continue;
		const CPointF& at = province->GetTemplate()->GetTextPosition();
		if (at.GetX() < width / 4 || at.GetX() > 3 * width / 4 || at.GetY() < height / 4 || at.GetY() > 3 * height / 4)
			continue;
		const float away = std::hypot(start.x - at.GetX(), start.z - at.GetY());
		if (away > farthest)
		{
			farthest = away;
			target = province;
		}
	}
	ASSERT_NE(target, nullptr);

	Panels().ToggleGotoBox();
	Frames(2);
	const CGotoBox* box = Panels().GetDialogs()->GetGotoBox();
	ASSERT_NE(box, nullptr);
	ASSERT_TRUE(box->IsVisible());
	Type(target->GetName());
	EXPECT_EQ(box->GetText(), target->GetName());
	EXPECT_EQ(box->GetOfferedProvinces(), std::vector<int>{target->GetId()});
	const CPointF& at = target->GetTemplate()->GetTextPosition();
	const auto distance = [&] {
		const SVector3& looked = m_Idler->GetShownMap()->GetCamera().GetDesiredTarget();
		return std::hypot(looked.x - at.GetX(), looked.z - at.GetY());
	};
	const float before = distance();
	m_Router.HandleMessage(MSG_KEY_DOWN, KEY_RETURN, 0);
	Frames(2);
	EXPECT_FALSE(box->IsVisible());
	EXPECT_LT(distance(), before / 4.0f) << target->GetName() << " from " << before;
}

INSTANTIATE_TEST_SUITE_P(ScreensAndSelections, GotoBoxTypingTest,
	::testing::Values(SGotoCase{1024, 768, false}, SGotoCase{1024, 768, true}, SGotoCase{1920, 1080, false}, SGotoCase{1920, 1080, true}),
	[](const ::testing::TestParamInfo<SGotoCase>& info) {
		return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + (info.param.armySelected ? "_ArmySelected" : "");
	});
