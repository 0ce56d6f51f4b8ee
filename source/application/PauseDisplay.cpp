/*
 * Keeps one window in step with the pause state of the game. Update is the driver: it shows or
 * hides the window, rebuilds the two-line player text when the countdown or the cause changes, and
 * remembers both for the next call. The window pointer stays null when the interface lacks the
 * type, and the public methods that use it check for that first.
 */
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

std::string CPauseDisplay::MakePlayerText(const SPauseRequest& pausedBy, int countdown)
{
	const std::string seconds = std::to_string(countdown);
	// An out-of-range cause is worded as a player's pause too, which keeps the table lookup below
	// inside its bounds.
	if (pausedBy.cause == SPauseRequest::CAUSE_PLAYER || pausedBy.cause >= SPauseRequest::CAUSE_COUNT)
		return Localise1("CORE_MP_PAUSED_NAME", "PLAYER", pausedBy.playerName) + "\n" + Localise1("CORE_MP_PAUSED", "TIME", seconds);
	// Indexed by the cause, so the keys must stand in the order of the enum.
	static const char* const CAUSE_KEYS[SPauseRequest::CAUSE_COUNT] = {"", "CORE_MP_PAUSED_LAG", "CORE_MP_PAUSED_LOST", "CORE_MP_PAUSED_OOS"};
	return Localise1(CAUSE_KEYS[pausedBy.cause], "PLAYER", pausedBy.subject) + "\n" +
		Localise2("CORE_MP_PAUSED_HOLD", "PLAYER", pausedBy.playerName, "TIME", seconds);
}

void CPauseDisplay::Update(bool paused, const SPauseRequest& pausedBy, int countdown)
{
	if (m_Window == nullptr)
		return;
	if (!paused)
	{
		m_Window->Hide();
		return;
	}
	// Read before Show, since afterwards it would always be false. A new pause thus rewrites the
	// text even if countdown and cause equal those of the last one.
	const bool wasHidden = !m_Window->IsShown();
	m_Window->Show();
	ShowElement(PAUSE_BACKGROUND, true);
	ShowElement(PAUSE_TEXT, true);
	const bool named = !pausedBy.playerName.empty();
	if (named && (wasHidden || countdown != m_ShownCountdown || pausedBy.cause != m_ShownCause))
	{
		m_PlayerText = MakePlayerText(pausedBy, countdown);
		for (const char* name : {PAUSE_PLAYER_TEXT, PAUSE_PLAYER_SHADOW})
		{
			if (auto* box = dynamic_cast<CTextBox*>(m_Window->Find(GUI_KIND_TEXTBOX, name)))
				box->SetText(m_PlayerText);
		}
	}
	m_ShownCountdown = countdown;
	m_ShownCause = pausedBy.cause;
	// At countdown 1 the line still shows; at 0 it goes, while background and pause text stay.
	const bool playerLine = named && countdown >= 1;
	ShowElement(PAUSE_PLAYER_TEXT, playerLine);
	ShowElement(PAUSE_PLAYER_SHADOW, playerLine);
}

bool CPauseDisplay::IsShown() const
{
	return m_Window != nullptr && m_Window->IsShown();
}

bool CPauseDisplay::IsPlayerLineShown() const
{
	// Resuming hides only the window and leaves the line's own state alone, so both are asked.
	const CGuiObject* line = m_Window != nullptr ? m_Window->Find(GUI_KIND_TEXTBOX, PAUSE_PLAYER_TEXT) : nullptr;
	return IsShown() && line != nullptr && line->IsShown();
}

// Needs a window: callers check m_Window first. A missing element is skipped.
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
