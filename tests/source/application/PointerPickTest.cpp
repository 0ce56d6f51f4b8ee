// A mouse click from SDL, routed to the main-loop state, picked in a frame of two overlapping 2D objects over a panel
// of the 3D view: the panel's handler first, then the upper and the lower 2D object.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "MountedFolder.h"

#include "application/Idler.h"
#include "application/InputRouter.h"
#include "core/InputEvent.h"
#include "core/Mouse.h"
#include "graphics/2DObject.h"
#include "graphics/Graphics.h"
#include "graphics/PanelEntity.h"
#include "graphics/PanelType.h"
#include "graphics/PickHandler.h"
#include "graphics/RecordingRenderSystem.h"
#include "platform/SdlKeyboard.h"
#include "script/GraphicsSettings.h"

namespace
{
	// Routed events are stored instead of acted on, so the test can read the mouse state each one
	// carries.
	class CClickQueue : public CIdler
	{
	public:
		void QueueInputEvent(const CInputEvent& event) override { m_events.push_back(event); }
		std::vector<CInputEvent> m_events;
	};

	// A mouse that is where its last button message says.
	class CClickMouse : public CMouse
	{
	public:
		bool OnMessage(unsigned message, unsigned long wParam, long lParam) override
		{
			// The low 16 bits of lParam hold x and the next 16 hold y: 25166344 is 384 * 65536 +
			// 520, so it gives the point 520, 384. The position is stored before the base class
			// handles the message, so GetPosition already answers with the new point during that
			// call.
			const auto bits = static_cast<unsigned long>(lParam);
			m_at = SPoint{static_cast<int>(bits & 0xFFFF), static_cast<int>((bits >> 16) & 0xFFFF)};
			return CMouse::OnMessage(message, wParam, lParam);
		}
		void SetCursor(int) override {}
		void LoadCursors(const std::vector<std::string>&) override {}
		bool IsInsideWindow() const override { return true; }
		SPoint GetPosition() const override { return m_at; }

	protected:
		SPoint GetCursorScreenPosition() const override { return m_at; }

	private:
		SPoint m_at;
	};

	// The rank starts at -1, which no hit uses, so an owner still at -1 after a pick was never
	// ranked.
	class CClickOwner : public CPickHandler
	{
	public:
		void SetPickRank(int rank) override { m_Rank = rank; }
		bool IsShown() const override { return true; }
		int m_Rank = -1;
	};

	// A 2D object over a rectangle of the screen.
	class CClickBox : public C2DObject
	{
	public:
		CClickBox(uint32_t screen, SRect rect) : C2DObject(screen), m_Rect(rect) { Show(); }
		float HitTest(float x, float y, const SMatrix*, const SVector3&, bool) override
		{
			// All four edges count as inside. A hit gives 1 and a miss 0; the matrix and the
			// vector play no part, as the box lies in screen pixels.
			return m_Rect.left <= x && x <= m_Rect.right && m_Rect.top <= y && y <= m_Rect.bottom ? 1.0f : 0.0f;
		}
		SRect m_Rect;
	};

	class PointerPick : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
			ASSERT_TRUE(m_Data.IsStarted());
			// The render system has to be in place before CGraphics is built on it.
			SetRenderSystem(new CRecordingRenderSystem());
			m_Settings.SetFullScreen(false);
			m_Settings.SetSize(1024, 768);
			m_Graphics = std::make_unique<CGraphics>(nullptr, m_Settings);
			m_Router.SetDevices(&m_Keyboard, &m_Mouse);
			m_Router.SetIdler(&m_Queue);
		}

		void TearDown() override
		{
			// The graphics go first, while the render system they use still exists, and SDL is
			// shut down last.
			m_Graphics.reset();
			DestroyRenderSystem();
			SDL_Quit();
		}

		static void PushClick(int x, int y)
		{
			// The event is zeroed so that unset fields hold no stray values. SDL copies it into
			// its own queue, so the local may end with this method; nothing reaches the router
			// until PumpEvents runs.
			SDL_Event event{};
			event.type = SDL_MOUSEBUTTONDOWN;
			event.button.button = SDL_BUTTON_LEFT;
			event.button.clicks = 1;
			event.button.x = x;
			event.button.y = y;
			SDL_PushEvent(&event);
		}

		CMountedFolder m_Data{TALVORA_DATA_DIR};
		CGraphicsSettings m_Settings;
		std::unique_ptr<CGraphics> m_Graphics;
		CSdlKeyboard m_Keyboard;
		CClickMouse m_Mouse;
		CClickQueue m_Queue;
		CInputRouter m_Router;
	};
}

TEST_F(PointerPick, AClickFindsThePanelThenTheOverlappingObjectsTopmostFirst)
{
	// The width is in the low 16 bits and the height above them; the shift binds tighter than the
	// bar, giving 50332672.
	const uint32_t screen = 1024 | 768 << 16;
	// The first two boxes overlap for x from 500 to 600 and y from 350 to 450. The click at 520,
	// 384 falls in both, and the third box is far from either click.
	CClickBox lower(screen, SRect{400, 300, 600, 500});
	CClickBox upper(screen, SRect{500, 350, 700, 450});
	CClickBox elsewhere(screen, SRect{0, 0, 100, 100});
	// The lower box is attached before the upper one, and the hits expected below put the later
	// one on top.
	for (CClickBox* box : {&lower, &upper, &elsewhere})
		m_Graphics->AttachToInterface(box, nullptr);
	CClickOwner lowerOwner, upperOwner, elsewhereOwner, panelOwner;
	m_Graphics->AddInterfaceOwner(&lowerOwner, &lower);
	m_Graphics->AddInterfaceOwner(&upperOwner, &upper);
	m_Graphics->AddInterfaceOwner(&elsewhereOwner, &elsewhere);

	// A unit panel centred on the origin, seen by a camera five units in front of it.
	m_Graphics->CreateViewport(0, screen, {0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, false, 0.785398f, 1024.0f / 768.0f,
		0.1f, 100.0f, true);
	CPanelType type(*m_Graphics);
	CPanelEntity panel(&type, *m_Graphics, "gfx/panel.tga", m_Graphics->GetTextureManager());
	panel.Show();
	SMatrix world;
	// The shift by half a unit brings the panel's middle to the origin, the centre of the view.
	// Taking 0.785398 as the vertical angle, a unit at distance five is about 185 pixels high, so
	// the panel covers roughly x 419 to 605 and y 291 to 477.
	world.m[3][0] = -0.5f;
	world.m[3][1] = -0.5f;
	panel.SetWorldMatrix(world);
	m_Graphics->AddPickable(&panel, &panelOwner);

	PushClick(520, 384);
	EXPECT_TRUE(m_Router.PumpEvents());
	ASSERT_EQ(m_Queue.m_events.size(), 1u);
	const SPoint at = m_Queue.m_events[0].m_mouse->GetPosition();
	EXPECT_EQ(at.x, 520);
	// The 2D boxes are tested at the point before Pick is called with the same point; Pick's list
	// then holds their owners along with the panel's.
	m_Graphics->HitTestInterface(static_cast<float>(at.x), static_cast<float>(at.y));
	const std::vector<SPickHit>& hits = m_Graphics->Pick(static_cast<float>(at.x), static_cast<float>(at.y));
	ASSERT_EQ(hits.size(), 3u);
	EXPECT_EQ(hits[0].handler, &panelOwner);
	EXPECT_EQ(hits[0].object, &panel);
	EXPECT_EQ(hits[1], (SPickHit{&upperOwner, &upper, false}));
	EXPECT_EQ(hits[2], (SPickHit{&lowerOwner, &lower, false}));
	// Each rank equals the handler's place in the hit list, and the owner that was not hit keeps
	// its -1.
	EXPECT_EQ((std::vector<int>{panelOwner.m_Rank, upperOwner.m_Rank, lowerOwner.m_Rank, elsewhereOwner.m_Rank}), (std::vector<int>{0, 1, 2, -1}));

	// Beside the panel only the lower object is under the pointer.
	PushClick(405, 305);
	m_Router.PumpEvents();
	// The queue still holds the first click, so the newest event is taken from the back.
	const SPoint beside = m_Queue.m_events.back().m_mouse->GetPosition();
	m_Graphics->HitTestInterface(static_cast<float>(beside.x), static_cast<float>(beside.y));
	// The point 405, 305 is inside the lower box, which starts at 400, 300, but left of the upper
	// box at 500 and of the panel's edge near 419.
	EXPECT_EQ(m_Graphics->Pick(static_cast<float>(beside.x), static_cast<float>(beside.y)),
		(std::vector<SPickHit>{{&lowerOwner, &lower, false}}));
	// The handlers and the panel are locals of this test, while the graphics live on until
	// TearDown, so the registered pointers are dropped before the locals end.
	m_Graphics->ClearPickables();
	m_Graphics->ClearInterfaceOwners();
}
