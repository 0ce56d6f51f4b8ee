// The main-loop state of the end-of-game screen: the "back_end" window with the outcome, the player's statistics and
// the great powers over an empty scene, the main theme, the developer console, the screenshot key and the debug
// overlay. "Exit" resets the game and returns to the front end's main menu; the game stands still meanwhile.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "application/Idler.h"
#include "application/TooltipDisplay.h"
#include "dialogs/EndGameView.h"
#include "gui/GuiMemberCallback.h"

class CClock;
class CConsoleWindow;
class CFixedWindow;
class CGameApplication;
class CGraphicalMap;

class CEndGameIdler : public CIdler
{
public:
	static constexpr const char* WINDOW = "back_end";
	static constexpr const char* MAIN_THEME = "music/main_theme.mp3";
	static constexpr int KEY_SCREENSHOT = 0x7A;

	// The map of the finished game is kept for the front end that follows.
	CEndGameIdler(CGameApplication& application, std::unique_ptr<CGraphicalMap> map);
	~CEndGameIdler() override;

	// Plays the main theme and builds the window and the console; the player's country settles its outcome first.
	void Init() override;
	void Leave() override;
	void Frame(bool step) override;
	void QueueInputEvent(const CInputEvent& event) override;
	void SetInputDevices(CMouse* mouse, CKeyboard* keyboard) override;
	CConsoleWindow* GetConsole() const override { return m_Console.get(); }
	float GetClockSeconds() const override;
	// The great-power elements name their country and its monarch.
	CTooltipInfo BuildTooltip(const CGuiObject& element) override;
	// The "Exit" button: the game is reset and the front end follows at the next frame.
	void OnExit();

	CFixedWindow* GetWindow() const { return m_Window; }
	const std::vector<CEndGameView::SGreatPower>& GetGreatPowers() const { return m_GreatPowers; }
	// The overlay's text of the last drawn frame; empty while it is off.
	const std::string& GetDebugText() const { return m_DebugText; }
	const CTooltipDisplay& GetTooltipDisplay() const { return m_TooltipDisplay; }

private:
	void HandleKeys();
	void ShowTooltip();
	void Render();

	CGameApplication& m_Application;
	std::unique_ptr<CGraphicalMap> m_Map;
	std::unique_ptr<CClock> m_Clock;
	CMouse* m_Mouse = nullptr;
	std::vector<CInputEvent> m_Events;
	CFixedWindow* m_Window = nullptr;
	CGuiMemberCallback<CEndGameIdler> m_ExitListener;
	std::unique_ptr<CConsoleWindow> m_Console;
	std::vector<CEndGameView::SGreatPower> m_GreatPowers;
	std::vector<std::pair<const CGuiObject*, int>> m_SlotElements;
	const CGuiObject* m_Hovered = nullptr;
	CTooltipDisplay m_TooltipDisplay;
	std::string m_DebugText;
};
