// The main-loop state of the first start: the player picks the game's language from those the localisation supports.
//
// One row per supported language (a column of the localisation with a key of its name and "_SUPPORTED"), each with
// the language's flag and its column name; clicking the flag or the row stores the language in the engine settings
// and ends the choice. The start-up runs frames while the application's choice is pending.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "application/Idler.h"
#include "core/InputEvent.h"
#include "core/List.h"
#include "graphics/Scene.h"
#include "gui/GuiEventHandler.h"
#include "maprender/MapCamera.h"

class CFixedWindow;
class CGameApplication;
class CGraphics;
class CGuiManager;
class CGuiObject;

class CLanguageIdler : public CIdler
{
public:
	static constexpr const char* WINDOW_TYPE = "LanguageSelection";
	static constexpr const char* ENTRY_TYPE = "LanguageEntry";
	static constexpr const char* MAIN_THEME = "music/main_theme.mp3";
	// The localisation's language columns, CODE included.
	static constexpr int LANGUAGE_COLUMNS = 14;
	static constexpr int ENGLISH = 1;

	// Raises the application's pending choice, sets the camera up over the screen and builds the window.
	CLanguageIdler(CGuiManager& manager, CGameApplication& application);
	~CLanguageIdler() override;

	// The window with one row per supported language; without a "language_list" the choice ends at once with the
	// settings' language, and without any supported language English is taken for this run only.
	void BuildWindow();
	// While the choice is pending: the pointer is set again after a device reset, the GUI takes the frame's input,
	// the music pauses while the device is lost and plays again once it is back, and the frame is drawn through
	// the viewport.
	void Frame(bool step) override;
	// The first Init makes the viewport over the whole screen with the camera; the main theme plays when the device
	// is ready, and the pointer becomes the normal cursor.
	void Init() override;
	// The loading picture behind the choice.
	void Draw() override;
	// The viewport, the rows and the window go; a second Leave does nothing.
	void Leave() override;
	void QueueInputEvent(const CInputEvent& event) override;
	void SetInputDevices(CMouse* mouse, CKeyboard* keyboard) override;

	// The clicked flag or row: its language becomes the settings' and is written to the settings file (a failure to
	// write is ignored: the choice holds for this run), and the choice ends.
	void OnSelectLanguage(CGuiObject* clicked);
	// The language columns listed, in order.
	std::vector<int> GetListedLanguages() const;
	CFixedWindow* GetWindow() const { return m_Window; }
	// The flag icon of a listed language; null when it is not listed.
	CGuiObject* GetFlag(int language) const;
	const CMapCamera& GetMapCamera() const { return m_Camera; }
	// Whether the music and the sound were last switched on.
	bool IsSoundActive() const { return m_SoundActive; }

private:
	void AddEntry(int language);
	// Lays the entries out over the list's box.
	void ArrangeEntries(const CFixedWindow& list);
	void ReleaseWindows();
	void ReleaseViewport();
	// Pauses the music and silences the sound while the device is lost, and lets them play again once it is back.
	void FollowDevice(bool ready);

	CGuiManager& m_Manager;
	// The application's, which outlives the GUI manager the interface is read into again after the choice.
	CGraphics& m_Graphics;
	CGameApplication& m_Application;
	CGuiEventHandler m_Handler;
	CScene m_Scene;
	CMapCamera m_Camera;
	CMouse* m_Mouse = nullptr;
	bool m_SoundActive = false;
	CList<CInputEvent> m_Events;
	CFixedWindow* m_Window = nullptr;
	std::vector<CFixedWindow*> m_Entries;
	// The language of each row's button and flag.
	std::map<const CGuiObject*, int> m_Languages;
	std::vector<int> m_Listed;
};
