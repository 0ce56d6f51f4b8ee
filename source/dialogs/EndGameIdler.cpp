/*
 * Runs the screen that follows a finished game. Building it stops the game and registers it as the
 * state's idler; Init then makes the window and the console. Each frame offers the queued input to
 * the screenshot key and the console, gives what is left to the interface, and then shows the
 * tooltip and draws. OnExit resets the game and passes the map on to the front end.
 */
#include "dialogs/EndGameIdler.h"

#include <algorithm>

#include "application/ElementScreenPosition.h"
#include "application/GameApplication.h"
#include "core/Clock.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/InterfaceClock.h"
#include "core/Log.h"
#include "core/LogChannels.h"
#include "core/Mouse.h"
#include "core/MusicPlayer.h"
#include "country/Country.h"
#include "country/CountryTag.h"
#include "dialogs/ConsoleWindow.h"
#include "dialogs/DebugInfoOverlay.h"
#include "gamestate/GameState.h"
#include "graphics/Graphics.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "gui/GuiObject.h"
#include "maprender/GraphicalMap.h"
#include "rules/MapRenderingOptions.h"
#include "rules/Settings.h"

namespace
{
const int ENDGAME_BUSY_CURSOR = 1;
const int ENDGAME_NORMAL_CURSOR = 0;
}

CEndGameIdler::CEndGameIdler(CGameApplication& application, std::unique_ptr<CGraphicalMap> map)
	: m_Application(application)
	, m_Map(std::move(map))
	, m_Clock(CInterfaceClock::CreateClock())
	, m_ExitListener(this, &CEndGameIdler::OnExit)
{
	m_Clock->Start();
	CGameState* state = CGameState::GetInstance();
	state->SetGameRunning(false);
	state->SetIdler(this);
}

CEndGameIdler::~CEndGameIdler()
{
	// Unregisters only itself: if another idler has taken the place by now, clearing it would cut
	// that one off. The lookup also avoids creating a game state just to destroy this object.
	if (CGameState* state = CGameState::GetInstanceIfCreated(); state != nullptr && state->GetIdler() == this)
		state->SetIdler(nullptr);
}

void CEndGameIdler::Init()
{
	CIdler::Init();
	if (GetMusicPlayer()->PlayFile(MAIN_THEME))
		GetMusicPlayer()->Play();
	CGuiManager* gui = GetGui();
	if (gui == nullptr)
		return;
	CCountry* player = GetPlayerTag().GetCountry();
	if (player != nullptr)
		player->CheckVictory();
	m_Window = gui->CreateWindow(WINDOW);
	if (m_Window != nullptr)
	{
		m_Window->Show();
		if (auto* exit = dynamic_cast<CGuiControl*>(m_Window->FindChild("Exit")))
			exit->Connect(&m_ExitListener);
		// The list is kept because the slot numbers in m_SlotElements are used by BuildTooltip as
		// places in it, counted from 1.
		m_GreatPowers = CEndGameView::ListGreatPowers();
		if (player != nullptr)
			CEndGameView::Fill(*m_Window, *player, m_GreatPowers, m_SlotElements);
	}
	m_Console = std::make_unique<CConsoleWindow>(*gui, nullptr);
}

void CEndGameIdler::Leave()
{
	// The slot list and the hovered element are bare pointers to interface elements, so they are
	// emptied along with the window's release and cannot be followed afterwards.
	m_Console.reset();
	if (m_Window != nullptr)
		m_Window->Release();
	m_Window = nullptr;
	m_SlotElements.clear();
	m_Hovered = nullptr;
	CIdler::Leave();
}

void CEndGameIdler::SetInputDevices(CMouse* mouse, CKeyboard* keyboard)
{
	CIdler::SetInputDevices(mouse, keyboard);
	m_Mouse = mouse;
}

void CEndGameIdler::QueueInputEvent(const CInputEvent& event)
{
	m_Events.push_back(event);
}

float CEndGameIdler::GetClockSeconds() const
{
	return static_cast<float>(m_Clock->GetSeconds());
}

void CEndGameIdler::Frame(bool step)
{
	(void)step;
	UpdatePopupsAndRequests();
	m_Application.UpdateSessions();
	if (m_Console != nullptr && m_Console->IsOpen())
		m_Console->Update();
	// Comes before the interface update, so that a key taken here is gone from the queue and does
	// not act on the window as well.
	HandleKeys();
	if (CGuiManager* gui = GetGui(); gui != nullptr && m_Mouse != nullptr)
	{
		CList<CInputEvent> events;
		for (const CInputEvent& event : m_Events)
			events.PushBack(event);
		// The interface takes whole milliseconds: 2.5 seconds become 2500.
		gui->Update(m_Mouse, static_cast<int>(GetClockSeconds() * 1000.0f), events);
	}
	// Emptied even when there was no interface or mouse to take the events, so that old input does
	// not pile up for a later frame.
	m_Events.clear();
	ShowTooltip();
	Render();
}

void CEndGameIdler::HandleKeys()
{
	// Walked by reference, since the handled mark must stay on the queued event for the erase at
	// the end.
	for (CInputEvent& event : m_Events)
	{
		if (event.m_handled || event.m_isKey == 0)
			continue;
		// A character message is kept out of the screenshot test and goes to the console, even if
		// its code equals KEY_SCREENSHOT.
		if (event.m_keyCode == KEY_SCREENSHOT && event.m_message != MSG_CHAR)
		{
			event.SetHandled();
			RequestPlayerScreenshot();
		}
		else if (m_Console != nullptr)
			m_Console->HandleKey(event);
	}
	std::erase_if(m_Events, [](const CInputEvent& event) { return event.m_handled; });
}

CTooltipInfo CEndGameIdler::BuildTooltip(const CGuiObject& element)
{
	CTooltipInfo info;
	// Noted before the slot is looked up, so the debug overlay gets the element even when it has
	// no tooltip.
	m_Hovered = &element;
	const auto slot = std::find_if(m_SlotElements.begin(), m_SlotElements.end(), [&element](const auto& entry) { return entry.first == &element; });
	// A slot beyond the list gives an empty tooltip: with 7 powers, slot 8 stops here, while slot
	// 3 reads index 2.
	if (slot == m_SlotElements.end() || slot->second > static_cast<int>(m_GreatPowers.size()))
		return info;
	const CCountry& country = *m_GreatPowers[static_cast<std::size_t>(slot->second - 1)].second;
	info.text = country.GetTag().GetName() + "\n" + country.GetMonarch().GetName();
	PlaceTooltip(info, GetElementScreenPosition(element), GetScreenHeight(), true);
	return info;
}

void CEndGameIdler::ShowTooltip()
{
	CFixedWindow* window = GetTooltipWindow();
	CGuiManager* gui = GetGui();
	if (window == nullptr || gui == nullptr || m_Mouse == nullptr)
		return;
	const CGuiObject* hovered = gui->GetHoverTarget();
	const CTooltipInfo info = hovered != nullptr ? BuildTooltip(*hovered) : CTooltipInfo();
	const bool shortcuts = CSettings::GetInstance()->IsShortcut();
	m_TooltipDisplay.Show(*window, info, m_Mouse->GetPosition(), GetClockSeconds(), shortcuts, gui->GetScreenSize());
}

void CEndGameIdler::Render()
{
	CGraphics* graphics = GetGraphics();
	// While the device cannot be restored the frame is skipped undrawn.
	if (graphics == nullptr || !graphics->RestoreDevice())
		return;
	graphics->BeginScene(false);
	graphics->Clear();
	graphics->RenderInterface(false);
	graphics->RenderTopLayer(false);
	// Taken once the interface is drawn but before the debug text and the notice, so that neither
	// is in the picture.
	const bool screenshot = TakeScreenshot() && !GetLastScreenshot().empty();
	m_DebugText = CDebugInfoOverlay::Draw(*graphics, GetGui(), m_Hovered);
	CDebugInfoOverlay::DrawScreenshotNotice(*graphics, screenshot);
	graphics->EndScene();
	graphics->Present();
}

void CEndGameIdler::OnExit()
{
	CMouse* mouse = m_Application.GetMouse();
	if (mouse != nullptr)
		mouse->SetCursor(ENDGAME_BUSY_CURSOR);
	// The reset comes before the front end is made, so the menu starts from the cleared game.
	CGameState::GetInstance()->ResetGame(true);
	m_Application.BumpChecksum();
	if (mouse != nullptr)
		mouse->SetCursor(ENDGAME_NORMAL_CURSOR);
	// Comes last, as the move leaves m_Map empty for the rest of this idler's life.
	m_Application.SetIdler(CGameApplication::MakeFrontEnd(m_Application, std::move(m_Map)));
}
