// The go-to box typed into as a player does, through the window's input router, on the map at a player's smallest
// screen and at the common large one, with nothing selected and with an army selected (its panels beside the box):
// a click in the box's line keeps the box, the letters reach the line, and Return moves the camera to the province
// and closes the box. Then the same through the window's own event queue, with the program's mouse, in the order a
// real pointer and keyboard give them while a frame runs: the click on "Go to", the pointer moved on toward the box,
// the name typed and Return, all waiting when the next frame takes the window's events.

#include "../application/InGameFixture.h"

#include "application/ElementScreenPosition.h"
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
#include "platform/SdlInput.h"
#include "platform/SdlMouse.h"
#include "warviews/InGameWarViews.h"

#include <SDL.h>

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
		m_Application->SetInputDevices(std::make_unique<CNullKeyboard>(), MakeMouse());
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

	virtual std::unique_ptr<CMouse> MakeMouse()
	{
		auto mouse = std::make_unique<CGotoBoxMouse>();
		m_Mouse = mouse.get();
		return mouse;
	}

	CInGamePanels& Panels() { return dynamic_cast<CInGamePanels&>(*m_Idler->GetViews()); }

	// Selects one of the player's armies when the case asks for it.
	void SelectAnArmyWhenAsked()
	{
		if (!GetParam().armySelected)
			return;
		const CCountry* player = NCommandFields::FindCountry(m_State->GetPlayerTag());
		ASSERT_NE(player, nullptr);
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
	const CProvince* FarProvince()
	{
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
		return target;
	}

	// How far the camera looks from the province's name.
	float CameraDistance(const CProvince& province)
	{
		const CPointF& at = province.GetTemplate()->GetTextPosition();
		const SVector3& looked = m_Idler->GetShownMap()->GetCamera().GetDesiredTarget();
		return std::hypot(looked.x - at.GetX(), looked.z - at.GetY());
	}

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
	ASSERT_NO_FATAL_FAILURE(SelectAnArmyWhenAsked());
	const CProvince* target = FarProvince();
	ASSERT_NE(target, nullptr);

	Panels().ToggleGotoBox();
	Frames(2);
	const CGotoBox* box = Panels().GetDialogs()->GetGotoBox();
	ASSERT_NE(box, nullptr);
	ASSERT_TRUE(box->IsVisible());
	Type(target->GetName());
	EXPECT_EQ(box->GetText(), target->GetName());
	EXPECT_EQ(box->GetOfferedProvinces(), std::vector<int>{target->GetId()});
	const float before = CameraDistance(*target);
	m_Router.HandleMessage(MSG_KEY_DOWN, KEY_RETURN, 0);
	Frames(2);
	EXPECT_FALSE(box->IsVisible());
	EXPECT_LT(CameraDistance(*target), before / 4.0f) << target->GetName() << " from " << before;
}

namespace
{
// The program's own mouse, which reads the system pointer (held at the corner by the dummy video driver, as if the
// hand had moved it on), fed by SDL events pushed into the window's queue.
class GotoBoxRealPointerTest : public GotoBoxTypingTest
{
protected:
	void SetUp() override
	{
		ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
		GotoBoxTypingTest::SetUp();
	}
	void TearDown() override
	{
		GotoBoxTypingTest::TearDown();
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
	}
	std::unique_ptr<CMouse> MakeMouse() override { return std::make_unique<CSdlMouse>(nullptr, true); }

	static void PushMotion(SPoint at)
	{
		SDL_Event event{};
		event.type = SDL_MOUSEMOTION;
		event.motion.x = at.x;
		event.motion.y = at.y;
		SDL_PushEvent(&event);
	}
	static void PushButton(Uint32 type, SPoint at)
	{
		SDL_Event event{};
		event.type = type;
		event.button.button = SDL_BUTTON_LEFT;
		event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
		event.button.clicks = 1;
		event.button.x = at.x;
		event.button.y = at.y;
		SDL_PushEvent(&event);
	}
	static void PushKey(SDL_Keycode key)
	{
		SDL_Event event{};
		event.key.keysym.sym = key;
		event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
		for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP})
		{
			event.type = type;
			event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
			SDL_PushEvent(&event);
		}
	}
	// A letter as the X keyboard gives it: its key down, its text, its key up.
	static void PushTyped(char letter)
	{
		const auto byte = static_cast<unsigned char>(letter);
		SDL_Event event{};
		event.type = SDL_KEYDOWN;
		event.key.keysym.sym = byte < 0x80 ? std::tolower(byte) : SDLK_UNKNOWN;
		event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
		SDL_PushEvent(&event);
		SDL_Event text{};
		text.type = SDL_TEXTINPUT;
		const std::string utf8 = Windows1252ToUtf8(std::string(1, letter));
		utf8.copy(text.text.text, sizeof(text.text.text) - 1);
		SDL_PushEvent(&text);
		event.type = SDL_KEYUP;
		SDL_PushEvent(&event);
	}
	// The middle of the shown element of that type name.
	bool FindShown(const std::string& name, SPoint& middle)
	{
		std::vector<CGuiObject*> shown;
		m_Application->GetGuiManager()->GetRegistry().CollectVisible(shown);
		for (const CGuiObject* object : shown)
			if (object->GetTypeName() == name && GetElementScreenMiddle(*object, middle))
				return true;
		return false;
	}
};
}

TEST_P(GotoBoxRealPointerTest, AClickOnGoToAndTheNameTypedBeforeTheFrameTakesThemGoToTheProvince)
{
	ASSERT_NO_FATAL_FAILURE(SelectAnArmyWhenAsked());
	const CProvince* target = FarProvince();
	ASSERT_NE(target, nullptr);
	SPoint go;
	ASSERT_TRUE(FindShown("button_goto", go));
	ASSERT_NE(m_Application->GetMouse()->GetPosition(), go);
	const CGotoBox* box = Panels().GetDialogs()->GetGotoBox();
	ASSERT_NE(box, nullptr);
	ASSERT_FALSE(box->IsVisible());
	const float before = CameraDistance(*target);

	PushMotion(go);
	PushButton(SDL_MOUSEBUTTONDOWN, go);
	PushButton(SDL_MOUSEBUTTONUP, go);
	PushMotion(SPoint{go.x + 8, go.y + 40});
	PushMotion(SPoint{go.x + 16, go.y + 120});
	for (const char letter : target->GetName())
		PushTyped(letter);
	PushKey(SDLK_RETURN);
	// The frame that takes the click opens the box; the next takes the name and Return.
	EXPECT_TRUE(m_Router.PumpEvents());
	Frames(1);
	EXPECT_TRUE(box->IsVisible());
	for (int frame = 0; frame < 3; ++frame)
	{
		EXPECT_TRUE(m_Router.PumpEvents());
		Frames(1);
	}
	EXPECT_FALSE(box->IsVisible());
	EXPECT_LT(CameraDistance(*target), before / 4.0f) << target->GetName() << " from " << before;
}

INSTANTIATE_TEST_SUITE_P(ScreensAndSelections, GotoBoxTypingTest,
	::testing::Values(SGotoCase{1024, 768, false}, SGotoCase{1024, 768, true}, SGotoCase{1920, 1080, false}, SGotoCase{1920, 1080, true}),
	[](const ::testing::TestParamInfo<SGotoCase>& info) {
		return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + (info.param.armySelected ? "_ArmySelected" : "");
	});

INSTANTIATE_TEST_SUITE_P(ScreensAndSelections, GotoBoxRealPointerTest,
	::testing::Values(SGotoCase{1024, 768, false}, SGotoCase{1024, 768, true}, SGotoCase{1920, 1080, false}, SGotoCase{1920, 1080, true}),
	[](const ::testing::TestParamInfo<SGotoCase>& info) {
		return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + (info.param.armySelected ? "_ArmySelected" : "");
	});
