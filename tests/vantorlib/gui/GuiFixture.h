// A GUI manager on a graphics object of a recording render system with a 1024 x 768 screen, a mouse the test moves,
// probe controls that write what they are offered into a journal, and a button type for window backgrounds.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "GuiText.h"
#include "core/ByteBuffer.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/LogChannels.h"
#include "core/MemoryFile.h"
#include "core/NullMouse.h"
#include "graphics/Graphics.h"
#include "graphics/RecordingRenderSystem.h"
#include "graphics/RenderWindow.h"
#include "gui/GuiCallback.h"
#include "gui/GuiManager.h"
#include "gui/GuiObject.h"
#include "gui/GuiStartUp.h"
#include "gui/GuiType.h"
#include "gui/GuiTypeFactory.h"
#include "gui/Subject.h"
#include "gui/WindowBackground.h"
#include "gui/WindowRoot.h"
#include "script/GraphicsSettings.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

// A mouse the test places and presses.
class CProbeMouse : public CNullMouse
{
public:
	SPoint GetPosition() const override { return m_Position; }
	bool IsLeftDown() const override { return m_LeftDown; }
	int GetWheelDelta() const override { return m_WheelDelta; }

	SPoint m_Position;
	bool m_LeftDown = false;
	int m_WheelDelta = 0;
};

class CNoWindow : public CRenderWindow
{
public:
	void Place(int, int, int, int) override {}
	void Repaint() override {}
};

// Places a render node so that its rectangle starts at the screen point, as window roots are placed.
inline void PlaceAtScreenPoint(CWindowRoot& node, SPoint point, SPoint screen)
{
	node.SetPosition(point.x + screen.x / 2, point.y + screen.y / 2);
}

// A control of the tests: a rectangle of the screen that notes in the journal every event offered to it ("name key 9",
// "name mouse"), handles the events it is told to, and notes its focus changes and frame updates.
class CProbeControl : public CGuiObject
{
public:
	CProbeControl(CGuiManager& manager, std::string name, std::vector<std::string>& journal, SPoint position = {}, SPoint size = {0, 0},
		const CGuiType* type = nullptr)
		: CGuiObject(type, &manager)
		, m_Name(std::move(name))
		, m_Journal(journal)
		, m_Position(position)
		, m_Sprite(PackScreen(manager))
	{
		m_Sprite.SetHitSize(size);
		m_Sprite.AttachLast(&manager.GetGraphics().GetInterfaceRoot());
		PlaceAtScreenPoint(m_Sprite, position, manager.GetScreenSize());
		manager.GetRegistry().Register(this, &m_Sprite);
	}

	void HandleInput(CInputEvent& event, CMouse*) override
	{
		m_Journal.push_back(m_Name + (event.m_isKey != 0 ? " key " + std::to_string(event.m_keyCode) : std::string(" mouse")));
		if (m_OnInput)
			m_OnInput(event);
		if (m_ClearsManager)
		{
			// The manager deletes this object: nothing of it may be touched afterwards.
			GetManager()->Clear();
			return;
		}
		if (m_Handles)
			event.SetHandled();
	}
	void UpdateFrame(CMouse*) override
	{
		++m_Updates;
		if (m_ReleaseInUpdate)
			Release();
	}
	void Show() override
	{
		SetVisible(true);
		m_Sprite.Show();
	}
	void Hide() override
	{
		SetVisible(false);
		m_Sprite.Hide();
	}
	SPoint GetPosition() const override { return m_Position; }
	bool CanTakeFocus() const override { return m_TakesFocus; }
	void OnFocusGained() override { m_Journal.push_back(m_Name + " gains focus"); }
	void OnFocusLost() override { m_Journal.push_back(m_Name + " loses focus"); }
	void SetRenderParent(CRenderObject* parent) override { m_Sprite.AttachLast(parent); }
	using CGuiObject::SetKeepsFocus;
	const CWindowRoot& GetSprite() const { return m_Sprite; }

	bool m_Handles = false;
	bool m_TakesFocus = false;
	bool m_ReleaseInUpdate = false;
	bool m_ClearsManager = false;
	int m_Updates = 0;
	// What the control does with each event offered to it, after noting it.
	std::function<void(const CInputEvent&)> m_OnInput;

private:
	static uint32_t PackScreen(const CGuiManager& manager)
	{
		const SPoint screen = manager.GetScreenSize();
		return static_cast<uint32_t>(screen.x) | static_cast<uint32_t>(screen.y) << 16;
	}

	std::string m_Name;
	std::vector<std::string>& m_Journal;
	SPoint m_Position;
	CWindowRoot m_Sprite;
};

// The button type of the tests ("guiButtonType" with "position" and "size"): its controls are probe buttons that
// windows can take as background.
class CProbeButtonType : public CGuiType
{
public:
	using CGuiType::CGuiType;

	static CGuiType* Make(CGuiManager& manager) { return new CProbeButtonType(manager); }

	void ReadMember(CScriptReader& reader, int keyword) override
	{
		if (keyword == KEYWORD_POSITION)
			reader.ReadPoint(m_Position.x, m_Position.y);
		else if (keyword == KEYWORD_SIZE)
			reader.ReadPoint(m_Size.x, m_Size.y);
		else
			CGuiType::ReadMember(reader, keyword);
	}
	CGuiObject* CreateControl(EGuiKind kind, CScene*, SPoint) override;

	SPoint m_Position;
	SPoint m_Size;
};

// A button that a window can be built on: the test presses it and moves it as the pointer would.
class CProbeButton : public CGuiObject, public CWindowBackground, public CSubject<CGuiCallback>
{
public:
	CProbeButton(const CProbeButtonType& type, CGuiManager& manager, EGuiKind kind)
		: CGuiObject(&type, &manager), m_Kind(kind), m_Position(type.m_Position), m_Size(type.m_Size)
	{
	}

	void HandleInput(CInputEvent&, CMouse*) override {}
	void UpdateFrame(CMouse*) override {}
	void Show() override { SetVisible(true); }
	void Hide() override { SetVisible(false); }
	SPoint GetPosition() const override { return m_Position; }
	bool IsWindow() const override { return m_Window != nullptr; }

	CSubject<CGuiCallback>& GetListeners() override { return *this; }
	SPoint GetSize() const override { return m_Size; }
	void SetSize(SPoint size) override { m_Size = size; }
	void SetBackgroundOf(CFixedWindow* window) override { m_Window = window; }

	void Press()
	{
		Notify([](CGuiCallback* listener) { listener->OnPress(); });
	}
	void MovePressed()
	{
		Notify([](CGuiCallback* listener) { listener->OnActivate(); });
	}

	EGuiKind m_Kind;

private:
	SPoint m_Position;
	SPoint m_Size;
	CFixedWindow* m_Window = nullptr;
};

inline CGuiObject* CProbeButtonType::CreateControl(EGuiKind kind, CScene*, SPoint)
{
	return new CProbeButton(*this, GetManager(), kind);
}

class CGuiFixture : public ::testing::Test
{
protected:
	void SetUp() override
	{
		m_System = new CRecordingRenderSystem();
		SetRenderSystem(m_System);
		m_Settings.SetFullScreen(false);
		m_Settings.SetSize(1024, 768);
		m_Graphics = std::make_unique<CGraphics>(&m_Window, m_Settings);
		ASSERT_EQ(m_Graphics->GetScreenWidth(), 1024);
		ASSERT_EQ(m_Graphics->GetScreenHeight(), 768);
		RegisterGuiTypes();
		CGuiTypeFactory::Register(KEYWORD_GUIBUTTONTYPE, CProbeButtonType::Make);
		m_Manager = std::make_unique<CGuiManager>(*m_Graphics);
	}

	void TearDown() override
	{
		m_Manager.reset();
		CGuiTypeFactory::Register(KEYWORD_GUIBUTTONTYPE, nullptr);
		m_Graphics.reset();
		DestroyRenderSystem();
	}

	// Reads the text as a ".gui" file of that name.
	void ReadGui(const std::string& text, const std::string& fileName = "test.gui")
	{
		ReadGuiText(*m_Manager, text, fileName);
	}

	// Reads the text and resolves the types.
	void LoadGui(const std::string& text)
	{
		ReadGui(text);
		m_Manager->ResolveTypes();
	}

	CProbeControl* AddProbe(const std::string& name, SPoint position = {}, SPoint size = {0, 0})
	{
		auto* probe = new CProbeControl(*m_Manager, name, m_Journal, position, size);
		m_Manager->Register(probe);
		return probe;
	}

	// One frame with the events.
	void Frame(std::vector<CInputEvent> events = {})
	{
		CList<CInputEvent> list;
		for (const CInputEvent& event : events)
			list.PushBack(event);
		m_Manager->Update(&m_Mouse, 0, list);
	}

	static CInputEvent Key(int keyCode, int message = MSG_KEY_DOWN)
	{
		CInputEvent event;
		event.m_keyCode = keyCode;
		event.m_message = message;
		event.m_isKey = 1;
		return event;
	}

	CInputEvent Press()
	{
		CInputEvent event;
		event.InitMouseButton(&m_Mouse, CInputEvent::ACTION_PRESSED, CInputEvent::BUTTON_LEFT);
		return event;
	}

	CCapturedLog m_Log;
	CRecordingRenderSystem* m_System = nullptr;
	CGraphicsSettings m_Settings;
	CNoWindow m_Window;
	std::unique_ptr<CGraphics> m_Graphics;
	std::unique_ptr<CGuiManager> m_Manager;
	CProbeMouse m_Mouse;
	std::vector<std::string> m_Journal;
};
