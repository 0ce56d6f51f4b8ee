// Controls made by constructor on the GUI fixture's manager: a keyboard that knows the shortcut names, a mouse with
// all three buttons, sprite types without art, a journal listener, and frames driven by hand (hovered or not).
#pragma once

#include <physfs.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GuiFixture.h"
#include "TempDir.h"
#include "core/VirtualFileSystem.h"
#include "NamedKeyboard.h"
#include "core/NullKeyboard.h"
#include "gui/GuiControl.h"
#include "gui/GuiEventHandler.h"

class CThreeButtonMouse : public CProbeMouse
{
public:
	bool IsRightDown() const override { return m_RightDown; }
	bool IsMiddleDown() const override { return m_MiddleDown; }

	bool m_RightDown = false;
	bool m_MiddleDown = false;
};

// Writes every notification into the journal by a short name.
class CJournalListener : public CGuiEventHandler
{
public:
	explicit CJournalListener(std::vector<std::string>& journal)
		: CGuiEventHandler(SGuiHandlers{Note(journal, "activate"), Note(journal, "press"), Note(journal, "release"), Note(journal, "deactivate"),
			  Note(journal, "change"), Note(journal, "dblnoargs"), NoteControl(journal, "click"), NoteControl(journal, "right"),
			  NoteControl(journal, "dbl")})
	{
	}

private:
	static std::function<void()> Note(std::vector<std::string>& journal, std::string name)
	{
		return [&journal, name] { journal.push_back(name); };
	}
	static std::function<void(CGuiObject*)> NoteControl(std::vector<std::string>& journal, std::string name)
	{
		return [&journal, name](CGuiObject*) { journal.push_back(name); };
	}
};

// One frame of a script: whether the pointer is over the control, the buttons held, where the pointer is, and
// the events of the frame.
struct SControlFrame
{
	bool hovered = true;
	bool left = false;
	bool right = false;
	std::vector<CInputEvent> events = {};
	SPoint pointer = {100, 100};
	bool middle = false;
};

class CControlFixture : public CGuiFixture
{
protected:
	// The sample data folder is the program folder, read only.
	void SetUp() override
	{
		std::filesystem::current_path(TALVORA_DATA_DIR);
		setenv("XDG_DATA_HOME", m_Home.Str().c_str(), 1);
		ASSERT_TRUE(CVirtualFileSystem::Init(nullptr, "GuiProbe"));
		CVirtualFileSystem::Mount(nullptr, 0, "GuiProbe", true, true);
		CGuiFixture::SetUp();
		m_Manager->SetKeyboard(&m_Keyboard);
		ReadGfx("spriteTypes = {"
				" spriteType = { name = \"GFX_probe_button\" textureFile = \"gfx/button_looks.tga\" noOfFrames = 4 clicksound = \"probe_click\" }"
				" spriteType = { name = \"GFX_probe_mark\" textureFile = \"gfx/panel.tga\" }"
				" textSpriteType = { name = \"probe_label\" noOfFrames = 4 textureFile = \"gfx/button_strip.tga\" }"
				"}");
		m_Graphics->LoadAllTypes();
	}

	void TearDown() override
	{
		CGuiFixture::TearDown();
		PHYSFS_deinit();
		std::filesystem::current_path(m_Previous);
	}

	void ReadGfx(const std::string& text)
	{
		auto* file = new CMemoryFile(new CByteBuffer(text.data(), text.size()), false, FILE_TEXT, true);
		CScriptReader reader(new CTextLexer(file, true), "test.gfx", true);
		m_Graphics->Read(reader);
	}

	// The frame as the manager runs it for one control: the events offered, then the update; answers which
	// events the control handled.
	std::vector<bool> Drive(CGuiObject& control, const SControlFrame& frame)
	{
		m_Buttons.m_Position = frame.pointer;
		m_Buttons.m_LeftDown = frame.left;
		m_Buttons.m_RightDown = frame.right;
		m_Buttons.m_MiddleDown = frame.middle;
		if (frame.hovered)
			control.SetPickRank(0);
		std::vector<bool> handled;
		for (CInputEvent event : frame.events)
		{
			event.m_mouse = &m_Buttons;
			control.HandleInput(event, &m_Buttons);
			handled.push_back(event.m_handled);
		}
		control.UpdateFrame(&m_Buttons);
		control.EndFrame();
		return handled;
	}

	std::vector<bool> Run(CGuiObject& control, const std::vector<SControlFrame>& frames)
	{
		std::vector<bool> handled;
		for (const SControlFrame& frame : frames)
			for (bool one : Drive(control, frame))
				handled.push_back(one);
		return handled;
	}

	static CInputEvent Mouse(int action, int button)
	{
		CInputEvent event;
		event.m_action = action;
		event.m_button = button;
		return event;
	}

	std::filesystem::path m_Previous = std::filesystem::current_path();
	CTempDir m_Home;
	CNamedKeyboard m_Keyboard;
	CThreeButtonMouse m_Buttons;
};

constexpr int LEFT = CInputEvent::BUTTON_LEFT;
constexpr int RIGHT = CInputEvent::BUTTON_RIGHT;
constexpr int MIDDLE = CInputEvent::BUTTON_MIDDLE;
constexpr int WHEEL = CInputEvent::BUTTON_WHEEL;
constexpr int PRESS = CInputEvent::ACTION_PRESSED;
constexpr int RELEASE = CInputEvent::ACTION_RELEASED;
constexpr int DOUBLE = CInputEvent::ACTION_DOUBLE_CLICK;
