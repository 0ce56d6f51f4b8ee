// The in-game state's map-mode controls: the "mapmode_N" buttons of the menubar, the selection of a mode by number
// (the console, the start, a refresh), the peace view's own mode, and the buttons' frames that mark the mode shown.
#pragma once

class CFixedWindow;
class CIdlerMap;

class CMapModeControls
{
public:
	// The peace view's map mode, and the mode a refresh starts from when its own has no button.
	static constexpr int PEACE_MODE = 20;
	// The menubar's buttons "mapmode_1" to "mapmode_12" are marked; the mode of button n is n - 1.
	static constexpr int MARKED_BUTTONS = 12;
	// The settings' mask of the map's draw flags: everything, or everything but the names and the map objects.
	static constexpr unsigned ALL_FLAGS = 0xFFFF;
	static constexpr unsigned MODE_FLAGS = 0xFFBB;

	struct SMode
	{
		int mode;
		// The name the console sets the mode by; null for none.
		const char* consoleName;
		// The button that shows the mode; null for none.
		const char* button;
		int secondaryMode;
		// The names the graphical map shows over the lands (its label mode); -1 leaves them.
		int displayMode;
	};
	static constexpr int MODE_COUNT = 19;
	static const SMode MODES[MODE_COUNT];
	// The mode of that number or console name; null for none.
	static const SMode* FindMode(int mode);
	static const SMode* FindConsoleMode(const char* name);
	// The secondary colour mode that goes with a mode.
	static int GetSecondaryMode(int mode);

	// The map and the menubar are not owned; either may be null.
	CMapModeControls(CIdlerMap* map, CFixedWindow* menubar);

	// The mode by number, with its secondary mode; the names over the lands stay as they are.
	void SelectMapMode(int mode);
	// A map-mode button: its mode and the names over the lands it goes with.
	void OnMapModeButton(const SMode& mode);
	// Entering the peace view remembers the mode shown (once); leaving selects it again.
	void SetPeaceMapMode(bool enter);
	// The current mode again: through its button when it has one, else mode 0.
	void RefreshMapMode();
	// Frame 2 on the button of the mode, frame 1 on the others.
	void UpdateMapModeButtons(int mode);
	// The rebuilt menubar marks the current mode's button.
	void SetMenubar(CFixedWindow* menubar);

	int GetMapMode() const { return m_Mode; }
	int GetSecondaryModeShown() const { return m_SecondaryMode; }

private:
	void ShowMode(int mode, unsigned flags);
	void SetDisplayMode(int displayMode);
	int GetDisplayMode() const;

	CIdlerMap* m_Map;
	CFixedWindow* m_Menubar;
	int m_Mode = 0;
	int m_SecondaryMode = 1;
	int m_PeaceReturnMode = PEACE_MODE;
	int m_PeaceReturnDisplay = 0;
};
