/*
 * Keeps two sets of windows over the game: hint windows read from a script file, and exclamation
 * overlays made on demand, whose marks open those hints. StartGame supplies the GUI manager, reads
 * the definitions if that is still to be done and builds the windows; EndGame takes them down but
 * keeps the hint definitions for the next game. In between, Update runs the overlays and closes
 * hints whose anchor is no longer shown. The name maps hold bare pointers into m_Hints and
 * m_Overlays, so maps and lists must change together. Two switches, saved in the settings, turn
 * hints and exclamations off separately.
 */
#include "dialogs/HintManager.h"

#include "core/Log.h"
#include "core/StringUtils.h"
#include "core/VirtualFileSystem.h"
#include "gamestate/GameState.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "rules/DirectorySettings.h"
#include "rules/Settings.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

namespace
{
std::string HintKey(const std::string& name)
{
	std::string key = name;
	StringToLower(key);
	return key;
}

template <typename T>
T* FindByHintName(const std::map<std::string, T*>& names, const std::string& name)
{
	const auto found = names.find(HintKey(name));
	return found != names.end() ? found->second : nullptr;
}

bool IsTutorialGame()
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	return state != nullptr && state->IsTutorial();
}
}

CHintManager& CHintManager::GetInstance()
{
	static CHintManager manager;
	return manager;
}

CHintManager::CHintManager()
	: CFileReloadListener(GUI_FILE)
	, m_ButtonClick(SGuiHandlers{.onClick = [this](CGuiObject* button) { OnHintButtonClicked(button); }})
{
	ReadSwitches();
}

CHintManager::~CHintManager() = default;

void CHintManager::ReadSwitches()
{
	m_HintsOff = !CSettings::GetInstance()->AreHintsEnabled();
	m_ExclamationsOff = !CSettings::GetInstance()->AreExclamationsEnabled();
}

void CHintManager::Read(CScriptReader& reader)
{
	// The map is emptied before the hints it points to, and each hint gives up its windows before
	// it is deleted.
	m_HintsByName.clear();
	for (const std::unique_ptr<CHintWindow>& hint : m_Hints)
		hint->DestroyWindows();
	m_Hints.clear();
	// Set before parsing, so a file that fails halfway isn't read again by ReadDefinitions; the
	// hints before the failure stay.
	m_DefinitionsRead = true;
	while (reader.ReadStatement())
	{
		auto hint = std::make_unique<CHintWindow>(reader.GetKey().text);
		const bool block = reader.GetValueType() == TOKEN_OPEN_BRACE;
		if (block)
			hint->Read(reader);
		// A hint needs a block and a window type. One without them ends the reading, while errors
		// inside an otherwise complete block are only reported.
		if (!block || reader.IsStopped() || hint->GetWindowType().empty())
		{
			CLog("hint_manager", __LINE__, LOG_ERROR) << reader.GetFileName() << ":" << reader.GetLine()
				<< ": Failed to read hint window " << hint->GetName() << std::endl;
			return;
		}
		if (!reader.IsOk())
			reader.ReportErrors();
		// With a repeated name the later hint takes the map entry, though both stay in m_Hints.
		m_HintsByName[HintKey(hint->GetName())] = hint.get();
		m_Hints.push_back(std::move(hint));
	}
}

bool CHintManager::ReadDefinitions()
{
	if (m_DefinitionsRead)
		return true;
	const std::string path = CDirectorySettings::GetCurrent().GetFilePath(CONTENT_COMMON, DEFINITIONS_FILE);
	// The read flag is still unset here, so a later call tries again.
	if (!CVirtualFileSystem::IsStarted() || !CVirtualFileSystem::FileExists(path))
		return false;
	CScriptReader reader(new CTextLexer(path), "UNNAMED_SESSION", true);
	Read(reader);
	return true;
}

void CHintManager::SetHintsEnabled(bool on)
{
	if (on == AreHintsEnabled())
		return;
	m_HintsOff = !on;
	CSettings::GetInstance()->SetHints(on);
	for (const std::unique_ptr<CHintWindow>& hint : m_Hints)
	{
		if (!on)
			hint->Hide();
		if (CGuiControl* button = hint->GetButton())
			on ? button->Show() : button->Hide();
	}
	CSettings::GetInstance()->TrySave();
}

void CHintManager::SetExclamationsEnabled(bool on)
{
	m_ExclamationsOff = !on;
	CSettings::GetInstance()->SetExclamation(on);
	for (const std::unique_ptr<CExclamationOverlay>& overlay : m_Overlays)
	{
		if (on)
			overlay->Update();
		else if (overlay->IsShown())
		{
			overlay->Hide();
			// Hide doesn't drop the followed object, and staying active lets the Update above
			// bring the mark back when exclamations are turned on again.
			overlay->SetActive(true);
		}
	}
	CSettings::GetInstance()->TrySave();
}

CHintWindow* CHintManager::FindHint(const std::string& name) const
{
	return FindByHintName(m_HintsByName, name);
}

CExclamationOverlay* CHintManager::FindOverlay(const std::string& name) const
{
	return FindByHintName(m_OverlaysByName, name);
}

void CHintManager::BindHintButton(CGuiControl* button, const std::string& name)
{
	if (CHintWindow* hint = FindHint(name); hint != nullptr && button != nullptr)
	{
		hint->SetButton(button);
		button->Connect(&m_ButtonClick);
	}
	if (button != nullptr && !AreHintsEnabled())
		button->Hide();
}

void CHintManager::UnbindHintButton(const std::string& name)
{
	if (CHintWindow* hint = FindHint(name))
		hint->SetButton(nullptr);
}

void CHintManager::OnHintButtonClicked(CGuiObject* button)
{
	for (const std::unique_ptr<CHintWindow>& hint : m_Hints)
	{
		if (hint->GetButton() != button || button == nullptr)
			continue;
		// Noted before all windows are hidden, as that hides this hint too; a click while the hint
		// is open thus closes it instead of reopening it.
		const bool shown = hint->IsShown();
		HideAllWindowsBut(nullptr);
		hint->SetAnchor(nullptr);
		if (!shown)
			hint->Show();
		return;
	}
}

void CHintManager::HideAllWindowsBut(const CHintWindow* shown)
{
	for (const std::unique_ptr<CHintWindow>& hint : m_Hints)
	{
		if (hint.get() != shown)
			hint->Hide();
	}
}

void CHintManager::ShowHintWindow(const std::string& name, CGuiObject* anchor)
{
	CHintWindow* hint = FindHint(name);
	if (hint == nullptr)
		return;
	hint->SetAnchor(anchor);
	// A second call for an open hint closes it, so clicking a mark works as a toggle.
	if (hint->IsShown())
	{
		hint->Hide();
		return;
	}
	hint->Show();
	HideAllWindowsBut(hint);
}

CExclamationOverlay& CHintManager::MakeOverlay(const std::string& name)
{
	m_Overlays.push_back(std::make_unique<CExclamationOverlay>(*m_Gui, name,
		[this](const std::string& mark, CGuiObject* overlay) { ShowHintWindow(mark, overlay); }));
	CExclamationOverlay& overlay = *m_Overlays.back();
	overlay.CreateWindow();
	m_OverlaysByName[HintKey(name)] = &overlay;
	return overlay;
}

void CHintManager::ShowHint(const std::string& name, CGuiObject* followed, bool followPosition)
{
	if (IsTutorialGame() || m_Gui == nullptr)
		return;
	CExclamationOverlay* found = FindOverlay(name);
	CExclamationOverlay& overlay = found != nullptr ? *found : MakeOverlay(name);
	// Done even with exclamations off: the overlay remembers its view and can appear once they are
	// turned on.
	if (followed != nullptr)
		overlay.Follow(followed, followPosition);
	if (AreExclamationsEnabled())
		overlay.Show();
	else if (overlay.IsShown())
	{
		overlay.Hide();
		overlay.SetActive(true);
	}
}

void CHintManager::HideHint(const std::string& name, CGuiObject* followed)
{
	if (!AreExclamationsEnabled())
		return;
	CExclamationOverlay* overlay = FindOverlay(name);
	// A caller that names a view can hide the overlay only while that view is the one followed;
	// null hides it whatever it follows.
	if (overlay == nullptr || (followed != nullptr && followed != overlay->GetFollowed()))
		return;
	overlay->Hide();
	overlay->Forget();
}

void CHintManager::Update()
{
	if (AreExclamationsEnabled())
	{
		// Overlays come first, so a hint anchored to one that is hidden in this step closes in the
		// same frame.
		for (const std::unique_ptr<CExclamationOverlay>& overlay : m_Overlays)
			overlay->Update();
	}
	if (!AreHintsEnabled())
		return;
	for (const std::unique_ptr<CHintWindow>& hint : m_Hints)
	{
		if (hint->GetWindow() == nullptr || hint->IsDisabled() || !hint->IsShown())
			continue;
		if (hint->GetAnchor() != nullptr && !hint->GetAnchor()->IsShown())
			hint->Hide();
	}
}

void CHintManager::StartGame(CGuiManager& gui, bool showSplash)
{
	// Must be set before OnReload, which builds no windows without it; the splash hint in turn is
	// shown only after that build.
	m_Gui = &gui;
	ReadDefinitions();
	OnReload();
	// The welcome hint opens until the player has closed it once.
	CHintWindow* splash = FindHint(SPLASH_HINT);
	if (splash != nullptr)
		splash->SetRemembersClose(true);
	if (showSplash && AreHintsEnabled() && !IsTutorialGame() && splash != nullptr &&
		!CSettings::GetInstance()->IsHintSeen(splash->GetName()))
		ShowHintWindow(SPLASH_HINT, nullptr);
}

void CHintManager::EndGame()
{
	// Windows are given back while the GUI manager is still at hand, and the names go before the
	// overlays they point to.
	DestroyWindows();
	m_OverlaysByName.clear();
	m_Overlays.clear();
	for (const std::unique_ptr<CHintWindow>& hint : m_Hints)
		hint->SetButton(nullptr);
	m_Gui = nullptr;
}

bool CHintManager::OnReload()
{
	ReadSwitches();
	if (m_Gui == nullptr)
		return true;
	for (const std::unique_ptr<CExclamationOverlay>& overlay : m_Overlays)
	{
		const bool shown = overlay->IsShown();
		overlay->CreateWindow();
		if (shown && AreExclamationsEnabled())
			overlay->Show();
		else
			overlay->Forget();
	}
	for (const std::unique_ptr<CHintWindow>& hint : m_Hints)
	{
		// Noted before Build so that an open hint is open again afterwards, unless ReadSwitches
		// has just found hints turned off.
		const bool shown = hint->IsShown();
		hint->Build(*m_Gui);
		if (shown && AreHintsEnabled())
			hint->Show();
	}
	return true;
}

void CHintManager::DestroyWindows()
{
	for (const std::unique_ptr<CHintWindow>& hint : m_Hints)
		hint->DestroyWindows();
	for (const std::unique_ptr<CExclamationOverlay>& overlay : m_Overlays)
		overlay->DestroyWindow();
}

CTooltipInfo CHintManager::GetTooltip(const CGuiObject& object) const
{
	for (const std::unique_ptr<CHintWindow>& hint : m_Hints)
	{
		if (hint->IsShown() && hint->GetWindow()->Contains(&object))
			return hint->GetTooltip(object);
	}
	return CTooltipInfo();
}
