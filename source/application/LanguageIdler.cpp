#include "application/LanguageIdler.h"

#include "gui/DeclaredControls.h"
#include "application/GameApplication.h"
#include "core/Exception.h"
#include "core/Log.h"
#include "core/Mouse.h"
#include "core/MusicPlayer.h"
#include "core/SystemInterface.h"
#include "core/TextAttributes.h"
#include "graphics/Graphics.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiManager.h"
#include "gui/TextBoxDefinition.h"
#include "gui/WindowRoot.h"
#include "rules/Localise.h"
#include "script/GuiSettings.h"
#include "script/SystemSettings.h"

namespace
{
	const int NORMAL_CURSOR = 0;
	const char* const LANGUAGE_LIST = "language_list";
	const char* const LANGUAGE_ROW_SPRITE = "GFX_language_button";
	const char* const LANGUAGE_NAME_FONT = "vic_18";
	// The row's button and the name over it lie right of the flag, as large as the button's picture.
	const SPoint LANGUAGE_ROW_TEXT{60, 4};
	const SPoint LANGUAGE_ROW_TEXT_SIZE{176, 32};

	bool IsLanguageSupported(int language)
	{
		const std::string key = GetLanguageColumnName(language) + "_SUPPORTED";
		return LocaliseKey(key) != key;
	}
}

CLanguageIdler::CLanguageIdler(CGuiManager& manager, CGameApplication& application)
	: m_Manager(manager)
	, m_Application(application)
	, m_Handler(SGuiHandlers{.onClick = [this](CGuiObject* clicked) { OnSelectLanguage(clicked); }})
{
	m_Application.SetLanguageSelectionPending(true);
	BuildWindow();
}

CLanguageIdler::~CLanguageIdler()
{
	ReleaseWindows();
	m_Events.ListClear();
}

void CLanguageIdler::BuildWindow()
{
	ReleaseWindows();
	m_Window = m_Manager.CreateWindow(WINDOW_TYPE, &m_Scene);
	CFixedWindow* list = m_Window == nullptr ? nullptr : m_Window->GetSubWindow(LANGUAGE_LIST);
	if (list == nullptr)
	{
		m_Application.SetLanguageSelectionPending(false);
		return;
	}
	m_Window->Show();
	for (int language = 0; language < LANGUAGE_COLUMNS; ++language)
	{
		if (IsLanguageSupported(language))
			AddEntry(*list, language, static_cast<int>(m_Listed.size()));
	}
	if (m_Listed.empty())
	{
		GetSystemSettings()->GetGui().SetLanguage(ENGLISH);
		m_Application.SetLanguageSelectionPending(false);
	}
}

void CLanguageIdler::AddEntry(CFixedWindow& list, int language, int row)
{
	CFixedWindow* entry = m_Manager.CreateWindow(ENTRY_TYPE, &m_Scene);
	if (entry == nullptr)
		return;
	const SPoint position = list.GetPosition();
	entry->SetPosition(SPoint{position.x, position.y + row * entry->GetSize().y});
	const std::string name = GetLanguageColumnName(language);

	SButtonDefinition button;
	button.name = "language_select";
	button.spriteType = LANGUAGE_ROW_SPRITE;
	button.position = LANGUAGE_ROW_TEXT;
	auto* select = new CGuiButton(m_Manager.GetGraphics(), m_Manager, button, &entry->GetRoot(), entry->GetSize());
	m_Manager.Register(select);
	entry->AddChild("select", select);

	STextBoxDefinition text;
	text.name = "language_name_" + name;
	text.font = LANGUAGE_NAME_FONT;
	text.position = LANGUAGE_ROW_TEXT;
	text.maxWidth = LANGUAGE_ROW_TEXT_SIZE.x;
	text.maxHeight = LANGUAGE_ROW_TEXT_SIZE.y;
	text.format = 2;
	text.borderSize = SPoint{4, 6};
	text.fixedSize = true;
	text.text = name;
	MakeTextBox(m_Manager, *entry, "name", text);

	for (CGuiObject* control : {static_cast<CGuiObject*>(select), MakeDeclaredIcon(m_Manager, *entry, "flag", name + "_FLAG")})
	{
		if (auto* clickable = dynamic_cast<CGuiControl*>(control))
		{
			clickable->Connect(&m_Handler);
			m_Languages[control] = language;
		}
	}
	entry->Show();
	m_Entries.push_back(entry);
	m_Listed.push_back(language);
}

void CLanguageIdler::ReleaseWindows()
{
	for (CFixedWindow* entry : m_Entries)
	{
		entry->Hide();
		entry->Release();
	}
	m_Entries.clear();
	m_Languages.clear();
	m_Listed.clear();
	if (m_Window != nullptr)
	{
		m_Window->Hide();
		m_Window->Release();
		m_Window = nullptr;
	}
}

void CLanguageIdler::Frame(bool step)
{
	(void)step;
	if (!m_Application.IsLanguageSelectionPending() || m_Mouse == nullptr)
		return;
	m_Manager.Update(m_Mouse, static_cast<int>(CSystemInterface::GetTime() * 1000.0), m_Events);
	m_Events.ListClear();
	DrawFrame(nullptr, nullptr);
}

void CLanguageIdler::Init()
{
	if (CMusicPlayer* music = GetMusicPlayer())
	{
		music->Stop();
		music->PlayFile(MAIN_THEME);
	}
	if (m_Mouse != nullptr)
		m_Mouse->SetCursor(NORMAL_CURSOR);
}

void CLanguageIdler::Leave()
{
	ReleaseWindows();
}

void CLanguageIdler::QueueInputEvent(const CInputEvent& event)
{
	m_Events.PushBack(event);
}

void CLanguageIdler::SetInputDevices(CMouse* mouse, CKeyboard* keyboard)
{
	CIdler::SetInputDevices(mouse, keyboard);
	m_Mouse = mouse;
}

void CLanguageIdler::OnSelectLanguage(CGuiObject* clicked)
{
	const auto found = m_Languages.find(clicked);
	if (found == m_Languages.end())
		return;
	CSystemSettings* settings = GetSystemSettings();
	settings->GetGui().SetLanguage(found->second);
	settings->GetGui().SetHasSetLanguage(true);
	try
	{
		settings->Save();
	}
	catch (const CException& exception)
	{
		CLog("languageidler", __LINE__, LOG_SETUP) << "The language chosen holds for this run only: " << exception.GetText() << std::endl;
	}
	m_Application.SetLanguageSelectionPending(false);
}

std::vector<int> CLanguageIdler::GetListedLanguages() const
{
	return m_Listed;
}

CGuiObject* CLanguageIdler::GetFlag(int language) const
{
	for (const auto& [control, listed] : m_Languages)
	{
		if (listed == language && dynamic_cast<const CGuiButton*>(control) == nullptr)
			return const_cast<CGuiObject*>(control);
	}
	return nullptr;
}
