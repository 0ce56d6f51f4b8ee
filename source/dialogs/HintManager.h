// The context help of the running game: the hint windows that the views' help buttons and the exclamation marks
// open, the exclamation marks over the views that are new to the player, and the player's two switches for them
// ("hints" and "exclamation" in "settings.txt"). Hint names match in any letter case.
#pragma once

#include "core/TooltipInfo.h"
#include "dialogs/ExclamationOverlay.h"
#include "dialogs/HintWindow.h"
#include "gui/FileReloadListener.h"
#include "gui/GuiEventHandler.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CGuiControl;
class CGuiManager;
class CGuiObject;
class CScriptReader;

class CHintManager : public CFileReloadListener
{
public:
	static constexpr const char* GUI_FILE = "interface/hints.gui";
	static constexpr const char* DEFINITIONS_FILE = "/hints.txt";
	static constexpr const char* SPLASH_HINT = "splash_screen";

	// The manager of the program, made on first use.
	static CHintManager& GetInstance();
	~CHintManager() override;

	// Every hint replaced by the entries of the reader; an entry without "window", or input that broke off, ends
	// the reading with a log line, the hints before it kept.
	void Read(CScriptReader& reader);
	// The definitions of the common folder, unless definitions were read before; false when the file is missing.
	bool ReadDefinitions();

	bool AreHintsEnabled() const { return !m_HintsOff; }
	bool AreExclamationsEnabled() const { return !m_ExclamationsOff; }
	// A change is written to the settings, which are saved; help buttons and hint windows, or the marks, follow.
	void SetHintsEnabled(bool on);
	void SetExclamationsEnabled(bool on);
	// Both switches as the settings hold them.
	void ReadSwitches();

	// The view's help button opens and closes the hint of that name; with hints off it hides.
	void BindHintButton(CGuiControl* button, const std::string& name);
	// The hint forgets its button, which goes with its view's window.
	void UnbindHintButton(const std::string& name);
	// The hint's exclamation marks show over the followed object while it is shown; none in tutorial mode.
	void ShowHint(const std::string& name, CGuiObject* followed, bool followPosition);
	void HideHint(const std::string& name, CGuiObject* followed);
	// Opens the hint's window beside the anchor (none: where its type puts it), closing every other; an open one
	// closes.
	void ShowHintWindow(const std::string& name, CGuiObject* anchor);
	// Each frame of the game: the marks follow their views, and hint windows whose anchor went hide.
	void Update();

	// A game starts on the interface: the definitions read, the windows built, and, outside tutorial mode and
	// with hints on, the "splash_screen" hint opened when asked for.
	void StartGame(CGuiManager& gui, bool showSplash);
	// The game ends (its views go): every window goes back to the GUI manager, and the marks with them.
	void EndGame();
	// The windows rebuilt from the reloaded types, the open ones shown again.
	bool OnReload() override;

	// A bound help button was clicked: its hint's window opens without anchor, or closes when open; every other
	// hint window closes.
	void OnHintButtonClicked(CGuiObject* button);
	// The tooltip of a hint window's controller button; an empty one for anything else.
	CTooltipInfo GetTooltip(const CGuiObject& object) const;

	CHintWindow* FindHint(const std::string& name) const;
	CExclamationOverlay* FindOverlay(const std::string& name) const;
	const std::vector<std::unique_ptr<CHintWindow>>& GetHints() const { return m_Hints; }

private:
	CHintManager();

	void HideAllWindowsBut(const CHintWindow* shown);
	CExclamationOverlay& MakeOverlay(const std::string& name);
	void DestroyWindows();

	bool m_HintsOff = false;
	bool m_ExclamationsOff = false;
	bool m_DefinitionsRead = false;
	CGuiManager* m_Gui = nullptr;
	std::vector<std::unique_ptr<CHintWindow>> m_Hints;
	std::map<std::string, CHintWindow*> m_HintsByName;
	std::vector<std::unique_ptr<CExclamationOverlay>> m_Overlays;
	std::map<std::string, CExclamationOverlay*> m_OverlaysByName;
	CGuiEventHandler m_ButtonClick;
};
