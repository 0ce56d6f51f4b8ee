/*
 * Runs the choice of language while the application's pending flag is up. The constructor raises
 * the flag and builds the entries, all connected to one handler; a click there ends in
 * OnSelectLanguage, which stores the language and lowers the flag, after which Frame does nothing.
 * Frame also waits for SetInputDevices to give it a mouse, and the viewport it draws through
 * exists only from Init until Leave.
 */
#include "application/LanguageIdler.h"

#include "application/GameApplication.h"
#include "core/Exception.h"
#include "core/InterfaceClock.h"
#include "core/Log.h"
#include "core/Mouse.h"
#include "core/MusicPlayer.h"
#include "core/SoundSystem.h"
#include "core/TextAttributes.h"
#include "graphics/Graphics.h"
#include "graphics/Viewport.h"
#include "gui/FixedWindow.h"
#include "gui/GuiManager.h"
#include "gui/GuiPoint.h"
#include "gui/Icon.h"
#include "gui/TextBox.h"
#include "maprender/GameGraphics.h"
#include "rules/Localise.h"
#include "script/GuiSettings.h"
#include "script/SystemSettings.h"

#include <algorithm>

namespace
{
	const int NORMAL_CURSOR = 0;
	const char* const LANGUAGE_LIST = "language_list";
	// The camera of the state's viewport.
	const float LANGUAGE_FIELD_OF_VIEW = 0.785f;
	const float LANGUAGE_NEAR_PLANE = 8.0f;
	const float LANGUAGE_FAR_PLANE = 250.0f;

	// Looks only at whether the lookup gives back something other than the key, so any other text
	// counts as support, whatever it says.
	bool IsLanguageSupported(int language)
	{
		const std::string key = GetLanguageColumnName(language) + "_SUPPORTED";
		return LocaliseKey(key) != key;
	}
}

CLanguageIdler::CLanguageIdler(CGuiManager& manager, CGameApplication& application)
	: m_Manager(manager)
	, m_Graphics(manager.GetGraphics())
	, m_Application(application)
	, m_Handler(SGuiHandlers{.onClick = [this](CGuiObject* clicked) { OnSelectLanguage(clicked); }})
{
	m_Camera.Init(m_Graphics.GetScreenWidth(), m_Graphics.GetScreenHeight(), nullptr);
	// Raised before the window is built, because BuildWindow may lower it again at once; the other
	// way round, a choice with nothing to click would stay pending.
	m_Application.SetLanguageSelectionPending(true);
	BuildWindow();
}

CLanguageIdler::~CLanguageIdler()
{
	// The view points at m_Scene, a member, so it is dropped before the members are destroyed.
	ReleaseViewport();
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
			AddEntry(language);
	}
	ArrangeEntries(*list);
	// Also reached when languages are supported but none of their windows could be made, as
	// AddEntry lists a language only once it has its window.
	if (m_Listed.empty())
	{
		GetSystemSettings()->GetGui().SetLanguage(ENGLISH);
		m_Application.SetLanguageSelectionPending(false);
	}
}

void CLanguageIdler::AddEntry(int language)
{
	CFixedWindow* entry = m_Manager.CreateWindow(ENTRY_TYPE, &m_Scene);
	if (entry == nullptr)
		return;
	const std::string name = GetLanguageColumnName(language);
	if (auto* text = dynamic_cast<CTextBox*>(entry->FindChild("name")))
		text->SetText(name);
	auto* flag = dynamic_cast<CGuiControl*>(entry->Find(GUI_KIND_ICON, "flag"));
	if (flag != nullptr)
		flag->SetSpriteByName(name + "_FLAG");
	// The button and the flag lead to the same language. Either may be missing: a null fails the
	// cast below and is skipped.
	for (CGuiObject* control : {entry->FindButton("select"), static_cast<CGuiObject*>(flag)})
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

void CLanguageIdler::ArrangeEntries(const CFixedWindow& list)
{
	if (m_Entries.empty())
		return;
	// Rows of as many cards as the list is wide, each row centred in it.
	const SPoint position = list.GetPosition();
	// The first card's size stands for all of them.
	const SPoint card = m_Entries.front()->GetSize();
	const int count = static_cast<int>(m_Entries.size());
	// With a list 700 wide, cards 200 wide and 5 entries, 700 / 200 gives 3 per row. A list
	// narrower than a card, or a card without width, still gives 1, which keeps the divisions
	// below valid.
	const int perRow = std::max(1, std::min(count, card.x > 0 ? list.GetSize().x / card.x : 1));
	for (int i = 0; i < count; ++i)
	{
		const int row = i / perRow;
		// The last row may be shorter: in that example row 1 holds min(3, 5 - 3) = 2 cards. With
		// the list at x 100 it starts at 100 + (700 - 400) / 2 = 250, so entry 4 lands at 450.
		const int inRow = std::min(perRow, count - row * perRow);
		const int left = position.x + (list.GetSize().x - inRow * card.x) / 2;
		m_Entries[static_cast<std::size_t>(i)]->SetPosition(SPoint{left + (i % perRow) * card.x, position.y + row * card.y});
	}
}

void CLanguageIdler::ReleaseWindows()
{
	for (CFixedWindow* entry : m_Entries)
	{
		entry->Hide();
		entry->Release();
	}
	m_Entries.clear();
	// The keys are controls of the entries just released, so they must not outlast them.
	m_Languages.clear();
	m_Listed.clear();
	if (m_Window != nullptr)
	{
		m_Window->Hide();
		m_Window->Release();
		m_Window = nullptr;
	}
}

void CLanguageIdler::ReleaseViewport()
{
	// Lets the destructor run after Leave without deleting the viewport twice.
	if (GetViewport() == nullptr)
		return;
	m_Graphics.DeleteViewport(GetViewport());
	SetView(nullptr, nullptr);
}

void CLanguageIdler::FollowDevice(bool ready)
{
	// Acts on changes only. m_SoundActive starts false, so the first frame with a ready device
	// starts the music and enables the sound.
	if (ready == m_SoundActive)
		return;
	m_SoundActive = ready;
	CMusicPlayer* music = GetMusicPlayer();
	if (!ready && music != nullptr && music->IsPlaying())
		music->TogglePause();
	else if (ready && music != nullptr)
		music->Play();
	GetSoundSystem()->SetEnabled(ready);
}

void CLanguageIdler::Frame(bool step)
{
	(void)step;
	if (!m_Application.IsLanguageSelectionPending() || m_Mouse == nullptr)
		return;
	if (m_Graphics.WasReset())
	{
		m_Mouse->SetCursor(m_Mouse->GetCursor());
		// Cleared here so that one reset sets the pointer again only once.
		m_Graphics.SetWasReset(false);
	}
	m_Manager.Update(m_Mouse, static_cast<int>(CInterfaceClock::GetSeconds() * 1000.0), m_Events);
	// Input is offered to the interface for a single frame; without this the same clicks would be
	// handed over again.
	m_Events.ListClear();
	if (CViewport* viewport = GetViewport())
		viewport->CopyCamera(m_Camera.GetCamera());
	FollowDevice(m_Graphics.IsDeviceReady());
	DrawFrame(GetViewport(), GetScene(), this);
}

void CLanguageIdler::Draw()
{
	if (CGameGraphics* graphics = GetGameGraphics())
		graphics->DrawLoadingPicture();
}

void CLanguageIdler::Init()
{
	// A repeated Init keeps the viewport it has; after Leave it makes a new one, but the windows
	// come back only through BuildWindow.
	if (GetViewport() == nullptr)
	{
		const int width = m_Graphics.GetScreenWidth();
		const int height = m_Graphics.GetScreenHeight();
		const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
		CViewport* viewport = m_Graphics.CreateViewport(0, PackPoint(SPoint{width, height}), m_Camera.GetEye(), m_Camera.GetTarget(), SVector3{0.0f, 1.0f, 0.0f}, false,
			LANGUAGE_FIELD_OF_VIEW, aspect, LANGUAGE_NEAR_PLANE, LANGUAGE_FAR_PLANE, false);
		SetView(viewport, &m_Scene);
	}
	CMusicPlayer* music = GetMusicPlayer();
	if (m_Graphics.IsDeviceReady() && music != nullptr)
	{
		music->Stop();
		music->PlayFile(MAIN_THEME);
	}
	if (m_Mouse != nullptr)
		m_Mouse->SetCursor(NORMAL_CURSOR);
}

void CLanguageIdler::Leave()
{
	ReleaseViewport();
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
	// A control that is not in the map, as after ReleaseWindows, changes nothing.
	const auto found = m_Languages.find(clicked);
	if (found == m_Languages.end())
		return;
	CSystemSettings* settings = GetSystemSettings();
	settings->GetGui().SetLanguage(found->second);
	// Set before Save, so that it is already in the settings when they are written.
	settings->GetGui().SetHasSetLanguage(true);
	try
	{
		settings->Save();
	}
	catch (const CException& exception)
	{
		CLog("languageidler", __LINE__, LOG_SETUP) << "The language chosen holds for this run only: " << exception.GetText() << std::endl;
	}
	// Reached after a failed save too, so the choice ends either way. The windows stay until they
	// are released later, so the clicked control outlives this call.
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
		// A language can have two controls in the map, whose order follows their addresses; the
		// cast picks the icon and passes over the button.
		if (listed == language && dynamic_cast<const CIcon*>(control) != nullptr)
			return const_cast<CGuiObject*>(control);
	}
	return nullptr;
}
