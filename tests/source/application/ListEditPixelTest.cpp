// A long list and an edit box end to end: synthetic SDL events go through the input router into the GUI manager,
// which scrolls the list by the wheel and by dragging its slider and types into the edit box, drawn on headless
// OpenGL.

#include <SDL.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../../vantorlib/graphics/GlGraphicsFixture.h"
#include "PointerMouse.h"
#include "application/Idler.h"
#include "application/InputRouter.h"
#include "core/InputEvent.h"
#include "core/List.h"
#include "gui/Button.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiManager.h"
#include "gui/Icon.h"
#include "gui/GuiStartUp.h"
#include "gui/ListBox.h"
#include "gui/Scrollbar.h"
#include "gui/WindowHandle.h"
#include "gui/WindowRoot.h"
#include "platform/SdlKeyboard.h"

namespace
{
	const std::string LIST_EDIT_DATA = TEST_DATA_DIR "/";

	const char* const LIST_ROW_TYPE = "guitypes = { windowType = { name = \"demo_row\" size = { x = 120 y = 16 } } }";

	// Holds the routed events until Frame hands them to the GUI manager, so routing and handling
	// stay two separate steps.
	class CListEditIdler : public CIdler
	{
	public:
		void QueueInputEvent(const CInputEvent& event) override { m_Events.PushBack(event); }
		CList<CInputEvent> m_Events;
	};

	class ListEditPixels : public CGlGraphicsFixture
	{
	protected:
		void SetUp() override
		{
			CGlGraphicsFixture::SetUp();
			// m_Manager stays null on this path, which is how TearDown knows that SDL was not
			// started; the test body skips by the same check.
			if (!IsReady())
				return;
			ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
			// The sprite types have to be loaded before the controls are built, since those name
			// sprites such as GFX_scroll_slider.
			std::ifstream core(TALVORA_DATA_DIR "/interface/core.gfx", std::ios::binary);
			m_Folder.Write("interface/core.gfx", std::string(std::istreambuf_iterator<char>(core), std::istreambuf_iterator<char>()));
			ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/core.gfx"));
			m_Graphics->LoadAllTypes();
			RegisterGuiTypes();
			m_Manager = std::make_unique<CGuiManager>(*m_Graphics);
			m_Manager->SetKeyboard(&m_Keyboard);
			m_Folder.Write("interface/rows.gui", LIST_ROW_TYPE);
			// demo_row must be read and resolved before BuildList runs, because MakeRow creates
			// its window by that type name.
			ASSERT_TRUE(m_Manager->ReadFile("interface/rows.gui"));
			m_Manager->ResolveTypes();
			m_Router.SetDevices(&m_Keyboard, &m_Mouse);
			m_Router.SetIdler(&m_Idler);
			BuildList();
			BuildEditBox();
			Frame();
		}

		void TearDown() override
		{
			if (m_Manager)
			{
				// The manager was built on *m_Graphics, so it goes before the base fixture is torn
				// down.
				m_Manager.reset();
				SDL_Quit();
			}
			CGlGraphicsFixture::TearDown();
		}

		// 50 rows of 16 in a list 160 high at (16, 16), its scrollbar right of it.
		void BuildList()
		{
			SListBoxDefinition list;
			list.name = "demo_list";
			list.background = "GFX_window_frame";
			list.position = SPoint{16, 16};
			list.size = SPoint{150, 160};
			list.offset = SPoint{4, 0};
			SScrollbarDefinition scrollbar;
			scrollbar.name = "Scroll2";
			scrollbar.leftButton.spriteType = "GFX_scroll_down";
			scrollbar.rightButton.spriteType = "GFX_scroll_up";
			scrollbar.sliderSprite = "GFX_scroll_slider";
			scrollbar.trackSprite = "GFX_scroll_track";
			scrollbar.size = SPoint{16, 160};
			scrollbar.stepSize = 1.0f;
			m_List = new CListBox(*m_Graphics, *m_Manager, list, &scrollbar);
			m_Manager->Register(m_List);
			for (int i = 0; i < 50; ++i)
				m_List->AddItem(MakeRow(i), false);
			m_List->Show();
		}

		// A gold mark that steps right from one row to the next, five steps over, so that each scroll shows.
		CWindowHandle* MakeRow(int index)
		{
			auto* row = new CWindowHandle(*m_Manager, &m_Manager->GetScene(), "demo_row");
			CIcon::SPlacement placement;
			// Rows 0 to 4 put the mark at x 8, 32, 56, 80 and 104, and row 5 is back at 8. Scrolls
			// that differ by a multiple of five rows therefore look alike, and the scrollbar's
			// value has to tell them apart.
			placement.position = SVector3{static_cast<float>(8 + 24 * (index % 5)), 0.0f, 0.0f};
			CFixedWindow* window = row->GetWindow();
			auto* mark = new CIcon(*m_Graphics, *m_Manager, "GFX_scroll_slider", nullptr, placement, &window->GetRoot());
			m_Manager->Register(mark);
			window->AddChild("mark", mark);
			return row;
		}

		void BuildEditBox()
		{
			SEditBoxDefinition edit;
			edit.name = "demo_edit";
			edit.font = "vic_18";
			edit.position = SPoint{16, 200};
			edit.size = SPoint{200, 24};
			edit.borderSize = SPoint{4, 4};
			edit.text = "Name: ";
			m_Edit = new CEditBox(*m_Graphics, *m_Manager, edit, nullptr, SPoint{256, 256});
			// The label is the start of the line typed on.
			m_Edit->SetSelectsGivenText(false);
			m_Manager->Register(m_Edit);
			m_Edit->Show();
			m_Edit->RequestFocus();
		}

		// Plays one turn of the loop: the events enter SDL's queue, the router passes them to the
		// idler, and Update consumes them before the scene is drawn and read back. Without events
		// it just updates and redraws.
		CPixelImage Frame(std::vector<SDL_Event> events = {})
		{
			for (SDL_Event& event : events)
				SDL_PushEvent(&event);
			m_Router.PumpEvents();
			m_Manager->Update(&m_Mouse, 0, m_Idler.m_Events);
			// Left in the list, these events would be handed to Update again by the next Frame.
			m_Idler.m_Events.ListClear();
			m_Graphics->BeginScene(true);
			m_Graphics->RenderInterface(false);
			m_Graphics->RenderTopLayer(false);
			m_Graphics->EndScene();
			return ReadBack();
		}

		// The pointer moves when the event is built, not when it is pumped, and Update is given
		// m_Mouse. Pass one pointer event per Frame, or the earlier ones are handled with the last
		// position.
		SDL_Event Button(Uint32 type, SPoint at)
		{
			m_Mouse.m_At = at;
			SDL_Event event{};
			event.type = type;
			event.button.button = SDL_BUTTON_LEFT;
			event.button.clicks = 1;
			event.button.x = at.x;
			event.button.y = at.y;
			return event;
		}

		SDL_Event Motion(SPoint at)
		{
			m_Mouse.m_At = at;
			SDL_Event event{};
			event.type = SDL_MOUSEMOTION;
			event.motion.state = SDL_BUTTON_LMASK;
			event.motion.x = at.x;
			event.motion.y = at.y;
			return event;
		}

		// Carries no position, so the caller first puts m_Mouse.m_At over the control to be
		// scrolled.
		static SDL_Event Wheel(int notches)
		{
			SDL_Event event{};
			event.type = SDL_MOUSEWHEEL;
			event.wheel.y = notches;
			return event;
		}

		static SDL_Event Text(const char* utf8)
		{
			SDL_Event event{};
			event.type = SDL_TEXTINPUT;
			SDL_strlcpy(event.text.text, utf8, sizeof(event.text.text));
			return event;
		}

		static SDL_Event Key(SDL_Scancode scancode, SDL_Keycode keycode)
		{
			SDL_Event event{};
			event.type = SDL_KEYDOWN;
			event.key.keysym.scancode = scancode;
			event.key.keysym.sym = keycode;
			return event;
		}

		CSdlKeyboard m_Keyboard;
		// Starts clear of both the list and the edit box, so the first picture is taken with the
		// pointer over neither.
		CPointerMouse m_Mouse{SPoint{250, 250}};
		CListEditIdler m_Idler;
		CInputRouter m_Router;
		std::unique_ptr<CGuiManager> m_Manager;
		CListBox* m_List = nullptr;
		CEditBox* m_Edit = nullptr;
	};
}

TEST_F(ListEditPixels, AListScrolledByWheelAndDragAndAnEditBoxTypedInto)
{
	if (!IsReady())
		GTEST_SKIP() << "no headless OpenGL";
	EXPECT_TRUE(MatchesReference(Frame(), LIST_EDIT_DATA + "list_top.png"));
	m_Mouse.m_At = SPoint{150, 80};
	Frame({Wheel(-1)});
	Frame({Wheel(-1)});
	// Two notches at a stepSize of 1.0 make 2.0; a negative notch moves down the list.
	EXPECT_FLOAT_EQ(m_List->GetScrollbar()->GetValue(), 2.0f);
	EXPECT_TRUE(MatchesReference(Frame(), LIST_EDIT_DATA + "list_wheel.png"));
	const SPoint slider = m_List->GetScrollbar()->GetSlider()->GetScreenPosition();
	const SPoint grip{slider.x + 8, slider.y + 8};
	// Press, move and release take a Frame each, so that the manager sees the pointer at the grip
	// before it sees it 40 pixels lower.
	Frame({Button(SDL_MOUSEBUTTONDOWN, grip)});
	Frame({Motion(SPoint{grip.x, grip.y + 40})});
	Frame({Button(SDL_MOUSEBUTTONUP, SPoint{grip.x, grip.y + 40})});
	const float dragged = m_List->GetScrollbar()->GetValue();
	// The drag began at 2, so its 40 pixels are worth 17 rows.
	EXPECT_FLOAT_EQ(dragged, 19.0f);
	// The UTF-8 bytes C3 A9 end up as the single byte E9 in the raw text, and the backspace takes
	// off the "s" queued just before it. The order within the Frame therefore matters.
	Frame({Text("Caf\xC3\xA9"), Text("s"), Key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE)});
	EXPECT_EQ(m_Edit->GetEditor().GetRawText(), "Name: Caf\xE9");
	EXPECT_TRUE(MatchesReference(Frame(), LIST_EDIT_DATA + "list_dragged_typed.png")) << "dragged to " << dragged;
}
