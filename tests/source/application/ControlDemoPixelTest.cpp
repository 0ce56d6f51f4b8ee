// The control demonstration window end to end: synthetic SDL events go through the input router into the GUI
// manager, and the window is drawn on headless OpenGL in each of its looks.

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
#include "graphics/Camera.h"
#include "graphics/PickRay.h"
#include "gui/3DButton.h"
#include "gui/3DGuiElement.h"
#include "gui/Button.h"
#include "gui/CheckBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiEventHandler.h"
#include "gui/GuiInputListener.h"
#include "gui/GuiButton.h"
#include "gui/GuiManager.h"
#include "gui/GuiOrientation.h"
#include "gui/GuiStartUp.h"
#include "gui/Icon.h"
#include "gui/InstantTextBox.h"
#include "gui/MultiSpriteButton.h"
#include "gui/RadioButtonGroup.h"
#include "gui/TextBox.h"
#include "gui/WindowRoot.h"
#include "platform/SdlKeyboard.h"
#include "script/TextDatabase.h"
#include "script/TextObject.h"

namespace
{
	// The closing slash matters, since file names are appended to this directly.
	const std::string DEMO_DATA = TALVORA_SOURCE_DIR "/tests/vantorlib/gui/data/";

	// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string and no
	// error, so a wrong name shows up only where the content is used.
	std::string ReadDemoFile(const std::string& name)
	{
		std::ifstream file(DEMO_DATA + name, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
	}

	// Renders a text key without attributes. SetUp creates the text database before BuildControls
	// calls this.
	std::string Localised(const std::string& key)
	{
		return CTextObject(key).Render(CTextAttributes());
	}

	// The main-loop state of the test: keeps the frame's input events for the GUI manager.
	class CDemoIdler : public CIdler
	{
	public:
		// Events pile up here while the router pumps; Frame hands them to the manager and then
		// empties the list.
		void QueueInputEvent(const CInputEvent& event) override { m_Events.PushBack(event); }
		CList<CInputEvent> m_Events;
	};

	// The view of the demonstration's 3D picture: a mouse event falling on it goes to the 3D button whose mesh lies
	// under the pointer, seen through the view's camera.
	class CDemoView : public CGuiInputListener
	{
	public:
		// The eye sits 20 units before the origin on the z axis and looks at it with y up, so the
		// middle of the view looks straight at the origin.
		CDemoView() : m_Camera(false, 0.785f, 1.0f, 1.0f, 100.0f)
		{
			m_Camera.SetUp({0.0f, 1.0f, 0.0f});
			m_Camera.SetEye({0.0f, 0.0f, -20.0f});
			m_Camera.SetLookAt({0.0f, 0.0f, 0.0f});
		}

		void OnGuiInput(CInputEvent& event, CMouse* mouse) override
		{
			const SPoint pointer = mouse->GetPosition();
			// The pointer is used as it is, with no view corner taken off, so the view counts as
			// 256 by 256 from the window's origin.
			const SPickRay ray = MakePickRay(m_Camera, static_cast<float>(pointer.x), static_cast<float>(pointer.y), 256.0f, 256.0f);
			// A negative distance means the ray misses the mesh; the event is then left untouched.
			if (m_Button == nullptr || m_Button->IntersectRay(ray) < 0.0f)
				return;
			m_Button->SetPickRank(0);
			m_Button->HandleInput(event, mouse);
		}

		CCamera m_Camera;
		C3DButton* m_Button = nullptr;
	};

	// Builds the window in code around a small .gui file and drives it frame by frame. The tests
	// move m_Mouse, push events through Frame and compare either the returned picture or the
	// clicks gathered in m_Heard.
	class ControlDemoPixels : public CGlGraphicsFixture
	{
	protected:
		void SetUp() override
		{
			CGlGraphicsFixture::SetUp();
			// Without a ready graphics device nothing below is made, and m_Manager stays null,
			// which TearDown relies on.
			if (!IsReady())
				return;
			ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
			std::ifstream core(TALVORA_DATA_DIR "/interface/core.gfx", std::ios::binary);
			// Copied into the test's folder under the same relative path that ReadGfxFile is given
			// next.
			m_Folder.Write("interface/core.gfx", std::string(std::istreambuf_iterator<char>(core), std::istreambuf_iterator<char>()));
			ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/core.gfx"));
			m_Folder.Write("interface/control_demo.gfx", ReadDemoFile("control_demo.gfx"));
			ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/control_demo.gfx"));
			m_Graphics->LoadAllTypes();
			// The texts must exist before BuildControls, which renders its titles and labels while
			// it creates the controls.
			CTextDatabase::Create(ReadDemoFile("control_demo.csv"), 1);
			RegisterGuiTypes();
			m_Manager = std::make_unique<CGuiManager>(*m_Graphics);
			m_Manager->SetKeyboard(&m_Keyboard);
			m_Folder.Write("interface/control_demo.gui", ReadDemoFile("control_demo.gui"));
			ASSERT_TRUE(m_Manager->ReadFile("interface/control_demo.gui"));
			// Types are resolved after the file is read and before a window is created from it.
			m_Manager->ResolveTypes();
			m_Window = m_Manager->CreateWindow("control_demo");
			ASSERT_NE(m_Window, nullptr);
			m_Router.SetDevices(&m_Keyboard, &m_Mouse);
			m_Router.SetIdler(&m_Idler);
			BuildControls();
			m_Window->Show();
			Frame();
		}

		void TearDown() override
		{
			if (m_Manager)
			{
				// The manager was built on *m_Graphics, so it goes before the base class tears the
				// graphics down.
				m_Manager.reset();
				SDL_Quit();
				// Takes the demonstration's texts out of the global database so that they do not
				// reach later tests.
				SetTextDatabase(nullptr);
			}
			CGlGraphicsFixture::TearDown();
		}

		// Registers the control with the manager and hangs it in the window under its name. It
		// returns the concrete type, so a caller can go on with calls such as Disable or keep a
		// typed pointer.
		template<class T>
		T& Add(const std::string& name, T* control)
		{
			m_Manager->Register(control);
			m_Window->AddChild(name, control);
			return *control;
		}

		SButtonDefinition Definition(const std::string& name, const std::string& sprite, SPoint position)
		{
			SButtonDefinition definition;
			definition.name = name;
			definition.spriteType = sprite;
			definition.position = position;
			return definition;
		}

		void BuildControls()
		{
			CRenderObject* root = &m_Window->GetRoot();
			CIcon::SPlacement background;
			background.scale = 8.0f;
			Add("background", new CIcon(*m_Graphics, *m_Manager, "GFX_demo_panel", nullptr, background, root)).SetTag(0);

			STextBoxDefinition title;
			title.name = "demo_title";
			title.font = "vic_18";
			title.text = Localised("DEMO_TITLE");
			title.position = SPoint{8, 6};
			title.maxWidth = 240;
			title.maxHeight = 24;
			Add("title", new CInstantTextBox(*m_Graphics, *m_Manager, title, root, SPoint{256, 256}));

			m_Plain = &Add("plain", new CButton(root, nullptr, *m_Graphics, *m_Manager, "GFX_demo_button", "", SPoint{8, 36}));
			// Same sprite as the plain button but disabled from the start, so every reference
			// picture shows this look too.
			Add("disabled", new CButton(root, nullptr, *m_Graphics, *m_Manager, "GFX_demo_button", "", SPoint{96, 36})).Disable();
			auto& pips = Add("pips", new CMultiSpriteButton(*m_Graphics, *m_Manager, Definition("demo_pips", "GFX_demo_button", SPoint{184, 36}), root));
			pips.Show();
			pips.ApplyAttributes({{"sprites", "GFX_demo_pip;GFX_demo_pip;GFX_demo_pip;GFX_demo_pip;GFX_demo_pip"}});

			CIcon::SPlacement emblem;
			emblem.position = SVector3{-56.0f, 80.0f, 0.0f};
			emblem.orientation = ORIENTATION_UPPER_RIGHT;
			emblem.area = SPoint{256, 256};
			emblem.scale = 0.75f;
			Add("emblem", new CIcon(*m_Graphics, *m_Manager, "GFX_demo_emblem", nullptr, emblem, root)).SetHighlightColour(CColor(0.6f, 0.6f, 0.6f, 1.0f), true);

			STextBoxDefinition note;
			note.name = "demo_note";
			note.font = "vic_18";
			note.text = Localised("DEMO_NOTE");
			note.position = SPoint{40, 80};
			note.maxWidth = 140;
			note.maxHeight = 28;
			note.format = 2;
			note.borderSize = SPoint{6, 4};
			Add("note", new CTextBox(*m_Graphics, *m_Manager, note, root, SPoint{256, 256}));

			m_Group = &Add("standards", new CRadioButtonGroup(*m_Manager));
			for (int i = 0; i < 3; ++i)
			{
				const std::string name = "standard_" + std::to_string(i);
				// The boxes stand at y 80, 102 and 124. Each belongs to both the window and the
				// group, and the group is what unchecks the others when one is chosen.
				m_Boxes.push_back(&Add(name, new CCheckBox(*m_Graphics, *m_Manager, Definition(name, "GFX_demo_checkbox", SPoint{12, 80 + 22 * i}), root,
												   SPoint{256, 256})));
				m_Group->AddButton(name, m_Boxes.back());
			}
			m_Group->Select("standard_0");

			STextBoxDefinition hint;
			hint.name = "demo_hint";
			hint.font = "vic_18";
			hint.text = Localised("DEMO_HINT");
			hint.position = SPoint{8, 176};
			hint.maxWidth = 240;
			hint.maxHeight = 24;
			Add("hint", new CInstantTextBox(*m_Graphics, *m_Manager, hint, root, SPoint{256, 256}));

			// Covers x 40 to 104 and y 212 to 244, so its middle is (72, 228), the point where the
			// looks test rests the pointer.
			SButtonDefinition ok = Definition("demo_ok", "GFX_demo_label_button", SPoint{40, 212});
			ok.buttonText = Localised("DEMO_OK");
			ok.buttonFont = "vic_18";
			ok.format = 2;
			ok.size = SPoint{64, 32};
			ok.shortcut = "ENTER";
			m_Ok = &Add("ok", new CGuiButton(*m_Graphics, *m_Manager, ok, root, SPoint{}));
			// The copy keeps sprite, font, format and size; name, position, text and shortcut must
			// be replaced, or both buttons would answer to ENTER.
			SButtonDefinition cancel = ok;
			cancel.name = "demo_cancel";
			cancel.position = SPoint{152, 212};
			cancel.buttonText = Localised("DEMO_CANCEL");
			cancel.shortcut = "ESCAPE";
			m_Cancel = &Add("cancel", new CGuiButton(*m_Graphics, *m_Manager, cancel, root, SPoint{}));

			// Has no sprite: it is drawn from a mesh and put in the manager's scene instead of
			// under the window's root.
			SButtonDefinition march = Definition("demo_march", "", SPoint{128, 128});
			march.buttonMesh = "demo_button_plate";
			march.buttonText = Localised("DEMO_MARCH");
			march.buttonFont = "vic_18";
			march.tooltip = "demo_tooltip";
			march.tooltipText = Localised("DEMO_MARCH_TIP");
			march.delayedTooltipText = Localised("DEMO_MARCH_TIP_MORE");
			m_March = &Add("march", new C3DButton(*m_Graphics, *m_Manager, march, m_Manager->GetScene()));
			// Clicks reach the mesh through the window's "demo_view" element, which passes them to
			// m_View, which passes them on to this button.
			m_View.m_Button = m_March;
			C3DGuiElement* view = m_Window->FindThreeDGui("demo_view");
			ASSERT_NE(view, nullptr);
			view->Connect(&m_View);

			// The casts give the list one common pointer type. The check boxes are not connected,
			// so choosing one adds nothing to m_Heard.
			for (CGuiControl* control : {static_cast<CGuiControl*>(m_Plain), static_cast<CGuiControl*>(m_Ok), static_cast<CGuiControl*>(m_Cancel),
					 static_cast<CGuiControl*>(m_March)})
				control->Connect(&m_Listener);
		}

		// One frame: the pointer moves, the SDL events go through the router, the manager takes the frame's input,
		// and the frame is drawn.
		CPixelImage Frame(std::vector<SDL_Event> events = {})
		{
			// SDL copies a pushed event into its queue, so the local vector may go afterwards.
			for (SDL_Event& event : events)
				SDL_PushEvent(&event);
			m_Router.PumpEvents();
			m_Manager->Update(&m_Mouse, 0, m_Idler.m_Events);
			// Without this the next frame would handle the same events again.
			m_Idler.m_Events.ListClear();
			m_Graphics->BeginScene(true);
			m_Graphics->RenderInterface(false);
			m_Graphics->RenderTopLayer(false);
			m_Graphics->EndScene();
			return ReadBack();
		}

		SDL_Event Button(Uint32 type, SPoint at)
		{
			// Moves the pointer as well, so the mouse position and the event's coordinates agree.
			// The argument is evaluated before Frame runs, so that frame already sees the new
			// place.
			m_Mouse.m_At = at;
			SDL_Event event{};
			event.type = type;
			event.button.button = SDL_BUTTON_LEFT;
			event.button.clicks = 1;
			event.button.x = at.x;
			event.button.y = at.y;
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

		// Press and release come in separate frames, and the picture returned is the one after the
		// release.
		CPixelImage Click(SPoint at)
		{
			Frame({Button(SDL_MOUSEBUTTONDOWN, at)});
			return Frame({Button(SDL_MOUSEBUTTONUP, at)});
		}

		std::vector<std::string> m_Heard;
		// The pointers are compared when a click arrives, not when the lambda is made, so they may
		// still be null here. Any control that is not ok, cancel or march is recorded as "plain".
		CGuiEventHandler m_Listener{SGuiHandlers{.onClick = [this](CGuiObject* control) { m_Heard.push_back(control == m_Ok ? "ok" : control == m_Cancel ? "cancel" : control == m_March ? "march" : "plain"); }}};
		CSdlKeyboard m_Keyboard;
		// Starts near the lower right corner, beyond the cancel button, which ends at (216, 244).
		CPointerMouse m_Mouse{SPoint{250, 250}};
		CDemoIdler m_Idler;
		CInputRouter m_Router;
		CDemoView m_View;
		std::unique_ptr<CGuiManager> m_Manager;
		CFixedWindow* m_Window = nullptr;
		CButton* m_Plain = nullptr;
		CGuiButton* m_Ok = nullptr;
		CGuiButton* m_Cancel = nullptr;
		C3DButton* m_March = nullptr;
		CRadioButtonGroup* m_Group = nullptr;
		std::vector<CCheckBox*> m_Boxes;
	};
}

TEST_F(ControlDemoPixels, TheWindowInItsLooks)
{
	EXPECT_TRUE(MatchesReference(Frame(), DEMO_DATA + "demo_normal.png"));
	m_Mouse.m_At = SPoint{72, 228};
	// One frame passes with the pointer in place before the next is compared.
	Frame();
	EXPECT_TRUE(MatchesReference(Frame(), DEMO_DATA + "demo_hovered.png"));
	// No release follows in this frame, so the plain button at (8, 36) is pictured while held
	// down.
	EXPECT_TRUE(MatchesReference(Frame({Button(SDL_MOUSEBUTTONDOWN, SPoint{40, 52})}), DEMO_DATA + "demo_pressed.png"));
	Frame({Button(SDL_MOUSEBUTTONUP, SPoint{250, 250})});
	m_Plain->Disable();
	EXPECT_TRUE(MatchesReference(Frame(), DEMO_DATA + "demo_disabled.png"));
	// Row 1 starts at y 102, so y 110 hits the second box; the first, selected at set-up, must
	// lose its check.
	Click(SPoint{20, 110});
	EXPECT_TRUE(m_Boxes[1]->IsChecked());
	EXPECT_FALSE(m_Boxes[0]->IsChecked());
	// Moves the pointer off the box so that the picture shows it checked but not hovered.
	m_Mouse.m_At = SPoint{250, 250};
	EXPECT_TRUE(MatchesReference(Frame(), DEMO_DATA + "demo_checked.png"));
}

TEST_F(ControlDemoPixels, EnterClicksOkEscapeCancelsAndTheMeshTakesItsClick)
{
	Frame({Key(SDL_SCANCODE_RETURN, SDLK_RETURN)});
	Frame({Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)});
	// The middle of the 256 by 256 view, where the ray runs through the origin and meets the mesh.
	Click(SPoint{128, 128});
	// The whole list is compared, so a missing, doubled or misplaced click fails.
	EXPECT_EQ(m_Heard, (std::vector<std::string>{"ok", "cancel", "march"}));
}

