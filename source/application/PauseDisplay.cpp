#include "application/PauseDisplay.h"

#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/TextBox.h"
#include "rules/Localise.h"

namespace
{
const char* const PAUSE_BACKGROUND = "pause_bg";
const char* const PAUSE_TEXT = "PauseText";
const char* const PAUSE_PLAYER_TEXT = "PauseText_2";
const char* const PAUSE_PLAYER_SHADOW = "PauseText_2_shadow";
}

CPauseDisplay::CPauseDisplay(CGuiManager& gui)
{
	if (gui.FindType(WINDOW_TYPE) == nullptr)
		return;
	m_Window = gui.CreateWindow(WINDOW_TYPE);
	if (m_Window != nullptr)
		m_Window->Hide();
}

CPauseDisplay::~CPauseDisplay()
{
	if (m_Window == nullptr)
		return;
	m_Window->Hide();
	m_Window->Release();
}

std::string CPauseDisplay::MakePlayerText(const std::string& player, int countdown)
{
	return Localise1("CORE_MP_PAUSED_NAME", "PLAYER", player) + "\n" + Localise1("CORE_MP_PAUSED", "TIME", std::to_string(countdown));
}

void CPauseDisplay::Update(bool paused, const std::string& pausingPlayer, int countdown)
{
	if (m_Window == nullptr)
		return;
	if (!paused)
	{
		m_Window->Hide();
		return;
	}
	const bool wasHidden = !m_Window->IsShown();
	m_Window->Show();
	ShowElement(PAUSE_BACKGROUND, true);
	ShowElement(PAUSE_TEXT, true);
	if (!pausingPlayer.empty() && (wasHidden || countdown != m_ShownCountdown))
	{
		m_PlayerText = MakePlayerText(pausingPlayer, countdown);
		for (const char* name : {PAUSE_PLAYER_TEXT, PAUSE_PLAYER_SHADOW})
		{
			if (auto* box = dynamic_cast<CTextBox*>(m_Window->Find(GUI_KIND_TEXTBOX, name)))
				box->SetText(m_PlayerText);
		}
	}
	m_ShownCountdown = countdown;
	const bool playerLine = !pausingPlayer.empty() && countdown >= 1;
	ShowElement(PAUSE_PLAYER_TEXT, playerLine);
	ShowElement(PAUSE_PLAYER_SHADOW, playerLine);
}

bool CPauseDisplay::IsShown() const
{
	return m_Window != nullptr && m_Window->IsShown();
}

bool CPauseDisplay::IsPlayerLineShown() const
{
	const CGuiObject* line = m_Window != nullptr ? m_Window->Find(GUI_KIND_TEXTBOX, PAUSE_PLAYER_TEXT) : nullptr;
	return IsShown() && line != nullptr && line->IsShown();
}

void CPauseDisplay::ShowElement(const char* name, bool shown) const
{
	CGuiObject* element = FindElement(*m_Window, name);
	if (element == nullptr)
		return;
	if (shown)
		element->Show();
	else
		element->Hide();
}
