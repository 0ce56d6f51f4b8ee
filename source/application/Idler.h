// The main-loop state as the main loop and the window's message handler know it, and the services the
// game asks of it: the application's session, the multiplayer flag and the pause, the popups it owns, the
// icons of waiting messages and the player's selection. The engine's own state does nothing with input, and
// leaves the notices of the game to the states that show them.
#pragma once

#include "application/MessageIconBar.h"
#include "core/List.h"
#include "core/Mouse.h"
#include "core/TooltipInfo.h"
#include "gamestate/IdlerServices.h"
#include "map/MapSelection.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CConsoleWindow;
class CFixedWindow;
class CGraphicalMap;
class CGuiControl;
class CGraphics;
class CGuiObject;
class CGuiManager;
class CIdlerMap;
class CInputEvent;
class CKeyboard;
class CMouse;
class CPopup;
class CScene;
class CTooltipSource;
class CUnit;
class CViewport;

class CIdler : public CIdlerServices
{
public:
	// Seconds after a multiplayer pause began during which only the pausing player may lift it.
	static constexpr int PAUSE_HOLD_SECONDS = 30;

	CIdler();
	~CIdler() override;
	CIdler(const CIdler&) = delete;
	CIdler& operator=(const CIdler&) = delete;

	// One pass of the main loop; step is false while the loop only pumps. The map, when the state shows one,
	// follows the frame's input; then the frame is drawn.
	virtual void Frame(bool step);
	// A pass of input alone between the frame's window events and its frame, for input the window held back after a
	// click: the queued input is taken as Frame takes it (the interface and the state's own keys and clicks), without
	// the game's step and without drawing. False when the state took nothing and its input waits for its next frame:
	// a state without such a pass, or one on its way out.
	virtual bool TakeInput() { return false; }
	// What the state shows of the frame before the scene: the map, when it shows one.
	virtual void Draw();
	// The seconds the map's flowing water and rivers are drawn at: the time of the system.
	virtual double GetAnimationSeconds() const;
	// A frame of the graphics object, while its device is ready: what the state draws (when one is given), the
	// scene through the viewport (when both are given), the interface and the top layer, then presented. Nothing
	// without a graphics object.
	static void DrawFrame(CViewport* viewport, CScene* scene, CIdler* state = nullptr);
	// The scene the state's frames show through the viewport; the scene's root joins the viewport's objects.
	// Neither is owned.
	void SetView(CViewport* viewport, CScene* scene);
	CViewport* GetViewport() const { return m_Viewport; }
	CScene* GetScene() const { return m_Scene; }
	// The devices stay the application's.
	virtual void SetInputDevices(CMouse* mouse, CKeyboard* keyboard);
	// Where the pointer is; (0, 0) before the application gave the state its devices.
	SPoint GetMousePosition() const;
	// The graphical map the state owns and shows until the main-loop states take it over, over a screen of that
	// size; null shows none.
	void ShowMap(std::unique_ptr<CGraphicalMap> map, int screenWidth, int screenHeight);
	CIdlerMap* GetShownMap() const { return m_Map.get(); }
	// The shown map leaves the state, for the next state to show; null when none is shown.
	std::unique_ptr<CGraphicalMap> TakeShownMap();
	// Makes the hidden "ToolTip" window, when the interface has its type.
	virtual void Init();
	// The tooltip window and every popup go.
	virtual void Leave();
	// The tooltip of the interface element the mouse rests on, placed by it. Out of a game: none, at the element.
	virtual CTooltipInfo BuildTooltip(const CGuiObject& element);
	// Where a tooltip goes by its element at that corner: moved by the corner when relative; then in the lowest
	// fifth of the screen it hangs above the point, elsewhere it starts 64 pixels below it.
	static void PlaceTooltip(CTooltipInfo& info, SPoint element, int screenHeight, bool relative);
	// The screen's height in pixels; 0 before the interface exists.
	int GetScreenHeight() const;
	virtual void Activate() {}
	virtual void ReservedHook1(int value) { (void)value; }
	virtual void ReservedHook2(int a, int b)
	{
		(void)a;
		(void)b;
	}
	// A key or mouse-button action for the next frame; without a map the state ignores input.
	virtual void QueueInputEvent(const CInputEvent& event);
	// A key the state takes even while a text field has the keyboard (the key that closes the window the field
	// belongs to): it reaches the state's queue instead of the field. None by default.
	virtual bool TakesKeyFromTextInput(int keyCode, int message) const
	{
		(void)keyCode;
		(void)message;
		return false;
	}
	virtual bool IsEditorState() const { return false; }

	// The session of the application that runs the main loop; null without one.
	CSession* GetSession() const override;
	// The interface's manager every window of the state is made by; null before the main window.
	CGuiManager* GetGui() const;
	CFixedWindow* GetTooltipWindow() const { return m_TooltipWindow; }
	// The local player's country.
	const CCountryTag& GetPlayerTag() const;

	// The popup joins the end of the list; the state owns it.
	void AddPopup(std::unique_ptr<CPopup> popup);
	// Every popup is deleted.
	void DeletePopups();
	const CList<CPopup*>& GetPopups() const { return m_Popups; }
	// A list of windows that a closing popup leaves too.
	CList<CPopup*>& GetSecondWindows() { return m_SecondWindows; }
	void AddEventWindow(std::unique_ptr<CEventWindow> window) override;
	bool HasEventWindow(const CEvent& event) const override;
	void AddMessageIcon(std::unique_ptr<CMessageIcon> icon) override;
	CMessageIconBar& GetMessageIcons() { return m_MessageIcons; }

	// The player's selection on the map.
	CMapSelection& GetSelection() { return m_Selection; }
	const CMapSelection* GetMapSelection() const override { return &m_Selection; }
	void AddToSelection(CTooltipSource* item) override;
	// The item joins the selection at the next frame.
	virtual void SelectLater(CTooltipSource* item) { m_SelectLater = item; }
	// The item (every selected item when null) leaves the selection at the next frame, when still selected.
	virtual void DeselectLater(CTooltipSource* item);
	// The item (null: every item, one by one) leaves the selection, and the selections and deselections
	// waiting for the next frame let go of it.
	void RemoveFromSelection(CTooltipSource* item) override;
	void ClearSelection() override;
	virtual int GetSelectionCount() const { return m_Selection.GetCount(); }
	// Whether the province is the only item selected.
	bool IsOnlySelected(const CProvince& province) const;
	// The province becomes the selection (none for id 0); the province view shows it.
	virtual void SelectProvinceById(int provinceId);
	// The map camera looks at the province from where it is; nothing without a map.
	virtual void CenterCameraOn(const CProvince& province);
	void CenterMapOn(const CProvince& province) override { CenterCameraOn(province); }
	// The unit becomes the only item selected and the map looks at it.
	void GotoUnit(CId& unit) override;
	void SelectOnly(CId& unit) override;
	virtual void GoToProvinceById(int provinceId);
	// The province view opens on the province; the base has none.
	virtual void ShowProvinceView(int provinceId) { (void)provinceId; }
	// A message's "go to": the selection is cleared, and a finished building selects its province and shows it.
	virtual bool GoToMessage(const CMessageValue& message);
	// The control group (0 to 9) that holds the unit; -1 for none. The base keeps no groups.
	virtual int GetControlGroupOfUnit(const CUnit& unit) const
	{
		(void)unit;
		return -1;
	}
	// The open panels close and the selection is cleared.
	virtual void CloseCountryPanels() { ClearSelection(); }

	// Plain keys the interface watches for.
	bool HasWatchKey(int key) const { return m_WatchKeys.contains(key); }
	void AddWatchKey(int key) { m_WatchKeys.insert(key); }
	void RemoveWatchKey(int key) { m_WatchKeys.erase(key); }
	// The frame of a skill's icon: the skill minus 3, from 0 to 6.
	static int GetSkillIconFrame(int skill);

	// The shield shows the country's flag and, clicked, leads to the country as the state decides; the base shows it only.
	virtual void BindCountryShield(CGuiControl& shield, int countryIndex);

	virtual void RequestQuit() {}
	virtual void RequestGameEnd() {}
	virtual void ToggleFastForward() {}

	bool IsMultiplayer() const override { return m_Multiplayer; }
	void SetMultiplayer(bool multiplayer) { m_Multiplayer = multiplayer; }

	bool IsPaused() const override { return m_Paused; }
	bool IsForcedPause() const { return m_ForcedPause; }
	// The host is gone: the game stops, and no player's request lifts the pause.
	void ForcePause()
	{
		m_Paused = true;
		m_ForcedPause = true;
	}
	const std::string& GetPausingPlayer() const { return m_PausedBy.playerName; }
	// The request that began the pause of a multiplayer game (or the last pause), which the pause notice shows; a
	// single-player game's is empty and names nobody.
	SPauseRequest GetPausingRequest() const { return m_Multiplayer ? m_PausedBy : SPauseRequest{}; }
	// Whole seconds left of the hold of a multiplayer pause; it runs only while a multiplayer game is
	// paused and keeps its value when the pause ends.
	int GetPauseCountdown() const;
	// A pause pauses a running game and a lift lets a paused one go on; neither changes a game already in that state,
	// and no request lifts a forced pause. Whether a lift falls in the hold the host has judged before it ran.
	void OnMultiplayerPause(const SPauseRequest& request) override;
	// During the hold, by this machine's clock, only the pausing player may lift the pause.
	bool MayLiftPause(const std::string& playerName) const override;
	// In a multiplayer game: posts the request in the local player's name; the host posts no lift its hold refuses. A
	// pause keeps a game that another cause paused by the time it runs paused (the lag control's, a closed
	// confirmation's); the player's pause control asks for the state opposite to the one it shows.
	void RequestMultiplayerPause(bool pause, SPauseRequest::ECause cause, const std::string& subject) override;
	// On the host of a multiplayer game: posts one speed slower, with a click.
	void DecreaseGameSpeed() override;

	// The shown map's colours, fog and winter are drawn again.
	void MarkMapDirtyA() override;
	// Kind 1 also sets the province's port model up again for its owner.
	void RequestRefresh(int kind, int provinceId) override;
	// The province's name label on the shown map follows its new name.
	void UpdateProvinceName(int provinceId) override;
	// Floating texts over the province on the shown map: messages in "MessageMapText" over the city, battles in
	// "CombatLoss" over the slot given.
	void ShowMessageMapText(const CProvince& province, const std::string& text) override;
	void ShowCombatMapText(const CProvince& province, int slot, const std::string& text) override;
	void RedrawWinterMap() override;
	void RefreshMapModes(int provinceColourMode, int secondaryColourMode) override;
	// A province changed hands or a peace returned occupied land: the shown map's stripes (who holds a province
	// of another, cores, dominance) are built again at the next frame.
	void ReapplyControlMapModes() override;
	// The shown map takes the new day's season colours.
	void OnNewDay() override;

	// Refresh bits of the interface: the in-game state sets 0x13 when it starts, a province selection 0x100; every
	// refresh request adds its bits.
	int GetInterfaceFlags() const { return m_InterfaceFlags; }
	void SetInterfaceFlags(int flags) { m_InterfaceFlags |= flags; }
	// The flags for their reader, which clears them.
	int TakeInterfaceFlags() { return std::exchange(m_InterfaceFlags, 0); }
	// The provinces the refresh requests named since their reader last took them; a first entry of -1 stands for
	// every province. The list never holds more than MAX_REFRESH_PROVINCES ids.
	static constexpr std::size_t MAX_REFRESH_PROVINCES = 200;
	const std::vector<int>& GetRefreshProvinces() const { return m_RefreshProvinces; }
	std::vector<int> TakeRefreshProvinces() { return std::exchange(m_RefreshProvinces, {}); }

	// The player's screenshot (F11): the next TakeScreenshot writes "Screenshots/Talvora_<n>.png".
	void RequestPlayerScreenshot() { m_ScreenshotRequested = true; }
	// Once a frame, after drawing: a requested screenshot is taken unless one was taken in the last ten frames of
	// any state; the request goes either way. True when a picture was attempted.
	bool TakeScreenshot();
	// The file the last screenshot went to; empty before the first.
	const std::string& GetLastScreenshot() const { return m_LastScreenshot; }
	// The next drawn frame is written to the file as a PNG picture (a scripted run's screenshot).
	void RequestScreenshot(const std::string& path) { m_ScreenshotPath = path; }

	// The developer console of the state; null for a state without one.
	virtual CConsoleWindow* GetConsole() const { return nullptr; }
	// The developer's simulation mode: only the running game has one.
	virtual void ToggleSimulation() {}
	// The console's process-wide switch that finishes every building the day after it is ordered; off at start.
	static void SetBuildingInstantlyEnabled(bool enabled) { s_BuildingInstantly = enabled; }
	static bool IsBuildingInstantlyEnabled() { return s_BuildingInstantly; }
	bool IsBuildingInstantly() const override { return s_BuildingInstantly; }

protected:
	void SetPaused(bool paused) { m_Paused = paused; }
	// The base's part of a frame: closed popups go, waiting icons that went inactive go, and the diplomatic
	// requests to the local player's country are answered (between an overlord and its vassal at once) or shown.
	void UpdatePopupsAndRequests();
	// The items queued to leave and to join the selection do so.
	void ApplyQueuedSelection();
	// After drawing: the frame goes to the file RequestScreenshot named, once; true when it was written.
	bool WriteRequestedScreenshot(CGraphics& graphics);

private:
	static inline bool s_BuildingInstantly = false;
	CFixedWindow* m_TooltipWindow = nullptr;
	CList<CPopup*> m_Popups;
	CList<CPopup*> m_SecondWindows;
	CMessageIconBar m_MessageIcons;
	CMapSelection m_Selection;
	std::vector<CTooltipSource*> m_DeselectLater;
	bool m_DeselectAll = false;
	CTooltipSource* m_SelectLater = nullptr;
	std::set<int> m_WatchKeys;
	int m_InterfaceFlags = 0;
	std::vector<int> m_RefreshProvinces;
	CViewport* m_Viewport = nullptr;
	CScene* m_Scene = nullptr;
	bool m_Multiplayer = false;
	bool m_ScreenshotRequested = false;
	std::string m_LastScreenshot;
	std::string m_ScreenshotPath;
	bool m_Paused = false;
	bool m_ForcedPause = false;
	// The request that began the pause, or the last pause.
	SPauseRequest m_PausedBy;
	// Clock seconds when the pause began.
	double m_PauseStart = 0.0;
	int m_PauseCountdown = 0;
	std::unique_ptr<CIdlerMap> m_Map;
	CMouse* m_Mouse = nullptr;
	CKeyboard* m_Keyboard = nullptr;
	// Clock seconds of the last frame; negative before the first.
	double m_LastFrame = -1.0;
};
